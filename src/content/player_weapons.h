#pragma once
// The player's arms: the weapon models held in the astronaut's hand (one shows at a time, the
// weapon in hand's), their muzzle points, the muzzle flashes and the cosmetic projectile the
// catalogue's guns name, and the ShootScript that makes every hit, wired to the player's
// PlayerControl.
#include "core/scene/scene.h"
#include "core/scene/template.h"

namespace regolith {

// Clip names of the weapons' sounds (`Equipment::audioClip`).
namespace weapon_sounds {
inline constexpr const char* kSwordSwing = "SwordSwing";
inline constexpr const char* kPistolShot = "PistolShot";
inline constexpr const char* kRifleShot = "RifleShot";
}  // namespace weapon_sounds

// A short star of light at a muzzle; it removes itself.
TemplateId PistolFlashTemplate();
TemplateId RifleFlashTemplate();
// A glowing slug carrying a PistolBullet.
TemplateId PlayerBulletTemplate();

// Hangs the weapon models under the astronaut's gun holder (`astronaut_parts::kGun`), adds the
// ShootScript and hands the models and muzzles to the player's PlayerControl and ShootScript.
void BuildPlayerArms(SceneObject& player);

}  // namespace regolith
