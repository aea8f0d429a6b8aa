// Temporary: just enough of the movement for the player's tests to link while it is being
// written. Delete this file when the movement is in the tree.
#include "player/movement.h"

namespace regolith {

void Movement::Awake() {}
void Movement::Start() {}
void Movement::Update() {}
void Movement::OnAnimatorMove() {}
void Movement::ChangeMoveType(MoveTypes _mType) { moveType = _mType; }
void Movement::StopNavigateMotions() { moveType = MoveTypes::joystickForward; }
void Movement::StartPickUp() {}
void Movement::StartLoot() {}
void Movement::StartMine() {}
void Movement::EndMine() {}

}  // namespace regolith
