#include "content/player_preview.h"

#include "content/item_catalogue.h"
#include "items/worn_equipment.h"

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
#include "core/scene/screen.h"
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

// The texture has a pixel for every pixel the image covers on the screen (so it is as sharp as
// the screen, and a small screen draws fewer of them), within these bounds.
constexpr int kMinTextureSide = 16;
constexpr int kMaxTextureSide = 2048;

RenderTexturePtr TextureFor(const Rect& shown) {
  auto side = [](float pixels) {
    return std::clamp(static_cast<int>(std::lround(pixels)), kMinTextureSide, kMaxTextureSide);
  };
  return MakeRenderTexture(side(shown.size.x), side(shown.size.y));
}

// On the preview's image: keeps the stage awake exactly while the image is, and the render
// texture at the image's size on the screen, checked on the image's first frame on show and
// whenever the screen changed size (a texture of another size replaces the old one).
class PreviewImageLink : public Behaviour {
 public:
  PreviewImageLink(SceneObject* stageRoot, Camera* stageCamera) : stage(stageRoot), camera(stageCamera) {}

  Ref<SceneObject> stage;
  Ref<Camera> camera;

  void OnEnable() override {
    if (stage) stage->SetActive(true);
  }
  void OnDisable() override {
    if (stage) stage->SetActive(false);
  }
  void Update() override {
    if (Screen::width() == fittedWidth_ && Screen::height() == fittedHeight_) return;
    fittedWidth_ = Screen::width();
    fittedHeight_ = Screen::height();
    auto* image = GetComponent<RawImage>();
    auto* rect = GetComponent<RectTransform>();
    if (!image || !rect || !camera) return;
    RenderTexturePtr fitted = TextureFor(rect->screenRect());
    if (image->texture && image->texture->width() == fitted->width() && image->texture->height() == fitted->height())
      return;
    image->texture = std::move(fitted);
    camera->SetTargetTexture(image->texture);
  }

 private:
  int fittedWidth_ = 0, fittedHeight_ = 0;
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
  // What the player wears shows on the copy too; the worn meshes take the layer of the part they
  // hang on, so the preview's camera draws them.
  if (SceneObject* copy = preview.model->FindChild(astronaut_parts::kModel))
    copy->AddComponent<WornEquipment>()->wearParts = AstronautWearParts();

  SceneObject* light = scene.CreateObject("PreviewLight", preview.stage);
  light->SetLocalRotation(Quat::Euler(kLightAngles));
  light->AddComponent<Light>()->type = LightType::Directional;

  // A first texture for the panel as it is laid out now (the image fits it again when it shows),
  // so the stage's camera never draws to the screen.
  auto* panelRect = panel.GetComponent<RectTransform>();
  RenderTexturePtr texture = TextureFor(panelRect ? panelRect->screenRect() : Rect{});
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
  imageObject->AddComponent<PreviewImageLink>(preview.stage, preview.camera);
  return preview;
}

}  // namespace regolith
