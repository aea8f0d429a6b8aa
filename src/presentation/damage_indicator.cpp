#include "presentation/damage_indicator.h"

#include "core/math/quat.h"
#include "core/render/camera.h"
#include "core/scene/random.h"
#include "core/tween/tweens.h"
#include "core/ui/canvas.h"
#include "core/ui/fade_text.h"
#include "core/ui/text.h"

namespace regolith {

void DamageIndicator::showIndicator(const std::string& text, const Vec3& position) {
  Camera* camera = Camera::main(gameObject().scene());
  if (!camera || !indicatorTemplate) return;
  const Vec3 screen = camera->WorldToScreenPoint(position);
  if (screen.z <= 0) return;  // behind the camera: the projection would mirror it onto the screen
  const int jitter = Random::Range(kJitterMin, kJitterEnd);
  // Made under the canvas at its screen point: widget world positions are screen pixels, and the
  // layout adopts the position as the widget's own.
  SceneObject* number = gameObject().scene().Instantiate(
      indicatorTemplate, Vec3(screen.x + static_cast<float>(jitter), screen.y, screen.z), Quat::identity(),
      &gameObject());
  if (!number) return;
  if (auto* label = number->GetComponentInChildren<Text>()) label->text = text;
}

void TimedObjectAlpha::Start() {
  // Canvas units, so the number rises as far on every window size.
  const Canvas* canvas = GetComponentInParent<Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  Tweens::MoveY(gameObject(), transform().position().y + kRise * scale, kRiseSeconds);
  Text* label = GetComponent<Text>();
  if (!label) {
    Destroy(&gameObject(), kFadeDelay + kFadeSeconds);
    return;
  }
  FadeText(*label, 0, kFadeSeconds).SetDelay(kFadeDelay).OnComplete(*this, [this] { CompleteDestroy(); });
}

void TimedObjectAlpha::CompleteDestroy() { Destroy(&gameObject()); }

}  // namespace regolith
