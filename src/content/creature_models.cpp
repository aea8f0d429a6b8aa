#include "content/creature_models.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/item_catalogue.h"
#include "content/mesh_builder.h"
#include "content/sounds.h"
#include "content/worm_model.h"
#include "core/animation/anim_controller.h"
#include "core/audio/audio_source.h"
#include "core/navigation/nav_agent.h"
#include "core/physics/box_collider.h"
#include "core/physics/character_controller.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/layers.h"
#include "core/scene/scene.h"
#include "creatures/creature_anim.h"
#include "creatures/creature_identity.h"
#include "creatures/creature_kinds.h"
#include "creatures/enemy_movement.h"
#include "player/creature_stats.h"

namespace regolith {

namespace {

namespace kinds = creature_kinds;
namespace states = creature_states;

// --- what every creature has, by kind

struct CreatureTraits {
  const char* templateName;
  std::string_view kind;
  float health;
  float armour;
  float sensorRadius;
  const char* enemyName;  // "Small" and "Big" raise where the player's bullets aim
  float bodyRadius;       // the capsule the doorways notice
  float bodyHeight;
  float attackDist;
  float damageMin, damageMax;
  std::vector<std::pair<const char*, int>> loot;
};

// The mesh is baked for the player's body; creatures walk it with the same clearance.
constexpr float kAgentRadius = 0.35f;

// --- looks

namespace look {
const Color kHide{0.36f, 0.42f, 0.30f, 1};      // the walker's skin
const Color kHideDark{0.22f, 0.26f, 0.19f, 1};  // its belly and spines
const Color kClaw{0.86f, 0.82f, 0.70f, 1};
const Color kEye{1.0f, 0.86f, 0.18f, 1};
const Color kShell{0.55f, 0.38f, 0.26f, 1};  // the roller's armour
const Color kShellBand{0.38f, 0.24f, 0.16f, 1};
const Color kSkin{0.72f, 0.56f, 0.44f, 1};
const Color kChitin{0.16f, 0.14f, 0.18f, 1};  // the spider
const Color kChitinMark{0.62f, 0.12f, 0.10f, 1};
const Color kSpiderEye{1.0f, 0.22f, 0.14f, 1};
const Color kScale{0.24f, 0.40f, 0.44f, 1};  // the serpent
const Color kScaleBelly{0.78f, 0.72f, 0.46f, 1};
const Color kHood{0.16f, 0.28f, 0.32f, 1};
}  // namespace look

const MaterialPtr& CreatureMaterial() {
  static MaterialPtr m = Material::Create("Creature", Color::white());
  return m;
}

SceneObject* Part(SceneObject& parent, const char* name, const Vec3& at, const MeshPtr& mesh = nullptr) {
  SceneObject* o = ModelPart(parent, name, at, mesh, CreatureMaterial());
  // Creatures are not what hides the player from the camera, and their parts move every frame:
  // the obstruction fader leaves them alone.
  if (auto* r = o->GetComponent<MeshRenderer>()) {
    r->fadeWhenObstructing = false;
    // A crowd of moving casters would redraw the shadow map every frame and mark the ground
    // round them for shadow lookups: a creature stands on a soft blob of shade instead, as on
    // a phone's screen.
    r->shadowCasting = false;
    r->receiveShadows = false;
  }
  return o;
}

// The blob of shade a creature stands on, `radius` across its middle, on the root so that it
// stays on the ground whatever the body does.
void BlobShadow(SceneObject& root, float radius) {
  static const MaterialPtr shade = [] {
    MaterialPtr m = Material::Create("CreatureShade", Color(0, 0, 0, 0.32f));
    m->transparent = true;
    m->renderQueue = Material::kQueueGroundOverlay;
    return m;
  }();
  static const MeshPtr disc = Mesh::Disc(1, 12);
  SceneObject* o = root.scene().CreateObject("Shade", &root);
  o->SetLocalPosition(Vec3(0, 0.03f, 0));
  o->SetLocalScale(Vec3(radius, 1, radius));
  auto* r = o->AddComponent<MeshRenderer>(disc, shade);
  r->fadeWhenObstructing = false;
  r->shadowCasting = false;
  r->receiveShadows = false;
}

// A crowd of fifty in view is drawn vertex by vertex on the software rasteriser: the models
// keep their round parts coarse (a claw is a few centimetres across; it needs few sides).
MeshPtr Cone(float radius, float height) { return Mesh::Cone(radius, height, radius < 0.05f ? 4 : 6); }

// --- clip helpers

AnimTrack Turn(std::string path, std::vector<AnimRotationKey> keys) { return {std::move(path), std::move(keys), {}}; }
AnimTrack Shift(std::string path, std::vector<AnimPositionKey> keys) { return {std::move(path), {}, std::move(keys)}; }

// The clip names every creature's controller plays.
constexpr const char* kIdleClip = "Idle";
constexpr const char* kWalkClip = "Walk";
constexpr const char* kTurnLeftClip = "TurnLeft";
constexpr const char* kTurnRightClip = "TurnRight";
constexpr const char* kRollClip = "Roll";
constexpr const char* kAttackClip = "Attack";
constexpr const char* kHitClip = "Hit";
constexpr const char* kDeathClip = "Death";

// The turning on the spot: the same steps both ways, the root turning `rate` degrees a second.
std::pair<AnimClip, AnimClip> TurnClips(float length, float rate, std::vector<AnimTrack> steps) {
  AnimClip right{.name = kTurnRightClip,
                 .length = length,
                 .loop = true,
                 .rootMotion = ConstantRootMotion(Vec3::zero(), rate),
                 .tracks = steps};
  AnimClip left{.name = kTurnLeftClip,
                .length = length,
                .loop = true,
                .rootMotion = ConstantRootMotion(Vec3::zero(), -rate),
                .tracks = std::move(steps)};
  return {std::move(left), std::move(right)};
}

// The state machine every creature runs; `attackFlag` is the chase's attack flag of its kind,
// and a creature that `rolls` has the rolling approach.
std::shared_ptr<const AnimControllerDef> ChaseController(std::string name, std::vector<AnimClip> clips,
                                                         std::string_view attackFlag, bool rolls) {
  const std::string walk(creature_anim::kWalkForward), attack(attackFlag), rotation(creature_anim::kRotation),
      roll(creature_anim::kRoll), hit(creature_anim::kHit), die(creature_anim::kDie);
  const std::string idleS(states::kIdle), walkS(states::kWalk), leftS(states::kTurnLeft), rightS(states::kTurnRight),
      rollS(states::kRoll), attackS(states::kAttack), hitS(states::kHit), deathS(states::kDeath);
  // Turning in place starts beyond half a degree of heading error and ends within it.
  constexpr float kTurnThreshold = 0.5f;

  std::vector<AnimStateDef> stateDefs = {
      {.name = idleS, .motion = kIdleClip},     {.name = walkS, .motion = kWalkClip},
      {.name = leftS, .motion = kTurnLeftClip}, {.name = rightS, .motion = kTurnRightClip},
      {.name = attackS, .motion = kAttackClip}, {.name = hitS, .motion = kHitClip},
      {.name = deathS, .motion = kDeathClip}};
  if (rolls) stateDefs.push_back({.name = rollS, .motion = kRollClip});

  std::vector<AnimTransitionDef> t;
  // Death from anywhere, once: nothing leaves it.
  t.push_back({.from = kAnyState, .to = deathS, .conditions = {AnimCondition::Trigger(die)}, .duration = 0.15f});
  // A surviving hit flinches whatever the creature does (not from the death, hence no any-state).
  std::vector<std::string> living = {idleS, walkS, leftS, rightS, attackS};
  if (rolls) living.push_back(rollS);
  for (const std::string& from : living)
    t.push_back({.from = from, .to = hitS, .conditions = {AnimCondition::Trigger(hit)}, .duration = 0.06f});
  // Back from the flinch to what the chase asks for.
  if (rolls) t.push_back({.from = hitS, .to = rollS, .conditions = {AnimCondition::If(roll)}, .hasExitTime = true});
  t.push_back({.from = hitS, .to = attackS, .conditions = {AnimCondition::If(attack)}, .hasExitTime = true});
  t.push_back({.from = hitS, .to = walkS, .conditions = {AnimCondition::If(walk)}, .hasExitTime = true});
  t.push_back({.from = hitS, .to = idleS, .hasExitTime = true, .duration = 0.15f});
  if (rolls) {
    for (const std::string& from : {idleS, walkS, leftS, rightS})
      t.push_back({.from = from, .to = rollS, .conditions = {AnimCondition::If(roll)}, .duration = 0.15f});
    t.push_back({.from = rollS, .to = idleS, .conditions = {AnimCondition::IfNot(roll)}, .duration = 0.2f});
  }
  for (const std::string& from : {idleS, walkS, leftS, rightS})
    t.push_back({.from = from, .to = attackS, .conditions = {AnimCondition::If(attack)}, .duration = 0.12f});
  t.push_back({.from = attackS, .to = idleS, .conditions = {AnimCondition::IfNot(attack)}, .duration = 0.15f});
  for (const std::string& from : {idleS, leftS, rightS})
    t.push_back({.from = from, .to = walkS, .conditions = {AnimCondition::If(walk)}, .duration = 0.15f});
  for (const std::string& from : {idleS, walkS}) {
    t.push_back({.from = from,
                 .to = rightS,
                 .conditions = {AnimCondition::Greater(rotation, kTurnThreshold)},
                 .duration = 0.12f});
    t.push_back(
        {.from = from, .to = leftS, .conditions = {AnimCondition::Less(rotation, -kTurnThreshold)}, .duration = 0.12f});
  }
  t.push_back({.from = rightS, .to = leftS, .conditions = {AnimCondition::Less(rotation, -kTurnThreshold)}});
  t.push_back({.from = leftS, .to = rightS, .conditions = {AnimCondition::Greater(rotation, kTurnThreshold)}});
  t.push_back({.from = walkS, .to = idleS, .conditions = {AnimCondition::IfNot(walk)}, .duration = 0.15f});
  for (const std::string& from : {leftS, rightS})
    t.push_back({.from = from,
                 .to = idleS,
                 .conditions = {AnimCondition::Less(rotation, kTurnThreshold),
                                AnimCondition::Greater(rotation, -kTurnThreshold)},
                 .duration = 0.15f});

  return AnimControllerDef::Finalize({
      .name = std::move(name),
      .parameters = {{walk, AnimParamType::Bool},
                     {std::string(creature_anim::kAttack), AnimParamType::Bool},
                     {std::string(creature_anim::kAttack1), AnimParamType::Bool},
                     {rotation, AnimParamType::Float},
                     {roll, AnimParamType::Bool},
                     {hit, AnimParamType::Trigger},
                     {die, AnimParamType::Trigger}},
      .clips = std::move(clips),
      .layers = {{.name = "Base", .defaultState = idleS, .states = std::move(stateDefs), .transitions = std::move(t)}},
  });
}

AnimEvent Strike(float time) { return {time, std::string(creature_anim::kAttackEvent)}; }

// --- the walker: a hunched biped with long clawed arms, about the player's height

namespace walker {
const std::string kHips = "Model/Hips", kBody = kHips + "/Body", kHead = kBody + "/Head", kArmL = kBody + "/ArmL",
                  kArmR = kBody + "/ArmR", kLegL = kHips + "/LegL", kLegR = kHips + "/LegR", kShinL = kLegL + "/ShinL",
                  kShinR = kLegR + "/ShinR";
constexpr float kHipHeight = 0.82f;
constexpr float kWalkSpeed = 2.0f;  // slower than the player's run: the player can get away

MeshPtr Torso() {
  static MeshPtr m = [] {
    MeshBuilder b;
    const Quat lean = Quat::Euler(25, 0, 0);
    b.Box(Vec3(0, 0.27f, 0.08f), Vec3(0.46f, 0.56f, 0.32f), look::kHide, lean);
    b.Box(Vec3(0, 0.22f, 0.2f), Vec3(0.34f, 0.4f, 0.1f), look::kHideDark, lean);
    for (int i = 0; i < 3; ++i)
      b.Add(*Cone(0.06f, 0.22f), Vec3(0, 0.5f - 0.16f * i, -0.12f - 0.06f * i), look::kHideDark,
            Quat::Euler(-50, 0, 0));
    return b.Build("Walker torso");
  }();
  return m;
}
MeshPtr Head() {
  static MeshPtr m = [] {
    MeshBuilder b;
    b.Box(Vec3(0, 0.08f, 0.1f), Vec3(0.3f, 0.22f, 0.34f), look::kHide);
    b.Box(Vec3(0, -0.05f, 0.13f), Vec3(0.26f, 0.07f, 0.3f), look::kHideDark);
    b.Box(Vec3(-0.08f, 0.12f, 0.27f), Vec3(0.07f, 0.05f, 0.02f), look::kEye);
    b.Box(Vec3(0.08f, 0.12f, 0.27f), Vec3(0.07f, 0.05f, 0.02f), look::kEye);
    for (float x : {-0.09f, -0.03f, 0.03f, 0.09f})
      b.Add(*Cone(0.018f, 0.06f), Vec3(x, -0.01f, 0.26f), look::kClaw, Quat::Euler(180, 0, 0));
    return b.Build("Walker head");
  }();
  return m;
}
MeshPtr Arm() {
  static MeshPtr m = [] {
    MeshBuilder b;
    b.Box(Vec3(0, -0.24f, 0), Vec3(0.12f, 0.5f, 0.12f), look::kHide);
    b.Box(Vec3(0, -0.68f, 0.04f), Vec3(0.1f, 0.42f, 0.1f), look::kHideDark);
    for (float x : {-0.035f, 0.0f, 0.035f})
      b.Add(*Cone(0.02f, 0.14f), Vec3(x, -0.95f, 0.07f), look::kClaw, Quat::Euler(180, 0, 0));
    return b.Build("Walker arm");
  }();
  return m;
}
MeshPtr Thigh() {
  static MeshPtr m = MeshBuilder().Box(Vec3(0, -0.2f, 0), Vec3(0.16f, 0.42f, 0.16f), look::kHide).Build("Walker thigh");
  return m;
}
MeshPtr Shin() {
  static MeshPtr m = MeshBuilder()
                         .Box(Vec3(0, -0.17f, 0), Vec3(0.13f, 0.36f, 0.13f), look::kHideDark)
                         .Box(Vec3(0, -0.34f, 0.07f), Vec3(0.16f, 0.06f, 0.3f), look::kHideDark)
                         .Add(*Cone(0.02f, 0.1f), Vec3(0, -0.34f, 0.24f), look::kClaw, Quat::Euler(90, 0, 0))
                         .Build("Walker shin");
  return m;
}

void BuildModel(SceneObject& root) {
  SceneObject* model = Part(root, "Model", Vec3::zero());
  BlobShadow(root, 0.55f);
  SceneObject* hips = Part(*model, "Hips", Vec3(0, kHipHeight, 0),
                           MeshBuilder().Box(Vec3::zero(), Vec3(0.36f, 0.2f, 0.26f), look::kHideDark).Build("Hips"));
  SceneObject* body = Part(*hips, "Body", Vec3(0, 0.08f, 0), Torso());
  Part(*body, "Head", Vec3(0, 0.52f, 0.26f), Head());
  Part(*body, "ArmL", Vec3(-0.3f, 0.45f, 0.15f), Arm());
  Part(*body, "ArmR", Vec3(0.3f, 0.45f, 0.15f), Arm());
  SceneObject* legL = Part(*hips, "LegL", Vec3(-0.14f, -0.05f, 0), Thigh());
  SceneObject* legR = Part(*hips, "LegR", Vec3(0.14f, -0.05f, 0), Thigh());
  Part(*legL, "ShinL", Vec3(0, -0.4f, 0), Shin());
  Part(*legR, "ShinR", Vec3(0, -0.4f, 0), Shin());
}

std::vector<AnimClip> Clips() {
  const float L = 0.8f;  // a stride: two steps of 0.8 m
  AnimClip idle{
      .name = kIdleClip,
      .length = 2.4f,
      .loop = true,
      .tracks = {Turn(kBody, {{0, {0, 0, 0}}, {1.2f, {5, 0, 0}}}), Turn(kHead, {{0, {0, 0, 0}}, {1.2f, {-8, 6, 0}}}),
                 Turn(kArmL, {{0, {0, 0, -6}}, {1.2f, {-6, 0, -10}}}),
                 Turn(kArmR, {{0, {0, 0, 6}}, {1.2f, {-6, 0, 10}}})}};
  AnimClip walk{.name = kWalkClip,
                .length = L,
                .loop = true,
                .rootMotion = ConstantRootMotion(Vec3(0, 0, kWalkSpeed)),
                .tracks = {Turn(kLegL, {{0, {-28, 0, 0}}, {L / 2, {28, 0, 0}}}),
                           Turn(kLegR, {{0, {28, 0, 0}}, {L / 2, {-28, 0, 0}}}),
                           Turn(kShinL, {{0, {5, 0, 0}}, {L / 2, {10, 0, 0}}, {L * 0.7f, {55, 0, 0}}}),
                           Turn(kShinR, {{0, {10, 0, 0}}, {L * 0.2f, {55, 0, 0}}, {L / 2, {5, 0, 0}}}),
                           Turn(kArmL, {{0, {25, 0, -6}}, {L / 2, {-25, 0, -6}}}),
                           Turn(kArmR, {{0, {-25, 0, 6}}, {L / 2, {25, 0, 6}}}),
                           Turn(kBody, {{0, {4, -6, 0}}, {L / 2, {4, 6, 0}}}),
                           Shift(kHips, {{0, {0, kHipHeight - 0.04f, 0}},
                                         {L / 4, {0, kHipHeight + 0.02f, 0}},
                                         {L / 2, {0, kHipHeight - 0.04f, 0}},
                                         {L * 0.75f, {0, kHipHeight + 0.02f, 0}}})}};
  auto [left, right] = TurnClips(0.6f, 150,
                                 {Turn(kLegL, {{0, {0, 0, 0}}, {0.15f, {-20, 0, 0}}, {0.3f, {0, 0, 0}}}),
                                  Turn(kShinL, {{0, {0, 0, 0}}, {0.15f, {40, 0, 0}}, {0.3f, {0, 0, 0}}}),
                                  Turn(kLegR, {{0.3f, {0, 0, 0}}, {0.45f, {-20, 0, 0}}, {0.6f, {0, 0, 0}}}),
                                  Turn(kShinR, {{0.3f, {0, 0, 0}}, {0.45f, {40, 0, 0}}, {0.6f, {0, 0, 0}}})});
  // Both arms rise over the head and slash down at the strike.
  AnimClip attack{
      .name = kAttackClip,
      .length = 1.1f,
      .loop = true,
      .events = {Strike(0.5f)},
      .tracks = {Turn(kArmL, {{0, {0, 0, -6}}, {0.3f, {-150, 0, -15}}, {0.5f, {-20, 0, 10}}, {0.8f, {5, 0, -6}}}),
                 Turn(kArmR, {{0, {0, 0, 6}}, {0.3f, {-150, 0, 15}}, {0.5f, {-20, 0, -10}}, {0.8f, {5, 0, 6}}}),
                 Turn(kBody, {{0, {0, 0, 0}}, {0.3f, {-15, 0, 0}}, {0.5f, {22, 0, 0}}, {0.8f, {5, 0, 0}}}),
                 Turn(kHead, {{0, {0, 0, 0}}, {0.3f, {10, 0, 0}}, {0.5f, {-20, 0, 0}}}),
                 Turn(kLegL, {{0, {-10, 0, 0}}}), Turn(kLegR, {{0, {12, 0, 0}}})}};
  AnimClip hit{.name = kHitClip,
               .length = 0.4f,
               .tracks = {Turn(kBody, {{0, {0, 0, 0}}, {0.08f, {-28, 0, 8}}, {0.4f, {0, 0, 0}}}),
                          Turn(kHead, {{0, {0, 0, 0}}, {0.08f, {-25, 0, 0}}, {0.4f, {0, 0, 0}}}),
                          Turn(kArmL, {{0, {0, 0, -6}}, {0.1f, {20, 0, -35}}, {0.4f, {0, 0, -6}}}),
                          Turn(kArmR, {{0, {0, 0, 6}}, {0.1f, {20, 0, 35}}, {0.4f, {0, 0, 6}}})}};
  // It rears, then falls forward on its face and lies there.
  AnimClip death{
      .name = kDeathClip,
      .length = 1.3f,
      .tracks = {
          Turn("Model",
               {{0, {0, 0, 0}}, {0.25f, {-12, 0, 0}}, {0.8f, {86, 0, 0}}, {0.95f, {80, 0, 0}}, {1.1f, {86, 0, 0}}}),
          Shift("Model", {{0, {0, 0, 0}}, {0.8f, {0, 0.24f, 0}}}), Turn(kBody, {{0, {0, 0, 0}}, {0.8f, {-20, 0, 0}}}),
          Turn(kArmL, {{0, {0, 0, -6}}, {0.8f, {-150, 0, -30}}}), Turn(kArmR, {{0, {0, 0, 6}}, {0.8f, {-140, 0, 25}}}),
          Turn(kLegL, {{0, {0, 0, 0}}, {0.8f, {-25, 0, 0}}}), Turn(kShinL, {{0, {0, 0, 0}}, {0.8f, {10, 0, 0}}})}};
  return {idle, walk, left, right, attack, hit, death};
}
}  // namespace walker

// --- the roller: an armoured four-legged creature that curls into a ball and rolls

namespace roller {
const std::string kBody = "Model/Body", kHead = kBody + "/Head", kLegFL = kBody + "/LegFL", kLegFR = kBody + "/LegFR",
                  kLegBL = kBody + "/LegBL", kLegBR = kBody + "/LegBR";
constexpr float kShellRadius = 0.55f;
constexpr float kBodyHeight = 0.74f;
constexpr float kWalkSpeed = 1.6f;
constexpr float kRollTurn = 480;  // degrees a second: the ball's spin at the roll's pace
constexpr float kRollSpeed = kRollTurn * 3.14159265f / 180 * kShellRadius;
const Vec3 kLegAt[4] = {{-0.3f, -0.28f, 0.26f}, {0.3f, -0.28f, 0.26f}, {-0.3f, -0.28f, -0.26f}, {0.3f, -0.28f, -0.26f}};

MeshPtr Shell() {
  static MeshPtr m = [] {
    MeshBuilder b;
    b.Add(*Mesh::Sphere(kShellRadius, 6, 11), Vec3::zero(), look::kShell);
    // Bands of armour across the back.
    for (int i = -2; i <= 2; ++i)
      b.Box(Vec3(0, std::cos(i * 0.45f) * 0.5f, std::sin(i * 0.45f) * 0.5f), Vec3(0.9f, 0.08f, 0.16f), look::kShellBand,
            Quat::Euler(i * 25.8f, 0, 0));
    b.Add(*Cone(0.12f, 0.35f), Vec3(0, -0.1f, -0.62f), look::kShellBand, Quat::Euler(-110, 0, 0));
    return b.Build("Roller shell");
  }();
  return m;
}
MeshPtr Head() {
  static MeshPtr m = [] {
    MeshBuilder b;
    b.Box(Vec3(0, 0, 0.12f), Vec3(0.3f, 0.24f, 0.32f), look::kSkin);
    b.Box(Vec3(0, -0.06f, 0.28f), Vec3(0.18f, 0.12f, 0.1f), look::kSkin);
    b.Box(Vec3(-0.09f, 0.06f, 0.27f), Vec3(0.05f, 0.05f, 0.02f), look::kEye);
    b.Box(Vec3(0.09f, 0.06f, 0.27f), Vec3(0.05f, 0.05f, 0.02f), look::kEye);
    b.Add(*Cone(0.05f, 0.2f), Vec3(0, 0.12f, 0.22f), look::kClaw, Quat::Euler(-30, 0, 0));
    return b.Build("Roller head");
  }();
  return m;
}
MeshPtr Leg() {
  static MeshPtr m = MeshBuilder()
                         .Box(Vec3(0, -0.21f, 0), Vec3(0.15f, 0.44f, 0.15f), look::kSkin)
                         .Box(Vec3(0, -0.42f, 0.04f), Vec3(0.18f, 0.06f, 0.24f), look::kShellBand)
                         .Build("Roller leg");
  return m;
}

void BuildModel(SceneObject& root) {
  SceneObject* model = Part(root, "Model", Vec3::zero());
  BlobShadow(root, 0.75f);
  SceneObject* body = Part(*model, "Body", Vec3(0, kBodyHeight, 0), Shell());
  Part(*body, "Head", Vec3(0, -0.05f, 0.48f), Head());
  const char* names[4] = {"LegFL", "LegFR", "LegBL", "LegBR"};
  for (int i = 0; i < 4; ++i) Part(*body, names[i], kLegAt[i], Leg());
}

std::vector<AnimClip> Clips() {
  const float L = 0.7f;
  const Vec3 bodyAt(0, kBodyHeight, 0);
  AnimClip idle{.name = kIdleClip,
                .length = 2.0f,
                .loop = true,
                .tracks = {Shift(kBody, {{0, bodyAt}, {1.0f, bodyAt + Vec3(0, 0.03f, 0)}}),
                           Turn(kHead, {{0, {0, -10, 0}}, {1.0f, {8, 10, 0}}})}};
  // A trot: the diagonal pairs swing together.
  AnimClip walk{.name = kWalkClip,
                .length = L,
                .loop = true,
                .rootMotion = ConstantRootMotion(Vec3(0, 0, kWalkSpeed)),
                .tracks = {Turn(kLegFL, {{0, {-28, 0, 0}}, {L / 2, {28, 0, 0}}}),
                           Turn(kLegBR, {{0, {-28, 0, 0}}, {L / 2, {28, 0, 0}}}),
                           Turn(kLegFR, {{0, {28, 0, 0}}, {L / 2, {-28, 0, 0}}}),
                           Turn(kLegBL, {{0, {28, 0, 0}}, {L / 2, {-28, 0, 0}}}),
                           Shift(kBody, {{0, bodyAt},
                                         {L / 4, bodyAt + Vec3(0, 0.04f, 0)},
                                         {L / 2, bodyAt},
                                         {L * 0.75f, bodyAt + Vec3(0, 0.04f, 0)}}),
                           Turn(kHead, {{0, {4, 0, 0}}, {L / 2, {-4, 0, 0}}})}};
  auto [left, right] = TurnClips(0.5f, 140,
                                 {Turn(kLegFL, {{0, {0, 0, 0}}, {0.12f, {-25, 0, 0}}, {0.25f, {0, 0, 0}}}),
                                  Turn(kLegBR, {{0, {0, 0, 0}}, {0.12f, {-25, 0, 0}}, {0.25f, {0, 0, 0}}}),
                                  Turn(kLegFR, {{0.25f, {0, 0, 0}}, {0.37f, {-25, 0, 0}}, {0.5f, {0, 0, 0}}}),
                                  Turn(kLegBL, {{0.25f, {0, 0, 0}}, {0.37f, {-25, 0, 0}}, {0.5f, {0, 0, 0}}})});
  // Curled up: head and legs drawn into the shell, which spins as it rolls on the ground.
  const Vec3 ballAt(0, kShellRadius, 0);
  std::vector<AnimTrack> roll = {
      Turn(kBody, {{0, {0, 0, 0}}, {0.18f, {90, 0, 0}}, {0.36f, {180, 0, 0}}, {0.54f, {270, 0, 0}}}),
      Shift(kBody, {{0, ballAt}}), Shift(kHead, {{0, {0, -0.05f, 0.2f}}}), Turn(kHead, {{0, {40, 0, 0}}})};
  const char* legNames[4] = {"/LegFL", "/LegFR", "/LegBL", "/LegBR"};
  for (int i = 0; i < 4; ++i) {
    roll.push_back(Shift(kBody + legNames[i], {{0, kLegAt[i] * 0.5f + Vec3(0, 0.2f, 0)}}));
    roll.push_back(Turn(kBody + legNames[i], {{0, {i < 2 ? -80.0f : 80.0f, 0, 0}}}));
  }
  AnimClip rolling{.name = kRollClip,
                   .length = 360 / kRollTurn,
                   .loop = true,
                   .rootMotion = ConstantRootMotion(Vec3(0, 0, kRollSpeed)),
                   .tracks = std::move(roll)};
  // A lunge and a bite at the strike.
  AnimClip attack{.name = kAttackClip,
                  .length = 0.9f,
                  .loop = true,
                  .events = {Strike(0.4f)},
                  .tracks = {Shift(kBody, {{0, bodyAt},
                                           {0.25f, bodyAt + Vec3(0, 0.05f, -0.1f)},
                                           {0.4f, bodyAt + Vec3(0, -0.04f, 0.25f)},
                                           {0.9f, bodyAt}}),
                             Turn(kBody, {{0, {0, 0, 0}}, {0.25f, {-10, 0, 0}}, {0.4f, {12, 0, 0}}, {0.9f, {0, 0, 0}}}),
                             Turn(kHead, {{0, {0, 0, 0}}, {0.25f, {-35, 0, 0}}, {0.4f, {25, 0, 0}}, {0.9f, {0, 0, 0}}}),
                             Turn(kLegFL, {{0, {0, 0, 0}}, {0.4f, {-30, 0, 0}}, {0.9f, {0, 0, 0}}}),
                             Turn(kLegFR, {{0, {0, 0, 0}}, {0.4f, {-30, 0, 0}}, {0.9f, {0, 0, 0}}})}};
  AnimClip hit{.name = kHitClip,
               .length = 0.4f,
               .tracks = {Turn(kBody, {{0, {0, 0, 0}}, {0.08f, {-10, 0, 14}}, {0.4f, {0, 0, 0}}}),
                          Turn(kHead, {{0, {0, 0, 0}}, {0.08f, {-25, 0, 0}}, {0.4f, {0, 0, 0}}})}};
  // It rolls over and lies on its back, legs up.
  AnimClip death{
      .name = kDeathClip,
      .length = 1.2f,
      .tracks = {
          Turn(kBody,
               {{0, {0, 0, 0}}, {0.4f, {0, 0, 90}}, {0.8f, {0, 0, 178}}, {0.95f, {0, 0, 170}}, {1.1f, {0, 0, 178}}}),
          Shift(kBody, {{0, bodyAt}, {0.8f, Vec3(0, kShellRadius, 0)}}),
          Turn(kHead, {{0, {0, 0, 0}}, {0.8f, {30, 0, 0}}}),
          Turn(kLegFL, {{0, {0, 0, 0}}, {0.9f, {-20, 0, -15}}, {1.2f, {-10, 0, -25}}}),
          Turn(kLegFR, {{0, {0, 0, 0}}, {0.9f, {-20, 0, 15}}, {1.2f, {-10, 0, 25}}})}};
  return {idle, walk, left, right, rolling, attack, hit, death};
}
}  // namespace roller

// --- the spider: six long legs round a dark body; the legs' tips hurt when they touch

namespace spider {
constexpr float kBodyHeight = 0.95f;
constexpr float kWalkSpeed = 2.4f;
const std::string kBody = "Model/Body";
// The legs: where each hip sits on the body and which way the leg reaches (degrees about the
// vertical from forward), left legs first. Tripods: FL, MR, BL step together, then FR, ML, BR.
struct LegPlace {
  const char* name;
  Vec3 hip;
  float yaw;
  bool left;
  bool firstTripod;
};
const LegPlace kLegs[6] = {{"FL", {-0.22f, 0, 0.3f}, -40, true, true},   {"ML", {-0.28f, 0, 0.05f}, -90, true, false},
                           {"BL", {-0.22f, 0, -0.2f}, -140, true, true}, {"FR", {0.22f, 0, 0.3f}, 40, false, false},
                           {"MR", {0.28f, 0, 0.05f}, 90, false, true},   {"BR", {0.22f, 0, -0.2f}, 140, false, false}};
std::string LegPath(const LegPlace& l) { return kBody + "/Hip" + l.name + "/Leg" + l.name; }

MeshPtr Body() {
  static MeshPtr m = [] {
    MeshBuilder b;
    b.Add(*Mesh::Sphere(0.32f, 5, 8), Vec3(0, 0, 0.08f), look::kChitin);
    b.Add(*Mesh::Sphere(0.5f, 6, 9), Vec3(0, 0.16f, -0.62f), look::kChitin);
    b.Box(Vec3(0, 0.5f, -0.62f), Vec3(0.3f, 0.2f, 0.5f), look::kChitinMark, Quat::Euler(10, 0, 0));
    b.Add(*Mesh::Sphere(0.2f, 4, 7), Vec3(0, -0.02f, 0.46f), look::kChitin);
    for (int i = 0; i < 3; ++i) {
      const float x = 0.05f + 0.05f * i;
      b.Box(Vec3(-x, 0.08f - 0.03f * i, 0.62f - 0.02f * i), Vec3(0.04f, 0.04f, 0.02f), look::kSpiderEye);
      b.Box(Vec3(x, 0.08f - 0.03f * i, 0.62f - 0.02f * i), Vec3(0.04f, 0.04f, 0.02f), look::kSpiderEye);
    }
    b.Add(*Cone(0.035f, 0.18f), Vec3(-0.07f, -0.2f, 0.62f), look::kClaw, Quat::Euler(160, 0, 0));
    b.Add(*Cone(0.035f, 0.18f), Vec3(0.07f, -0.2f, 0.62f), look::kClaw, Quat::Euler(160, 0, 0));
    return b.Build("Spider body");
  }();
  return m;
}
// A leg in its own frame, reaching along +z: up to the knee, then down to the ground.
const Vec3 kKnee(0, 0.35f, 0.6f);
const Vec3 kTip(0, -kBodyHeight, 1.05f);
MeshPtr UpperLeg() {
  static MeshPtr m = [] {
    const Vec3 d = kKnee;
    return MeshBuilder()
        .Box(d * 0.5f, Vec3(0.09f, 0.09f, d.magnitude()), look::kChitin, Quat::LookRotation(d))
        .Build("Spider upper leg");
  }();
  return m;
}
MeshPtr LowerLeg() {
  static MeshPtr m = [] {
    const Vec3 d = kTip - kKnee;
    return MeshBuilder()
        .Box(d * 0.5f, Vec3(0.07f, 0.07f, d.magnitude()), look::kChitin, Quat::LookRotation(d))
        .Box(d * 0.25f, Vec3(0.08f, 0.08f, 0.12f), look::kChitinMark, Quat::LookRotation(d))
        .Build("Spider lower leg");
  }();
  return m;
}

void BuildModel(SceneObject& root, std::vector<Ref<SpiderLeg>>& legs) {
  SceneObject* model = Part(root, "Model", Vec3::zero());
  BlobShadow(root, 0.9f);
  SceneObject* body = Part(*model, "Body", Vec3(0, kBodyHeight, 0), Body());
  for (const LegPlace& l : kLegs) {
    SceneObject* hip = Part(*body, (std::string("Hip") + l.name).c_str(), l.hip);
    hip->SetLocalRotation(Quat::Euler(0, l.yaw, 0));
    SceneObject* leg = Part(*hip, (std::string("Leg") + l.name).c_str(), Vec3::zero(), UpperLeg());
    SceneObject* foot = Part(*leg, (std::string("Foot") + l.name).c_str(), kKnee, LowerLeg());
    // The lower half of the leg is what touches. Its box is only the leg sensor's shape: kept
    // out of the physics world, so that legs moving every frame cost the physics nothing.
    const Vec3 d = kTip - kKnee;
    auto* box = foot->AddComponent<BoxCollider>(Vec3(0.16f, std::abs(d.y) * 0.5f, std::abs(d.z) * 0.5f + 0.1f));
    box->SetCenter(d * 0.75f);
    box->SetIsTrigger(true);
    box->SetEnabled(false);
    foot->layer = kIgnoreRaycastLayer;
    legs.push_back(foot->AddComponent<SpiderLeg>());
  }
}

std::vector<AnimClip> Clips() {
  const float L = 0.6f;
  const Vec3 bodyAt(0, kBodyHeight, 0);
  // A step of one leg over `length` starting at `from`: lift and swing forward, then push back.
  auto step = [](const LegPlace& l, float from, float length) {
    const float fwd = l.left ? 1.0f : -1.0f;  // the leg's own turn that swings it forward
    return Turn(
        LegPath(l),
        {{from, {0, -18 * fwd, 0}}, {from + length * 0.25f, {-28, 0, 0}}, {from + length * 0.5f, {0, 18 * fwd, 0}}});
  };
  std::vector<AnimTrack> gait, turnSteps;
  for (const LegPlace& l : kLegs) {
    gait.push_back(step(l, l.firstTripod ? 0 : L / 2 - L, L));
    turnSteps.push_back(step(l, l.firstTripod ? 0 : -0.25f, 0.5f));
  }
  // Steps that start before the clip's start wrap: keys are kept within the clip.
  for (std::vector<AnimTrack>* tracks : {&gait, &turnSteps})
    for (AnimTrack& track : *tracks) {
      const float length = tracks == &gait ? L : 0.5f;
      for (AnimRotationKey& k : track.rotation)
        if (k.time < 0) k.time += length;
      std::sort(track.rotation.begin(), track.rotation.end(),
                [](const AnimRotationKey& a, const AnimRotationKey& b) { return a.time < b.time; });
    }
  gait.push_back(Shift(
      kBody,
      {{0, bodyAt}, {L / 4, bodyAt + Vec3(0, 0.04f, 0)}, {L / 2, bodyAt}, {L * 0.75f, bodyAt + Vec3(0, 0.04f, 0)}}));
  std::vector<AnimTrack> idleTracks = {Shift(kBody, {{0, bodyAt}, {1.0f, bodyAt + Vec3(0, -0.05f, 0)}}),
                                       Turn(kBody, {{0, {0, 0, 0}}, {1.0f, {4, 0, 0}}})};
  AnimClip idle{.name = kIdleClip, .length = 2.0f, .loop = true, .tracks = std::move(idleTracks)};
  AnimClip walk{.name = kWalkClip,
                .length = L,
                .loop = true,
                .rootMotion = ConstantRootMotion(Vec3(0, 0, kWalkSpeed)),
                .tracks = std::move(gait)};
  auto [left, right] = TurnClips(0.5f, 180, std::move(turnSteps));
  // The front legs rear up and stab down at the strike; the body pitches after them.
  std::vector<AnimTrack> attackTracks = {
      Turn(kBody, {{0, {0, 0, 0}}, {0.2f, {-18, 0, 0}}, {0.35f, {14, 0, 0}}, {0.8f, {0, 0, 0}}}),
      Shift(kBody, {{0, bodyAt},
                    {0.2f, bodyAt + Vec3(0, 0.1f, -0.05f)},
                    {0.35f, bodyAt + Vec3(0, -0.08f, 0.12f)},
                    {0.8f, bodyAt}})};
  for (const LegPlace& l : kLegs) {
    if (std::string(l.name)[0] != 'F') continue;
    attackTracks.push_back(
        Turn(LegPath(l), {{0, {0, 0, 0}}, {0.2f, {-55, 0, 0}}, {0.35f, {12, 0, 0}}, {0.8f, {0, 0, 0}}}));
  }
  AnimClip attack{
      .name = kAttackClip, .length = 0.8f, .loop = true, .events = {Strike(0.35f)}, .tracks = std::move(attackTracks)};
  AnimClip hit{.name = kHitClip,
               .length = 0.35f,
               .tracks = {Turn(kBody, {{0, {0, 0, 0}}, {0.07f, {-16, 0, 10}}, {0.35f, {0, 0, 0}}}),
                          Shift(kBody, {{0, bodyAt}, {0.07f, bodyAt + Vec3(0, 0.08f, -0.1f)}, {0.35f, bodyAt}})}};
  // The body drops to the ground and the legs curl up over it.
  std::vector<AnimTrack> deathTracks = {Shift(kBody, {{0, bodyAt}, {0.5f, Vec3(0, 0.3f, 0)}}),
                                        Turn(kBody, {{0, {0, 0, 0}}, {0.5f, {-6, 0, 12}}})};
  for (const LegPlace& l : kLegs)
    deathTracks.push_back(Turn(LegPath(l), {{0, {0, 0, 0}}, {0.5f, {10, 0, 0}}, {1.0f, {-45, 0, 0}}}));
  AnimClip death{.name = kDeathClip, .length = 1.0f, .tracks = std::move(deathTracks)};
  return {idle, walk, left, right, attack, hit, death};
}
}  // namespace spider

// --- the serpent: rears its head well above the player's and strikes down

namespace serpent {
const std::string kTail1 = "Model/Tail1", kTail2 = kTail1 + "/Tail2", kTail3 = kTail2 + "/Tail3",
                  kNeck1 = "Model/Neck1", kNeck2 = kNeck1 + "/Neck2", kNeck3 = kNeck2 + "/Neck3",
                  kHead = kNeck3 + "/Head";
constexpr float kWalkSpeed = 2.2f;
constexpr float kBase = 0.2f;  // the coil's height: the rising neck starts here
// The neck's rest pose: leaning back a little, the top curving forward, the head level.
const Vec3 kNeck1Rest(-8, 0, 0), kNeck2Rest(-4, 0, 0), kNeck3Rest(26, 0, 0), kHeadRest(-14, 0, 0);

MeshPtr Segment(const char* name, float radius, float length, bool lying) {
  MeshBuilder b;
  const Quat along = lying ? Quat::Euler(90, 0, 0) : Quat::identity();
  const Vec3 mid = lying ? Vec3(0, 0, -length / 2) : Vec3(0, length / 2, 0);
  b.Cylinder(mid, radius, length + radius * 0.6f, look::kScale, 8, along);
  // The pale belly: a strip on the underside (lying) or the front (rising).
  const Vec3 belly = lying ? mid + Vec3(0, -radius * 0.7f, 0) : mid + Vec3(0, 0, radius * 0.72f);
  const Vec3 bellySize =
      lying ? Vec3(radius * 1.2f, radius * 0.6f, length) : Vec3(radius * 1.2f, length, radius * 0.6f);
  b.Box(belly, bellySize, look::kScaleBelly);
  return b.Build(name);
}
MeshPtr Head() {
  static MeshPtr m = [] {
    MeshBuilder b;
    b.Box(Vec3(0, 0.05f, 0.18f), Vec3(0.34f, 0.18f, 0.46f), look::kScale);
    b.Box(Vec3(0, -0.06f, 0.2f), Vec3(0.28f, 0.06f, 0.4f), look::kScaleBelly);
    b.Box(Vec3(-0.13f, 0.12f, 0.3f), Vec3(0.06f, 0.05f, 0.05f), look::kEye);
    b.Box(Vec3(0.13f, 0.12f, 0.3f), Vec3(0.06f, 0.05f, 0.05f), look::kEye);
    b.Add(*Cone(0.025f, 0.12f), Vec3(-0.07f, -0.1f, 0.36f), look::kClaw, Quat::Euler(180, 0, 0));
    b.Add(*Cone(0.025f, 0.12f), Vec3(0.07f, -0.1f, 0.36f), look::kClaw, Quat::Euler(180, 0, 0));
    return b.Build("Serpent head");
  }();
  return m;
}
MeshPtr Hood() {
  static MeshPtr m = MeshBuilder()
                         .Box(Vec3(0, 0.3f, -0.1f), Vec3(0.72f, 0.6f, 0.06f), look::kHood)
                         .Box(Vec3(0, 0.34f, -0.06f), Vec3(0.4f, 0.36f, 0.03f), look::kScaleBelly)
                         .Build("Serpent hood");
  return m;
}

void BuildModel(SceneObject& root) {
  static const MeshPtr tail1 = Segment("Serpent tail 1", 0.24f, 0.8f, true);
  static const MeshPtr tail2 = Segment("Serpent tail 2", 0.19f, 0.75f, true);
  static const MeshPtr tail3 = Segment("Serpent tail 3", 0.13f, 0.7f, true);
  static const MeshPtr neck1 = Segment("Serpent neck 1", 0.26f, 0.95f, false);
  static const MeshPtr neck2 = Segment("Serpent neck 2", 0.22f, 0.9f, false);
  static const MeshPtr neck3 = Segment("Serpent neck 3", 0.19f, 0.7f, false);
  SceneObject* model = Part(root, "Model", Vec3::zero());
  BlobShadow(root, 0.6f);
  SceneObject* t1 = Part(*model, "Tail1", Vec3(0, kBase, 0), tail1);
  SceneObject* t2 = Part(*t1, "Tail2", Vec3(0, 0, -0.8f), tail2);
  Part(*t2, "Tail3", Vec3(0, 0, -0.75f), tail3);
  SceneObject* n1 = Part(*model, "Neck1", Vec3(0, kBase, 0), neck1);
  n1->SetLocalRotation(Quat::Euler(kNeck1Rest));
  SceneObject* n2 = Part(*n1, "Neck2", Vec3(0, 0.95f, 0), neck2);
  n2->SetLocalRotation(Quat::Euler(kNeck2Rest));
  SceneObject* n3 = Part(*n2, "Neck3", Vec3(0, 0.9f, 0), neck3);
  n3->SetLocalRotation(Quat::Euler(kNeck3Rest));
  Part(*n3, "Hood", Vec3(0, 0, 0), Hood());
  Part(*n3, "Head", Vec3(0, 0.7f, 0), Head())->SetLocalRotation(Quat::Euler(kHeadRest));
}

std::vector<AnimClip> Clips() {
  const float L = 1.0f;
  AnimClip idle{.name = kIdleClip,
                .length = 3.0f,
                .loop = true,
                .tracks = {Turn(kNeck1, {{0, kNeck1Rest + Vec3(0, 0, -4)}, {1.5f, kNeck1Rest + Vec3(0, 0, 4)}}),
                           Turn(kHead, {{0, kHeadRest + Vec3(0, 8, 0)}, {1.5f, kHeadRest + Vec3(0, -8, 0)}}),
                           Turn(kTail2, {{0, {0, 10, 0}}, {1.5f, {0, -10, 0}}}),
                           Turn(kTail3, {{0, {0, -15, 0}}, {1.5f, {0, 15, 0}}})}};
  // A wave runs down the coil as it slithers; the raised neck sways against it.
  AnimClip walk{.name = kWalkClip,
                .length = L,
                .loop = true,
                .rootMotion = ConstantRootMotion(Vec3(0, 0, kWalkSpeed)),
                .tracks = {Turn(kTail1, {{0, {0, 22, 0}}, {L / 2, {0, -22, 0}}}),
                           Turn(kTail2, {{0, {0, -10, 0}}, {L * 0.25f, {0, -32, 0}}, {L * 0.75f, {0, 32, 0}}}),
                           Turn(kTail3, {{0, {0, -36, 0}}, {L / 2, {0, 36, 0}}}),
                           Turn(kNeck1, {{0, kNeck1Rest + Vec3(0, 0, -6)}, {L / 2, kNeck1Rest + Vec3(0, 0, 6)}}),
                           Turn(kHead, {{0, kHeadRest + Vec3(0, 0, 6)}, {L / 2, kHeadRest + Vec3(0, 0, -6)}})}};
  auto [left, right] = TurnClips(
      0.8f, 120,
      {Turn(kTail1, {{0, {0, 25, 0}}, {0.4f, {0, -25, 0}}}), Turn(kTail2, {{0, {0, -25, 0}}, {0.4f, {0, 25, 0}}})});
  // It rears back, then strikes forward and down at the strike.
  AnimClip attack{
      .name = kAttackClip,
      .length = 1.2f,
      .loop = true,
      .events = {Strike(0.55f)},
      .tracks = {Turn(kNeck1, {{0, kNeck1Rest}, {0.35f, {-20, 0, 0}}, {0.55f, {24, 0, 0}}, {1.2f, kNeck1Rest}}),
                 Turn(kNeck2, {{0, kNeck2Rest}, {0.35f, {-14, 0, 0}}, {0.55f, {28, 0, 0}}, {1.2f, kNeck2Rest}}),
                 Turn(kNeck3, {{0, kNeck3Rest}, {0.35f, {12, 0, 0}}, {0.55f, {36, 0, 0}}, {1.2f, kNeck3Rest}}),
                 Turn(kHead, {{0, kHeadRest}, {0.35f, {-30, 0, 0}}, {0.55f, {-40, 0, 0}}, {1.2f, kHeadRest}})}};
  AnimClip hit{.name = kHitClip,
               .length = 0.45f,
               .tracks = {Turn(kNeck1, {{0, kNeck1Rest}, {0.08f, {-22, 0, 8}}, {0.45f, kNeck1Rest}}),
                          Turn(kHead, {{0, kHeadRest}, {0.08f, {-35, 0, 0}}, {0.45f, kHeadRest}})}};
  // The neck topples forward and the serpent lies stretched on the ground.
  AnimClip death{
      .name = kDeathClip,
      .length = 1.6f,
      .tracks = {Turn(kNeck1, {{0, kNeck1Rest},
                               {0.3f, {-20, 0, 0}},
                               {0.8f, {40, 0, 6}},
                               {1.2f, {86, 0, 10}},
                               {1.35f, {80, 0, 10}},
                               {1.5f, {86, 0, 10}}}),
                 Turn(kNeck2, {{0, kNeck2Rest}, {1.2f, {4, 0, 0}}}),
                 Turn(kNeck3, {{0, kNeck3Rest}, {1.2f, {-6, 0, 0}}}), Turn(kHead, {{0, kHeadRest}, {1.2f, {0, 0, 30}}}),
                 Turn(kTail1, {{0, {0, 0, 0}}, {1.2f, {0, 20, 0}}}),
                 Turn(kTail2, {{0, {0, 0, 0}}, {1.2f, {0, -30, 0}}})}};
  return {idle, walk, left, right, attack, hit, death};
}
}  // namespace serpent

// --- the templates

// Health and armour, sensor radius and name, body capsule, striking distance and blows, loot.
// A spider's legs deal its blows too (each leg in contact, every half second), so its own are
// light. Armour is taken whole from every hit, and a turret's shot is a single point: a creature
// wearing any would hold a turret's aim for good while taking nothing (the home's turrets face
// the waves' walkers, rollers and spiders, the digger site's guards its roller and serpent), so
// none wears it. The roller's shell and the serpent's size show in their health instead.
// clang-format off
const CreatureTraits kWalkerTraits{"Walker", kinds::kWalker, 60, 0, 7, "Small", 0.35f, 1.6f, 1.0f, 4, 8,
                               {{"Metall", 2}, {"Food", 1}}};
const CreatureTraits kRollerTraits{"Roller", kinds::kRoller, 100, 0, 6, "Small", 0.45f, 1.3f, 1.0f, 3, 6,
                               {{"Crystall", 2}, {"Oil", 1}}};
const CreatureTraits kSpiderTraits{"Spider", kinds::kSpider, 90, 0, 8, "Small", 0.5f, 1.4f, 1.2f, 1, 3,
                               {{"Crystall", 3}, {"Oxygen", 1}}};
const CreatureTraits kSerpentTraits{"Serpent", kinds::kSerpent, 200, 0, 9, "Big", 0.35f, 2.9f, 1.6f, 6, 11,
                                {{"Metall", 4}, {"Crystall", 2}, {"Oil", 2}}};
// clang-format on

// What every creature carries, in order: the tag, its kind, the stats, the range sensor, the
// loot its body becomes (hidden until death), the agent and the capsule the doorways notice.
// The model, the animation and the chase come from the kind.
void BuildCommon(SceneObject& root, const CreatureTraits& traits) {
  root.SetTag(kEnemyTag);
  root.AddComponent<CreatureKind>()->kind = traits.kind;
  auto* stats = root.AddComponent<EnemyStats>();
  stats->maxHealth = stats->currentHealth = traits.health;
  stats->armor.baseValue = traits.armour;
  auto* sensor = root.AddComponent<EnemySample>();
  sensor->radius = traits.sensorRadius;
  sensor->enemyName = traits.enemyName;
  auto* loot = root.AddComponent<LootInventory>();
  for (const auto& [name, count] : traits.loot)
    if (ItemPtr item = MakeItem(name, count)) loot->items.push_back(std::move(item));
  loot->SetEnabled(false);
  auto* agent = root.AddComponent<NavAgent>();
  agent->radius = kAgentRadius;
  agent->height = traits.bodyHeight;
  auto* capsule = root.AddComponent<CharacterController>();
  capsule->SetRadius(traits.bodyRadius);
  capsule->SetHeight(traits.bodyHeight);
  capsule->SetCenter(Vec3(0, traits.bodyHeight / 2, 0));
  // What the stats play when the creature is hit and when it dies.
  root.AddComponent<AudioSource>();
  stats->hurtSound = CreatureHurtSound();
  stats->deathSound = CreatureDeathSound();
}

// The chase's settings of a kind.
template <class Chase>
Chase* AddChase(SceneObject& root, const CreatureTraits& traits) {
  auto* chase = root.AddComponent<Chase>();
  chase->attackDist = traits.attackDist;
  chase->damageMin = traits.damageMin;
  chase->damageMax = traits.damageMax;
  return chase;
}

void AddAnimation(SceneObject& root, const std::shared_ptr<const AnimControllerDef>& def) {
  // The chase takes the root motion and hands it to the agent.
  root.AddComponent<AnimController>(def)->applyRootMotion = false;
}

void BuildWalker(SceneObject& root) {
  static const auto def = ChaseController("Walker", walker::Clips(), creature_anim::kAttack, false);
  BuildCommon(root, kWalkerTraits);
  walker::BuildModel(root);
  AddAnimation(root, def);
  AddChase<EnemyMovement>(root, kWalkerTraits);
}

void BuildRoller(SceneObject& root) {
  static const auto def = ChaseController("Roller", roller::Clips(), creature_anim::kAttack, true);
  BuildCommon(root, kRollerTraits);
  roller::BuildModel(root);
  AddAnimation(root, def);
  AddChase<EnemyMovement>(root, kRollerTraits)->startRoll = true;
}

void BuildSpider(SceneObject& root) {
  static const auto def = ChaseController("Spider", spider::Clips(), creature_anim::kAttack, false);
  BuildCommon(root, kSpiderTraits);
  std::vector<Ref<SpiderLeg>> legs;
  spider::BuildModel(root, legs);
  AddAnimation(root, def);
  AddChase<EnemyMovement>(root, kSpiderTraits)->legs = std::move(legs);
}

void BuildSerpent(SceneObject& root) {
  static const auto def = ChaseController("Serpent", serpent::Clips(), creature_anim::kAttack1, false);
  BuildCommon(root, kSerpentTraits);
  serpent::BuildModel(root);
  AddAnimation(root, def);
  AddChase<EnemySerpentMovement>(root, kSerpentTraits);
}

}  // namespace

TemplateId CreatureTemplate(std::string_view kind) {
  static const TemplateId walkerId = TemplateRegistry::Register({kWalkerTraits.templateName, BuildWalker});
  static const TemplateId rollerId = TemplateRegistry::Register({kRollerTraits.templateName, BuildRoller});
  static const TemplateId spiderId = TemplateRegistry::Register({kSpiderTraits.templateName, BuildSpider});
  static const TemplateId serpentId = TemplateRegistry::Register({kSerpentTraits.templateName, BuildSerpent});
  if (kind == kinds::kRoller) return rollerId;
  if (kind == kinds::kSpider) return spiderId;
  if (kind == kinds::kSerpent) return serpentId;
  if (kind == kinds::kWorm) return WormTemplate();
  return walkerId;
}

}  // namespace regolith
