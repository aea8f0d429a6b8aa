#include "player/hp_bar.h"

#include "core/math/float_text.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "player/character_stats.h"

namespace regolith {

void HPBar::Awake() {
  slider = GetComponent<Slider>();
  stats = GetComponent<CharacterStats>();
}

void HPBar::UpdateBar(CharacterStats* newStats) {
  if (!newStats) return;
  stats = newStats;
  // A character without a maximum shows an empty bar rather than a bar of no number.
  if (slider)
    slider->SetValueWithoutNotify(
        newStats->maxHealth > 0 && newStats->currentHealth > 0 ? newStats->currentHealth / newStats->maxHealth : 0);
  updateText();
}

void HPBar::updateText() {
  if (!stats || !text) return;
  // A blow harder than what was left takes health below zero; the caption stops at nothing left.
  text->text = FloatText(stats->currentHealth > 0 ? stats->currentHealth : 0) + "/" + FloatText(stats->maxHealth);
}

void HPBar::Show(bool act) {
  SceneObject* frame = gameObject().parent();
  (frame ? *frame : gameObject()).SetActive(act);
}

}  // namespace regolith
