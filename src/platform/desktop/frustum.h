#pragma once
// Frustum: the six planes of a view-projection matrix's clip volume, for culling world-space
// boxes before they are drawn. Works for perspective and orthographic matrices in the engine's
// OpenGL clip conventions (NDC -1..1 on every axis).
#include <array>

#include "core/math/bounds.h"
#include "core/math/mat4.h"

namespace regolith {

class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const Mat4& viewProjection);

  // False only when the box lies wholly outside one plane (conservative: a box near a corner
  // may pass although it is outside).
  bool Intersects(const Bounds& box) const;

 private:
  struct Plane {
    float a = 0, b = 0, c = 0, d = 1;  // a*x + b*y + c*z + d >= 0 inside
  };
  std::array<Plane, 6> planes_{};
};

}  // namespace regolith
