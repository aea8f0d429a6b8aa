#include "content/player_weapons.h"

#include <string>

#include "content/astronaut.h"
#include "content/item_catalogue.h"
#include "content/mesh_builder.h"
#include "content/sounds.h"
#include "core/log/log.h"
#include "core/render/material.h"
#include "core/render/mesh_renderer.h"
#include "player/player_control.h"
#include "player/shoot_script.h"
#include "presentation/effects.h"

namespace regolith {

namespace {

const Color kFlashCore{1.0f, 0.95f, 0.7f, 1};
const Color kFlashEdge{1.0f, 0.62f, 0.18f, 1};
const Color kSlug{1.0f, 0.8f, 0.35f, 1};

// A flash lasts a few frames; a slug that never arrives goes after this long at most.
constexpr float kFlashSeconds = 0.08f;
constexpr float kSlugLifeSeconds = 3;

// Held weapons hang from the gun holder at the wrist. Their meshes point forward (+z) from the
// grip; turned a quarter about x they point along the arm, so a raised arm aims them.
const Vec3 kGrip{0, -0.07f, 0};
const Quat kAlongArm = Quat::Euler(90, 0, 0);
// The barrels' ends in the meshes' own frame (item_catalogue's pistol and rifle).
const Vec3 kPistolMuzzle{0, 0.07f, 0.23f};
const Vec3 kRifleMuzzle{0, 0.08f, 0.76f};
// Blows without a gun start at the fist.
const Vec3 kFist{0, -0.1f, 0};

MaterialPtr GlowMaterial(const char* name, const Color& emission) {
  MaterialPtr m = Material::Create(name, Color::white());
  m->EnableKeyword("_EMISSION");
  m->emissionColor = emission;
  return m;
}

// A star of light along the barrel: a blade forward and two crossed ones, `size` long.
MeshPtr FlashMesh(float size, const char* name) {
  const float w = size * 0.18f;
  return MeshBuilder()
      .Box(Vec3(0, 0, size * 0.5f), Vec3(w, w, size), kFlashCore)
      .Box(Vec3(0, 0, size * 0.3f), Vec3(size * 0.7f, w * 0.6f, w * 0.6f), kFlashEdge)
      .Box(Vec3(0, 0, size * 0.3f), Vec3(w * 0.6f, size * 0.7f, w * 0.6f), kFlashEdge)
      .Build(name);
}

const MaterialPtr& FlashMaterial() {
  static const MaterialPtr m = GlowMaterial("MuzzleFlash", Color(1.0f, 0.75f, 0.3f, 1));
  return m;
}

void BuildFlash(SceneObject& root, const MeshPtr& mesh) {
  root.AddComponent<MeshRenderer>(mesh, FlashMaterial());
  root.AddComponent<TimedObjectDestroyer>()->lifeTime = kFlashSeconds;
}

void BuildSlug(SceneObject& root) {
  static const MeshPtr mesh = MeshBuilder().Add(*Mesh::Sphere(0.06f, 6, 8), Vec3::zero(), kSlug).Build("Slug");
  static const MaterialPtr material = GlowMaterial("Slug", Color(0.9f, 0.6f, 0.2f, 1));
  root.AddComponent<MeshRenderer>(mesh, material);
  root.AddComponent<PistolBullet>();
  root.AddComponent<TimedObjectDestroyer>()->lifeTime = kSlugLifeSeconds;
}

const MaterialPtr& HeldMaterial() {
  static const MaterialPtr m = Material::Create("HeldWeapon", Color::white());
  return m;
}

// One held weapon: the catalogue item's mesh, hidden until PlayerControl shows it.
SceneObject* HeldWeapon(SceneObject& holder, std::string_view item) {
  SceneObject* o = holder.scene().CreateObject(std::string(item), &holder);
  o->SetLocalPosition(kGrip);
  o->SetLocalRotation(kAlongArm);
  if (const Item* definition = FindItemDefinition(item); definition && definition->mesh)
    o->AddComponent<MeshRenderer>(definition->mesh, HeldMaterial());
  o->SetActive(false);
  return o;
}

SceneObject* Point(SceneObject& parent, const char* name, const Vec3& at) {
  SceneObject* o = parent.scene().CreateObject(name, &parent);
  o->SetLocalPosition(at);
  return o;
}

}  // namespace

TemplateId PistolFlashTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"PistolFlash", [](SceneObject& root) {
                                                             static const MeshPtr mesh =
                                                                 FlashMesh(0.32f, "Pistol flash");
                                                             BuildFlash(root, mesh);
                                                           }});
  return id;
}

TemplateId RifleFlashTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"RifleFlash", [](SceneObject& root) {
                                                             static const MeshPtr mesh =
                                                                 FlashMesh(0.48f, "Rifle flash");
                                                             BuildFlash(root, mesh);
                                                           }});
  return id;
}

TemplateId PlayerBulletTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"PlayerBullet", BuildSlug});
  return id;
}

void BuildPlayerArms(SceneObject& player) {
  SceneObject* holder = player.FindChild(astronaut_parts::kGun);
  SceneObject* hand = player.FindChild(astronaut_parts::kHand);
  if (!holder || !hand) {
    Log::Error("The player's model has no hand to hold weapons");
    return;
  }
  SceneObject* sword = HeldWeapon(*holder, item_names::kSword);
  SceneObject* pistol = HeldWeapon(*holder, item_names::kPistol);
  SceneObject* rifle = HeldWeapon(*holder, item_names::kRifle);

  auto* shoot = player.AddComponent<ShootScript>();
  shoot->muzzle = Point(*hand, "Muzzle", kFist);
  shoot->muzzlePistol = Point(*pistol, "Muzzle", kPistolMuzzle);
  shoot->muzzleMachine = Point(*rifle, "Muzzle", kRifleMuzzle);
  shoot->sounds = {{weapon_sounds::kSwordSwing, SwordSwingSound()},
                   {weapon_sounds::kPistolShot, PistolShotSound()},
                   {weapon_sounds::kRifleShot, RifleShotSound()}};
  shoot->kickSound = KickSound();
  if (auto* control = player.GetComponent<PlayerControl>()) control->weapons = {sword, pistol, rifle};
}

}  // namespace regolith
