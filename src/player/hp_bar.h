#pragma once
// HPBar: a health bar with a caption, on a slider: the slider (0..1) shows a character's
// current health over its maximum and the caption says it in numbers ("75/100"). The main
// canvas keeps two: the player's and the one of the creature being fought. It shows whatever
// CharacterStats it was last given and keeps it, so an update without stats changes nothing.
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class CharacterStats;
class Slider;
class Text;

class HPBar : public Behaviour {
 public:
  Ref<Text> text;  // scene data: the caption
  Ref<CharacterStats> stats;
  Ref<Slider> slider;

  // Takes the slider, and stats when the bar sits on a character (normally none).
  void Awake() override;

  void UpdateBar(CharacterStats* newStats);
  void updateText();
  // Shows or hides the bar with its frame (the bar's parent object).
  void Show(bool act);
};

}  // namespace regolith
