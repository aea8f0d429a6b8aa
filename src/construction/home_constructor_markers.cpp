// The placement markers of each tool on the level being edited.
#include "construction/home_constructor.h"

namespace regolith {

void HomeConstructor::RemoveAllPoints() {
  for (const auto& piece : toBeDestroyedObjects) piece->DestroyModel();
  toBeDestroyedObjects.clear();
  const PieceList shown = std::move(tempObjects);
  tempObjects.clear();
  for (const auto& piece : shown) piece->Show(false);
  if (digFake) digFake->SetActive(false);
}

void HomeConstructor::ShowAvailableFloors() {
  RemoveAllPoints();
  if (!IsHomeLevel(currentLevel)) return;
  for (const auto& [cell, tile] : fl[static_cast<size_t>(currentLevel)].entries()) {
    if (tile->IsEmpty()) tile->Show(true);
  }
}

void HomeConstructor::ShowAvailableWalls() {
  RemoveAllPoints();
  if (!IsHomeLevel(currentLevel)) return;
  for (const auto& [key, wall] : wl[static_cast<size_t>(currentLevel)].entries()) {
    if (wall->state <= piece_state::kEmpty) wall->Show(true);
  }
}

void HomeConstructor::ShowAvailableDoors() {
  RemoveAllPoints();
  if (!IsHomeLevel(currentLevel)) return;
  for (const auto& [key, wall] : wl[static_cast<size_t>(currentLevel)].entries()) {
    if (wall->state <= piece_state::kEmpty && wall->canBeDoor) wall->Show(true);
  }
}

void HomeConstructor::ShowAvailableStairs() {
  RemoveAllPoints();
  if (!IsHomeLevel(currentLevel)) return;
  for (const auto& [key, stair] : st[static_cast<size_t>(currentLevel)].entries()) {
    if (stair->state <= piece_state::kEmpty && RotationOf(key) == currentRotation) stair->Show(true);
  }
}

void HomeConstructor::ShowAvailableTurrets() {
  RemoveAllPoints();
  if (!IsHomeLevel(currentLevel)) return;
  for (const auto& [cell, tile] : fl[static_cast<size_t>(currentLevel)].entries()) {
    if (!tile->IsEmpty()) continue;
    // A temporary position: in no building and no table, its model goes with the markers.
    auto turret = std::make_shared<StairObject>(tile->key, currentLevel);
    turret->Show(true);
    tempObjects.push_back(turret);
    toBeDestroyedObjects.push_back(turret);
  }
}

void HomeConstructor::ShowAvailableDiggers() {
  RemoveAllPoints();
  if (!diggerIsReady && digFake) digFake->SetActive(true);
}

}  // namespace regolith
