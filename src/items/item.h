#pragma once
// Item: what the player can carry. An item definition (name, icon, stack size, kind) is authored
// content (content/item_catalogue); every inventory slot holds its own clone of one, so a slot's
// item is never shared with another slot or with the catalogue. Equipment is an item that can be
// worn: armour, the backpack and the weapons, with the values it adds to the wearer's stats.
//
// Items are held by ItemPtr (shared ownership only so that identity tests, such as the equipment
// check's "is this still the item I applied", stay safe after a slot has let go of it); the rule
// that a slot's item belongs to that slot alone is kept by cloning on every insert. An item can
// find its own ItemPtr (weak_from_this), which the older wearing path needs to hand itself over.
#include <memory>
#include <string>

#include "core/render/mesh.h"
#include "core/scene/template.h"
#include "core/ui/sprite_atlas.h"

namespace regolith {

class Item;
// clang-format off
enum class EquipmentSlot : int { None = 0, Head = 1, Body = 2, Legs = 3, Foot = 4, Weap = 5, Back = 6, Slot = 7 };
enum class WeaponAttackType : int { None = 0, Sword = 1, Pistol = 2, Automative = 3 };
enum class SlotTypes : int { Default = 0, Equip = 1, CraftIn = 2, CraftOut = 3 };
// clang-format on
inline constexpr int kEquipmentSlotKinds = 8;

using ItemPtr = std::shared_ptr<Item>;

class Item : public std::enable_shared_from_this<Item> {
 public:
  // clang-format off
  enum class ItemType : int { Equip = 0, Metall = 1, Oxygen = 2, Oil = 3, Food = 4, Crystall = 5, Bots = 6 };
  // clang-format on

  virtual ~Item() = default;

  std::string name = "New Item";
  MeshPtr mesh;  // worn through the older equipment path; may be empty
  Sprite icon;
  bool isUsable = false;
  int countInSlot = 1;
  int maxCountInSlot = 1;  // 1: never stacks
  ItemType type = ItemType::Equip;
  EquipmentSlot equipSlot2 = EquipmentSlot::None;  // a second slot kind the item is accepted in

  virtual void Use() {}
  virtual ItemPtr Clone() const;
  // Removes this very instance from the older single inventory.
  void RemoveFromInventory();
};

using ItemType = Item::ItemType;

const char* EquipmentSlotName(EquipmentSlot slot);
const char* WeaponAttackTypeName(WeaponAttackType type);
const char* ItemTypeName(ItemType type);

class Equipment : public Item {
 public:
  EquipmentSlot equipSlot = EquipmentSlot::None;
  WeaponAttackType attackType = WeaponAttackType::None;
  int armorModifier = 0;
  int damageModifier = 0;
  float attackDistance = 0;  // world units
  float attackRate = 0;
  float speed = 0;
  std::string audioClip;    // the shot sound's clip name
  TemplateId muzzleEffect;  // the muzzle flash (none: no flash)
  TemplateId bullet;        // the projectile (none: no projectile)

  // Wears it through the older equipment path, then leaves the older single inventory.
  void Use() override;
  ItemPtr Clone() const override;
};

// The item as an Equipment, or nullptr.
inline Equipment* AsEquipment(const ItemPtr& item) { return dynamic_cast<Equipment*>(item.get()); }

}  // namespace regolith
