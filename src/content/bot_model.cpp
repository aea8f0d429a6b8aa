#include "content/bot_model.h"

#include "content/mesh_builder.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/scene.h"
#include "player/interactable.h"

namespace regolith {

namespace {

// A small wheeled robot, about knee high: a body on two wheels, a head with one eye and an aerial.
MeshPtr BotMesh() {
  static MeshPtr mesh = [] {
    const Color body(0.86f, 0.62f, 0.22f, 1);
    const Color dark(0.16f, 0.17f, 0.20f, 1);
    const Color eye(0.35f, 0.85f, 1.0f, 1);
    const Quat sideways = Quat::Euler(0, 0, 90);
    MeshBuilder b;
    b.Cylinder(Vec3(-0.24f, 0.12f, 0), 0.12f, 0.08f, dark, 16, sideways);
    b.Cylinder(Vec3(0.24f, 0.12f, 0), 0.12f, 0.08f, dark, 16, sideways);
    b.Box(Vec3(0, 0.30f, 0), Vec3(0.40f, 0.30f, 0.34f), body);
    b.Box(Vec3(0, 0.56f, 0), Vec3(0.28f, 0.20f, 0.26f), body);
    b.Box(Vec3(0, 0.57f, 0.135f), Vec3(0.16f, 0.06f, 0.02f), eye);
    b.Cylinder(Vec3(0.08f, 0.74f, 0), 0.012f, 0.16f, dark, 6);
    return b.Build("Bot");
  }();
  return mesh;
}

void BuildBot(SceneObject& root) {
  static MaterialPtr material = Material::Create("Bot", Color::white());
  SceneObject* model = root.scene().CreateObject("Model", &root);
  model->AddComponent<MeshRenderer>(BotMesh(), material);
  // What it brings back (LootInventory::AddDiscoveredItem) the player takes like a crate's loot.
  root.AddComponent<LootInventory>();
}

}  // namespace

TemplateId BotTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"bot", BuildBot});
  return id;
}

}  // namespace regolith
