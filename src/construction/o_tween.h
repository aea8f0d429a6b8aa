#pragma once
// OTween: a small value tween added to an object for the length of one tween. It reports its
// progress to a target object by message names: a start message, an update message with the
// current value every frame, and an end message. Delays and the motion run on game time, so a
// paused game holds a door where it is. The sliding doors of the home move their leaves with it.
#include <string>
#include <variant>
#include <vector>

#include "core/math/vec2.h"
#include "core/math/vec3.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

enum class OTweenEase {
  Linear = 0,
  CubicIn = 1,
  CubicOut = 2,
  BounceIn = 3,
  BounceOut = 4,
  ElasticIn = 5,
  ElasticOut = 6
};
enum class OTweenVariable { Float = 0, V3 = 1, V2 = 2 };

// A tweened value: a float, a two-float or a three-float vector. Anything else (monostate)
// sets no values.
using OTweenValue = std::variant<std::monostate, float, Vec2, Vec3>;

class OTween : public Behaviour {
 public:
  std::string id;
  Ref<SceneObject> target;
  OTweenEase easeType = OTweenEase::Linear;
  float delayToStart = 0;
  float duration = 0;
  bool isStart = false;
  std::string startCallBack;
  std::string updateCallBack;
  std::string endCallBack;
  float startValue1 = 0, startValue2 = 0, startValue3 = 0;
  float endValue1 = 0, endValue2 = 0, endValue3 = 0;
  float startTime = 0;
  OTweenVariable variableType = OTweenVariable::Float;

  // Every tween of the scene created and not yet finished (scene state: a newly loaded scene
  // has none).
  static const std::vector<Ref<OTween>>& Unfinished(const Scene& scene);

  // Starts a tween on `obj`; returns its id. An ease number outside 0..6 means Linear.
  static std::string ValueTo(SceneObject& obj, int easeType, const OTweenValue& startValue, const OTweenValue& endValue,
                             float duration, float delaytToStart, const std::string& startCallBack,
                             const std::string& updateCallBack, const std::string& endCallBack);

  // Stops the scene's unfinished tween with that id at once: it sends no more messages. Unknown
  // ids (finished tweens among them) are ignored.
  static void Stop(Scene& scene, const std::string& id);

  // The eased value at time t of a change from b by c over d seconds.
  static float Ease(OTweenEase kind, float t, float b, float c, float d);

  void Update() override;

 private:
  void Launch();
  MessageValue ValueAt(float elapsed) const;
  MessageValue EndValue() const;
};

}  // namespace regolith
