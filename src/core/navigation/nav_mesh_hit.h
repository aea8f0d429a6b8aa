#pragma once
// NavMeshHit: the answer of a navigation mesh query (nearest point, surface ray).
#include "core/math/vec3.h"

namespace regolith {

struct NavMeshHit {
  Vec3 position;       // the point found on the mesh (where a surface ray stopped)
  Vec3 normal;         // wall normal where a surface ray stopped; zero otherwise
  float distance = 0;  // from the query point to `position`
  bool hit = false;
};

}  // namespace regolith
