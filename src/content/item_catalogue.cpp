#include "content/item_catalogue.h"

#include "content/astronaut.h"

#include <string>

#include "content/icons.h"
#include "content/mesh_builder.h"
#include "content/player_weapons.h"
#include "core/log/log.h"

namespace regolith {

namespace {

const Color kArmour{0.36f, 0.42f, 0.50f, 1};
const Color kArmourDark{0.22f, 0.25f, 0.30f, 1};
const Color kAccent{0.95f, 0.55f, 0.12f, 1};
const Color kSteel{0.78f, 0.80f, 0.84f, 1};
const Color kGunMetal{0.20f, 0.21f, 0.24f, 1};
const Color kCanvas{0.48f, 0.44f, 0.30f, 1};
const Color kLamp{1.0f, 0.92f, 0.6f, 1};

// Around the head part (pivot at the neck; the head is a sphere of 0.2 at 0.2 up): a band over
// the visor, a crest and a lamp.
MeshPtr HelmetMesh() {
  return MeshBuilder()
      .Cylinder(Vec3(0, 0.30f, 0), 0.215f, 0.12f, kArmour, 16)
      .Box(Vec3(0, 0.41f, -0.02f), Vec3(0.07f, 0.06f, 0.34f), kArmourDark)
      .Box(Vec3(0, 0.33f, 0.22f), Vec3(0.08f, 0.05f, 0.03f), kLamp)
      .Build("Helmet");
}
// Around the torso (its box is 0.56 x 0.62 x 0.34, 0.35 up): a chest plate and shoulder pads.
MeshPtr VestMesh() {
  return MeshBuilder()
      .Box(Vec3(0, 0.42f, 0), Vec3(0.60f, 0.36f, 0.38f), kArmour)
      .Box(Vec3(-0.30f, 0.62f, 0), Vec3(0.17f, 0.07f, 0.31f), kArmourDark)
      .Box(Vec3(0.30f, 0.62f, 0), Vec3(0.17f, 0.07f, 0.31f), kArmourDark)
      .Box(Vec3(0, 0.48f, 0.195f), Vec3(0.18f, 0.1f, 0.02f), kAccent)
      .Build("Vest");
}
// Around one leg (pivot at the hip; the leg is 0.72 long): a shin guard and a knee plate.
MeshPtr GreavesMesh() {
  return MeshBuilder()
      .Box(Vec3(0, -0.14f, 0), Vec3(0.23f, 0.30f, 0.24f), kArmour)
      .Box(Vec3(0, 0.02f, 0.11f), Vec3(0.16f, 0.1f, 0.05f), kArmourDark)
      .Build("Greaves");
}
// Around one foot (the shoe is 0.1 high just under the ankle, where the foot part pivots).
MeshPtr BootMesh() {
  return MeshBuilder()
      .Box(Vec3(0, -0.06f, 0.04f), Vec3(0.24f, 0.14f, 0.35f), kArmourDark)
      .Box(Vec3(0, 0.06f, 0), Vec3(0.21f, 0.12f, 0.22f), kArmourDark)
      .Build("Boots");
}
// Over the suit's own pack (0.46 x 0.56 x 0.2): a bigger pack with a roll on top.
MeshPtr BackpackMesh() {
  return MeshBuilder()
      .Box(Vec3(0, 0.02f, -0.08f), Vec3(0.52f, 0.66f, 0.26f), kCanvas)
      .Box(Vec3(0, -0.12f, -0.22f), Vec3(0.36f, 0.22f, 0.04f), kArmourDark)
      .Cylinder(Vec3(0, 0.43f, -0.08f), 0.08f, 0.5f, kAccent, 10, Quat::Euler(0, 0, 90))
      .Build("Backpack");
}
// Weapons: the grip at the origin, pointing forward (+z).
MeshPtr SwordMesh() {
  return MeshBuilder()
      .Box(Vec3(0, 0, 0), Vec3(0.045f, 0.045f, 0.16f), kGunMetal)
      .Box(Vec3(0, 0, 0.09f), Vec3(0.2f, 0.04f, 0.04f), kAccent)
      .Box(Vec3(0, 0, 0.48f), Vec3(0.06f, 0.015f, 0.74f), kSteel)
      .Build("Sword");
}
MeshPtr PistolMesh() {
  return MeshBuilder()
      .Box(Vec3(0, 0.07f, 0.08f), Vec3(0.06f, 0.08f, 0.26f), kGunMetal)
      .Box(Vec3(0, -0.02f, 0), Vec3(0.05f, 0.13f, 0.06f), kArmourDark)
      .Box(Vec3(0, 0.07f, 0.215f), Vec3(0.03f, 0.03f, 0.01f), kAccent)
      .Build("Pistol");
}
MeshPtr RifleMesh() {
  return MeshBuilder()
      .Box(Vec3(0, 0.07f, 0.18f), Vec3(0.07f, 0.1f, 0.56f), kGunMetal)
      .Cylinder(Vec3(0, 0.08f, 0.6f), 0.02f, 0.3f, kSteel, 8, Quat::Euler(90, 0, 0))
      .Box(Vec3(0, -0.02f, 0), Vec3(0.05f, 0.13f, 0.06f), kArmourDark)
      .Box(Vec3(0, -0.03f, 0.22f), Vec3(0.05f, 0.14f, 0.07f), kArmourDark)
      .Box(Vec3(0, 0.05f, -0.17f), Vec3(0.06f, 0.11f, 0.18f), kAccent)
      .Build("Rifle");
}

ItemPtr Resource(std::string_view name, ItemType type, int capacity, const char* icon) {
  auto item = std::make_shared<Item>();
  item->name = std::string(name);
  item->type = type;
  item->maxCountInSlot = capacity;
  item->icon = Icon(icon);
  return item;
}

std::shared_ptr<Equipment> Wearable(std::string_view name, EquipmentSlot kind, const char* icon, MeshPtr mesh) {
  auto item = std::make_shared<Equipment>();
  item->name = std::string(name);
  item->type = ItemType::Equip;
  item->equipSlot = kind;
  item->icon = Icon(icon);
  item->mesh = std::move(mesh);
  return item;
}

std::shared_ptr<Equipment> Weapon(std::string_view name, WeaponAttackType attack, const char* icon, MeshPtr mesh) {
  auto weapon = Wearable(name, EquipmentSlot::Weap, icon, std::move(mesh));
  weapon->equipSlot2 = EquipmentSlot::Slot;  // fits the quick-weapon slot too
  weapon->attackType = attack;
  return weapon;
}

std::vector<ItemPtr> BuildDefinitions() {
  using namespace item_names;
  std::vector<ItemPtr> all;
  all.emplace_back();  // 0: never an item
  all.push_back(Resource(kOil, ItemType::Oil, 10, "item_oil"));
  all.push_back(Resource(kMetall, ItemType::Metall, 20, "item_metall"));
  all.push_back(Resource(kCrystall, ItemType::Crystall, 20, "item_crystall"));
  all.push_back(Resource(kOxygen, ItemType::Oxygen, 5, "item_oxygen"));
  all.push_back(Resource(kFood, ItemType::Food, 10, "item_food"));
  ItemPtr bots = Resource(kBots, ItemType::Bots, 5, "item_bots");
  bots->isUsable = true;  // sends a bot out to search
  all.push_back(bots);
  all.push_back(Resource(kPicker, ItemType::Equip, 1, "item_picker"));

  auto helmet = Wearable(kHelmet, EquipmentSlot::Head, "item_helmet", HelmetMesh());
  helmet->armorModifier = 2;
  all.push_back(helmet);
  auto vest = Wearable(kVest, EquipmentSlot::Body, "item_vest", VestMesh());
  vest->armorModifier = 4;
  all.push_back(vest);
  auto greaves = Wearable(kGreaves, EquipmentSlot::Legs, "item_greaves", GreavesMesh());
  greaves->armorModifier = 2;
  all.push_back(greaves);
  auto boots = Wearable(kBoots, EquipmentSlot::Foot, "item_boots", BootMesh());
  boots->armorModifier = 1;
  boots->speed = 0.4f;
  all.push_back(boots);

  auto sword = Weapon(kSword, WeaponAttackType::Sword, "item_sword", SwordMesh());
  sword->damageModifier = 18;
  sword->attackDistance = 1.8f;
  sword->attackRate = 1.2f;
  sword->audioClip = weapon_sounds::kSwordSwing;
  all.push_back(sword);
  auto pistol = Weapon(kPistol, WeaponAttackType::Pistol, "item_pistol", PistolMesh());
  pistol->damageModifier = 10;
  pistol->attackDistance = 12;
  pistol->attackRate = 2;
  pistol->audioClip = weapon_sounds::kPistolShot;
  pistol->muzzleEffect = PistolFlashTemplate();
  pistol->bullet = PlayerBulletTemplate();
  all.push_back(pistol);
  auto rifle = Weapon(kRifle, WeaponAttackType::Automative, "item_rifle", RifleMesh());
  rifle->damageModifier = 6;
  rifle->attackDistance = 16;
  rifle->attackRate = 6;
  rifle->audioClip = weapon_sounds::kRifleShot;
  rifle->muzzleEffect = RifleFlashTemplate();
  rifle->bullet = PlayerBulletTemplate();
  all.push_back(rifle);

  all.push_back(Wearable(kBackpack, EquipmentSlot::Back, "item_backpack", BackpackMesh()));
  return all;
}

}  // namespace

const std::vector<ItemPtr>& ItemDefinitions() {
  static const std::vector<ItemPtr> definitions = BuildDefinitions();
  return definitions;
}

const Item* FindItemDefinition(std::string_view name) {
  for (const ItemPtr& item : ItemDefinitions())
    if (item && item->name == name) return item.get();
  return nullptr;
}

ItemPtr MakeItem(std::string_view name, int count) {
  const Item* definition = FindItemDefinition(name);
  if (!definition) {
    Log::Error("No item \"" + std::string(name) + "\" in the catalogue");
    return nullptr;
  }
  ItemPtr item = definition->Clone();
  if (count > 0) item->countInSlot = count;
  return item;
}

const WearParts& AstronautWearParts() {
  static const WearParts parts = [] {
    WearParts p;
    const auto set = [&p](EquipmentSlot kind, std::vector<std::string> paths) {
      p[static_cast<size_t>(kind)] = std::move(paths);
    };
    // Paths below the model, so without its own name in front.
    const auto below = [](std::string_view path) {
      return std::string(path.substr(astronaut_parts::kModel.size() + 1));
    };
    set(EquipmentSlot::Head, {below(astronaut_parts::kHead)});
    set(EquipmentSlot::Body, {below(astronaut_parts::kTorso)});
    set(EquipmentSlot::Legs, {below(astronaut_parts::kShinLeft), below(astronaut_parts::kShinRight)});
    set(EquipmentSlot::Foot, {below(astronaut_parts::kFootLeft), below(astronaut_parts::kFootRight)});
    set(EquipmentSlot::Back, {below(astronaut_parts::kBack)});
    // The weapon in hand is not worn: the player's own models of the weapons show it
    // (content/player_weapons), one at a time, as the combat switches weapons.
    return p;
  }();
  return parts;
}

}  // namespace regolith
