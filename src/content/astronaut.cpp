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
  static MeshPtr m = MeshBuilder()
                         .Box(Vec3(0, -0.24f, 0), Vec3(0.14f, 0.5f, 0.14f), kSuit)
                         .Box(Vec3(0, -0.52f, 0), Vec3(0.15f, 0.1f, 0.15f), kSuitDark)
                         .Build("Arm");
  return m;
}
const MeshPtr& LegMesh() {
  static MeshPtr m = MeshBuilder()
                         .Box(Vec3(0, -0.36f, 0), Vec3(0.18f, 0.72f, 0.2f), kSuit)
                         .Box(Vec3(0, -0.76f, 0.04f), Vec3(0.2f, 0.1f, 0.3f), kSuitDark)
                         .Build("Leg");
  return m;
}

AnimClip WakeUp() {
  // From a crouch with the head down, up to standing, a stretch, and back to rest.
  return AnimClip{
      .name = "WakeUp",
      .length = 2.6f,
      .loop = false,
      .tracks = {
          {"Body",
           {{0.0f, {45, 0, 0}}, {1.0f, {20, 0, 0}}, {1.6f, {-8, 0, 0}}, {2.6f, {0, 0, 0}}},
           {{0.0f, {0, 0.45f, 0}}, {1.2f, {0, 0.8f, 0}}, {2.6f, {0, 0.85f, 0}}}},
          {"Body/Head", {{0.0f, {40, 0, 0}}, {1.2f, {10, 0, 0}}, {1.8f, {-15, 0, 0}}, {2.6f, {0, 0, 0}}}},
          {"Body/ArmL", {{0.0f, {-60, 0, -10}}, {1.4f, {-20, 0, -10}}, {1.9f, {-170, 0, -20}}, {2.6f, {0, 0, -6}}}},
          {"Body/ArmR", {{0.0f, {-60, 0, 10}}, {1.4f, {-20, 0, 10}}, {1.9f, {-170, 0, 20}}, {2.6f, {0, 0, 6}}}},
          {"LegL", {{0.0f, {-80, 0, 0}}, {1.2f, {-20, 0, 0}}, {2.6f, {0, 0, 0}}}},
          {"LegR", {{0.0f, {-80, 0, 0}}, {1.2f, {-20, 0, 0}}, {2.6f, {0, 0, 0}}}},
      }};
}

AnimClip Idle() {
  return AnimClip{
      .name = "Idle",
      .length = 3.0f,
      .loop = true,
      .tracks = {{"Body", {{0.0f, {0, 0, 0}}, {1.5f, {2, 0, 0}}}, {{0.0f, {0, 0.85f, 0}}, {1.5f, {0, 0.83f, 0}}}},
                 {"Body/ArmL", {{0.0f, {0, 0, -6}}, {1.5f, {4, 0, -8}}}},
                 {"Body/ArmR", {{0.0f, {0, 0, 6}}, {1.5f, {4, 0, 8}}}},
                 {"LegL", {{0.0f, {0, 0, 0}}}},
                 {"LegR", {{0.0f, {0, 0, 0}}}}}};
}

AnimClip Walk() {
  return AnimClip{
      .name = "Walk",
      .length = 0.9f,
      .loop = true,
      .events = {{0.2f, "_AudioStep"}, {0.65f, "_AudioStep"}},
      .tracks = {{"Body",
                  {{0.0f, {6, 0, 0}}},
                  {{0.0f, {0, 0.85f, 0}}, {0.225f, {0, 0.9f, 0}}, {0.45f, {0, 0.85f, 0}}, {0.675f, {0, 0.9f, 0}}}},
                 {"Body/ArmL", {{0.0f, {35, 0, -6}}, {0.45f, {-35, 0, -6}}}},
                 {"Body/ArmR", {{0.0f, {-35, 0, 6}}, {0.45f, {35, 0, 6}}}},
                 {"LegL", {{0.0f, {-35, 0, 0}}, {0.45f, {35, 0, 0}}}},
                 {"LegR", {{0.0f, {35, 0, 0}}, {0.45f, {-35, 0, 0}}}}}};
}

}  // namespace

void BuildAstronautModel(SceneObject& root) {
  SceneObject* body = Part(root, "Body", Vec3(0, 0.85f, 0), TorsoMesh());
  Part(*body, "Head", Vec3(0, 0.66f, 0), HeadMesh());
  Part(*body, "ArmL", Vec3(-0.36f, 0.6f, 0), ArmMesh());
  Part(*body, "ArmR", Vec3(0.36f, 0.6f, 0), ArmMesh());
  Part(*body, "Pack", Vec3(0, 0.36f, -0.27f), PackMesh());
  Part(root, "LegL", Vec3(-0.13f, 0.85f, 0), LegMesh());
  Part(root, "LegR", Vec3(0.13f, 0.85f, 0), LegMesh());
}

const std::shared_ptr<const AnimControllerDef>& AstronautAnimation() {
  static const std::shared_ptr<const AnimControllerDef> def = [] {
    using namespace astronaut_anim;
    const std::string magnitude(kInputMagnitude), wakeUp(kWakeUpState), idle(kIdleState), walk(kWalkState);
    return AnimControllerDef::Finalize({
        .name = "Astronaut",
        .parameters = {{magnitude, AnimParamType::Float}},
        .clips = {WakeUp(), Idle(), Walk()},
        .layers = {{
            .name = "Base",
            .defaultState = idle,
            .states = {{.name = wakeUp, .motion = "WakeUp"},
                       {.name = idle, .path = "Locomotion", .motion = "Idle"},
                       {.name = walk, .path = "Locomotion", .motion = "Walk", .speedParameter = magnitude}},
            .transitions =
                {{.from = wakeUp, .to = idle, .hasExitTime = true, .exitTime = 1.0f, .duration = 0.3f},
                 {.from = idle, .to = walk, .conditions = {AnimCondition::Greater(magnitude, 0.1f)}, .duration = 0.15f},
                 {.from = walk, .to = idle, .conditions = {AnimCondition::Less(magnitude, 0.1f)}, .duration = 0.2f}},
        }},
    });
  }();
  return def;
}

}  // namespace regolith
