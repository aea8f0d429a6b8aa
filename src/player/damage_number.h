#pragma once
// The floating damage number over a character that took a hit: shown by the DamageIndicator on
// the main canvas (the object tagged "Canvas"), when the scene has one. The text is logged too
// ("Damage number: -20"), which is how headless runs see it.
#include <string>

#include "core/math/vec3.h"

namespace regolith {

// "-" and the loss in the general float form: 20 -> "-20", 12.5 -> "-12.5", 0 -> "-0".
std::string DamageText(float loss);

// Shows `text` rising from `at` (world space).
void ShowDamageNumber(const std::string& text, const Vec3& at);

}  // namespace regolith
