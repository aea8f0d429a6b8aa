// The placement markers of each tool on the level being edited, and the hint that says why some
// are red or why a tool shows none.
#include "construction/home_constructor.h"

namespace regolith {

// Every marker walk starts here. Temporary turrets are in the marker list too and are destroyed
// first, so the loop checks each reference before hiding its piece. The digger marker is not in
// that list and is switched off separately.
void HomeConstructor::RemoveAllPoints() {
  grid_.DestroyTemporaryTurrets();
  for (const Ref<ConstructObject>& piece : grid_.TakeMarkers())
    if (piece) piece->Show(false);
  if (digFake) digFake->SetActive(false);
  markersShown_ = false;
  SetHint({});
}

void HomeConstructor::ShowAvailableFloors() {
  RemoveAllPoints();
  int offered = 0;
  if (IsHomeLevel(currentLevel)) {
    for (const auto& [cell, tile] : fl[static_cast<size_t>(currentLevel)]) {
      if (!tile->IsEmpty()) continue;
      tile->Show(true);
      ++offered;
    }
  }
  FinishMarkers(offered);
}

// Blocked positions are offered as well as free ones, since only states above kEmpty are skipped.
// That is how red markers come to be shown.
void HomeConstructor::ShowAvailableWalls() {
  RemoveAllPoints();
  int offered = 0;
  if (IsHomeLevel(currentLevel)) {
    for (const auto& [key, wall] : wl[static_cast<size_t>(currentLevel)]) {
      if (wall->state > piece_state::kEmpty) continue;
      wall->Show(true);
      ++offered;
    }
  }
  FinishMarkers(offered);
}

void HomeConstructor::ShowAvailableDoors() {
  RemoveAllPoints();
  int offered = 0;
  if (IsHomeLevel(currentLevel)) {
    for (const auto& [key, wall] : wl[static_cast<size_t>(currentLevel)]) {
      if (wall->state > piece_state::kEmpty || !wall->canBeDoor) continue;
      wall->Show(true);
      offered += wall->obj ? 1 : 0;  // a position that can never hold a door hides itself again
    }
  }
  FinishMarkers(offered);
}

void HomeConstructor::ShowAvailableStairs() {
  RemoveAllPoints();
  int offered = 0;
  if (IsHomeLevel(currentLevel)) {
    for (const auto& [key, stair] : st[static_cast<size_t>(currentLevel)]) {
      // The rotation is part of the stair's key, so one cell can have several positions. With
      // currentRotation 90 only keys (x, y, 90) are shown.
      if (stair->state > piece_state::kEmpty || RotationOf(key) != currentRotation) continue;
      stair->Show(true);
      ++offered;
    }
  }
  FinishMarkers(offered);
}

void HomeConstructor::ShowAvailableTurrets() {
  RemoveAllPoints();
  int offered = 0;
  if (IsHomeLevel(currentLevel)) {
    for (const auto& [cell, tile] : fl[static_cast<size_t>(currentLevel)]) {
      if (!tile->IsEmpty()) continue;
      // A temporary position: in no building and no table, it goes with the markers.
      StairObject* turret = grid_.AddTemporaryTurret(currentLevel, cell);
      turret->Show(true);
      // Without this entry ClickHit would let taps pass through the turret, and RefreshHint would
      // not see it.
      grid_.AddMarker(*turret);
      ++offered;
    }
  }
  FinishMarkers(offered);
}

void HomeConstructor::ShowAvailableDiggers() {
  RemoveAllPoints();
  // There is one digger site for the whole home, so the current level is not checked.
  const bool offered = !diggerIsReady && digFake;
  if (offered) digFake->SetActive(true);
  FinishMarkers(offered ? 1 : 0);
}

void HomeConstructor::FinishMarkers(int /*offered*/) {
  // Set before RefreshHint, which returns at once while it is false. It is set even when nothing
  // is offered, so a level step tries the tool again.
  markersShown_ = true;
  RefreshHint();
}

// Also runs after a tap's build, when the markers may have changed. The first red marker that
// gives a reason decides the hint: with a free marker, then a red one, the red one's reason is
// shown. Without such a reason the hint is empty if anything is visible.
void HomeConstructor::RefreshHint() {
  if (!markersShown_) return;
  bool shown = digFake && digFake->activeSelf();
  for (const Ref<ConstructObject>& piece : tempObjects) {
    // A listed piece may be gone or have no model, and then it does not count as shown.
    if (!piece || !piece->obj) continue;
    shown = true;
    if (piece->state != piece_state::kBlocked) continue;
    if (const char* why = piece->WhyBlocked()) {
      SetHint(why);
      return;
    }
  }
  SetHint(shown ? std::string() : NothingOfferedHint());
}

// Goes by the tool fields, not by which marker walk ran. An empty table means the level still
// lacks what the tool builds on; a filled one means its positions are used up or do not fit.
std::string HomeConstructor::NothingOfferedHint() const {
  if (!IsHomeLevel(currentLevel)) return {};
  const size_t level = static_cast<size_t>(currentLevel);
  const bool top = currentLevel == kLevelCount - 1;
  switch (ToolIndex()) {
    case 0:
      if (fl[level].empty()) return "Finish a room below to build floors up here.";
      return "No free floor left on this level.";
    case 1:
    case 2:
    case 3:
    case 4:
      if (wl[level].empty()) return "Walls go around built floors: build a floor first.";
      if (ToolIndex() == 4) return "No place for a door here: doors go in a room's walls, not at its corners.";
      return "Every wall on this level is built.";
    case 5:
      // Tested before the empty table, so the top level (2 of 0..2) does not ask for a finished
      // room.
      if (top) return "Nothing is built above the top storey.";
      if (st[level].empty()) return "Stairs need a finished room.";
      return "No stair fits this way round: rotate.";
    case 6: return "No free floor for a turret on this level.";
    case 7: return "The digger is built.";
    default: return "Choose a tool.";
  }
}

void HomeConstructor::SetHint(std::string text) {
  // Views are told only when the text changes. It is stored before they are notified, so a
  // listener calling hint() reads the new one.
  if (text == hint_) return;
  hint_ = std::move(text);
  NotifyView();
}

}  // namespace regolith
