/*
 * Assembles the scout bot from simple meshes and defines the clips and state machine that animate
 * it. BotTemplate registers BuildBot, which hangs the parts under "Model" and adds the components
 * to the root. The clips find parts by their path from that root, so the names in BuildBot and in
 * the tracks must change together. While a clip plays, its events arrive as messages at BotNoises,
 * which turns them into sound. Meshes, sounds and the controller definition are function-local
 * statics, built on first use and shared by later bots.
 */
#include "content/bot_model.h"

#include <cmath>
#include <string>

#include "content/item_catalogue.h"
#include "content/mesh_builder.h"
#include "core/animation/anim_controller.h"
#include "core/audio/audio_source.h"
#include "core/math/mathf.h"
#include "core/navigation/nav_agent.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/scene.h"
#include "creatures/bot_controller.h"
#include "player/interactable.h"

namespace regolith {

namespace {

const Color kBody(0.86f, 0.62f, 0.22f, 1);
const Color kDark(0.16f, 0.17f, 0.20f, 1);
const Color kEye(0.35f, 0.85f, 1.0f, 1);

// The body about its axle (0.12 above the ground), the head on top of it about its neck.
MeshPtr BodyMesh() {
  // Heights count from the axle: the main box is centred at 0.18 and 0.30 tall, so it spans 0.03
  // to 0.33. BuildBot puts the head's pivot at that 0.33.
  static MeshPtr mesh = MeshBuilder()
                            .Box(Vec3(0, 0.18f, 0), Vec3(0.40f, 0.30f, 0.34f), kBody)
                            .Box(Vec3(0, 0.02f, 0), Vec3(0.46f, 0.06f, 0.16f), kDark)  // the axle housing
                            .Build("BotBody");
  return mesh;
}
MeshPtr HeadMesh() {
  static MeshPtr mesh = MeshBuilder()
                            .Box(Vec3(0, 0.10f, 0), Vec3(0.28f, 0.20f, 0.26f), kBody)
                            .Box(Vec3(0, 0.11f, 0.135f), Vec3(0.16f, 0.06f, 0.02f), kEye)
                            .Cylinder(Vec3(0.08f, 0.28f, 0), 0.012f, 0.16f, kDark, 6)
                            .Build("BotHead");
  return mesh;
}
// A wheel about its hub, with a light spoke so that its turning shows.
MeshPtr WheelMesh() {
  // The quarter turn about z lays the cylinder's axis along x, the line between the wheels. The
  // radius equals the hub's height of 0.12, so the rim just meets the ground. The spoke is 0.085
  // wide against the wheel's 0.08 and shows a little on both faces.
  static MeshPtr mesh = MeshBuilder()
                            .Cylinder(Vec3::zero(), 0.12f, 0.08f, kDark, 16, Quat::Euler(0, 0, 90))
                            .Box(Vec3(0, 0, 0), Vec3(0.085f, 0.2f, 0.03f), kBody)
                            .Build("BotWheel");
  return mesh;
}

const MaterialPtr& BotMaterial() {
  static MaterialPtr material = Material::Create("Bot", Color::white());
  return material;
}

SceneObject* Part(SceneObject& parent, const char* name, const MeshPtr& mesh, const Vec3& at) {
  return ModelPart(parent, name, at, mesh, BotMaterial());
}

// The treads' click and the servo's whine, short and quiet.
const AudioClipPtr& TreadSound() {
  // The decay brings the level down to about 1.5% by the end (exp(-4.2) at 0.06 s), so the cut-off
  // makes no click of its own.
  static const AudioClipPtr clip = AudioClip::Synth(
      "BotTread", 0.06f, [](float t) { return 0.35f * std::exp(-t * 70) * std::sin(2 * Mathf::kPI * 900 * t); });
  return clip;
}
const AudioClipPtr& ServoSound() {
  static const AudioClipPtr clip = AudioClip::Synth("BotServo", 0.35f, [](float t) {
    // Half a sine wave, zero at both ends, so the whine swells and fades without a click.
    const float envelope = std::sin(Mathf::kPI * Mathf::Clamp01(t / 0.35f));
    // Because the phase is pitch times t, the heard frequency is its slope, 520 + 520t: it climbs
    // from 520 Hz to about 702 Hz at 0.35 s, twice the rise written here.
    const float pitch = 520 + 260 * t;  // rises as the servo winds up
    return 0.18f * envelope * std::sin(2 * Mathf::kPI * pitch * t);
  });
  return clip;
}

// Plays the bot's noises on the events of its clips.
class BotNoises : public Behaviour {
 public:
  void Awake() override {
    // BuildBot adds the AudioSource before this component, so it is there to be found. Without one
    // the handlers do nothing.
    source_ = GetComponent<AudioSource>();
    // These strings must match the event names in the clips: Drive sends the step, Turn and Search
    // send the servo.
    onMessage("_AudioStep", &BotNoises::Tread);
    onMessage("_AudioServo", &BotNoises::Servo);
  }
  void Tread() {
    if (source_) source_->PlayOneShot(TreadSound(), 0.5f);
  }
  void Servo() {
    if (source_) source_->PlayOneShot(ServoSound(), 0.5f);
  }

