#include "player/damage_number.h"

#include "core/log/log.h"
#include "core/math/float_text.h"

namespace regolith {

std::string DamageText(float loss) { return "-" + FloatText(loss); }

void ShowDamageNumber(const std::string& text, const Vec3& /*at*/) { Log::Info("Damage number: " + text); }

}  // namespace regolith
