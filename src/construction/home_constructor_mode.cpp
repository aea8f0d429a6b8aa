// Construction mode: tools, stair rotation, level steps and the tool highlights.
#include "construction/construct_element.h"
#include "construction/home_constructor.h"

namespace regolith {

void HomeConstructor::StartConstructMode(bool atHome) {
  if (atHome) {
    actbb(0);
    ShowAvailableFloors();
  } else {
    actbb(7);
    ShowAvailableDiggers();
  }
}

void HomeConstructor::SetBuildType(BuildType _buildType, WallType _wallType, TileType _tyleType) {
  ChangeLevel();
  buildType = _buildType;
  wallType = _wallType;
  tileType = _tyleType;
  ShowToolMarkers();
}

void HomeConstructor::ShowToolMarkers() {
  switch (buildType) {
    case BuildType::OnFloor:
      if (tileType == TileType::Stair) {
        ShowAvailableStairs();
      } else if (tileType == TileType::Turret) {
        ShowAvailableTurrets();
      } else if (tileType == TileType::Digger) {
        ShowAvailableDiggers();
      }
      break;
    case BuildType::Wall:
      ShowWallToolMarkers();
      break;
    case BuildType::Floor:
      ShowAvailableFloors();
      break;
  }
}

void HomeConstructor::ShowWallToolMarkers() {
  if (wallType == WallType::Door) {
    ShowAvailableDoors();
  } else {
    ShowAvailableWalls();
  }
}

void HomeConstructor::RotatePositive(bool plus) {
  if (plus) {
    currentRotation += 90;
    if (currentRotation > 270) currentRotation = 0;
  } else {
    currentRotation -= 90;
    if (currentRotation < 0) currentRotation = 270;
  }
  switch (buildType) {
    case BuildType::OnFloor:
      ShowAvailableStairs();
      break;
    case BuildType::Wall:
      ShowWallToolMarkers();
      break;
    case BuildType::Floor:
      ShowAvailableFloors();
      break;
  }
}

void HomeConstructor::ChangeFloor(bool up) {
  if (up) {
    if (currentLevel <= 1) currentLevel += 1;
  } else {
    if (currentLevel > 0) currentLevel -= 1;
  }
  SetBuildType(buildType, WallType::Wall, TileType::Floor);
}

void HomeConstructor::LevelUp() {
  currentLevel += 1;
  ChangeLevel();
}

void HomeConstructor::Level0() {
  currentLevel = 0;
  ChangeLevel();
}

void HomeConstructor::FinishConstruct() {
  RemoveAllPoints();
  currentLevel = kWholeHouse;
  ChangeLevel();
}

void HomeConstructor::actbb(int n) {
  const bool buildGroup = n < 5;
  if (pp.size() > 0 && pp[0]) pp[0]->SetActive(buildGroup);
  if (pp.size() > 1 && pp[1]) pp[1]->SetActive(!buildGroup);
  for (const auto& highlight : bb) {
    if (highlight) highlight->SetActive(false);
  }
  if (n >= 0 && n < static_cast<int>(bb.size()) && bb[static_cast<size_t>(n)]) bb[static_cast<size_t>(n)]->SetActive(true);
}

void HomeConstructor::ClickHit(SceneObject& colliderObject) {
  if (digFake && colliderObject.parent() == digFake.get()) {
    RemoveAllPoints();
    if (digReal) digReal->SetActive(true);
    diggerIsReady = true;
  }
  ConstructElement* link = ConstructElement::FromCollider(colliderObject);
  if (!link || !link->construct) return;
  // Held for the whole build: a temporary turret position is owned only by the marker lists.
  const std::shared_ptr<ConstructObject> held = link->construct->Self();
  ConstructObject* piece = link->construct.get();
  if (piece->state == piece_state::kEmpty) piece->Build(3);
}

}  // namespace regolith
