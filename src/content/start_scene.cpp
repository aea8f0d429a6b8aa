// The start scene: the astronaut frozen on a plain, the camera show around it, the title and
// a button (or Enter) that takes the player on to the game.
#include "content/astronaut.h"
#include "content/mesh_builder.h"
#include "content/palette.h"
#include "content/scenes.h"
#include "content/sky.h"
#include "content/terrain.h"
#include "content/widgets.h"
#include "core/animation/anim_controller.h"
#include "core/input/input.h"
#include "core/render/camera.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"
#include "core/ui/canvas.h"
#include "presentation/start_scene_controller.h"

namespace regolith {

namespace {

// Goes on to the game from the start button or the Enter key.
class StartMenu : public Behaviour {
 public:
  void Update() override {
    if (Input::GetKeyDown(KeyCode::Return)) Begin();
  }
  // Both ways in meet here: Update calls it on Enter, and BuildTitle binds the start button's
  // click to it.
  void Begin() { LoadScene("game"); }
};

// The slab is 80 by 80 and 0.3 thick, with its top at y = 0, where the astronaut's feet stand.
SceneObject* BuildGroundPlane(Scene& scene) {
  SceneObject* plane = scene.CreateObject("GroundPlane");
  // Static, so the mesh and material are made on the first build and shared by later builds of the
  // scene.
  static const MeshPtr mesh =
      MeshBuilder().BoxMinMax(Vec3(-40, -0.3f, -40), Vec3(40, 0, 40), palette::kGround).Build("StartGround");
  static const MaterialPtr material = Material::Create("StartGround");
  auto* r = plane->AddComponent<MeshRenderer>(mesh, material);
  r->shadowCasting = false;
  return plane;
}

void BuildTitle(Scene& scene, StartMenu& menu) {
  using namespace widgets;
  SceneObject* canvas = scene.CreateObject("Canvas");
  canvas->SetTag("Canvas");
  canvas->AddComponent<Canvas>();
  SceneObject* title = Box(*canvas, "Title", Vec2(0.5f, 1), Vec2(0, -80), Vec2(1400, 180));
  Label(*title, "Text", "REGOLITH", 150, TextAlignment::MiddleCenter, Color(1, 0.93f, 0.85f, 1));
  SceneObject* subtitle = Box(*canvas, "Subtitle", Vec2(0.5f, 1), Vec2(0, -250), Vec2(1400, 60));
  Label(*subtitle, "Text", "Build a home. Hold the line.", 44, TextAlignment::MiddleCenter, Color(1, 1, 1, 0.8f));
  SceneObject* start = Box(*canvas, "StartButton", Vec2(1, 0), Vec2(-70, 80), Vec2(500, 140));
  Picture(*start, "panel", Color(0.95f, 0.55f, 0.12f, 0.95f), true);
  // The click is bound to this very menu, so the component has to exist before the title is built
  // and stay alive as long as the button can be pressed.
  start->AddComponent<Button>()->onClick.Add(&menu, &StartMenu::Begin);
  Label(*start, "Text", "Tap to begin", 60);
  SceneObject* keys = Box(*canvas, "Keys", Vec2(0, 0), Vec2(60, 40), Vec2(1100, 50));
  // Plain text, tied to no key handling: of these keys StartMenu reads only Enter, so a changed
  // key has to be changed here by hand.
  Label(*keys, "Text", "Enter: begin     Q: replay the show     E: fly around     Space: wake up", 28,
        TextAlignment::MiddleLeft, Color(1, 1, 1, 0.6f));
}

}  // namespace

void BuildStartScene(Scene& scene) {
  scene.name = "start";
  // The sun's intensity is not set below and keeps SkyLook's default of 1.
  SkyLook look;
  look.sunAngles = Vec3(40, -50, 0);
  look.sunColor = Color(1.0f, 0.92f, 0.82f, 1);
  look.fogDensity = 0.012f;
  look.fogColor = Color(0.80f, 0.66f, 0.56f, 1);
  look.skyTop = Color(0.24f, 0.34f, 0.56f, 1);
  look.skyHorizon = Color(0.92f, 0.70f, 0.55f, 1);
  BuildSky(scene, look);

  SceneObject* plane = BuildGroundPlane(scene);

  SceneObject* model = scene.CreateObject("Astronaut");
  // With +z as forward, a yaw of 200 degrees faces about (-0.34, 0, -0.94), nearly toward the
  // camera's first place at (-3.5, 0.8, -6).
  model->SetRotation(Quat::Euler(0, 200, 0));
  BuildAstronautModel(*model);
  auto* anim = model->AddComponent<AnimController>(AstronautAnimation());
  // Without root motion the clips pose the body but leave the model at the origin, where the
  // camera is aimed.
  anim->applyRootMotion = false;
  anim->Play(astronaut_anim::kWakeUpStateId);
  // A child of the model's root, not of a head bone: it moves with the model but does not follow
  // the head as a clip plays.
  SceneObject* head = scene.CreateObject("HeadPoint", model);
  head->SetLocalPosition(Vec3(0, 1.6f, 0));

  SceneObject* camObject = scene.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->AddComponent<Camera>()->fieldOfView = 50;
  camObject->AddComponent<StartCameraController>();
  // The position is set before LookAt, which works out the rotation from where the camera stands.
  camObject->SetPosition(Vec3(-3.5f, 0.8f, -6));
  camObject->LookAt(Vec3(0, 1.2f, 0));
  SceneObject* go = scene.CreateObject("LookHelper");

  // The show is handed its objects directly, so the plane, head point, camera and helper are all
  // made before this.
  auto* show = model->AddComponent<StartSceneController>();
  show->plane = plane;
  show->head = head;
  show->cam = camObject;
  show->go = go;

  auto* menu = scene.CreateObject("StartMenu")->AddComponent<StartMenu>();
  BuildTitle(scene, *menu);
}

}  // namespace regolith