 private:
  Ref<AudioSource> source_;
};

void BuildBot(SceneObject& root) {
  Scene& scene = root.scene();
  SceneObject* model = scene.CreateObject("Model", &root);
  SceneObject* body = Part(*model, "Body", BodyMesh(), Vec3(0, 0.12f, 0));
  Part(*body, "Head", HeadMesh(), Vec3(0, 0.33f, 0));
  // The wheels hang from the model and not from the body, so the body's rocking and bending leave
  // them on the ground; the head, a child of the body, goes along with it.
  Part(*model, "WheelL", WheelMesh(), Vec3(-0.24f, 0.12f, 0));
  Part(*model, "WheelR", WheelMesh(), Vec3(0.24f, 0.12f, 0));

  auto* agent = root.AddComponent<NavAgent>();
  agent->radius = 0.3f;
  agent->height = 0.8f;
  agent->speed = 2;
  agent->acceleration = 4;
  agent->stoppingDistance = 0.3f;
  // The controller belongs on the root because the track paths start at "Model".
  root.AddComponent<AnimController>(BotAnimation());
  root.AddComponent<AudioSource>();
  root.AddComponent<BotNoises>();
  // What it brings back (LootInventory::AddDiscoveredItem) the player takes like a crate's loot.
  root.AddComponent<LootInventory>();
  auto* controller = root.AddComponent<BotController>();
  controller->foundItem = MakeItem("Metall", 1);
  controller->stoppingDistForPlayer = kBotWaitDistance;
  controller->discoverTime = kBotSearchSeconds;
}

// --- the clips

AnimClip Idle() {
  // First and last keys are the same pose, so the loop closes without a jump.
  return {.name = "Idle",
          .length = 4,
          .loop = true,
          .tracks = {{"Model/Body/Head", {{0, {0, 0, 0}}, {1.5f, {0, 25, 0}}, {2.5f, {0, -20, 0}}, {4, {0, 0, 0}}}}}};
}

// Both wheels roll forward; the body rocks a little on its axle.
AnimClip Drive() {
  // One full turn in 0.6 s. Keys 120 degrees apart keep each step under half a turn, so the
  // rolling direction stays clear even if keys are blended as quaternions, and 360 meets 0 at the
  // loop.
  const std::vector<AnimRotationKey> roll = {
      {0, {0, 0, 0}}, {0.2f, {120, 0, 0}}, {0.4f, {240, 0, 0}}, {0.6f, {360, 0, 0}}};
  return {.name = "Drive",
          .length = 0.6f,
          .loop = true,
          .events = {{0.0f, "_AudioStep"}, {0.3f, "_AudioStep"}},
          .tracks = {{"Model/WheelL", roll},
                     {"Model/WheelR", roll},
                     {"Model/Body", {{0, {4, 0, 0}}, {0.3f, {6, 0, 0}}, {0.6f, {4, 0, 0}}}}}};
}

// The wheels run against each other; the root turns the bot about its middle.
AnimClip Turn(const char* name, float sign) {
  // A positive sign rolls the left wheel forward and the right one back, which matches a turn to
  // the right; a negative sign swaps them. The root's rate takes the same sign, so at 150 degrees
  // a second one 0.9 s pass turns the bot 135 degrees.
  const std::vector<AnimRotationKey> forward = {
      {0, {0, 0, 0}}, {0.3f, {120, 0, 0}}, {0.6f, {240, 0, 0}}, {0.9f, {360, 0, 0}}};
  const std::vector<AnimRotationKey> back = {
      {0, {0, 0, 0}}, {0.3f, {-120, 0, 0}}, {0.6f, {-240, 0, 0}}, {0.9f, {-360, 0, 0}}};
  return {.name = name,
          .length = 0.9f,
          .loop = true,
          .events = {{0.0f, "_AudioServo"}},
          .rootMotion = ConstantRootMotion(Vec3::zero(), sign * bot_anim::kTurnSpeed),
          .tracks = {{"Model/WheelL", sign > 0 ? forward : back}, {"Model/WheelR", sign > 0 ? back : forward}}};
}

// Bent over the ground, the head sweeping from side to side as the eye scans it.
AnimClip Search() {
  // The head crosses from -40 to 40 degrees in the first second and returns in the second; a servo
  // event starts each crossing.
  return {.name = "Search",
          .length = 2,
          .loop = true,
          .events = {{0.0f, "_AudioServo"}, {1.0f, "_AudioServo"}},
          .tracks = {{"Model/Body", {{0, {18, 0, 0}}, {1, {22, 0, 0}}, {2, {18, 0, 0}}}},
                     {"Model/Body/Head", {{0, {25, -40, 0}}, {1, {30, 40, 0}}, {2, {25, -40, 0}}}}}};
}

}  // namespace

// The static registers the template once, and later calls return the same id.
TemplateId BotTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"bot", BuildBot});
  return id;
}

