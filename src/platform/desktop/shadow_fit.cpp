#include "platform/desktop/shadow_fit.h"

#include <algorithm>
#include <cmath>

namespace regolith {

ShadowFit ShadowFit::Compute(const Mat4& cameraView, const Mat4& cameraProjection, const Vec3& lightDirection,
                             float distance, int mapSize, float casterMargin) {
  // The projection gives near and far back: z_ndc = A + B / z_view, so z = B / (ndc - A).
  const float a = cameraProjection(2, 2), b = cameraProjection(2, 3);
  const bool perspective = cameraProjection(3, 2) != 0;
  float nearZ = perspective ? b / (-1.0f - a) : (-1.0f - b) / a;
  float farZ = perspective ? b / (1.0f - a) : (1.0f - b) / a;
  farZ = std::min(farZ, nearZ + std::max(distance, 0.01f));

  // Corners of the slice in view space, then in the world.
  const Mat4 cameraToWorld = cameraView.inverse();
  Vec3 corners[8];
  int n = 0;
  for (float z : {nearZ, farZ}) {
    const float hx = perspective ? z / cameraProjection(0, 0) : 1.0f / cameraProjection(0, 0);
    const float hy = perspective ? z / cameraProjection(1, 1) : 1.0f / cameraProjection(1, 1);
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) corners[n++] = cameraToWorld.MultiplyPoint3x4(Vec3(sx * hx, sy * hy, z));
  }
  Vec3 centre;
  for (const Vec3& c : corners) centre += c;
  centre *= 1.0f / 8.0f;
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, Vec3::Distance(c, centre));
  radius = std::ceil(radius * 16.0f) / 16.0f;  // steady size: no shimmer from rounding noise

  Vec3 dir = lightDirection.normalized();
  if (dir.sqrMagnitude() == 0) dir = Vec3::down();
  const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3::forward() : Vec3::up();

  ShadowFit fit;
  fit.radius = radius;
  fit.texelWorld = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));

  // Snap the centre to the texel grid in light space.
  const Mat4 axes = Mat4::LookAt(Vec3::zero(), dir, up);
  Vec3 lc = axes.MultiplyPoint3x4(centre);
  lc.x = std::floor(lc.x / fit.texelWorld) * fit.texelWorld;
  lc.y = std::floor(lc.y / fit.texelWorld) * fit.texelWorld;
  centre = axes.inverse().MultiplyPoint3x4(lc);

  const float back = radius + casterMargin;
  fit.view = Mat4::LookAt(centre - dir * back, centre, up);
  fit.projection = Mat4::Ortho(-radius, radius, -radius, radius, 0.0f, back + radius);
  fit.viewProjection = fit.projection * fit.view;
  return fit;
}

}  // namespace regolith
