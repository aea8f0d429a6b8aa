#include "content/walker_scene.h"

#include <string>
#include <string_view>
#include <vector>

#include "content/astronaut.h"
#include "content/item_catalogue.h"
#include "content/mesh_builder.h"
#include "content/palette.h"
#include "content/sky.h"
#include "content/sounds.h"
#include "core/animation/anim_controller.h"
#include "core/audio/audio_source.h"
#include "core/log/log.h"
#include "core/math/mathf.h"
#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_mesh_ground.h"
#include "core/navigation/nav_mesh_obstacle.h"
#include "core/render/camera.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"
#include "player/nav_walker.h"

namespace regolith {

namespace {

using namespace walker_anim;

// --- the controller

// The fastest each locomotion state turns the character (degrees per second), whatever
// "AngularSpeed" asks for: a turn on the spot shuffles round, a plant turns hard.
constexpr float kWalkTurnLimit = 240;
constexpr float kSpotTurnLimit = 180;
constexpr float kPlantTurnLimit = 300;

// Thresholds of the transitions. "Z" is the speed only while standing; in the other states it
// restarts at 1 every frame and is damped toward the speed, so it sits above 1 while the walk
// asks to move (the agent asks more than 1 metre a second) and below 1 once it asks to stop, at
// any frame rate from 10 to 240 a second.
constexpr float kStartsWalking = 0.5f;
constexpr float kAsksToStop = 0.98f;
// A direction (degrees) beyond which a standing character turns on the spot first, and beyond
// which a walking one plants a foot and turns.
constexpr float kTurnOnSpotBeyond = 60;
constexpr float kPlantBeyond = 100;
// "AngularSpeed" (direction / 0.2 s) under which a turn is done: 20 degrees to go.
constexpr float kTurnDoneBelow = 100;

// One of the astronaut's clips under a name of the walker's, its keys spread over `stretch`
// times its length.
AnimClip AstronautClip(std::string_view name, std::string newName, float stretch = 1) {
  for (const AnimClip& clip : AstronautAnimation()->clips) {
    if (clip.name != name) continue;
    AnimClip copy = clip;
    copy.name = std::move(newName);
    copy.length *= stretch;
    for (AnimEvent& e : copy.events) e.time *= stretch;
    for (AnimTrack& track : copy.tracks) {
      for (AnimRotationKey& k : track.rotation) k.time *= stretch;
      for (AnimPositionKey& k : track.position) k.time *= stretch;
    }
    return copy;
  }
  Log::Error("walker: the astronaut has no clip " + std::string(name));
  return AnimClip{.name = std::move(newName)};
}

// The clip's root motion moves the character at `velocity` (its frame) and turns it by
// "AngularSpeed", up to `turnLimit`.
AnimClip Turning(AnimClip clip, Vec3 velocity, float turnLimit) {
  clip.rootMotion = [velocity, turnLimit](const AnimController& c) {
    return AnimRootMotion{velocity, Mathf::Clamp(c.GetFloat(kAngularSpeedId), -turnLimit, turnLimit)};
  };
  return clip;
}

// The arms' poses of layer 1: free (the locomotion clips swing them), or holding the gun out.
AnimClip ArmsFree() { return AnimClip{.name = "ArmsFree", .length = 1, .loop = true}; }
AnimClip HoldRifle() {
  return AnimClip{.name = "HoldRifle",
                  .length = 1,
                  .loop = true,
                  .tracks = {{std::string(astronaut_parts::kArmRight), {{0.0f, {-85, 0, 0}}}},
                             {std::string(astronaut_parts::kArmLeft), {{0.0f, {-75, 0, 22}}}},
                             {std::string(astronaut_parts::kHand), {{0.0f, {-4, 0, 0}}}}}};
}

}  // namespace

const std::shared_ptr<const AnimControllerDef>& WalkerAnimation() {
  static const std::shared_ptr<const AnimControllerDef> def = [] {
    const std::string z(kSpeed), angular(kAngularSpeed), x(kDirection);
    const std::string idle = "Idle", turnOnSpot = "TurnOnSpot", plantLeft = "PlantNTurnLeft",
                      plantRight = "PlantNTurnRight", walkRun = "WalkRun";
    const Vec3 walkVelocity(0, 0, astronaut_anim::kWalkSpeed), runVelocity(0, 0, astronaut_anim::kRunSpeed);

    const AnimBlendTree walkRunTree{
        .type = AnimBlendType::Simple1D,
        .parameter = z,
        .children = {{.clip = "WalkerWalk", .threshold = 1}, {.clip = "WalkerRun", .threshold = 2}}};

    const auto stops = [&](const std::string& from) {
      return AnimTransitionDef{
          .from = from, .to = idle, .conditions = {AnimCondition::Less(z, kAsksToStop)}, .duration = 0.25f};
    };
    const auto turnDone = [&](const std::string& from) {
      return AnimTransitionDef{
          .from = from,
          .to = walkRun,
          .conditions = {AnimCondition::Greater(z, kAsksToStop), AnimCondition::Less(angular, kTurnDoneBelow),
                         AnimCondition::Greater(angular, -kTurnDoneBelow)},
          .duration = 0.2f};
    };
    std::vector<AnimTransitionDef> transitions = {
        {.from = idle,
         .to = walkRun,
         .conditions = {AnimCondition::Greater(z, kStartsWalking), AnimCondition::Less(x, kTurnOnSpotBeyond),
                        AnimCondition::Greater(x, -kTurnOnSpotBeyond)},
         .duration = 0.2f},
        {.from = idle,
         .to = turnOnSpot,
         .conditions = {AnimCondition::Greater(z, kStartsWalking), AnimCondition::Greater(x, kTurnOnSpotBeyond)},
         .duration = 0.15f},
        {.from = idle,
         .to = turnOnSpot,
         .conditions = {AnimCondition::Greater(z, kStartsWalking), AnimCondition::Less(x, -kTurnOnSpotBeyond)},
         .duration = 0.15f},
        stops(walkRun),
        {.from = walkRun, .to = plantRight, .conditions = {AnimCondition::Greater(x, kPlantBeyond)}, .duration = 0.15f},
        {.from = walkRun, .to = plantLeft, .conditions = {AnimCondition::Less(x, -kPlantBeyond)}, .duration = 0.15f},
    };
    for (const std::string& turn : {turnOnSpot, plantLeft, plantRight}) {
      transitions.push_back(stops(turn));
      transitions.push_back(turnDone(turn));
    }

    return AnimControllerDef::Finalize({
        .name = "Walker",
        .parameters = {{z, AnimParamType::Float},
                       {angular, AnimParamType::Float},
                       {x, AnimParamType::Float},
                       {std::string(kInCombat), AnimParamType::Bool},
                       {std::string(kWeaponNumber), AnimParamType::Float, -1},
                       {std::string(kWeaponType), AnimParamType::Int, -1}},
        .clips = {AstronautClip("Idle", "WalkerIdle"),
                  Turning(AstronautClip("Walk", "WalkerWalk"), walkVelocity, kWalkTurnLimit),
                  Turning(AstronautClip("Run", "WalkerRun"), runVelocity, kWalkTurnLimit),
                  // Stepping round on the spot, slower than a walk's pass.
                  Turning(AstronautClip("Walk", "WalkerTurnOnSpot", 1.3f), Vec3(), kSpotTurnLimit),
                  // A short quick step on the planted foot while the body swings round.
                  Turning(AstronautClip("Walk", "WalkerPlantNTurn", 0.8f), Vec3(0, 0, 0.4f), kPlantTurnLimit),
                  ArmsFree(), HoldRifle()},
        .layers = {{.name = "Locomotion",
                    .defaultState = idle,
                    .states = {{.name = idle, .motion = "WalkerIdle"},
                               {.name = turnOnSpot, .motion = "WalkerTurnOnSpot"},
                               {.name = plantLeft, .motion = "WalkerPlantNTurn"},
                               {.name = plantRight, .motion = "WalkerPlantNTurn"},
                               {.name = walkRun, .motion = walkRunTree}},
                    .transitions = std::move(transitions)},
                   {.name = "Arms",
                    .defaultState = "Free",
                    .states = {{.name = "Free", .motion = "ArmsFree"}, {.name = "Rifle", .motion = "HoldRifle"}},
                    .transitions = {{.from = "Free",
                                     .to = "Rifle",
                                     .conditions = {AnimCondition::If(std::string(kInCombat)),
                                                    AnimCondition::Equals(std::string(kWeaponType), kAutomaticGun)},
                                     .duration = 0.3f},
                                    {.from = "Rifle",
                                     .to = "Free",
                                     .conditions = {AnimCondition::IfNot(std::string(kInCombat))},
                                     .duration = 0.3f}}}},
    });
  }();
  return def;
}

// --- the scene

namespace {

// The plain: a square of ground tiles in two shades, so the walk reads against it.
constexpr float kGroundHalf = 20;
constexpr float kTile = 4;
const Vec3 kGroundCentre{2, 0, 2};

// The obstacles between the start and the target: a long wall the walk goes round, and a crate
// on the straight line to the wall's end.
const Vec3 kWallCentre{1.5f, 0, 2};
const Vec3 kWallSize{12, 2, 0.8f};
const Vec3 kCrateCentre{5, 0, -1};
const Vec3 kCrateSize{1.6f, 1.5f, 1.6f};

// The agent's speed along its path: only what the walk asks for, as the clips move the walker.
constexpr float kWalkerAgentSpeed = 3.5f;

// The walker starts facing away (to -x), so it first turns on the spot.
constexpr float kStartYaw = 270;

// The astronaut's gun holder takes the rifle's mesh at the grip, turned to point along the arm
// (as the game's held weapons hang).
const Vec3 kGrip{0, -0.07f, 0};

const Color kMarkerGlow{1.0f, 0.55f, 0.12f, 1};
const Color kTargetPad{0.95f, 0.85f, 0.3f, 1};

const MaterialPtr& PlainMaterial() {
  static const MaterialPtr m = Material::Create("WalkerScene", Color::white());
  return m;
}

SceneObject* Solid(Scene& scene, const char* name, const Vec3& centre, const Vec3& size, const Color& color) {
  SceneObject* o = scene.CreateObject(name);
  o->SetPosition(centre);
  const MeshPtr mesh = MeshBuilder().Box(Vec3(0, size.y / 2, 0), size, color).Build(name);
  o->AddComponent<MeshRenderer>(mesh, PlainMaterial());
  auto* obstacle = o->AddComponent<NavMeshObstacle>();
  obstacle->center = Vec3(0, size.y / 2, 0);
  obstacle->size = size;
  return o;
}

void BuildGround(Scene& scene) {
  SceneObject* ground = scene.CreateObject("Ground");
  ground->SetPosition(kGroundCentre);
  static const MeshPtr mesh = [] {
    MeshBuilder b;
    const int n = static_cast<int>(2 * kGroundHalf / kTile);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const Vec3 min(-kGroundHalf + static_cast<float>(i) * kTile, -0.3f,
                       -kGroundHalf + static_cast<float>(j) * kTile);
        b.BoxMinMax(min, min + Vec3(kTile, 0.3f, kTile), (i + j) % 2 ? palette::kGround : palette::kGroundDark);
      }
    return b.Build("WalkerGround");
  }();
  ground->AddComponent<MeshRenderer>(mesh, PlainMaterial())->shadowCasting = false;
  auto* walkable = ground->AddComponent<NavMeshGround>();
  walkable->center = Vec3(0, -0.5f, 0);
  walkable->size = Vec3(2 * kGroundHalf, 1, 2 * kGroundHalf);
}

SceneObject* BuildTarget(Scene& scene) {
  SceneObject* target = scene.CreateObject("target");
  target->SetPosition(kWalkerTarget);
  static const MeshPtr pad = MeshBuilder().Cylinder(Vec3(0, 0.03f, 0), 0.7f, 0.06f, kTargetPad, 24).Build("TargetPad");
  target->AddComponent<MeshRenderer>(pad, PlainMaterial())->shadowCasting = false;
  return target;
}

void BuildWalker(Scene& scene, SceneObject& target) {
  SceneObject* walker = scene.CreateObject("Walker");
  walker->SetPosition(kWalkerStart);
  walker->SetRotation(Quat::Euler(0, kStartYaw, 0));
  auto* agent = walker->AddComponent<NavAgent>();
  agent->radius = 0.35f;
  agent->height = 1.8f;
  // The speed Locomotion is fed while walking: above 1, so "Z" rises above 1 while it walks.
  agent->speed = kWalkerAgentSpeed;
  BuildAstronautModel(*walker);
  if (SceneObject* holder = walker->FindChild(astronaut_parts::kGun)) {
    SceneObject* rifle = scene.CreateObject(std::string(item_names::kRifle), holder);
    rifle->SetLocalPosition(kGrip);
    rifle->SetLocalRotation(Quat::Euler(90, 0, 0));
    if (const Item* definition = FindItemDefinition(item_names::kRifle); definition && definition->mesh)
      rifle->AddComponent<MeshRenderer>(definition->mesh, PlainMaterial());
  }
  auto* anim = walker->AddComponent<AnimController>(WalkerAnimation());
  anim->applyRootMotion = false;  // Agent takes the root motion
  walker->AddComponent<AudioSource>();
  walker->AddComponent<Footsteps>();
  auto* walk = walker->AddComponent<Agent>();
  walk->cube = WalkerMarkerTemplate();
  walk->target = &target;
}

// Fixed, high and to the side: the start, both obstacles and the target in view.
void BuildCamera(Scene& scene) {
  SceneObject* camObject = scene.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  auto* cam = camObject->AddComponent<Camera>();
  cam->fieldOfView = 42;
  camObject->SetPosition(Vec3(-12, 10, -13));
  camObject->LookAt(Vec3(1, 0, 2));
}

}  // namespace

TemplateId WalkerMarkerTemplate() {
  static const TemplateId t = TemplateRegistry::Register(
      {"cube", [](SceneObject& root) {
         static const MeshPtr mesh =
             MeshBuilder().Box(Vec3::zero(), Vec3(0.8f, 0.8f, 0.8f), kMarkerGlow).Build("Marker");
         static const MaterialPtr material = [] {
           MaterialPtr m = Material::Create("Marker", Color::white());
           m->EnableKeyword("_EMISSION");
           m->emissionColor = Color(0.6f, 0.3f, 0.05f, 1);
           return m;
         }();
         root.AddComponent<MeshRenderer>(mesh, material);
       }});
  return t;
}

void BuildWalkerScene(Scene& scene) {
  scene.name = "walker";
  BuildSky(scene, PlainAfternoon());
  BuildGround(scene);
  Solid(scene, "Wall", kWallCentre, kWallSize, palette::kWall);
  Solid(scene, "Crate", kCrateCentre, kCrateSize, palette::kDoorLeaf);
  SceneObject* target = BuildTarget(scene);
  BuildWalker(scene, *target);
  BuildCamera(scene);
}

}  // namespace regolith
