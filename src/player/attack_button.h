#pragma once
// AttackButton: the look of the HUD's attack button. It is pressable only while a creature is
// in range, and dimmed to 40 % otherwise; it shows the pistol picture (first child) while the
// pistol is in hand and the second child otherwise, which shows the picture of the weapon in
// hand (the hand's when there is none).
#include <map>

#include "core/math/color.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "core/ui/sprite_atlas.h"
#include "items/item.h"

namespace regolith {

class Button;
class Image;
class InvManager;

class AttackButton : public Behaviour {
 public:
  Ref<InvManager> manager;
  Ref<Button> button;
  Ref<SceneObject> imageObject;  // first child: the pistol picture
  Ref<Image> image;
  Ref<SceneObject> imageObject2;  // second child: the picture for every other weapon
  Ref<Image> image2;
  Sprite hand, sword, pistol;  // scene data: the pictures per weapon kind
  Sprite auto_;                // the automatic gun's ("auto" is a word of the language)
  Color alphaColor;
  std::map<WeaponAttackType, Sprite> spriteDict;

  // Takes its parts, starts inactive (no creature is in range yet) and shows the weapon in hand.
  void Start() override;

  void Activate(bool act);
  void UpdateImage();
};

}  // namespace regolith
