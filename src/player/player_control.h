#pragma once
// PlayerControl: the player's use action and, later, its combat state machine. The use button
// picks the best thing in range, the character walks to it, and on arrival starts the pose of
// its kind; the poses' animation events call back here and the thing's Interact() does the work.
#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class Interactable;
class Movement;

class PlayerControl : public Behaviour {
 public:
  static inline Ref<PlayerControl> instance;

  Ref<Interactable> currentPickup;
  Ref<Movement> movement;
  CallbackList onAttack, onAttackBegin, onAttackEnd;  // the attack button (tap, press, release)

  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;  // the P key uses, as the use button does

  // Re-picks the target creature (the nearest in range); creatures call it when one dies.
  void CheckCurerntTarget();

  void GoToPickup();
  void ArriveToPickTarget();
  void _AnimPickupAtStart();
  void _AnimPickupAtEnd();
  void _AnimMineEnd();
};

}  // namespace regolith
