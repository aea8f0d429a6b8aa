// Construction mode: tools, stair rotation, level steps and the tool highlights.
#include "construction/construct_element.h"
#include "construction/home_constructor.h"
#include "construction/home_meshes.h"

namespace regolith {

namespace {
constexpr int kFloorTool = 0;
constexpr int kFirstWallTool = 1;  // the four wall kinds are tools 1..4, in WallType order
constexpr int kStairTool = 5;
constexpr int kTurretTool = 6;
constexpr int kDiggerTool = 7;
constexpr int kFirstObjectsTool = 5;  // tools from here on are on the objects page
}  // namespace

void HomeConstructor::StartConstructMode(bool atHome) {
  // The highlighted tool is the tool in use: the floors at the home, the digger at its site.
  if (atHome) {
    buildType = BuildType::Floor;
    tileType = TileType::Floor;
    actbb(kFloorTool);
    ShowAvailableFloors();
  } else {
    buildType = BuildType::OnFloor;
    tileType = TileType::Digger;
    actbb(kDiggerTool);
    ShowAvailableDiggers();
  }
  NotifyView();
}

void HomeConstructor::SetBuildType(BuildType _buildType, WallType _wallType, TileType _tyleType) {
  ChangeLevel();
  buildType = _buildType;
  wallType = _wallType;
  tileType = _tyleType;
  ShowToolMarkers();
}

int HomeConstructor::ToolIndex() const {
  switch (buildType) {
    case BuildType::Floor: return kFloorTool;
    case BuildType::Wall: return kFirstWallTool + static_cast<int>(wallType);
    case BuildType::OnFloor:
      if (tileType == TileType::Stair) return kStairTool;
      if (tileType == TileType::Turret) return kTurretTool;
      if (tileType == TileType::Digger) return kDiggerTool;
      return -1;
  }
  return -1;
}

void HomeConstructor::ShowToolMarkers() {
  // Whatever the tool, the markers of the one before go first.
  switch (buildType) {
    case BuildType::OnFloor:
      if (tileType == TileType::Stair) {
        ShowAvailableStairs();
      } else if (tileType == TileType::Turret) {
        ShowAvailableTurrets();
      } else if (tileType == TileType::Digger) {
        ShowAvailableDiggers();
      } else {
        RemoveAllPoints();
        FinishMarkers(0);
      }
      break;
    case BuildType::Wall: ShowWallToolMarkers(); break;
    case BuildType::Floor: ShowAvailableFloors(); break;
  }
  actbb(ToolIndex());
  NotifyView();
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
    case BuildType::OnFloor: ShowAvailableStairs(); break;
    case BuildType::Wall: ShowWallToolMarkers(); break;
    case BuildType::Floor: ShowAvailableFloors(); break;
  }
  NotifyView();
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
  // Finishing a room on the top storey leaves the editor there: there is nothing above it.
  if (currentLevel < kLevelCount - 1) currentLevel += 1;
  ChangeLevel();
  // A player looking at a tool's markers sees them on the new level.
  if (markersShown_ && !restoring_) ShowToolMarkers();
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
  const bool buildGroup = n < kFirstObjectsTool;
  if (pp.size() > 0 && pp[0]) pp[0]->SetActive(buildGroup);
  if (pp.size() > 1 && pp[1]) pp[1]->SetActive(!buildGroup);
  for (const auto& highlight : bb) {
    if (highlight) highlight->SetActive(false);
  }
  if (n >= 0 && n < static_cast<int>(bb.size()) && bb[static_cast<size_t>(n)])
    bb[static_cast<size_t>(n)]->SetActive(true);
}

bool HomeConstructor::ClickHit(SceneObject& colliderObject) {
  if (digFake && colliderObject.parent() == digFake.get()) {
    PlaceDigger();
    return true;
  }
  ConstructElement* link = ConstructElement::FromCollider(colliderObject);
  if (!link) return true;
  ConstructObject* piece = link->construct.get();
  if (!piece) return true;
  // Pieces the level view hides, built pieces and positions without a marker (roofs link to the
  // floor position above them) let the tap through to what is behind them.
  const bool hidden = (IsHomeLevel(currentLevel) && piece->level > currentLevel) || (piece->obj && !piece->IsShown());
  if (hidden || piece->state > piece_state::kEmpty || !grid_.HasMarker(*piece)) return false;
  if (piece->state == piece_state::kBlocked) {
    if (const char* why = piece->WhyBlocked()) SetHint(why);
    return true;
  }
  piece->Build(kTapBuild);
  // A build may turn a marker red (the door kept free), release one, or use up the last.
  RefreshHint();
  return true;
}

void HomeConstructor::PlaceDigger() {
  RemoveAllPoints();
  if (digReal) digReal->SetActive(true);
  const bool placed = !diggerIsReady;
  diggerIsReady = true;
  if (!placed || restoring_) return;
  HomeBuild build;
  build.piece = "Digger";
  layout_.AddBuild(std::move(build));
  layout_.MarkChanged();
  onPieceBuilt.Invoke("Digger");
}

}  // namespace regolith
