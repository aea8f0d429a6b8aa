#include "player/fast_button.h"

#include <string>

#include "core/log/log.h"
#include "core/ui/button.h"
#include "core/ui/image.h"
#include "items/inv_manager.h"

namespace regolith {

void FastButton::Awake() {
  button = GetComponent<Button>();
  if (SceneObject* first = gameObject().GetChild(0)) {
    imageObject = first;
    image = first->GetComponent<Image>();
  }
  spriteDict = {
      {WeaponAttackType::Sword, sword}, {WeaponAttackType::Pistol, pistol}, {WeaponAttackType::Automative, auto_}};
}

void FastButton::UpdateImage() {
  if (!InvManager::instance) {
    Log::Error("Inv manager not initialized");
    return;
  }
  const Equipment* weapon = InvManager::instance->GetFastSlotItem();
  if (!weapon) {
    if (button) button->interactable = false;
    if (imageObject) imageObject->SetActive(false);
    return;
  }
  if (auto found = spriteDict.find(weapon->attackType); found != spriteDict.end()) {
    if (image) image->sprite = found->second;
  } else {
    Log::Error(std::string(WeaponAttackTypeName(weapon->attackType)) +
               " not found in spriteDict (weapon: " + weapon->name + ")");
  }
  if (button) button->interactable = true;
  if (imageObject) imageObject->SetActive(true);
}

}  // namespace regolith
