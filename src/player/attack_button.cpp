#include "player/attack_button.h"

#include "core/ui/button.h"
#include "core/ui/image.h"
#include "items/inv_manager.h"

namespace regolith {

void AttackButton::Start() {
  alphaColor = Color(1, 1, 1, 0.4f);
  manager = InvManager::instance;
  button = GetComponent<Button>();
  if (SceneObject* first = gameObject().GetChild(0)) {
    imageObject = first;
    image = first->GetComponent<Image>();
  }
  if (SceneObject* second = gameObject().GetChild(1)) {
    imageObject2 = second;
    image2 = second->GetComponent<Image>();
  }
  spriteDict = {{WeaponAttackType::None, hand},
                {WeaponAttackType::Sword, sword},
                {WeaponAttackType::Pistol, pistol},
                {WeaponAttackType::Automative, auto_}};
  Activate(false);
  UpdateImage();
}

void AttackButton::Activate(bool act) {
  if (button) button->interactable = act;
  // Both pictures dim: only one of them shows, and the button must look off whichever it is.
  const Color color = act ? Color::white() : alphaColor;
  if (image) image->color = color;
  if (image2) image2->color = color;
}

void AttackButton::UpdateImage() {
  if (!manager) manager = InvManager::instance;
  const Equipment* weapon = manager ? manager->GetCurrentWeapon() : nullptr;
  const bool pistolInHand = weapon && weapon->attackType == WeaponAttackType::Pistol;
  if (image) image->SetEnabled(pistolInHand);
  if (!image2) return;
  image2->SetEnabled(!pistolInHand);
  // The second picture is the weapon's own (the hand's without one), so the button says what
  // a tap will do.
  const WeaponAttackType kind = weapon ? weapon->attackType : WeaponAttackType::None;
  if (auto found = spriteDict.find(kind); found != spriteDict.end() && found->second) image2->sprite = found->second;
}

}  // namespace regolith
