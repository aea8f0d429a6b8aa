#pragma once
// Light: a directional light (shining along its object's forward axis, like the sun) or a
// point light (from its object's position out to `range`). Enabled lights on active objects
// are listed in the scene's RenderWorld.
#include "core/math/color.h"
#include "core/scene/behaviour.h"

namespace regolith {

enum class LightType { Directional, Point };

class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;  // point lights only
  bool shadows = false;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace regolith