const std::shared_ptr<const AnimControllerDef>& BotAnimation() {
  using namespace bot_anim;
  static const std::shared_ptr<const AnimControllerDef> def = [] {
    const std::string forward(kForward), canWalk(kCanWalk), angle(kAngle), discover(kDiscover);
    const std::string idle(kIdleState), drive(kDriveState), left(kTurnLeftState), right(kTurnRightState),
        search(kSearchState);
    const AnimCondition moving = AnimCondition::If(forward);
    std::vector<AnimTransitionDef> t;
    // A search can begin from any state but leads only to Idle, so the bot passes through Idle
    // before it drives or turns again.
    t.push_back({.from = kAnyState, .to = search, .conditions = {AnimCondition::If(discover)}, .duration = 0.3f});
    t.push_back({.from = search, .to = idle, .conditions = {AnimCondition::IfNot(discover)}, .duration = 0.3f});
    // With "Forward" set, "canWalk" chooses driving; without it the angle chooses a turn. At 60
    // the bot turns right, at -60 left, and at 30 neither turn is entered and the current state
    // goes on. The inner checks keep a turn from leading to itself.
    for (const std::string& from : {idle, left, right}) {
      t.push_back({.from = from, .to = drive, .conditions = {moving, AnimCondition::If(canWalk)}, .duration = 0.2f});
      if (from != left)
        t.push_back({.from = from,
                     .to = left,
                     .conditions = {moving, AnimCondition::IfNot(canWalk), AnimCondition::Less(angle, -45)},
                     .duration = 0.15f});
      if (from != right)
        t.push_back({.from = from,
                     .to = right,
                     .conditions = {moving, AnimCondition::IfNot(canWalk), AnimCondition::Greater(angle, 45)},
                     .duration = 0.15f});
    }
    for (const std::string& from : {drive, left, right})
      t.push_back({.from = from, .to = idle, .conditions = {AnimCondition::IfNot(forward)}, .duration = 0.2f});
    // Drive is entered only with "Forward" set, so these two test just "canWalk" and the angle.
    t.push_back({.from = drive,
                 .to = left,
                 .conditions = {AnimCondition::IfNot(canWalk), AnimCondition::Less(angle, -45)},
                 .duration = 0.15f});
    t.push_back({.from = drive,
                 .to = right,
                 .conditions = {AnimCondition::IfNot(canWalk), AnimCondition::Greater(angle, 45)},
                 .duration = 0.15f});
    // States refer to clips by name: each motion must equal the name of a clip in the list,
    // including the two passed to Turn.
    return AnimControllerDef::Finalize({
        .name = "Bot",
        .parameters = {{forward, AnimParamType::Bool},
                       {canWalk, AnimParamType::Bool},
                       {angle, AnimParamType::Float},
                       {discover, AnimParamType::Bool}},
        .clips = {Idle(), Drive(), Turn("TurnLeft", -1), Turn("TurnRight", 1), Search()},
        .layers = {{
            .name = "Base",
            .defaultState = idle,
            .states = {{.name = idle, .motion = "Idle"},
                       {.name = drive, .motion = "Drive"},
                       {.name = left, .motion = "TurnLeft"},
                       {.name = right, .motion = "TurnRight"},
                       {.name = search, .motion = "Search"}},
            .transitions = std::move(t),
        }},
    });
  }();
  return def;
}

}  // namespace regolith
