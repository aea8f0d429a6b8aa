#pragma once
// FastButton: the HUD's quick-weapon button. It shows the kind of the weapon in the quick slot
// (equipment slot 5) and is pressable only while that slot holds one (dimmed, when the button
// has a widget group, while it does not); pressing it trades the quick weapon and the weapon in
// hand (MenuScript::UseFast).
#include <map>

#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "core/ui/sprite_atlas.h"
#include "items/item.h"

namespace regolith {

class Button;
class Image;
class WidgetGroup;

class FastButton : public Behaviour {
 public:
  Ref<Button> button;
  Ref<SceneObject> imageObject;  // first child
  Ref<Image> image;
  Ref<WidgetGroup> group;  // optional: dims the whole button while the quick slot is empty
  Sprite sword, pistol;    // scene data: the pictures per weapon kind
  Sprite auto_;            // the automatic gun's ("auto" is a word of the language)
  std::map<WeaponAttackType, Sprite> spriteDict;

  void Awake() override;
  void Start() override { UpdateImage(); }

  void UpdateImage();

 private:
  void SetLive(bool live);
};

}  // namespace regolith
