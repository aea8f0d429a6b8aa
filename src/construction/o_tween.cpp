/*
 * Runs value tweens as components that report to their target by message name. ValueTo adds and
 * fills the component, lists it in the scene's table and schedules Launch after the delay. Launch
 * notes the start time, and from then on Update sends the eased value each frame until the
 * duration has passed, then the end value and the end message. Finishing and Stop both take the
 * tween out of the table and destroy it.
 */
#include "construction/o_tween.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "core/scene/time.h"
#include "core/tween/ease.h"

namespace regolith {

namespace {

// Scene state: the scene's unfinished tweens.
struct OTweenTable {
  std::vector<Ref<OTween>> tweens;
};

// Identifiers come from their own generator so they never disturb the scene's seeded draws.
std::string NewUniqueId() {
  static std::mt19937_64 generator{std::random_device{}()};
  uint64_t hi = generator(), lo = generator();
  // Bits 12 to 15 are cleared and set to 4, so low digits ffff become 4fff; the next line forces
  // the top two bits of `lo` to 10.
  hi = (hi & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;  // version 4
  lo = (lo & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;  // variant 1
  // 32 hex digits, 4 hyphens and the terminating zero make 37.
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xffff), static_cast<unsigned>(hi & 0xffff),
                static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xffffffffffffULL));
  return text;
}

Ease SharedEase(OTweenEase kind) {
  switch (kind) {
    case OTweenEase::Linear: return Ease::Linear;
    case OTweenEase::CubicIn: return Ease::CubicIn;
    case OTweenEase::CubicOut: return Ease::CubicOut;
    case OTweenEase::BounceIn: return Ease::BounceIn;
    case OTweenEase::BounceOut: return Ease::BounceOut;
    case OTweenEase::ElasticIn: return Ease::ElasticIn;
    case OTweenEase::ElasticOut: return Ease::ElasticOut;
  }
  return Ease::Linear;
}

}  // namespace

// A change from 2 by 4 over 2 seconds gives 2 + 4 * 0.5 = 4 at t = 1 with Linear. A duration of
// zero or less returns the end value and avoids the division.
float OTween::Ease(OTweenEase kind, float t, float b, float c, float d) {
  if (d <= 0) return b + c;
  return b + c * EaseValue(SharedEase(kind), t / d);
}

// The type of startValue decides the kind of tween. An endValue of another type is ignored and the
// end stays at zero, so a float start of 5 with a Vec3 end runs from 5 to 0.
std::string OTween::ValueTo(SceneObject& obj, int easeType, const OTweenValue& startValue, const OTweenValue& endValue,
                            float duration, float delaytToStart, const std::string& startCallBack,
                            const std::string& updateCallBack, const std::string& endCallBack) {
  OTween* t = obj.AddComponent<OTween>();
  t->target = &obj;
  // The range is checked before the cast, so easeType holds only named values.
  t->easeType = (easeType >= 0 && easeType <= 6) ? static_cast<OTweenEase>(easeType) : OTweenEase::Linear;
  t->delayToStart = delaytToStart;
  t->duration = duration;
  t->startCallBack = startCallBack;
  t->updateCallBack = updateCallBack;
  t->endCallBack = endCallBack;
  t->isStart = false;
  t->id = NewUniqueId();

  if (auto* f = std::get_if<float>(&startValue)) {
    t->variableType = OTweenVariable::Float;
    t->startValue1 = *f;
    if (auto* e = std::get_if<float>(&endValue)) t->endValue1 = *e;
  } else if (auto* v2 = std::get_if<Vec2>(&startValue)) {
    t->variableType = OTweenVariable::V2;
    t->startValue1 = v2->x;
    t->startValue2 = v2->y;
    if (auto* e = std::get_if<Vec2>(&endValue)) {
      t->endValue1 = e->x;
      t->endValue2 = e->y;
    }
  } else if (auto* v3 = std::get_if<Vec3>(&startValue)) {
    t->variableType = OTweenVariable::V3;
    t->startValue1 = v3->x;
    t->startValue2 = v3->y;
    t->startValue3 = v3->z;
    if (auto* e = std::get_if<Vec3>(&endValue)) {
      t->endValue1 = e->x;
      t->endValue2 = e->y;
      t->endValue3 = e->z;
    }
  }

  // Listed before the delay runs, so Stop can also cancel a tween that has not launched.
  obj.scene().State<OTweenTable>().tweens.push_back(t);
  // The motion starts once the delay has passed on game time.
  t->Invoke(t->delayToStart, [t] {
    if (t->enabled()) t->Launch();  // a stopped tween sends nothing
  });
  return t->id;
}

const std::vector<Ref<OTween>>& OTween::Unfinished(const Scene& scene) {
  // A shared empty list gives the returned reference something to refer to when the scene has no
  // tween table.
  static const std::vector<Ref<OTween>> none;
  const OTweenTable* table = scene.FindState<OTweenTable>();
  return table ? table->tweens : none;
}

void OTween::Stop(Scene& scene, const std::string& id) {
  std::vector<Ref<OTween>>& tweens = scene.State<OTweenTable>().tweens;
  for (const Ref<OTween>& t : tweens) {
    if (!t || t->id != id) continue;
    t->SetEnabled(false);  // no Update (and no message) even later in this frame
    Destroy(t.get());
  }
  // Erasing waits until the loop is over, since it would invalidate the iteration. Refs that
  // already read as absent are dropped too, and are tested first because they have no id to read.
  std::erase_if(tweens, [&id](const Ref<OTween>& r) { return !r || r->id == id; });
}

void OTween::Launch() {
  // State and start time are set before the message goes out, so its handler sees a running tween;
  // the delay does not count towards the duration.
  isStart = true;
  startTime = Time::time();
  if (!startCallBack.empty() && target) target->SendMessage(startCallBack);
}

MessageValue OTween::ValueAt(float e) const {
  // Ease takes a change, not an end, hence the subtraction: from 2 to 6 passes a change of 4.
  float v1 = Ease(easeType, e, startValue1, endValue1 - startValue1, duration);
  if (variableType == OTweenVariable::Float) return v1;
  float v2 = Ease(easeType, e, startValue2, endValue2 - startValue2, duration);
  if (variableType == OTweenVariable::V2) return Vec2(v1, v2);
  return Vec3(v1, v2, Ease(easeType, e, startValue3, endValue3 - startValue3, duration));
}

// Returns the stored end exactly, since the last frame usually lands past the duration, for
// example at 1.016 of 1 second.
MessageValue OTween::EndValue() const {
  if (variableType == OTweenVariable::Float) return endValue1;
  if (variableType == OTweenVariable::V2) return Vec2(endValue1, endValue2);
  return Vec3(endValue1, endValue2, endValue3);
}

void OTween::Update() {
  if (!isStart) return;
  float e = Time::time() - startTime;
  // A zero duration fails this test on the first Update after Launch, so the tween goes straight
  // to its end.
  if (e < duration) {
    if (!updateCallBack.empty() && target) target->SendMessage(updateCallBack, ValueAt(e));
    return;
  }
  if (!updateCallBack.empty() && target) target->SendMessage(updateCallBack, EndValue());
  if (endCallBack.empty()) return;  // without an end message the tween keeps sending its end value
  // Sent while the tween is still listed, so a handler reading Unfinished can still find it. With
  // the target gone, the message is skipped but the tween is still removed.
  if (target) target->SendMessage(endCallBack);
  std::erase_if(scene().State<OTweenTable>().tweens, [this](const Ref<OTween>& r) { return r.get() == this || !r; });
  Destroy(this);
}

}  // namespace regolith
