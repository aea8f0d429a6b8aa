#include "core/ui/fade_text.h"

#include <memory>
#include <optional>

#include "core/math/mathf.h"
#include "core/ui/text.h"

namespace regolith {

Tween FadeText(Text& text, float targetAlpha, float duration) {
  // The tween runs the eased progress 0..1; the start alpha is taken at its first step.
  auto from = std::make_shared<std::optional<float>>();
  Text* label = &text;  // the tween ends with its owner, the label
  return Tweens::Float(text, 0, 1, duration, [label, from, targetAlpha](float t) {
    if (!*from) *from = label->color.a;
    label->color.a = Mathf::LerpUnclamped(**from, targetAlpha, t);
  });
}

}  // namespace regolith
