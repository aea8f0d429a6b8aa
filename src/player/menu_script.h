#pragma once
// MenuScript: the HUD panel's buttons: use (walks to the nearest usable thing and uses it),
// attack (tap, press and release drive the player's combat) and the quick weapon (trades the
// weapon in hand for the one in the quick slot). The use button shows exactly while something
// usable is in range; the attack button is on only while a creature is.
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "core/ui/sprite_atlas.h"

namespace regolith {

class AttackButton;
class FastButton;
class PlayerControl;

class MenuScript : public Behaviour {
 public:
  static inline Ref<MenuScript> instance;

  Ref<PlayerControl> pControl;
  Sprite runIcon, walkIcon;  // a run/walk button's pictures (no operation uses them)
  Ref<SceneObject> RunWalkButton;
  Ref<SceneObject> use;  // scene data: the buttons
  Ref<regolith::AttackButton> attack;
  Ref<FastButton> fast;

  void Awake() override { instance = this; }
  // Takes the player's control and follows what is in range.
  void Start() override;

  void ClickUse();
  void AttackButton();
  void AttackStart();
  void AttackStop();
  void UpdateFastSlot();
  void UseFast();

  // From the player's interactions: the first usable thing came into range (true), the last
  // one left (false).
  void UsableInRange(bool inRange);
};

}  // namespace regolith
