/*
 * Keeps the quick-weapon button in step with the equipped quick weapon. Awake gathers the widgets
 * and the picture table, Start draws the first state, and later changes show only when UpdateImage
 * is called again.
 */
#include "player/fast_button.h"

#include <string>

#include "core/log/log.h"
#include "core/ui/button.h"
#include "core/ui/image.h"
#include "core/ui/widget_group.h"
#include "items/inv_manager.h"

namespace regolith {

void FastButton::Awake() {
  button = GetComponent<Button>();
  group = GetComponent<WidgetGroup>();
  if (SceneObject* first = gameObject().GetChild(0)) {
    imageObject = first;
    image = first->GetComponent<Image>();
  }
  // The table is filled once, so sprites assigned to the fields after Awake do not reach it.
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
    SetLive(false);
    return;
  }
  if (auto found = spriteDict.find(weapon->attackType); found != spriteDict.end()) {
    if (image) image->sprite = found->second;
  } else {
    // The button still goes live below, keeping its previous picture, so a weapon kind without a
    // sprite remains usable.
    Log::Error(std::string(WeaponAttackTypeName(weapon->attackType)) +
               " not found in spriteDict (weapon: " + weapon->name + ")");
  }
  SetLive(true);
}

void FastButton::SetLive(bool live) {
  if (button) button->interactable = live;
  if (imageObject) imageObject->SetActive(live);
  if (group) group->alpha = live ? 1 : 0.4f;
}

}  // namespace regolith
