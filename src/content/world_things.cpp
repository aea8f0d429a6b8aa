#include "content/world_things.h"

#include <memory>
#include <string>
#include <vector>

#include "content/item_catalogue.h"
#include "content/mesh_builder.h"
#include "content/palette.h"
#include "content/terrain.h"
#include "core/log/log.h"
#include "core/math/mathf.h"
#include "core/navigation/nav_mesh_obstacle.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/time.h"
#include "items/inv_manager.h"
#include "player/interactable.h"

namespace regolith {

namespace {

// --- what lies where (world x, z; the height comes from the terrain)

struct PickupPlace {
  const char* item;
  int count;
  float x, z;
};
struct CratePlace {
  const char* name;
  float x, z;
  float turn;  // degrees about the vertical
  std::vector<std::pair<const char*, int>> contents;
};
struct RockPlace {
  const char* resource;
  int yield;
  float x, z;
  float turn;
};

// The pick lies by the player's wake-up point (6.75, -29), within use range, toward the view's
// centre; the rest are spread around the home's plot (x -2..16, z -26..-8) and kept a few
// metres clear of it, of the digger's site (10, 14) and of the terrain's rocks.
// clang-format off
const PickupPlace kPickups[] = {
    {"Picker",   1,   5.6f, -29.6f},
    {"Metall",   4,   1.5f, -33.5f},
    {"Crystall", 2,  12.5f, -34.0f},
    {"Oil",      3,  -8.5f, -31.0f},
    {"Oxygen",   2,  22.0f, -27.0f},
    {"Food",     2,  -9.0f, -17.0f},
    {"Helmet",   1,  21.5f, -13.0f},
    {"Sword",    1,  -7.5f,  -3.0f},
    {"Rifle",    1,  24.0f,   6.0f},  // the automatic gun, out past the home's east side
};
const RockPlace kRocks[] = {
    {"Metall",   5,   3.0f, -41.0f,  20},
    {"Metall",   5,  17.0f, -44.0f, 140},
    {"Crystall", 3,  26.0f, -20.0f,  75},
    {"Crystall", 3, -14.0f, -25.0f, 250},
};
// clang-format on
const CratePlace kCrates[] = {
    {"Supply crate", -8, -37, 15, {{"Metall", 6}, {"Oxygen", 2}, {"Food", 1}}},
    {"Weapons crate", 24, -37, -30, {{"Pistol", 1}, {"Crystall", 4}, {"Oil", 2}}},
    {"Outfit crate", -11, -8, 60, {{"Vest", 1}, {"Boots", 1}, {"Bots", 1}}},
};

// Use ranges and where the walk stops: crates and rocks are obstacles, so the walk ends at
// their side, which must still be within their range.
constexpr float kPickupRadius = 2;
constexpr float kCrateRadius = 2.5f;
constexpr float kCrateStopping = 0.3f;
constexpr float kRockRadius = 3;
constexpr float kRockStopping = 0.3f;

// --- looks

namespace look {
const Color kGlow{0.35f, 0.95f, 0.85f, 1};
const Color kMetal{0.62f, 0.66f, 0.72f, 1};
const Color kMetalDark{0.40f, 0.43f, 0.48f, 1};
const Color kCrystal{0.35f, 0.85f, 1.0f, 1};
const Color kCrystalTip{0.70f, 0.95f, 1.0f, 1};
const Color kOilBarrel{0.16f, 0.17f, 0.20f, 1};
const Color kOilBand{0.95f, 0.70f, 0.15f, 1};
const Color kOxygenTank{0.25f, 0.50f, 0.95f, 1};
const Color kWhite{0.92f, 0.92f, 0.90f, 1};
const Color kFood{0.45f, 0.70f, 0.30f, 1};
const Color kHandle{0.55f, 0.36f, 0.20f, 1};
const Color kCrate{0.78f, 0.46f, 0.16f, 1};
const Color kCrateFrame{0.30f, 0.30f, 0.33f, 1};
const Color kOre{0.86f, 0.50f, 0.22f, 1};
const Color kOreBright{0.80f, 0.83f, 0.88f, 1};
const Color kBots{0.85f, 0.85f, 0.25f, 1};
}  // namespace look

const MaterialPtr& SolidMaterial() {
  static MaterialPtr m = Material::Create("WorldThing", Color::white());
  return m;
}
// The ring under a loose pickup glows, so it reads as something to take from afar.
const MaterialPtr& GlowMaterial() {
  static MaterialPtr m = [] {
    MaterialPtr g = Material::Create("PickupGlow", look::kGlow);
    g->EnableKeyword("_EMISSION");
    g->emissionColor = Color(0.2f, 0.6f, 0.55f, 1);
    return g;
  }();
  return m;
}

// The item as it lies on the ground, about knee high at most, its base at the origin.
MeshPtr ItemModel(const std::string& name) {
  MeshBuilder b;
  if (name == "Picker") {
    b.Box(Vec3(0, 0.06f, 0), Vec3(0.08f, 0.08f, 0.9f), look::kHandle)
        .Box(Vec3(0, 0.08f, 0.42f), Vec3(0.55f, 0.1f, 0.12f), look::kMetal)
        .Box(Vec3(0.3f, 0.08f, 0.38f), Vec3(0.1f, 0.08f, 0.16f), look::kMetalDark)
        .Box(Vec3(-0.3f, 0.08f, 0.38f), Vec3(0.1f, 0.08f, 0.16f), look::kMetalDark);
  } else if (name == "Metall") {
    b.Box(Vec3(-0.13f, 0.07f, 0), Vec3(0.24f, 0.14f, 0.5f), look::kMetal)
        .Box(Vec3(0.13f, 0.07f, 0), Vec3(0.24f, 0.14f, 0.5f), look::kMetal)
        .Box(Vec3(0, 0.21f, 0), Vec3(0.24f, 0.14f, 0.5f), look::kMetalDark, Quat::Euler(0, 90, 0));
  } else if (name == "Crystall") {
    b.Add(*Mesh::Cone(0.1f, 0.6f, 6), Vec3(0, 0.3f, 0), look::kCrystal)
        .Add(*Mesh::Cone(0.08f, 0.45f, 6), Vec3(0.14f, 0.2f, 0.05f), look::kCrystal, Quat::Euler(0, 0, -25))
        .Add(*Mesh::Cone(0.07f, 0.4f, 6), Vec3(-0.12f, 0.18f, -0.06f), look::kCrystal, Quat::Euler(20, 0, 25));
  } else if (name == "Oil") {
    b.Cylinder(Vec3(0, 0.35f, 0), 0.25f, 0.7f, look::kOilBarrel)
        .Cylinder(Vec3(0, 0.2f, 0), 0.26f, 0.06f, look::kOilBand)
        .Cylinder(Vec3(0, 0.5f, 0), 0.26f, 0.06f, look::kOilBand);
  } else if (name == "Oxygen") {
    b.Cylinder(Vec3(-0.12f, 0.32f, 0), 0.12f, 0.64f, look::kOxygenTank)
        .Cylinder(Vec3(0.12f, 0.32f, 0), 0.12f, 0.64f, look::kOxygenTank)
        .Box(Vec3(0, 0.68f, 0), Vec3(0.34f, 0.08f, 0.1f), look::kWhite);
  } else if (name == "Food") {
    b.Box(Vec3(0, 0.12f, 0), Vec3(0.45f, 0.24f, 0.32f), look::kFood)
        .Box(Vec3(0, 0.245f, 0), Vec3(0.3f, 0.01f, 0.2f), look::kWhite);
  } else if (name == "Bots") {
    b.Box(Vec3(0, 0.15f, 0), Vec3(0.35f, 0.3f, 0.35f), look::kBots)
        .Cylinder(Vec3(0, 0.34f, 0), 0.08f, 0.1f, look::kMetalDark);
  } else {
    return nullptr;
  }
  return b.Build("Item " + name);
}

// Swings a crate's lid open while the loot view shows the crate and the player is near, and
// shut again after. The lid turns about its hinge (its object's x axis).
class CrateLid : public Behaviour {
 public:
  Ref<LootInventory> crate;
  Ref<SceneObject> lid;
  float openAngle = -105;  // degrees about the hinge
  float turnSpeed = 300;   // degrees per second

