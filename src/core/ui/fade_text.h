#pragma once
// FadeText: fades a label's alpha to a target over a duration of game time, as a tween owned
// by the label (it ends silently if the label is removed). The fade starts from the alpha the
// label has when the tween's delay is over. Set the ease, delay and completion callback on the
// returned handle:
//
//   FadeText(*label, 0, 1.0f).SetDelay(0.5f).OnComplete(*this, [this] { CompleteDestroy(); });
#include "core/tween/tweens.h"

namespace regolith {

class Text;

Tween FadeText(Text& text, float targetAlpha, float duration);

}  // namespace regolith
