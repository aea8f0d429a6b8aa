#include "content/astronaut.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/mesh_builder.h"
#include "core/math/mathf.h"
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

const MaterialPtr& SuitMaterial() {
  static MaterialPtr m = Material::Create("Suit", Color::white());
  return m;
}

SceneObject* Part(SceneObject& parent, const char* name, const Vec3& pivot, const MeshPtr& mesh) {
  return ModelPart(parent, name, pivot, mesh, SuitMaterial());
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
// The thigh hangs from the hip to the knee, the shin from the knee to the ankle.
const MeshPtr& ThighMesh() {
  static MeshPtr m = MeshBuilder().Box(Vec3(0, -0.18f, 0), Vec3(0.19f, 0.38f, 0.21f), kSuit).Build("Thigh");
  return m;
}
const MeshPtr& ShinMesh() {
  static MeshPtr m = MeshBuilder()
                         .Box(Vec3(0, -0.17f, 0), Vec3(0.17f, 0.34f, 0.19f), kSuit)
                         .Box(Vec3(0, -0.02f, 0.09f), Vec3(0.12f, 0.08f, 0.03f), kSuitDark)
                         .Build("Shin");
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
// Tracks address the parts from the controller's object.
std::string P(std::string_view part) { return "Model/" + std::string(part); }

// The legs' measures: the hip's height, hip to knee, knee to ankle, ankle to sole; and how
// high a swinging foot passes over the ground at least.
constexpr float kHip = 0.85f, kThigh = 0.36f, kShin = 0.34f, kSoleUnderAnkle = 0.11f;
constexpr float kSwingClearance = 0.05f;
// Hip to ankle, knee straight: the feet stay level on the ground, so a straight leg's swing
// moves the sole as it moves the ankle.
constexpr float kLeg = kThigh + kShin;

// Euler keys: +x turns a hanging limb's end backward (and bends the body forward), -x swings
// it forward; +x on a shin bends the knee; +z swings a hanging limb's end to the right.

// How far the hip drops when a straight leg stands `degrees` off the vertical.
float HipDrop(float degrees) { return kLeg * (1 - std::cos(degrees * Mathf::Deg2Rad)); }

AnimClip WakeUp() {
  // From a crouch with the head down, up to standing, a stretch, and back to rest.
  return AnimClip{
      .name = "WakeUp",
      .length = 2.6f,
      .loop = false,
      .tracks = {
          {"Model", {}, {{0.0f, {0, -0.42f, 0}}, {1.2f, {0, -0.08f, 0}}, {2.0f, {0, 0, 0}}}},
          {P("Body"), {{0.0f, {45, 0, 0}}, {1.0f, {20, 0, 0}}, {1.6f, {-8, 0, 0}}, {2.6f, {0, 0, 0}}}},
          {P("Body/Head"), {{0.0f, {40, 0, 0}}, {1.2f, {10, 0, 0}}, {1.8f, {-15, 0, 0}}, {2.6f, {0, 0, 0}}}},
          {P("Body/ArmL"), {{0.0f, {-60, 0, -10}}, {1.4f, {-20, 0, -10}}, {1.9f, {-170, 0, -20}}, {2.6f, {0, 0, -6}}}},
          {P("Body/ArmR"), {{0.0f, {-60, 0, 10}}, {1.4f, {-20, 0, 10}}, {1.9f, {-170, 0, 20}}, {2.6f, {0, 0, 6}}}},
          {P("LegL"), {{0.0f, {-80, 0, 0}}, {1.2f, {-30, 0, 0}}, {2.0f, {0, 0, 0}}}},
          {P("LegR"), {{0.0f, {-80, 0, 0}}, {1.2f, {-30, 0, 0}}, {2.0f, {0, 0, 0}}}},
          {P("LegL/ShinL"), {{0.0f, {110, 0, 0}}, {1.2f, {55, 0, 0}}, {2.0f, {0, 0, 0}}}},
          {P("LegR/ShinR"), {{0.0f, {110, 0, 0}}, {1.2f, {55, 0, 0}}, {2.0f, {0, 0, 0}}}},
          {P("LegL/ShinL/FootL"), {{0.0f, {-30, 0, 0}}, {1.2f, {-25, 0, 0}}, {2.0f, {0, 0, 0}}}},
          {P("LegR/ShinR/FootR"), {{0.0f, {-30, 0, 0}}, {1.2f, {-25, 0, 0}}, {2.0f, {0, 0, 0}}}},
      }};
}

// Breathing on the spot.
AnimClip Idle() {
  return AnimClip{.name = "Idle",
                  .length = 3.0f,
                  .loop = true,
                  .tracks = {{P("Body"), {{0.0f, {0, 0, 0}}, {1.5f, {2, 0, 0}}}},
                             {P("Body/Head"), {{0.0f, {0, 0, 0}}, {1.5f, {-2, 0, 0}}}},
                             {P("Body/ArmL"), {{0.0f, {0, 0, -6}}, {1.5f, {4, 0, -8}}}},
                             {P("Body/ArmR"), {{0.0f, {0, 0, 6}}, {1.5f, {4, 0, 8}}}}}};
}

// Standing still, as long as a walk's pass, so the locomotion blend keeps one cadence while it
// starts and stops.
AnimClip Stand() {
  return AnimClip{.name = "Stand",
                  .length = 1.0f,
                  .loop = true,
                  .tracks = {{P("Body/ArmL"), {{0.0f, {0, 0, -6}}}}, {P("Body/ArmR"), {{0.0f, {0, 0, 6}}}}}};
}

// A two-step gait at `velocity` (the character's frame: forward, back or sideways), `length`
// seconds a pass. Each straight leg stands on the ground for half the pass and carries the body
// over its foot: its swing off the vertical is worked out so that the foot travels under the
// hip exactly as far as the body goes, and the hip rides the standing leg (lowest as a foot
// lands), so the standing foot neither slides nor sinks. The other leg swings through with its
// knee bent `knee` degrees at mid-swing, lifting its foot clear. The left foot lands at the
// start, the right half-way. Arms swing against the legs, or hold the gun out when `aim`.
struct GaitShape {
  const char* name;
  float length;
  Vec3 velocity;
  float knee;
  float armSwing;
  float lean;
  bool aim;
};

AnimClip Gait(const GaitShape& g) {
  const float h = g.length / 2, q = g.length / 4;
  const bool sideways = std::fabs(g.velocity.x) > std::fabs(g.velocity.z);
  const float speed = g.velocity.magnitude();
  const float dir = (sideways ? g.velocity.x : g.velocity.z) >= 0 ? 1.0f : -1.0f;
  const float swing = std::asin(Mathf::Min(1.0f, speed * h / (2 * kLeg))) * Mathf::Rad2Deg;
  // The standing leg's angle as its foot lands; it turns to the opposite angle as it leaves.
  const float land = (sideways ? swing : -swing) * dir;
  auto thigh = [sideways](float a) { return sideways ? Vec3(0, 0, a) : Vec3(a, 0, 0); };
  auto foot = [sideways](float thighAngle, float kneeAngle) {
    return sideways ? Vec3(-kneeAngle, 0, -thighAngle) : Vec3(-thighAngle - kneeAngle, 0, 0);
  };
  const float drop = -HipDrop(swing);
  // Late in the swing the foot reaches forward while the hip already drops toward the landing:
  // the knee stays bent just enough to keep the sole clear of the ground until it lands.
  auto clearKnee = [&](float u) {
    const float thighRad = swing * u * Mathf::Deg2Rad;
    for (float k = g.knee * (1 - u);; k += 1) {
      const float kRad = k * Mathf::Deg2Rad;
      const float shinReach = sideways ? std::cos(thighRad) * std::cos(kRad) : std::cos(kRad - thighRad);
      const float sole = kHip + drop * u - kThigh * std::cos(thighRad) - kShin * shinReach - kSoleUnderAnkle;
      if (sole >= kSwingClearance || k >= 90) return k;
    }
  };
  constexpr int kLateKeys = 5;
  const float late[kLateKeys] = {0.25f, 0.5f, 0.7f, 0.85f, 0.95f};
  float lateKnee[kLateKeys];
  for (int i = 0; i < kLateKeys; ++i) lateKnee[i] = clearKnee(late[i]);

  // One leg's keys over a pass, its foot landing at `at` (0 or h).
  auto leg = [&](const char* thighPath, const char* shinPath, const char* footPath, float at) {
    auto t = [&](float time) { return std::fmod(time + at, g.length); };
    std::vector<AnimRotationKey> thighKeys = {{t(0), thigh(land)}, {t(h), thigh(-land)}, {t(h + q), thigh(0)}};
    std::vector<AnimRotationKey> shinKeys = {{t(0), {0, 0, 0}}, {t(h), {0, 0, 0}}, {t(h + q), {g.knee, 0, 0}}};
    std::vector<AnimRotationKey> footKeys = {
        {t(0), foot(land, 0)}, {t(h), foot(-land, 0)}, {t(h + q), foot(0, g.knee)}};
    for (int i = 0; i < kLateKeys; ++i) {
      const float time = t(h + q + late[i] * q), a = land * late[i];
      thighKeys.push_back({time, thigh(a)});
      shinKeys.push_back({time, {lateKnee[i], 0, 0}});
      footKeys.push_back({time, foot(a, lateKnee[i])});
    }
    auto byTime = [](const AnimRotationKey& x, const AnimRotationKey& y) { return x.time < y.time; };
    for (auto* keys : {&thighKeys, &shinKeys, &footKeys}) std::sort(keys->begin(), keys->end(), byTime);
    return std::vector<AnimTrack>{
        {P(thighPath), std::move(thighKeys)}, {P(shinPath), std::move(shinKeys)}, {P(footPath), std::move(footKeys)}};
  };

  std::vector<AnimTrack> tracks = {
      {"Model", {}, {{0.0f, {0, drop, 0}}, {q, {0, 0, 0}}, {h, {0, drop, 0}}, {h + q, {0, 0, 0}}}},
      {P("Body"), {{0.0f, {g.lean, sideways ? 0.0f : 4.0f, 0}}, {h, {g.lean, sideways ? 0.0f : -4.0f, 0}}}},
      {P("Body/Head"), {{0.0f, {-g.lean * 0.6f, 0, 0}}}},
  };
  for (auto&& track : leg("LegL", "LegL/ShinL", "LegL/ShinL/FootL", 0)) tracks.push_back(std::move(track));
  for (auto&& track : leg("LegR", "LegR/ShinR", "LegR/ShinR/FootR", h)) tracks.push_back(std::move(track));
  if (g.aim) {
    tracks.push_back({P("Body/ArmR"), {{0.0f, {-85, 0, 0}}}});
    tracks.push_back({P("Body/ArmL"), {{0.0f, {-75, 0, 22}}}});
  } else {
    const float a = sideways ? 0 : g.armSwing * dir;
    tracks.push_back({P("Body/ArmL"), {{0.0f, {a, 0, -6}}, {h, {-a, 0, -6}}}});
    tracks.push_back({P("Body/ArmR"), {{0.0f, {-a, 0, 6}}, {h, {a, 0, 6}}}});
  }
  return AnimClip{.name = g.name,
                  .length = g.length,
                  .loop = true,
                  .events = {{0.02f * g.length, "_AudioStep"}, {0.52f * g.length, "_AudioStep"}},
                  .rootMotion = ConstantRootMotion(g.velocity),
                  .tracks = std::move(tracks)};
}

AnimClip Walk() { return Gait({"Walk", 1.0f, Vec3(0, 0, astronaut_anim::kWalkSpeed), 55, 22, 4, false}); }
AnimClip Run() { return Gait({"Run", 0.6f, Vec3(0, 0, astronaut_anim::kRunSpeed), 95, 50, 14, false}); }

// Combat steps, the gun held out: 0.8 s a pass, in the character's frame.
AnimClip Strafe(const char* name, Vec3 velocity) { return Gait({name, 0.8f, velocity, 45, 0, 4, true}); }
AnimClip CombatStand() {
  return AnimClip{.name = "CombatStand",
                  .length = 0.8f,
                  .loop = true,
                  .tracks = {{P("Body"), {{0.0f, {4, 0, 0}}}},
                             {P("Body/ArmR"), {{0.0f, {-85, 0, 0}}}},
                             {P("Body/ArmL"), {{0.0f, {-75, 0, 22}}}}}};
}

// Squats, the right hand reaching the ground in front of the feet, takes what lies there and
// stands up with it.
AnimClip PickUp() {
  const std::vector<AnimRotationKey> thigh = {
      {0.0f, {0, 0, 0}}, {0.4f, {-60, 0, 0}}, {0.6f, {-60, 0, 0}}, {1.2f, {0, 0, 0}}};
  const std::vector<AnimRotationKey> shin = {
      {0.0f, {0, 0, 0}}, {0.4f, {80, 0, 0}}, {0.6f, {80, 0, 0}}, {1.2f, {0, 0, 0}}};
  const std::vector<AnimRotationKey> foot = {
      {0.0f, {0, 0, 0}}, {0.4f, {-20, 0, 0}}, {0.6f, {-20, 0, 0}}, {1.2f, {0, 0, 0}}};
  return AnimClip{
      .name = std::string(astronaut_anim::kPickUpState),
      .length = 1.2f,
      .loop = false,
      .events = {{0.4f, "_AnimPickupAtStart"}, {1.2f, "_AnimPickupAtEnd"}},
      .tracks = {
          {"Model", {}, {{0.0f, {0, 0, 0}}, {0.4f, {0, -0.26f, 0}}, {0.6f, {0, -0.26f, 0}}, {1.2f, {0, 0, 0}}}},
          {P("Body"), {{0.0f, {0, 0, 0}}, {0.4f, {50, 0, 0}}, {0.6f, {50, 0, 0}}, {1.2f, {0, 0, 0}}}},
          {P("Body/Head"), {{0.0f, {0, 0, 0}}, {0.4f, {-25, 0, 0}}, {1.2f, {0, 0, 0}}}},
          {P("Body/ArmR"), {{0.0f, {0, 0, 6}}, {0.4f, {-55, 0, 4}}, {0.6f, {-50, 0, 4}}, {1.2f, {0, 0, 6}}}},
          {P("Body/ArmL"), {{0.0f, {0, 0, -6}}, {0.4f, {-20, 0, -10}}, {1.2f, {0, 0, -6}}}},
          {P("LegL"), thigh},
          {P("LegR"), thigh},
          {P("LegL/ShinL"), shin},
          {P("LegR/ShinR"), shin},
          {P("LegL/ShinL/FootL"), foot},
          {P("LegR/ShinR/FootR"), foot},
      }};
}

// Squatting at a container, both hands working inside it.
AnimClip WorkingOnDevice() {
  return AnimClip{
      .name = std::string(astronaut_anim::kLootClip),
      .length = 1.6f,
      .loop = true,
      .events = {{0.25f, "_LootStart"}, {1.5f, "_LootFinish"}},
      .tracks = {
          {"Model", {}, {{0.0f, {0, -0.3f, 0}}}},
          {P("Body"), {{0.0f, {30, 0, 0}}, {0.8f, {36, 0, 0}}}},
          {P("Body/Head"), {{0.0f, {-10, 0, 0}}, {0.8f, {-4, 0, 0}}}},
          {P("Body/ArmR"), {{0.0f, {-70, 0, 10}}, {0.4f, {-55, 0, 4}}, {0.8f, {-70, 0, 10}}, {1.2f, {-60, 0, 0}}}},
          {P("Body/ArmL"), {{0.0f, {-60, 0, -4}}, {0.4f, {-72, 0, -10}}, {0.8f, {-58, 0, 0}}, {1.2f, {-70, 0, -8}}}},
          {P("LegL"), {{0.0f, {-70, 0, -6}}}},
          {P("LegR"), {{0.0f, {-70, 0, 6}}}},
          {P("LegL/ShinL"), {{0.0f, {95, 0, 0}}}},
          {P("LegR/ShinR"), {{0.0f, {95, 0, 0}}}},
          {P("LegL/ShinL/FootL"), {{0.0f, {-25, 0, 0}}}},
          {P("LegR/ShinR/FootR"), {{0.0f, {-25, 0, 0}}}},
      }};
}

// One swing of the pick: up over the shoulder, down onto the rock in front, a jolt, and back,
// standing with the left foot forward.
AnimClip PickKick() {
  return AnimClip{
      .name = std::string(astronaut_anim::kMiningClip),
      .length = 1.1f,
      .loop = true,
      .events = {{1.05f, "_AnimMineEnd"}},
      .tracks = {
          {"Model",
           {},
           {{0.0f, {0, -HipDrop(20), 0}}, {0.65f, {0, -HipDrop(20) - 0.06f, 0}}, {1.1f, {0, -HipDrop(20), 0}}}},
          {P("Body"),
           {{0.0f, {0, 0, 0}}, {0.45f, {-12, -10, 0}}, {0.65f, {30, 5, 0}}, {0.8f, {28, 5, 0}}, {1.1f, {0, 0, 0}}}},
          {P("Body/ArmR"),
           {{0.0f, {-40, 0, 6}},
            {0.45f, {-170, 0, 10}},
            {0.65f, {-60, 0, 4}},
            {0.72f, {-70, 0, 4}},
            {1.1f, {-40, 0, 6}}}},
          {P("Body/ArmL"),
           {{0.0f, {-30, 0, -20}}, {0.45f, {-140, 0, -25}}, {0.65f, {-55, 0, -15}}, {1.1f, {-30, 0, -20}}}},
          {P("LegL"), {{0.0f, {-20, 0, 0}}, {0.65f, {-24, 0, 0}}, {1.1f, {-20, 0, 0}}}},
          {P("LegR"), {{0.0f, {20, 0, 0}}, {0.65f, {14, 0, 0}}, {1.1f, {20, 0, 0}}}},
          {P("LegL/ShinL"), {{0.0f, {0, 0, 0}}, {0.65f, {14, 0, 0}}, {1.1f, {0, 0, 0}}}},
          {P("LegR/ShinR"), {{0.0f, {0, 0, 0}}, {0.65f, {14, 0, 0}}, {1.1f, {0, 0, 0}}}},
          {P("LegL/ShinL/FootL"), {{0.0f, {20, 0, 0}}, {0.65f, {10, 0, 0}}, {1.1f, {20, 0, 0}}}},
          {P("LegR/ShinR/FootR"), {{0.0f, {-20, 0, 0}}, {0.65f, {-28, 0, 0}}, {1.1f, {-20, 0, 0}}}},
      }};
}

// --- combat

// The blade's blows by "RandomAttack".
constexpr const char* kSwordStates[] = {"Sword High", "Sword Low 1", "Sword Low 2", "Sword Low 3"};

// The moments of a blow or a shot that the player's combat listens for.
constexpr const char* kAttackStart = "_AnimAttackStart";
constexpr const char* kAttackFinish = "_AnimAttackFinish";

// Two kicks: a front kick with the right leg (variant 0) and a side kick with the left (1). The
// blow lands as the foot is out furthest.
AnimClip FrontKick() {
  return AnimClip{
      .name = "Kick A",
      .length = 0.7f,
      .loop = false,
      .events = {{0.02f, kAttackStart}, {0.3f, "_AnimHit"}, {0.65f, kAttackFinish}},
      .tracks = {
          {P("Body"), {{0.0f, {0, 0, 0}}, {0.3f, {-14, 0, 0}}, {0.7f, {0, 0, 0}}}},
          {P("Body/ArmL"), {{0.0f, {0, 0, -6}}, {0.3f, {-45, 0, -25}}, {0.7f, {0, 0, -6}}}},
          {P("Body/ArmR"), {{0.0f, {0, 0, 6}}, {0.3f, {35, 0, 25}}, {0.7f, {0, 0, 6}}}},
          {P("LegR"),
           {{0.0f, {0, 0, 0}}, {0.15f, {-45, 0, 0}}, {0.3f, {-88, 0, 0}}, {0.45f, {-40, 0, 0}}, {0.7f, {0, 0, 0}}}},
          {P("LegR/ShinR"),
           {{0.0f, {0, 0, 0}}, {0.15f, {75, 0, 0}}, {0.3f, {5, 0, 0}}, {0.45f, {60, 0, 0}}, {0.7f, {0, 0, 0}}}},
          {P("LegL/ShinL"), {{0.0f, {0, 0, 0}}, {0.3f, {12, 0, 0}}, {0.7f, {0, 0, 0}}}},
      }};
}
AnimClip SideKick() {
  return AnimClip{
      .name = "Kick B",
      .length = 0.75f,
      .loop = false,
      .events = {{0.02f, kAttackStart}, {0.32f, "_AnimHit"}, {0.7f, kAttackFinish}},
      .tracks = {
          {P("Body"), {{0.0f, {0, 0, 0}}, {0.32f, {0, -25, 22}}, {0.75f, {0, 0, 0}}}},
          {P("Body/ArmL"), {{0.0f, {0, 0, -6}}, {0.32f, {-30, 0, -50}}, {0.75f, {0, 0, -6}}}},
          {P("Body/ArmR"), {{0.0f, {0, 0, 6}}, {0.32f, {-20, 0, 40}}, {0.75f, {0, 0, 6}}}},
          {P("LegL"),
           {{0.0f, {0, 0, 0}},
            {0.18f, {-35, 0, -20}},
            {0.32f, {-25, 0, -78}},
            {0.5f, {-15, 0, -25}},
            {0.75f, {0, 0, 0}}}},
          {P("LegL/ShinL"),
           {{0.0f, {0, 0, 0}}, {0.18f, {80, 0, 0}}, {0.32f, {5, 0, 0}}, {0.5f, {60, 0, 0}}, {0.75f, {0, 0, 0}}}},
          {P("LegR/ShinR"), {{0.0f, {0, 0, 0}}, {0.32f, {10, 0, 0}}, {0.75f, {0, 0, 0}}}},
      }};
}

// A blade's blow: the arm's keys (up to the strike at `hit`, then back), the body turning with
// it, and a lunge onto the left foot; `crouch` lowers the hips for blows at low targets.
struct BladeShape {
  const char* name;
  std::vector<AnimRotationKey> arm;
  std::vector<AnimRotationKey> body;
  float crouch;
};
constexpr float kBladeLength = 0.8f, kBladeHit = 0.38f;

AnimClip BladeBlow(const BladeShape& b) {
  const float c = b.crouch;
  return AnimClip{
      .name = b.name,
      .length = kBladeLength,
      .loop = false,
      .events = {{0.02f, "_AnimStartMelee"}, {kBladeHit, "MeleeHit"}, {0.75f, "_AnimStopMelee"}},
      .tracks = {
          {"Model", {}, {{0.0f, {0, 0, 0}}, {kBladeHit, {0, -HipDrop(22) - c * 0.18f, 0}}, {kBladeLength, {0, 0, 0}}}},
          {P("Body"), b.body},
          {P("Body/ArmR"), b.arm},
          {P("Body/ArmL"), {{0.0f, {0, 0, -6}}, {kBladeHit, {-30, 0, -35}}, {kBladeLength, {0, 0, -6}}}},
          {P("LegL"), {{0.0f, {0, 0, 0}}, {kBladeHit, {-22 - c * 30, 0, 0}}, {kBladeLength, {0, 0, 0}}}},
          {P("LegR"), {{0.0f, {0, 0, 0}}, {kBladeHit, {18 - c * 20, 0, 0}}, {kBladeLength, {0, 0, 0}}}},
          {P("LegL/ShinL"), {{0.0f, {0, 0, 0}}, {kBladeHit, {c * 55, 0, 0}}, {kBladeLength, {0, 0, 0}}}},
          {P("LegR/ShinR"), {{0.0f, {0, 0, 0}}, {kBladeHit, {c * 45, 0, 0}}, {kBladeLength, {0, 0, 0}}}},
      }};
}
// Variant 0 (high targets): overhead. 1 to 3 (low ones): a forehand sweep, a backhand sweep, a
// downward thrust.
AnimClip SwordHigh() {
  return BladeBlow({"Sword High",
                    {{0.0f, {0, 0, 6}},
                     {0.25f, {-170, 0, 10}},
                     {kBladeHit, {-45, 0, 0}},
                     {0.6f, {-30, 0, 6}},
                     {kBladeLength, {0, 0, 6}}},
                    {{0.0f, {0, 0, 0}}, {0.25f, {-10, 0, 0}}, {kBladeHit, {22, 0, 0}}, {kBladeLength, {0, 0, 0}}},
                    0});
}
AnimClip SwordLowSweep() {
  return BladeBlow({"Sword Low 1",
                    {{0.0f, {0, 0, 6}},
                     {0.25f, {-60, 0, 75}},
                     {kBladeHit, {-70, 0, -40}},
                     {0.6f, {-40, 0, -20}},
                     {kBladeLength, {0, 0, 6}}},
                    {{0.0f, {0, 0, 0}}, {0.25f, {20, 35, 0}}, {kBladeHit, {30, -30, 0}}, {kBladeLength, {0, 0, 0}}},
                    1});
}
AnimClip SwordLowBackhand() {
  return BladeBlow({"Sword Low 2",
                    {{0.0f, {0, 0, 6}},
                     {0.25f, {-70, 0, -40}},
                     {kBladeHit, {-60, 0, 75}},
                     {0.6f, {-40, 0, 30}},
                     {kBladeLength, {0, 0, 6}}},
                    {{0.0f, {0, 0, 0}}, {0.25f, {20, -30, 0}}, {kBladeHit, {30, 35, 0}}, {kBladeLength, {0, 0, 0}}},
                    1});
}
AnimClip SwordLowThrust() {
  return BladeBlow({"Sword Low 3",
                    {{0.0f, {0, 0, 6}},
                     {0.25f, {-125, 0, 10}},
                     {kBladeHit, {-50, 0, 4}},
                     {0.6f, {-40, 0, 6}},
                     {kBladeLength, {0, 0, 6}}},
                    {{0.0f, {0, 0, 0}}, {0.25f, {5, 0, 0}}, {kBladeHit, {42, 0, 0}}, {kBladeLength, {0, 0, 0}}},
                    1.2f});
}

// One pistol shot: aimed, the kick of the recoil, back on aim.
AnimClip PistolShot() {
  return AnimClip{.name = "Pistol Shot",
                  .length = 0.45f,
                  .loop = false,
                  .events = {{0.0f, kAttackStart}, {0.1f, "_AnimShoot"}, {0.4f, kAttackFinish}},
                  .tracks = {{P("Body"), {{0.0f, {4, 0, 0}}, {0.14f, {-2, 0, 0}}, {0.45f, {4, 0, 0}}}},
                             {P("Body/ArmR"),
                              {{0.0f, {-85, 0, 0}}, {0.1f, {-87, 0, 0}}, {0.16f, {-102, 0, 0}}, {0.45f, {-85, 0, 0}}}},
                             {P("Body/ArmL"), {{0.0f, {-75, 0, 22}}}}}};
}

// The automatic gun's fire while strafing: the strafing steps with a shot every kRifleInterval
// seconds of the pass.
constexpr float kRifleInterval = 0.16f;
// The automatic gun's fire: a shot every kRifleInterval seconds of `clip`'s pass, and the right
// arm kicking up a little with each.
AnimClip WithRifleFire(AnimClip clip) {
  clip.name = "Auto" + clip.name;
  std::vector<AnimRotationKey> arm;
  for (float t = 0.04f; t < clip.length; t += kRifleInterval) {
    clip.events.push_back({t, "_AnimShoot"});
    arm.push_back({t, {-85, 0, 0}});
    arm.push_back({t + 0.05f, {-90, 0, 0}});
  }
  for (AnimTrack& track : clip.tracks)
    if (track.path == P("Body/ArmR")) track.rotation = arm;
  return clip;
}

// The weapon layer's hand poses: how the hand holds what is in it.
AnimClip HandPose(const char* name, Vec3 euler) {
  return AnimClip{.name = name, .length = 1, .loop = true, .tracks = {{P("Body/ArmR/Hand"), {{0.0f, euler}}}}};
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
  // The gun holder: the held weapons hang under it (the game scene's player arms), and mining
  // hides it while the pick is in the hand.
  Part(*hand, "Gun", Vec3(0, 0, 0), nullptr);
  Part(*body, "Pack", Vec3(0, 0.36f, -0.27f), PackMesh());
  for (const char* side : {"L", "R"}) {
    const float x = side[0] == 'L' ? -0.13f : 0.13f;
    SceneObject* thigh = Part(*model, (std::string("Leg") + side).c_str(), Vec3(x, kHip, 0), ThighMesh());
    SceneObject* shin = Part(*thigh, (std::string("Shin") + side).c_str(), Vec3(0, -kThigh, 0), ShinMesh());
    Part(*shin, (std::string("Foot") + side).c_str(), Vec3(0, -kShin, 0), FootMesh());
  }
}

const std::shared_ptr<const AnimControllerDef>& AstronautAnimation() {
  static const std::shared_ptr<const AnimControllerDef> def = [] {
    using namespace astronaut_anim;
    const std::string magnitude(kInputMagnitude), x(kX), z(kZ), shooting(kShooting), isLoot(kIsLoot), mine(kMine);
    const std::string wakeUp(kWakeUpState), locomotion(kLocomotionState), idle(kIdleState), strafe(kStrafeState),
        pickUp(kPickUpState), loot(kLootState), mining(kMiningState);
    const std::string weaponType(kWeaponType), weaponNumber(kWeaponNumber), switchWeapon(kSwitchWeapon),
        inCombat(kInCombat), readyToAttack(kReadyToAttack), randomAttack(kRandomAttack), shoot(kShoot);
    const std::string combatIdle(kCombatIdleState), autoStrafe(kAutoStrafeState);
    constexpr int kSword = 1, kPistol = 2, kAutomatic = 3;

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
    AnimBlendTree autoStrafeTree = strafeTree;
    for (AnimBlendChild& child : autoStrafeTree.children) child.clip = "Auto" + child.clip;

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
    for (const std::string& from : {locomotion, idle, strafe, combatIdle, autoStrafe})
      transitions.push_back(
          {.from = from, .to = mining, .conditions = {AnimCondition::Equals(mine, 1)}, .duration = 0.15f});
    // Strafing toward the target: the automatic gun fires while it strafes, other weapons only
    // step.
    for (const std::string& from : {locomotion, idle, combatIdle}) {
      transitions.push_back({.from = from,
                             .to = autoStrafe,
                             .conditions = {AnimCondition::If(shooting), AnimCondition::Equals(weaponType, kAutomatic)},
                             .duration = 0.15f});
      transitions.push_back(
          {.from = from,
           .to = strafe,
           .conditions = {AnimCondition::If(shooting), AnimCondition::NotEquals(weaponType, kAutomatic)},
           .duration = 0.2f});
    }
    transitions.push_back({.from = strafe,
                           .to = autoStrafe,
                           .conditions = {AnimCondition::Equals(weaponType, kAutomatic)},
                           .duration = 0.1f});
    transitions.push_back({.from = autoStrafe,
                           .to = strafe,
                           .conditions = {AnimCondition::NotEquals(weaponType, kAutomatic)},
                           .duration = 0.1f});
    transitions.push_back(
        {.from = autoStrafe, .to = locomotion, .conditions = {AnimCondition::IfNot(shooting)}, .duration = 0.2f});
    // The combat stance holds while standing in combat.
    transitions.push_back({.from = idle,
                           .to = combatIdle,
                           .conditions = {AnimCondition::If(inCombat), AnimCondition::Less(magnitude, 0.001f)},
                           .duration = 0.2f});
    transitions.push_back(
        {.from = combatIdle, .to = idle, .conditions = {AnimCondition::IfNot(inCombat)}, .duration = 0.3f});
    transitions.push_back({.from = combatIdle,
                           .to = locomotion,
                           .conditions = {AnimCondition::Greater(magnitude, 0.001f)},
                           .duration = 0.1f});
    // The attacks, from wherever the character is ("Shoot" by the weapon in hand): kicks for the
    // empty hand, a blade's blow (PlayerControl fires it once the walk up to the target has
    // arrived), a pistol shot. Kicks and shots wait until the strafing has turned the character
    // to its target ("Shooting"). Each returns to walking at its end.
    const auto attack = [&](const char* to, std::vector<AnimCondition> conditions) {
      conditions.insert(conditions.begin(), AnimCondition::Trigger(shoot));
      transitions.insert(transitions.begin(),
                         {.from = kAnyState, .to = to, .conditions = std::move(conditions), .duration = 0.08f});
      transitions.push_back({.from = to, .to = locomotion, .hasExitTime = true, .exitTime = 1.0f, .duration = 0.15f});
    };
    attack("Pistol Shot", {AnimCondition::Equals(weaponType, kPistol), AnimCondition::If(shooting)});
    for (int variant = 3; variant >= 0; --variant)
      attack(kSwordStates[variant],
             {AnimCondition::Equals(weaponType, kSword), AnimCondition::Equals(randomAttack, variant),
              AnimCondition::Less(magnitude, 0.1f)});
    attack("Kick B",
           {AnimCondition::Less(weaponType, 1), AnimCondition::Equals(randomAttack, 1), AnimCondition::If(shooting)});
    attack("Kick A", {AnimCondition::Less(weaponType, 1), AnimCondition::NotEquals(randomAttack, 1),
                      AnimCondition::If(shooting)});

    // The weapon layer: how the hand holds the weapon, chosen when it changes.
    std::vector<AnimTransitionDef> holds;
    const auto hold = [&](const char* to, AnimCondition which) {
      holds.push_back({.from = kAnyState,
                       .to = to,
                       .conditions = {AnimCondition::Trigger(switchWeapon), std::move(which)},
                       .duration = 0.2f,
                       .canTransitionToSelf = true});
    };
    hold("HoldSword", AnimCondition::Equals(weaponType, kSword));
    hold("HoldPistol", AnimCondition::Equals(weaponType, kPistol));
    hold("HoldRifle", AnimCondition::Equals(weaponType, kAutomatic));
    hold("HoldNothing", AnimCondition::Less(weaponType, 1));

    return AnimControllerDef::Finalize({
        .name = "Astronaut",
        .parameters = {{magnitude, AnimParamType::Float},
                       {std::string(kRawInputAngle), AnimParamType::Float},
                       {x, AnimParamType::Float},
                       {z, AnimParamType::Float},
                       {shooting, AnimParamType::Bool},
                       {isLoot, AnimParamType::Bool},
                       {mine, AnimParamType::Int},
                       {weaponType, AnimParamType::Int, -1},
                       {weaponNumber, AnimParamType::Float, -1},
                       {switchWeapon, AnimParamType::Trigger},
                       {inCombat, AnimParamType::Bool},
                       {readyToAttack, AnimParamType::Bool, 1},
                       {randomAttack, AnimParamType::Int},
                       {shoot, AnimParamType::Trigger}},
        .clips = {WakeUp(),
                  Idle(),
                  Stand(),
                  Walk(),
                  Run(),
                  CombatStand(),
                  Strafe("StrafeForward", Vec3(0, 0, 1.4f)),
                  Strafe("StrafeBack", Vec3(0, 0, -1.4f)),
                  Strafe("StrafeLeft", Vec3(-0.9f, 0, 0)),
                  Strafe("StrafeRight", Vec3(0.9f, 0, 0)),
                  PickUp(),
                  WorkingOnDevice(),
                  PickKick(),
                  WithRifleFire(CombatStand()),
                  WithRifleFire(Strafe("StrafeForward", Vec3(0, 0, 1.4f))),
                  WithRifleFire(Strafe("StrafeBack", Vec3(0, 0, -1.4f))),
                  WithRifleFire(Strafe("StrafeLeft", Vec3(-0.9f, 0, 0))),
                  WithRifleFire(Strafe("StrafeRight", Vec3(0.9f, 0, 0))),
                  FrontKick(),
                  SideKick(),
                  SwordHigh(),
                  SwordLowSweep(),
                  SwordLowBackhand(),
                  SwordLowThrust(),
                  PistolShot(),
                  HandPose("HandFree", Vec3(0, 0, 0)),
                  HandPose("HandSword", Vec3(-55, 0, 0)),
                  HandPose("HandPistol", Vec3(-8, 0, 0)),
                  HandPose("HandRifle", Vec3(-4, 0, 0))},
        .layers = {{
                       .name = "Base",
                       .defaultState = idle,
                       .states = {{.name = wakeUp, .motion = "WakeUp"},
                                  {.name = locomotion, .motion = locomotionTree},
                                  {.name = idle, .motion = "Idle"},
                                  {.name = strafe, .path = "Combat", .motion = strafeTree},
                                  {.name = pickUp, .motion = "TurnPickUp"},
                                  {.name = loot, .motion = std::string(kLootClip)},
                                  {.name = mining, .motion = std::string(kMiningClip)},
                                  {.name = combatIdle, .path = "Combat", .motion = "CombatStand"},
                                  {.name = autoStrafe, .path = "Combat", .motion = autoStrafeTree},
                                  {.name = "Kick A", .path = "Combat", .motion = "Kick A"},
                                  {.name = "Kick B", .path = "Combat", .motion = "Kick B"},
                                  {.name = kSwordStates[0], .path = "Combat", .motion = kSwordStates[0]},
                                  {.name = kSwordStates[1], .path = "Combat", .motion = kSwordStates[1]},
                                  {.name = kSwordStates[2], .path = "Combat", .motion = kSwordStates[2]},
                                  {.name = kSwordStates[3], .path = "Combat", .motion = kSwordStates[3]},
                                  {.name = "Pistol Shot", .path = "Combat", .motion = "Pistol Shot"}},
                       .transitions = std::move(transitions),
                   },
                   {
                       .name = "Weapon",
                       .defaultState = "HoldNothing",
                       .states = {{.name = "HoldNothing", .motion = "HandFree"},
                                  {.name = "HoldSword", .motion = "HandSword"},
                                  {.name = "HoldPistol", .motion = "HandPistol"},
                                  {.name = "HoldRifle", .motion = "HandRifle"}},
                       .transitions = std::move(holds),
                   }},
    });
  }();
  return def;
}

}  // namespace regolith
