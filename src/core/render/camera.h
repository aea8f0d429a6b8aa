#pragma once
// Camera: a perspective view from its object's position along its forward axis, and the
// conversions between the world and the screen. Screen points are in pixels with the origin at
// the bottom left and y up; their z is the distance from the camera along its forward axis.
// Viewport points are the same with x and y in 0..1. The aspect ratio is the screen's
// (Screen::width() / height()). View space looks along +z and the projection maps it to
// OpenGL's clip space (core/math/mat4.h), so the backend draws with projection * view as is.
//
// A camera with a target texture draws into that picture instead of the screen (a preview the
// interface shows through a RawImage): its pixels, aspect ratio and screen points are the
// texture's, it clears to `backgroundColor` instead of drawing the sky, and it is never the
// main camera. Each camera draws only the renderers on the layers of its `cullingMask`.
//
// WorldToScreenPoint and ScreenPointToRay / ScreenToWorldPoint undo each other: the ray
// through a point's screen position passes through the point. Points behind the camera get a
// negative z (and mirrored x, y).
#include <optional>
#include "core/math/color.h"
#include "core/math/mat4.h"
#include "core/math/ray.h"
#include "core/math/vec2.h"
#include "core/math/vec3.h"
#include "core/render/render_texture.h"
#include "core/scene/behaviour.h"
#include "core/scene/layers.h"

namespace regolith {

class Scene;

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // what a camera with a target clears to
  LayerMask cullingMask = LayerMask::Everything();   // the layers whose renderers it draws

  // The first enabled camera (in creation order) without a target texture on an active object
  // tagged "MainCamera", or nullptr. main() looks in the active scene. The scene keeps it: it is
  // worked out again only after its structure changed (cameras, tags, activity) or a camera's
  // target did, from its enabled cameras alone.
  static Camera* main();
  static Camera* main(const Scene& scene);

  // The picture it draws into, or none for the screen.
  const RenderTexturePtr& targetTexture() const { return target_; }
  void SetTargetTexture(RenderTexturePtr texture);

  // The size of what it draws into: the target texture's, else the screen's.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  Mat4 viewMatrix() const;        // world to view space
  Mat4 projectionMatrix() const;  // view to clip space

  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // Where the main camera shows a world point, in screen pixels; nothing without a main camera
  // or for a point behind it. (Input scripts' tap_world goes through this.)
  static std::optional<Vec2> MainScreenPointOf(const Vec3& world);
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  // The ray from the near plane through the screen point (its z is ignored).
  Ray ScreenPointToRay(const Vec3& screen) const;
  Ray ScreenPointToRay(const Vec2& screen) const { return ScreenPointToRay(Vec3(screen.x, screen.y, 0)); }
  Ray ViewportPointToRay(const Vec3& viewport) const { return ScreenPointToRay(ViewportToScreen(viewport)); }
  // The world point at distance z (along the forward axis) behind the screen point.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ViewportToScreen(const Vec3& viewport) const;
  Vec3 ScreenToViewport(const Vec3& screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // View-space point at depth z = 1 that projects to the given normalised device x, y.
  Vec3 ViewDirection(float ndcX, float ndcY) const;

  RenderTexturePtr target_;
};

}  // namespace regolith
