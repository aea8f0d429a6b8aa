/*
 * Converts points between world, viewport and screen space, and picks the main camera of a scene.
 * Enabled cameras sit in a per-scene roster, which caches its choice until the structure revision
 * moves or a target texture is set. Both directions of conversion go through the viewport and the
 * same projection matrix, which is what lets them undo each other.
 */
#include "core/render/camera.h"

#include <algorithm>
#include <vector>

#include "core/render/render_world.h"
#include "core/scene/scene.h"
#include "core/scene/screen.h"

namespace regolith {

namespace {

// Scene state: the scene's cameras that are enabled on active objects (each joins in OnEnable and
// leaves in OnDisable) and the main camera among them, as of a structure revision.
class CameraRoster {
 public:
  void Add(Camera* c) {
    if (std::find(enabled_.begin(), enabled_.end(), c) == enabled_.end()) enabled_.push_back(c);
  }
  void Remove(Camera* c) { std::erase(enabled_, c); }
  // A camera's target changed: that is not a change of the structure, but it decides too.
  void Forget() const { known_ = false; }

  Camera* Main(uint64_t structureRevision) const {
    // The cached pointer, which may be null, is reused only while the revision matches, so a scene
    // without a main camera is not searched on every call either.
    if (!known_ || structureRevision != revision_) {
      main_ = nullptr;
      // The list is in order of enabling, so creation indices are compared to keep the result
      // independent of it: a camera created first but enabled last still wins.
      for (Camera* c : enabled_)
        if (!c->targetTexture() && c->gameObject().CompareTag("MainCamera") &&
            (!main_ || c->creationIndex() < main_->creationIndex()))
          main_ = c;
      revision_ = structureRevision;
      known_ = true;
    }
    return main_;
  }

 private:
  std::vector<Camera*> enabled_;
  mutable Camera* main_ = nullptr;
  mutable uint64_t revision_ = 0;
  mutable bool known_ = false;
};

}  // namespace

Camera* Camera::main() { return Scene::active() ? main(*Scene::active()) : nullptr; }

Camera* Camera::main(const Scene& scene) {
  const CameraRoster* roster = scene.FindState<CameraRoster>();
  return roster ? roster->Main(scene.structureRevision()) : nullptr;
}

void Camera::SetTargetTexture(RenderTexturePtr texture) {
  target_ = std::move(texture);
  // Setting a target leaves the structure revision alone, so without this the roster could go on
  // returning a camera that now draws into a texture.
  scene().State<CameraRoster>().Forget();
}

int Camera::pixelWidth() const { return target_ ? target_->width() : Screen::width(); }

int Camera::pixelHeight() const { return target_ ? target_->height() : Screen::height(); }

float Camera::aspect() const {
  const int h = pixelHeight();
  // Converted before dividing, since integers would turn 1920 / 1080 into 1 instead of about 1.78.
  // A height of zero gives a square aspect.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::viewMatrix() const { return Mat4::WorldToCamera(transform().position(), transform().rotation()); }

Mat4 Camera::projectionMatrix() const { return Mat4::Perspective(fieldOfView, aspect(), nearClip, farClip); }

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec3 view = viewMatrix().MultiplyPoint3x4(world);
  const Vec3 ndc = projectionMatrix().MultiplyPoint(view);
  // Device coordinates run from -1 to 1, so 0 lands at 0.5, the middle. The z is taken from view
  // space, not from the projection, because ScreenToWorldPoint needs a real distance.
  return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreen(WorldToViewportPoint(world)); }

Vec3 Camera::ViewDirection(float ndcX, float ndcY) const {
  // The projection scales x by P(0,0) and y by P(1,1), then divides by depth: undo both at z = 1.
  const Mat4 p = projectionMatrix();
  // With a 60 degree field of view P(1,1) is about 1.73, so the top edge (ndcY = 1) gives y of
  // about 0.58 at depth 1.
  return {ndcX / p(0, 0), ndcY / p(1, 1), 1.0f};
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
  const Vec3 vp = ScreenToViewport(screen);
  const Vec3 dir = ViewDirection(vp.x * 2.0f - 1.0f, vp.y * 2.0f - 1.0f);
  const Quat rot = transform().rotation();
  // The direction has z = 1 before rotation, so scaling it by nearClip puts the origin exactly on
  // the near plane, at the screen's corners too.
  return Ray(transform().position() + rot * (dir * nearClip), rot * dir);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Vec3 vp = ScreenToViewport(screen);
  const Vec3 dir = ViewDirection(vp.x * 2.0f - 1.0f, vp.y * 2.0f - 1.0f);
  // Scaling a direction of depth 1 makes screen.z the depth along the forward axis, not the
  // slanted distance to the point.
  return transform().position() + transform().rotation() * (dir * screen.z);
}

Vec3 Camera::ViewportToScreen(const Vec3& viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vec3 Camera::ScreenToViewport(const Vec3& screen) const {
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  // A target of zero width or height gives 0 instead of a division by zero.
  return {w > 0 ? screen.x / w : 0.0f, h > 0 ? screen.y / h : 0.0f, screen.z};
}

void Camera::OnEnable() {
  // The roster is joined whether or not the scene has a RenderWorld, so main() works without one.
  scene().State<CameraRoster>().Add(this);
  if (auto* w = scene().GetSystem<RenderWorld>()) RenderWorld::AddOnce(w->cameras_, this);
}

void Camera::OnDisable() {
  scene().State<CameraRoster>().Remove(this);
  if (auto* w = scene().GetSystem<RenderWorld>()) RenderWorld::RemoveFrom(w->cameras_, this);
}

std::optional<Vec2> Camera::MainScreenPointOf(const Vec3& world) {
  const Camera* cam = main();
  if (!cam) return std::nullopt;
  const Vec3 s = cam->WorldToScreenPoint(world);
  // A point behind the camera would still give x and y, but mirrored, so it has to be rejected by
  // depth.
  if (s.z <= 0) return std::nullopt;
  return Vec2(s.x, s.y);
}

}  // namespace regolith
