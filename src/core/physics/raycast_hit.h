#pragma once
// RaycastHit: what a ray cast found: the collider, the world point and surface normal there, and
// the distance along the ray. Holds a plain pointer: use it within the frame of the query.
#include "core/math/vec3.h"

namespace regolith {

class Collider;
class SceneObject;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0.0f;

  // The object carrying the collider (none when nothing was hit).
  SceneObject* object() const;
};

}  // namespace regolith
