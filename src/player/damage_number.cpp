#include "player/damage_number.h"

#include "core/log/log.h"
#include "core/math/float_text.h"
#include "core/scene/scene.h"
#include "presentation/damage_indicator.h"

namespace regolith {

std::string DamageText(float loss) { return "-" + FloatText(loss); }

void ShowDamageNumber(const std::string& text, const Vec3& at) {
  Log::Info("Damage number: " + text);
  // Looked up per hit, not per frame: hits are rare.
  SceneObject* canvas = Scene::active() ? Scene::active()->FindWithTag("Canvas") : nullptr;
  if (!canvas) return;
  if (auto* indicator = canvas->GetComponent<DamageIndicator>()) indicator->showIndicator(text, at);
}

}  // namespace regolith
