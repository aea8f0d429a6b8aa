#pragma once
// ShadowFit: the orthographic volume a directional light's shadow map covers. It is fitted
// around the camera's view out to `distance` (the part of the play area the player sees up
// close): a sphere around that slice of the view frustum, so the volume keeps its size while
// the camera turns, with its centre snapped to whole shadow-map texels so edges do not crawl
// as the camera moves. The volume reaches `casterMargin` further back towards the light, so
// tall things outside the view still throw their shadows into it.
//
// Given the box around the visible surfaces that take shadows, the slice is cut to that box
// first: a camera looking down on the ground sees a slice that is mostly under the ground or
// over everything, and the map's texels are better spent on the part where shadows can land.
// The cut slice only moves with the camera across the ground (the box is far wider than the
// view), so its sphere keeps its size there too.
#include "core/math/bounds.h"
#include "core/math/mat4.h"
#include "core/math/vec3.h"

namespace regolith {

struct ShadowFit {
  Mat4 view;             // world to light space (looking along the light)
  Mat4 projection;       // light space to clip space
  Mat4 viewProjection;   // projection * view
  float radius = 0;      // half the side of the covered square, world units
  float texelWorld = 0;  // world size of one shadow-map texel

  // cameraView/cameraProjection as the camera gives them; lightDirection is the way the light
  // travels (the light object's forward axis), need not be normalised.
  static ShadowFit Compute(const Mat4& cameraView, const Mat4& cameraProjection, const Vec3& lightDirection,
                           float distance, int mapSize, float casterMargin = 50.0f, const Bounds* receivers = nullptr);
};

}  // namespace regolith
