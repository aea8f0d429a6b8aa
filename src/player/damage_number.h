#pragma once
// The floating damage number over a character that took a hit. Until the numbers are drawn, the
// text each would show is logged ("Damage number: -20"), which is also how headless runs see it.
#include <string>

#include "core/math/vec3.h"

namespace regolith {

// "-" and the loss in the general float form: 20 -> "-20", 12.5 -> "-12.5", 0 -> "-0".
std::string DamageText(float loss);

// Shows `text` rising from `at` (world space).
void ShowDamageNumber(const std::string& text, const Vec3& at);

}  // namespace regolith
