#include "content/player_preview.h"

#include <algorithm>
#include <cmath>

#include "content/astronaut.h"
#include "core/animation/anim_controller.h"
#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_renderer.h"
#include "core/render/render_texture.h"
#include "core/scene/layers.h"
#include "core/scene/ref.h"
#include "core/ui/raw_image.h"
#include "core/ui/rect_transform.h"
#include "player/render_player_rotator.h"

namespace regolith {

namespace {

// The camera frames the standing model (about 1.9 high) with a little room above and below.
constexpr float kFieldOfView = 30;
const Vec3 kCameraAt{0, 1.0f, 4.4f};  // in front of the model, which faces +z
const Vec3 kLookAt{0, 0.95f, 0};
// From above the camera's left shoulder, so the face and the suit's front are lit.
const Vec3 kLightAngles{35, 160, 0};

// The texture's pixels for the panel's size in reference pixels: one a reference pixel, so it
// is sharp on a 1080p screen and smoothed on smaller ones; a panel laid out without a size yet
// gets a portrait picture.
constexpr int kMinTextureSide = 64;
constexpr int kMaxTextureSide = 1024;
constexpr int kFallbackWidth = 512, kFallbackHeight = 768;

int TextureSide(float units) {
  return std::clamp(static_cast<int>(std::lround(units)), kMinTextureSide, kMaxTextureSide);
}

// Keeps the preview's stage awake exactly while the image showing it is.
class PreviewStageLink : public Behaviour {
 public:
  explicit PreviewStageLink(SceneObject* stageRoot) : stage(stageRoot) {}

  Ref<SceneObject> stage;

  void OnEnable() override {
    if (stage) stage->SetActive(true);
  }
  void OnDisable() override {
    if (stage) stage->SetActive(false);
  }
};

// Everything of the stage is drawn by the preview's camera alone; the copy neither fades for the
// main camera's line of sight nor throws shadows (nothing on the stage would show them).
void PutOnPreviewLayer(SceneObject& o) {
  o.layer = kPlayerPreviewLayer;
  for (MeshRenderer* r : o.GetComponents<MeshRenderer>()) {
    r->fadeWhenObstructing = false;
    r->shadowCasting = false;
    r->receiveShadows = false;
  }
  for (SceneObject* child : o.children()) PutOnPreviewLayer(*child);
}

}  // namespace

PlayerPreview BuildPlayerPreview(Scene& scene, SceneObject& panel) {
  PlayerPreview preview;
  preview.stage = scene.CreateObject("PlayerPreviewStage", nullptr, false);
  preview.stage->SetPosition(kPlayerPreviewStageOrigin);

  preview.model = scene.CreateObject("PreviewModel", preview.stage);
  BuildAstronautModel(*preview.model);
  preview.model->AddComponent<AnimController>(AstronautAnimation())->applyRootMotion = false;
  preview.rotator = preview.model->AddComponent<RenderPlayerRotator>();
  preview.rotator->speed = kPlayerPreviewTurnSpeed;
  // TODO(items): show what the player wears: put the equipment's `WornEquipment` on this copy,
  // following the player's equipment inventory, once it is on main.

  SceneObject* light = scene.CreateObject("PreviewLight", preview.stage);
  light->SetLocalRotation(Quat::Euler(kLightAngles));
  light->AddComponent<Light>()->type = LightType::Directional;

  const Vec2 size = panel.GetComponent<RectTransform>() ? panel.GetComponent<RectTransform>()->size() : Vec2();
  const bool sized = size.x >= 1 && size.y >= 1;
  RenderTexturePtr texture =
      MakeRenderTexture(sized ? TextureSide(size.x) : kFallbackWidth, sized ? TextureSide(size.y) : kFallbackHeight);
  SceneObject* cameraObject = scene.CreateObject("PreviewCamera", preview.stage);
  cameraObject->SetLocalPosition(kCameraAt);
  cameraObject->LookAt(kPlayerPreviewStageOrigin + kLookAt);
  preview.camera = cameraObject->AddComponent<Camera>();
  preview.camera->fieldOfView = kFieldOfView;
  preview.camera->nearClip = 0.5f;
  preview.camera->farClip = 20;
  preview.camera->backgroundColor = Color(0, 0, 0, 0);
  preview.camera->cullingMask = LayerMask::Of(kPlayerPreviewLayer);
  preview.camera->SetTargetTexture(texture);
  PutOnPreviewLayer(*preview.stage);

  SceneObject* imageObject = scene.CreateObject("PlayerPreview", &panel);
  imageObject->AddComponent<RectTransform>()->FillParent();
  preview.image = imageObject->AddComponent<RawImage>();
  preview.image->texture = std::move(texture);
  preview.image->raycastTarget = false;
  imageObject->AddComponent<PreviewStageLink>(preview.stage);
  return preview;
}

}  // namespace regolith
