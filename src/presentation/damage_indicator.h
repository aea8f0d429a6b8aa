#pragma once
// DamageIndicator: floating damage numbers on the main canvas (the object tagged "Canvas").
// showIndicator puts one instance of `indicatorTemplate` (a text label carrying a
// TimedObjectAlpha, which makes it rise, fade and go) where the main camera shows the hit, with
// a random sideways jitter so that hits landing together stay apart. Owns nothing: the numbers
// it makes remove themselves.
//
// TimedObjectAlpha: the life of one floating number. On its first frame it moves its object up
// by `kRise` canvas units over `kRiseSeconds` and, after `kFadeDelay`, fades its label to
// nothing over `kFadeSeconds`; when that fade completes the object is removed (CompleteDestroy),
// so a number lives exactly kFadeDelay + kFadeSeconds.
#include <string>

#include "core/math/vec3.h"
#include "core/scene/scene.h"
#include "core/scene/template.h"

namespace regolith {

class DamageIndicator : public Behaviour {
 public:
  // Sideways jitter in screen pixels: a whole number in [kJitterMin, kJitterEnd).
  static constexpr int kJitterMin = -40;
  static constexpr int kJitterEnd = 40;

  TemplateId indicatorTemplate;

  // Shows `text` where the main camera sees the world point `position`. Nothing without a
  // main camera, for a point behind it, or without a template.
  void showIndicator(const std::string& text, const Vec3& position);
};

class TimedObjectAlpha : public Behaviour {
 public:
  static constexpr float kRise = 100;  // canvas units
  static constexpr float kRiseSeconds = 1.5f;
  static constexpr float kFadeDelay = 0.5f;
  static constexpr float kFadeSeconds = 1.0f;

  void Start() override;
  // The fade's completion: removes the number.
  void CompleteDestroy();
};

}  // namespace regolith
