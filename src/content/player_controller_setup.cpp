#include "content/player_controller_setup.h"

#include "content/astronaut.h"
#include "items/item.h"
#include "player/player_controller.h"

namespace regolith {

namespace {

// Where each kind of weapon's flash shows, from the hand that holds it (weapon meshes have
// their grip at the origin and point along the hand's forward).
struct MuzzlePoint {
  WeaponAttackType kind;
  const char* name;
  Vec3 offset;
};
constexpr MuzzlePoint kMuzzlePoints[] = {
    {WeaponAttackType::None, "MuzzleHand", {0, -0.05f, 0.1f}},
    {WeaponAttackType::Sword, "MuzzleSword", {0, -0.05f, 0.6f}},
    {WeaponAttackType::Pistol, "MuzzlePistol", {0, 0.05f, 0.3f}},
    {WeaponAttackType::Automative, "MuzzleRifle", {0, 0.05f, 0.7f}},
};

}  // namespace

void AddPlayerController(SceneObject& player) {
  player.AddComponent<PlayerAnimator>();
  auto* controller = player.AddComponent<PlayerController>();
  player.AddComponent<AnimEvents>();
  if (SceneObject* hand = player.FindChild(astronaut_parts::kHand))
    for (const MuzzlePoint& m : kMuzzlePoints) {
      SceneObject* point = player.scene().CreateObject(m.name, hand);
      point->SetLocalPosition(m.offset);
      controller->muzzles[static_cast<size_t>(m.kind)] = point;
    }
}

}  // namespace regolith