  void Update() override {
    if (!crate || !lid) return;
    const InvManager* manager = InvManager::instance.get();
    const bool looted =
        manager && crate->invent && crate->isInRange && manager->GetInvent(kLootInventory) == crate->invent.get();
    const float target = looted ? openAngle : 0;
    if (angle_ == target) return;
    angle_ = Mathf::MoveTowards(angle_, target, turnSpeed * Time::deltaTime());
    lid->SetLocalRotation(Quat::Euler(angle_, 0, 0));
  }

 private:
  float angle_ = 0;
};

// A crystal: a six-sided prism with a pointed tip, growing from `base` along `direction`.
void Crystal(MeshBuilder& b, const Vec3& base, const Vec3& direction, float length, float radius) {
  const Vec3 along = direction.normalized();
  const Quat turn = Quat::FromToRotation(Vec3::up(), along);
  const float tip = radius * 1.6f;
  b.Cylinder(base + along * (length / 2), radius, length, look::kCrystal, 6, turn)
      .Add(*Mesh::Cone(radius, tip, 6), base + along * (length + tip / 2), look::kCrystalTip, turn);
}

SceneObject* Part(SceneObject& parent, const char* name, const MeshPtr& mesh, const MaterialPtr& material) {
  return ModelPart(parent, name, Vec3::zero(), mesh, material);
}

Vec3 OnGround(float x, float z) { return Vec3(x, TerrainHeight(TerrainLayout{}, x, z), z); }

void BuildPickup(Scene& scene, SceneObject& parent, const PickupPlace& p) {
  ItemPtr item = WorldItem(p.item, p.count);
  if (!item) return;
  SceneObject* o = scene.CreateObject(std::string("Pickup ") + p.item, &parent);
  o->SetPosition(OnGround(p.x, p.z));
  o->SetRotation(Quat::Euler(0, p.x * 37 + p.z * 11, 0));  // lying every which way
  static const MeshPtr ring =
      MeshBuilder().Cylinder(Vec3(0, 0.01f, 0), 0.5f, 0.02f, look::kGlow, 24).Build("Pickup ring");
  Part(*o, "Ring", ring, GlowMaterial());
  // What can be worn or held shows its own mesh, raised over the ring; the rest have a ground
  // model here.
  if (MeshPtr model = ItemModel(item->name)) {
    Part(*o, "Item", model, SolidMaterial());
  } else {
    model =
        item->mesh ? item->mesh : MeshBuilder().Box(Vec3::zero(), Vec3(0.3f, 0.3f, 0.3f), look::kMetal).Build("Item");
    Part(*o, "Item", model, SolidMaterial())->SetLocalPosition(Vec3(0, 0.25f, 0));
  }
  auto* pickup = o->AddComponent<Pickup>();
  pickup->item = std::move(item);
  pickup->radius = kPickupRadius;
}

// A crate: its body, and the lid as a part of its own (it opens while the crate is looted).
void BuildCrate(Scene& scene, SceneObject& parent, const CratePlace& c) {
  SceneObject* o = scene.CreateObject(c.name, &parent);
  o->SetPosition(OnGround(c.x, c.z));
  o->SetRotation(Quat::Euler(0, c.turn, 0));
  static const MeshPtr body = MeshBuilder()
                                  .Box(Vec3(0, 0.35f, 0), Vec3(1.1f, 0.7f, 0.75f), look::kCrate)
                                  .Box(Vec3(0, 0.05f, 0), Vec3(1.16f, 0.1f, 0.8f), look::kCrateFrame)
                                  .Box(Vec3(-0.5f, 0.38f, 0), Vec3(0.12f, 0.62f, 0.79f), look::kCrateFrame)
                                  .Box(Vec3(0.5f, 0.38f, 0), Vec3(0.12f, 0.62f, 0.79f), look::kCrateFrame)
                                  .Build("Crate");
  // The lid's hinge is its back edge: the lid's object sits there.
  static const MeshPtr lid = MeshBuilder()
                                 .Box(Vec3(0, 0.06f, 0.4f), Vec3(1.16f, 0.12f, 0.8f), look::kCrateFrame)
                                 .Box(Vec3(0, 0.07f, 0.4f), Vec3(0.9f, 0.12f, 0.6f), look::kCrate)
                                 .Box(Vec3(0, 0.07f, 0.8f), Vec3(0.22f, 0.12f, 0.06f), look::kOilBand)
                                 .Build("Crate lid");
  Part(*o, "Body", body, SolidMaterial());
  SceneObject* lidObject = Part(*o, "Lid", lid, SolidMaterial());
  lidObject->SetLocalPosition(Vec3(0, 0.7f, -0.4f));
  auto* obstacle = o->AddComponent<NavMeshObstacle>();
  obstacle->center = Vec3(0, 0.4f, 0);
  obstacle->size = Vec3(1.2f, 0.8f, 0.85f);
  auto* loot = o->AddComponent<LootInventory>();
  loot->radius = kCrateRadius;
  loot->stopping = kCrateStopping;
  for (const auto& [name, count] : c.contents)
    if (ItemPtr item = WorldItem(name, count)) loot->items.push_back(std::move(item));
  auto* opener = o->AddComponent<CrateLid>();
  opener->crate = loot;
  opener->lid = lidObject;
}

// A rock with its ore showing: metal nuggets or crystals sticking out.
void BuildRock(Scene& scene, SceneObject& parent, const RockPlace& r) {
  SceneObject* o = scene.CreateObject(std::string(r.resource) + " rock", &parent);
  o->SetPosition(OnGround(r.x, r.z));
  o->SetRotation(Quat::Euler(0, r.turn, 0));
  const bool crystal = std::string(r.resource) == "Crystall";
  MeshBuilder b;
  b.Add(*Mesh::Sphere(0.9f, 6, 7), Vec3(0, 0.45f, 0), palette::kRock)
      .Add(*Mesh::Sphere(0.55f, 5, 6), Vec3(0.6f, 0.3f, 0.3f), palette::kRock)
      .Add(*Mesh::Sphere(0.45f, 5, 6), Vec3(-0.5f, 0.25f, -0.4f), palette::kRock);
  if (crystal) {
    // Crystals standing out of the rock's top and flanks, every one leaning its own way.
    Crystal(b, Vec3(0.05f, 1.1f, 0.05f), Vec3(0.15f, 1, 0.1f), 1.2f, 0.24f);
    Crystal(b, Vec3(0.45f, 0.9f, 0.35f), Vec3(0.8f, 1, 0.3f), 0.9f, 0.19f);
    Crystal(b, Vec3(-0.45f, 0.9f, 0.2f), Vec3(-0.9f, 1, 0.4f), 0.85f, 0.18f);
    Crystal(b, Vec3(-0.1f, 0.85f, -0.5f), Vec3(-0.2f, 0.8f, -1), 0.75f, 0.16f);
    Crystal(b, Vec3(0.75f, 0.45f, 0.1f), Vec3(1, 0.6f, -0.2f), 0.6f, 0.14f);
  } else {
    // Lumps of ore breaking through the rock's skin.
    b.Box(Vec3(0.3f, 1.22f, 0.2f), Vec3(0.45f, 0.32f, 0.4f), look::kOre, Quat::Euler(20, 30, 10))
        .Box(Vec3(-0.55f, 0.95f, 0.45f), Vec3(0.4f, 0.3f, 0.35f), look::kOreBright, Quat::Euler(-10, 60, 25))
        .Box(Vec3(0.7f, 0.78f, -0.35f), Vec3(0.4f, 0.3f, 0.35f), look::kOreBright, Quat::Euler(35, 10, -20))
        .Box(Vec3(1.0f, 0.4f, 0.45f), Vec3(0.32f, 0.28f, 0.3f), look::kOre, Quat::Euler(0, 45, 30))
        .Box(Vec3(-0.3f, 1.1f, -0.55f), Vec3(0.35f, 0.28f, 0.3f), look::kOre, Quat::Euler(15, -20, 40));
  }
  Part(*o, "Model", b.Build(std::string(r.resource) + " rock"), SolidMaterial());
  auto* obstacle = o->AddComponent<NavMeshObstacle>();
  obstacle->center = Vec3(0.1f, 0.6f, 0);
  obstacle->size = Vec3(2.1f, 1.2f, 1.9f);
  auto* mine = o->AddComponent<PickupMine>();
  mine->item = WorldItem(r.resource, r.yield);
  mine->radius = kRockRadius;
  mine->stopping = kRockStopping;
}

}  // namespace

ItemPtr WorldItem(std::string_view name, int count) { return MakeItem(name, count); }

SceneObject* BuildWorldThings(Scene& scene) {
  SceneObject* root = scene.CreateObject("WorldThings");
  for (const PickupPlace& p : kPickups) BuildPickup(scene, *root, p);
  for (const CratePlace& c : kCrates) BuildCrate(scene, *root, c);
  for (const RockPlace& r : kRocks) BuildRock(scene, *root, r);
  return root;
}

}  // namespace regolith
