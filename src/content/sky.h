#pragma once
// The sky of a scene on the planet: a sun that throws shadows, and the fogged gradient around
// it. Each scene gives its own colours and angle; the light and the scene's render settings
// are made the same way.
#include "core/math/color.h"
#include "core/math/vec3.h"
#include "core/scene/scene.h"

namespace regolith {

struct SkyLook {
  Vec3 sunAngles;  // Euler degrees of the sun's rotation (it shines along its forward)
  Color sunColor = Color::white();
  float sunIntensity = 1.0f;
  float fogDensity = 0.0f;
  Color fogColor = Color::white();
  Color skyTop = Color::white();
  Color skyHorizon = Color::white();
};

// The plain's afternoon: a warm sun high in the south-west, dusty haze, a pale blue sky. The
// game scene's light (and the test scenes that stand on the same ground).
SkyLook PlainAfternoon();

// Makes the "Sun" object and sets the scene's fog and sky colours.
SceneObject* BuildSky(Scene& scene, const SkyLook& look);

}  // namespace regolith
