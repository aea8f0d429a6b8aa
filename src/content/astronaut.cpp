#include "content/astronaut.h"

#include <string>

#include "content/mesh_builder.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"

namespace regolith {

namespace {

const Color kSuit{0.92f, 0.93f, 0.95f, 1};
const Color kSuitDark{0.45f, 0.48f, 0.52f, 1};
const Color kAccent{0.95f, 0.55f, 0.12f, 1};
const Color kVisor{0.16f, 0.22f, 0.32f, 1};
const Color kSteel{0.62f, 0.64f, 0.68f, 1};
const Color kHandle{0.42f, 0.28f, 0.16f, 1};
const Color kGunBody{0.22f, 0.24f, 0.28f, 1};

const MaterialPtr& SuitMaterial() {
  static MaterialPtr m = Material::Create("Suit", Color::white());
  return m;
}

SceneObject* Part(SceneObject& parent, const char* name, const Vec3& pivot, const MeshPtr& mesh) {
  SceneObject* o = parent.scene().CreateObject(name, &parent);
  o->SetLocalPosition(pivot);
  if (mesh) o->AddComponent<MeshRenderer>(mesh, SuitMaterial());
  return o;
}

const MeshPtr& TorsoMesh() {
  static MeshPtr m = MeshBuilder()
                         .Box(Vec3(0, 0.35f, 0), Vec3(0.56f, 0.62f, 0.34f), kSuit)
                         .Box(Vec3(0, 0.05f, 0), Vec3(0.5f, 0.14f, 0.32f), kSuitDark)
                         .Box(Vec3(0, 0.45f, 0.18f), Vec3(0.22f, 0.14f, 0.04f), kAccent)
                         .Build("Torso");
  return m;
}
const MeshPtr& PackMesh() {
  static MeshPtr m = MeshBuilder()
                         .Box(Vec3(0, 0, 0), Vec3(0.46f, 0.56f, 0.2f), kSuitDark)
                         .Cylinder(Vec3(-0.12f, 0.05f, -0.06f), 0.07f, 0.5f, kAccent, 10)
                         .Cylinder(Vec3(0.12f, 0.05f, -0.06f), 0.07f, 0.5f, kAccent, 10)
                         .Build("Pack");
  return m;
}
const MeshPtr& HeadMesh() {
  static MeshPtr m = MeshBuilder()
                         .Add(*Mesh::Sphere(0.2f, 10, 14), Vec3(0, 0.2f, 0), kSuit)
                         .Box(Vec3(0, 0.22f, 0.13f), Vec3(0.26f, 0.15f, 0.12f), kVisor)
                         .Build("Helmet");
  return m;
}
const MeshPtr& ArmMesh() {
  static MeshPtr m = MeshBuilder().Box(Vec3(0, -0.24f, 0), Vec3(0.14f, 0.5f, 0.14f), kSuit).Build("Arm");
  return m;
}
// The glove: the hand's pivot is the wrist.
const MeshPtr& HandMesh() {
  static MeshPtr m = MeshBuilder().Box(Vec3(0, -0.04f, 0), Vec3(0.15f, 0.1f, 0.15f), kSuitDark).Build("Glove");
  return m;
}
const MeshPtr& LegMesh() {
  static MeshPtr m = MeshBuilder().Box(Vec3(0, -0.34f, 0), Vec3(0.18f, 0.68f, 0.2f), kSuit).Build("Leg");
  return m;
}
// The boot: the foot's pivot is the ankle.
const MeshPtr& FootMesh() {
  static MeshPtr m = MeshBuilder().Box(Vec3(0, -0.06f, 0.04f), Vec3(0.2f, 0.1f, 0.3f), kSuitDark).Build("Boot");
  return m;
}
// Held in the fist, the handle pointing forward out of it and the head across its end.
const MeshPtr& PickMesh() {
  static MeshPtr m = MeshBuilder()
                         .Box(Vec3(0, -0.05f, 0.22f), Vec3(0.04f, 0.04f, 0.6f), kHandle)
                         .Box(Vec3(0, -0.05f, 0.5f), Vec3(0.05f, 0.44f, 0.06f), kSteel)
                         .Box(Vec3(0, -0.3f, 0.5f), Vec3(0.03f, 0.08f, 0.04f), kSteel)
                         .Build("Pick");
  return m;
}
// The barrel runs along the arm, so it points where the arm points.
const MeshPtr& GunMesh() {
  static MeshPtr m = MeshBuilder()
                         .Box(Vec3(0, -0.16f, 0.05f), Vec3(0.07f, 0.3f, 0.1f), kGunBody)
                         .Box(Vec3(0, -0.04f, -0.03f), Vec3(0.06f, 0.08f, 0.12f), kGunBody)
                         .Box(Vec3(0, -0.3f, 0.05f), Vec3(0.04f, 0.03f, 0.04f), kAccent)
                         .Build("Gun");
  return m;
}

// Tracks address the parts from the controller's object.
std::string P(std::string_view part) { return "Model/" + std::string(part); }

// Euler keys: +x turns a hanging limb's end backward (and bends the body forward), -x swings
// it forward; +z swings a hanging limb's end to the right.

AnimClip WakeUp() {
  // From a crouch with the head down, up to standing, a stretch, and back to rest.
  return AnimClip{
      .name = "WakeUp",
      .length = 2.6f,
      .loop = false,
      .tracks = {
          {P("Body"),
           {{0.0f, {45, 0, 0}}, {1.0f, {20, 0, 0}}, {1.6f, {-8, 0, 0}}, {2.6f, {0, 0, 0}}},
           {{0.0f, {0, 0.45f, 0}}, {1.2f, {0, 0.8f, 0}}, {2.6f, {0, 0.85f, 0}}}},
          {P("Body/Head"), {{0.0f, {40, 0, 0}}, {1.2f, {10, 0, 0}}, {1.8f, {-15, 0, 0}}, {2.6f, {0, 0, 0}}}},
          {P("Body/ArmL"), {{0.0f, {-60, 0, -10}}, {1.4f, {-20, 0, -10}}, {1.9f, {-170, 0, -20}}, {2.6f, {0, 0, -6}}}},
          {P("Body/ArmR"), {{0.0f, {-60, 0, 10}}, {1.4f, {-20, 0, 10}}, {1.9f, {-170, 0, 20}}, {2.6f, {0, 0, 6}}}},
          {P("LegL"), {{0.0f, {-80, 0, 0}}, {1.2f, {-20, 0, 0}}, {2.6f, {0, 0, 0}}}},
          {P("LegR"), {{0.0f, {-80, 0, 0}}, {1.2f, {-20, 0, 0}}, {2.6f, {0, 0, 0}}}},
          {P("LegL/FootL"), {{0.0f, {80, 0, 0}}, {1.2f, {20, 0, 0}}, {2.6f, {0, 0, 0}}}},
          {P("LegR/FootR"), {{0.0f, {80, 0, 0}}, {1.2f, {20, 0, 0}}, {2.6f, {0, 0, 0}}}},
      }};
}

// Breathing on the spot.
AnimClip Idle() {
  return AnimClip{
      .name = "Idle",
      .length = 3.0f,
      .loop = true,
      .tracks = {{P("Body"), {{0.0f, {0, 0, 0}}, {1.5f, {2, 0, 0}}}, {{0.0f, {0, 0.85f, 0}}, {1.5f, {0, 0.83f, 0}}}},
                 {P("Body/ArmL"), {{0.0f, {0, 0, -6}}, {1.5f, {4, 0, -8}}}},
                 {P("Body/ArmR"), {{0.0f, {0, 0, 6}}, {1.5f, {4, 0, 8}}}},
                 {P("LegL"), {{0.0f, {0, 0, 0}}}},
                 {P("LegR"), {{0.0f, {0, 0, 0}}}},
                 {P("LegL/FootL"), {{0.0f, {0, 0, 0}}}},
                 {P("LegR/FootR"), {{0.0f, {0, 0, 0}}}}}};
}

// Standing still, as long as a walk's pass, so the locomotion blend keeps one cadence while it
// starts and stops.
AnimClip Stand() {
  return AnimClip{.name = "Stand",
                  .length = 1.0f,
                  .loop = true,
                  .tracks = {{P("Body"), {{0.0f, {0, 0, 0}}}, {{0.0f, {0, 0.85f, 0}}}},
                             {P("Body/ArmL"), {{0.0f, {0, 0, -6}}}},
                             {P("Body/ArmR"), {{0.0f, {0, 0, 6}}}},
                             {P("LegL"), {{0.0f, {0, 0, 0}}}},
                             {P("LegR"), {{0.0f, {0, 0, 0}}}},
                             {P("LegL/FootL"), {{0.0f, {0, 0, 0}}}},
                             {P("LegR/FootR"), {{0.0f, {0, 0, 0}}}}}};
}

// A two-step gait: each leg swings `swing` degrees either side of straight, the left leg at the
// front at the start. A foot lands at the front and travels back under the hip for half the
// pass, 2 x leg x sin(swing), which the root speed matches. Arms swing against the legs; the
// body leans forward and bobs twice a pass, lowest as a foot lands.
AnimClip Gait(const char* name, float length, float swing, float armSwing, float lean, float bob, float footFlick,
              float speed) {
  const float h = length / 2, q = length / 4;
  const float hip = 0.85f;
  return AnimClip{
      .name = name,
      .length = length,
      .loop = true,
      .events = {{0.02f * length, "_AudioStep"}, {0.52f * length, "_AudioStep"}},
      .rootMotion = ConstantRootMotion(Vec3(0, 0, speed)),
      .tracks = {
          {P("Body"),
           {{0.0f, {lean, 4, 0}}, {h, {lean, -4, 0}}},
           {{0.0f, {0, hip - bob, 0}}, {q, {0, hip + bob, 0}}, {h, {0, hip - bob, 0}}, {h + q, {0, hip + bob, 0}}}},
          {P("Body/Head"), {{0.0f, {-lean * 0.6f, 0, 0}}}},
          {P("Body/ArmL"), {{0.0f, {armSwing, 0, -6}}, {h, {-armSwing, 0, -6}}}},
          {P("Body/ArmR"), {{0.0f, {-armSwing, 0, 6}}, {h, {armSwing, 0, 6}}}},
          {P("LegL"), {{0.0f, {-swing, 0, 0}}, {h, {swing, 0, 0}}}},
          {P("LegR"), {{0.0f, {swing, 0, 0}}, {h, {-swing, 0, 0}}}},
          // The foot stays level on the ground and flicks up as it leaves it.
          {P("LegL/FootL"), {{0.0f, {swing, 0, 0}}, {h, {-swing, 0, 0}}, {h + q, {footFlick, 0, 0}}}},
          {P("LegR/FootR"), {{0.0f, {-swing, 0, 0}}, {q, {footFlick, 0, 0}}, {h, {swing, 0, 0}}}},
      }};
}

constexpr float kLeg = 0.85f;  // hip to sole

AnimClip Walk() {
  // 2 x 0.85 x sin 25 = 0.72 m a step in 0.5 s: 1.44 m/s.
  return Gait("Walk", 1.0f, 25, 22, 4, 0.025f, 20, astronaut_anim::kWalkSpeed);
}
AnimClip Run() {
  // 2 x 0.85 x sin 40 = 1.09 m a step in 0.3 s: 3.6 m/s.
  return Gait("Run", 0.6f, 40, 50, 14, 0.06f, 45, astronaut_anim::kRunSpeed);
}

// Combat steps: the gun arm held out forward, the other hand steadying it; the legs step in
// the direction of `velocity` (the character's frame) for 0.4 s a step.
AnimClip Strafe(const char* name, Vec3 velocity) {
  constexpr float kLength = 0.8f, h = kLength / 2;
  std::vector<AnimTrack> tracks = {
      {P("Body"), {{0.0f, {4, 0, 0}}}, {{0.0f, {0, 0.83f, 0}}, {h / 2, {0, 0.86f, 0}}, {h, {0, 0.83f, 0}}}},
      {P("Body/ArmR"), {{0.0f, {-85, 0, 0}}}},
      {P("Body/ArmL"), {{0.0f, {-75, 0, 22}}}},
  };
  const float stepLength = velocity.magnitude() * h;
  const float swing = stepLength > 0 ? std::asin(Mathf::Min(1.0f, stepLength / (2 * kLeg))) * Mathf::Rad2Deg : 0;
  if (velocity.z != 0 || velocity.x == 0) {
    // Forward (or back): the leg in front at the start swings back under the hip.
    const float s = velocity.z >= 0 ? swing : -swing;
    tracks.push_back({P("LegL"), {{0.0f, {-s, 0, 0}}, {h, {s, 0, 0}}}});
    tracks.push_back({P("LegR"), {{0.0f, {s, 0, 0}}, {h, {-s, 0, 0}}}});
  } else {
    // Sideways: the leaning leg pushes the body over, the other steps out.
    const float s = velocity.x > 0 ? swing : -swing;
    tracks.push_back({P("LegL"), {{0.0f, {0, 0, s}}, {h, {0, 0, -s}}}});
    tracks.push_back({P("LegR"), {{0.0f, {0, 0, -s}}, {h, {0, 0, s}}}});
  }
  tracks.push_back({P("LegL/FootL"), {{0.0f, {0, 0, 0}}}});
  tracks.push_back({P("LegR/FootR"), {{0.0f, {0, 0, 0}}}});
  AnimClip clip{.name = name, .length = kLength, .loop = true, .tracks = std::move(tracks)};
  if (velocity.sqrMagnitude() > 0) {
    clip.rootMotion = ConstantRootMotion(velocity);
    clip.events = {{0.02f, "_AudioStep"}, {0.42f, "_AudioStep"}};
  }
  return clip;
}

// Bends down, the right hand reaching the ground in front of the feet, takes what lies there
// and straightens up with it.
AnimClip PickUp() {
  return AnimClip{
      .name = "TurnPickUp",
      .length = 1.2f,
      .loop = false,
      .events = {{0.4f, "_AnimPickupAtStart"}, {1.2f, "_AnimPickupAtEnd"}},
      .tracks = {
          {P("Body"),
           {{0.0f, {0, 0, 0}}, {0.4f, {55, 0, 0}}, {0.6f, {55, 0, 0}}, {1.2f, {0, 0, 0}}},
           {{0.0f, {0, 0.85f, 0}}, {0.4f, {0, 0.62f, 0}}, {0.6f, {0, 0.62f, 0}}, {1.2f, {0, 0.85f, 0}}}},
          {P("Body/Head"), {{0.0f, {0, 0, 0}}, {0.4f, {-20, 0, 0}}, {1.2f, {0, 0, 0}}}},
          {P("Body/ArmR"), {{0.0f, {0, 0, 6}}, {0.4f, {-45, 0, 4}}, {0.6f, {-45, 0, 4}}, {1.2f, {0, 0, 6}}}},
          {P("Body/ArmL"), {{0.0f, {0, 0, -6}}, {0.4f, {-15, 0, -10}}, {1.2f, {0, 0, -6}}}},
          {P("LegL"), {{0.0f, {0, 0, 0}}, {0.4f, {-50, 0, 0}}, {0.6f, {-50, 0, 0}}, {1.2f, {0, 0, 0}}}},
          {P("LegR"), {{0.0f, {0, 0, 0}}, {0.4f, {-10, 0, 0}}, {0.6f, {-10, 0, 0}}, {1.2f, {0, 0, 0}}}},
          {P("LegL/FootL"), {{0.0f, {0, 0, 0}}, {0.4f, {50, 0, 0}}, {0.6f, {50, 0, 0}}, {1.2f, {0, 0, 0}}}},
          {P("LegR/FootR"), {{0.0f, {0, 0, 0}}, {0.4f, {10, 0, 0}}, {0.6f, {10, 0, 0}}, {1.2f, {0, 0, 0}}}},
      }};
}

// Kneeling at a container, both hands working inside it.
AnimClip WorkingOnDevice() {
  return AnimClip{
      .name = std::string(astronaut_anim::kLootClip),
      .length = 1.6f,
      .loop = true,
      .events = {{0.25f, "_LootStart"}, {1.5f, "_LootFinish"}},
      .tracks = {
          {P("Body"), {{0.0f, {30, 0, 0}}, {0.8f, {36, 0, 0}}}, {{0.0f, {0, 0.5f, 0}}}},
          {P("Body/Head"), {{0.0f, {-10, 0, 0}}, {0.8f, {-4, 0, 0}}}},
          {P("Body/ArmR"), {{0.0f, {-70, 0, 10}}, {0.4f, {-55, 0, 4}}, {0.8f, {-70, 0, 10}}, {1.2f, {-60, 0, 0}}}},
          {P("Body/ArmL"), {{0.0f, {-60, 0, -4}}, {0.4f, {-72, 0, -10}}, {0.8f, {-58, 0, 0}}, {1.2f, {-70, 0, -8}}}},
          {P("LegL"), {{0.0f, {-90, 0, 0}}}},
          {P("LegR"), {{0.0f, {-10, 0, 0}}}},
          {P("LegL/FootL"), {{0.0f, {90, 0, 0}}}},
          {P("LegR/FootR"), {{0.0f, {-60, 0, 0}}}},
      }};
}

// One swing of the pick: up over the shoulder, down onto the rock in front, a jolt, and back.
AnimClip PickKick() {
  return AnimClip{
      .name = std::string(astronaut_anim::kMiningClip),
      .length = 1.1f,
      .loop = true,
      .events = {{1.05f, "_AnimMineEnd"}},
      .tracks = {
          {P("Body"),
           {{0.0f, {0, 0, 0}}, {0.45f, {-12, -10, 0}}, {0.65f, {30, 5, 0}}, {0.8f, {28, 5, 0}}, {1.1f, {0, 0, 0}}},
           {{0.0f, {0, 0.85f, 0}}, {0.65f, {0, 0.78f, 0}}, {1.1f, {0, 0.85f, 0}}}},
          {P("Body/ArmR"),
           {{0.0f, {-40, 0, 6}},
            {0.45f, {-170, 0, 10}},
            {0.65f, {-60, 0, 4}},
            {0.72f, {-70, 0, 4}},
            {1.1f, {-40, 0, 6}}}},
          {P("Body/ArmL"),
           {{0.0f, {-30, 0, -20}}, {0.45f, {-140, 0, -25}}, {0.65f, {-55, 0, -15}}, {1.1f, {-30, 0, -20}}}},
          {P("LegL"), {{0.0f, {-20, 0, 0}}}},
          {P("LegR"), {{0.0f, {12, 0, 0}}}},
          {P("LegL/FootL"), {{0.0f, {20, 0, 0}}}},
          {P("LegR/FootR"), {{0.0f, {-12, 0, 0}}}},
      }};
}

}  // namespace

void BuildAstronautModel(SceneObject& root) {
  SceneObject* model = root.scene().CreateObject(std::string(astronaut_parts::kModel), &root);
  SceneObject* body = Part(*model, "Body", Vec3(0, 0.85f, 0), TorsoMesh());
  Part(*body, "Head", Vec3(0, 0.66f, 0), HeadMesh());
  Part(*body, "ArmL", Vec3(-0.36f, 0.6f, 0), ArmMesh());
  SceneObject* armR = Part(*body, "ArmR", Vec3(0.36f, 0.6f, 0), ArmMesh());
  SceneObject* hand = Part(*armR, "Hand", Vec3(0, -0.48f, 0), HandMesh());
  Part(*hand, "Pick", Vec3(0, 0, 0), PickMesh())->SetActive(false);
  Part(*hand, "Gun", Vec3(0, 0, 0), GunMesh())->SetActive(false);
  Part(*body, "Pack", Vec3(0, 0.36f, -0.27f), PackMesh());
  SceneObject* legL = Part(*model, "LegL", Vec3(-0.13f, 0.85f, 0), LegMesh());
  SceneObject* legR = Part(*model, "LegR", Vec3(0.13f, 0.85f, 0), LegMesh());
  Part(*legL, "FootL", Vec3(0, -0.7f, 0), FootMesh());
  Part(*legR, "FootR", Vec3(0, -0.7f, 0), FootMesh());
}

const std::shared_ptr<const AnimControllerDef>& AstronautAnimation() {
  static const std::shared_ptr<const AnimControllerDef> def = [] {
    using namespace astronaut_anim;
    const std::string magnitude(kInputMagnitude), x(kX), z(kZ), shooting(kShooting), isLoot(kIsLoot), mine(kMine);
    const std::string wakeUp(kWakeUpState), locomotion(kLocomotionState), idle(kIdleState), strafe(kStrafeState),
        pickUp(kPickUpState), loot(kLootState), mining(kMiningState);

    const AnimBlendTree locomotionTree{
        .type = AnimBlendType::Simple1D,
        .parameter = magnitude,
        .children = {
            {.clip = "Stand", .threshold = 0}, {.clip = "Walk", .threshold = 0.5f}, {.clip = "Run", .threshold = 1}}};
    const AnimBlendTree strafeTree{.type = AnimBlendType::Freeform2D,
                                   .parameter = x,
                                   .parameterY = z,
                                   .children = {{.clip = "CombatStand", .position = {0, 0}},
                                                {.clip = "StrafeForward", .position = {0, 1}},
                                                {.clip = "StrafeBack", .position = {0, -1}},
                                                {.clip = "StrafeLeft", .position = {-1, 0}},
                                                {.clip = "StrafeRight", .position = {1, 0}}}};

    std::vector<AnimTransitionDef> transitions = {
        {.from = wakeUp, .to = locomotion, .hasExitTime = true, .exitTime = 1.0f, .duration = 0.3f},
        // A player who walks while the astronaut gets up takes over at once.
        {.from = wakeUp, .to = locomotion, .conditions = {AnimCondition::Greater(magnitude, 0.1f)}, .duration = 0.3f},
        {.from = locomotion, .to = idle, .conditions = {AnimCondition::Less(magnitude, 0.001f)}, .duration = 0.3f},
        {.from = idle, .to = locomotion, .conditions = {AnimCondition::Greater(magnitude, 0.001f)}, .duration = 0.1f},
        {.from = strafe, .to = locomotion, .conditions = {AnimCondition::IfNot(shooting)}, .duration = 0.2f},
        {.from = pickUp, .to = locomotion, .hasExitTime = true, .exitTime = 1.0f, .duration = 0.2f},
        {.from = loot, .to = locomotion, .conditions = {AnimCondition::IfNot(isLoot)}, .duration = 0.2f},
        {.from = mining, .to = locomotion, .conditions = {AnimCondition::NotEquals(mine, 1)}, .duration = 0.2f},
    };
    // Mining and combat start from wherever the character walks or stands.
    for (const std::string& from : {locomotion, idle, strafe})
      transitions.push_back(
          {.from = from, .to = mining, .conditions = {AnimCondition::Equals(mine, 1)}, .duration = 0.15f});
    for (const std::string& from : {locomotion, idle})
      transitions.push_back(
          {.from = from, .to = strafe, .conditions = {AnimCondition::If(shooting)}, .duration = 0.2f});

    return AnimControllerDef::Finalize({
        .name = "Astronaut",
        .parameters = {{magnitude, AnimParamType::Float},
                       {std::string(kRawInputAngle), AnimParamType::Float},
                       {x, AnimParamType::Float},
                       {z, AnimParamType::Float},
                       {shooting, AnimParamType::Bool},
                       {isLoot, AnimParamType::Bool},
                       {mine, AnimParamType::Int}},
        .clips = {WakeUp(), Idle(), Stand(), Walk(), Run(), Strafe("CombatStand", Vec3()),
                  Strafe("StrafeForward", Vec3(0, 0, 1.4f)), Strafe("StrafeBack", Vec3(0, 0, -1.4f)),
                  Strafe("StrafeLeft", Vec3(-0.9f, 0, 0)), Strafe("StrafeRight", Vec3(0.9f, 0, 0)), PickUp(),
                  WorkingOnDevice(), PickKick()},
        .layers = {{
            .name = "Base",
            .defaultState = idle,
            .states = {{.name = wakeUp, .motion = "WakeUp"},
                       {.name = locomotion, .motion = locomotionTree},
                       {.name = idle, .motion = "Idle"},
                       {.name = strafe, .path = "Combat", .motion = strafeTree},
                       {.name = pickUp, .motion = "TurnPickUp"},
                       {.name = loot, .motion = std::string(kLootClip)},
                       {.name = mining, .motion = std::string(kMiningClip)}},
            .transitions = std::move(transitions),
        }},
    });
  }();
  return def;
}

}  // namespace regolith
