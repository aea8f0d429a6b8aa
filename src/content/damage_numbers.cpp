#include "content/damage_numbers.h"

#include "core/math/color.h"
#include "core/ui/rect_transform.h"
#include "core/ui/text.h"
#include "presentation/damage_indicator.h"

namespace regolith {

namespace {

// 56 reference pixels stay 27 screen pixels tall on an 800 x 600 window (the canvas draws at
// 0.48 there). The text has no outline or shadow, so the colour carries it: a red would sink
// into the rust-coloured ground, a light gold stands out on it, on the grey floors and the sky.
constexpr float kNumberSize = 56;
const Color kNumberColor{1.0f, 0.93f, 0.45f, 1};

void BuildDamageNumber(SceneObject& root) {
  auto* rect = root.AddComponent<RectTransform>();
  rect->sizeDelta = Vec2(240, 80);
  auto* label = root.AddComponent<Text>();
  label->fontSize = kNumberSize;
  label->alignment = TextAlignment::MiddleCenter;
  label->color = kNumberColor;
  root.AddComponent<TimedObjectAlpha>();
}

}  // namespace

TemplateId DamageNumberTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"DamageNumber", BuildDamageNumber});
  return id;
}

DamageIndicator& BuildDamageIndicator(SceneObject& canvas) {
  auto* indicator = canvas.AddComponent<DamageIndicator>();
  indicator->indicatorTemplate = DamageNumberTemplate();
  return *indicator;
}

}  // namespace regolith
