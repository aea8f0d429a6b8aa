// Reading the player's input every frame: keyboard shortcuts, then a short tap on a piece model.
#include "construction/home_constructor.h"
#include "core/input/input.h"
#include "core/physics/collider.h"
#include "core/physics/physics.h"
#include "core/render/camera.h"
#include "core/scene/layers.h"
#include "core/scene/time.h"
#include "core/ui/event_system.h"

namespace regolith {

namespace {
// Both tap limits are inclusive: a release exactly 4 pixels away after exactly 0.5 seconds still
// counts.
constexpr float kTapMaxPixels = 4;
constexpr float kTapMaxSeconds = 0.5f;
constexpr float kPickDistance = 100;
// Lies far from any screen point: a release at (500, 300) measures over 10000 pixels from it and
// fails the distance test.
const Vec3 kNoPress(-10000, -10000, -10000);
}  // namespace

// Keys are read first, so a tap in the same frame acts with the tool and level just chosen. Press
// comes before release, so both can fall in one frame.
void HomeConstructor::Update() {
  KeyboardShortcuts();
  if (Input::GetMouseButtonDown(0)) PointerDown(Input::mousePosition());
  if (Input::GetMouseButtonUp(0)) PointerUp(Input::mousePosition());
}

void HomeConstructor::PointerDown(const Vec3& screenPosition) {
  // A press on the UI leaves the stored press as it was, so it cannot begin a tap on the home.
  if (EventSystem::IsPointerOverUI()) return;
  buttonDownPosition = screenPosition;
  buttonDownTime = Time::time();
}

void HomeConstructor::PointerUp(const Vec3& screenPosition) {
  if (Vec3::Distance(buttonDownPosition, screenPosition) > kTapMaxPixels) return;
  if (Time::time() - buttonDownTime > kTapMaxSeconds) return;
  buttonDownTime = 0;
  // Uses up the press, so one press gives at most one tap.
  buttonDownPosition = kNoPress;
  GetCLickObject(screenPosition);
}

void HomeConstructor::GetCLickObject(const Vec3& screenPosition) {
  Camera* camera = Camera::main();
  if (!camera) return;
  // Nearest first; a hit that lets the tap through (a hidden or built piece) hands it to the next.
  for (const RaycastHit& hit :
       Physics::RaycastAll(camera->ScreenPointToRay(screenPosition), kPickDistance, LayerMask::Of(kHouseLayer))) {
    // A true result ends the walk even when nothing was built, as with a red marker.
    if (hit.collider && ClickHit(hit.collider->gameObject())) return;
  }
}

void HomeConstructor::KeyboardShortcuts() {
  if (Input::GetKeyDown(KeyCode::U)) {
    // The wall position may not exist yet, in which case the key does nothing.
    if (WallObject* wall = grid_.Wall(1, Vec3(0, -1, 270))) wall->HideHalf(true);
  }
  if (Input::GetKeyDown(KeyCode::I)) {
    if (WallObject* wall = grid_.Wall(1, Vec3(0, -1, 270))) wall->HideHalf(false);
  }
  for (KeyCode wallKey : {KeyCode::C, KeyCode::V}) {
    if (!Input::GetKeyDown(wallKey)) continue;
    ChangeLevel();
    tileType = TileType::Floor;
    buildType = BuildType::Wall;
    wallType = WallType::Wall;
    ShowToolMarkers();
  }
  if (Input::GetKeyDown(KeyCode::B)) {
    ChangeLevel();
    buildType = BuildType::Floor;
    wallType = WallType::Wall;
    tileType = TileType::Floor;
    ShowToolMarkers();
  }
  if (Input::GetKeyDown(KeyCode::N)) {
    // Rotation wraps, so a step from 270 gives 0. The stair markers then replace those
    // RotatePositive showed.
    RotatePositive(true);
    ShowAvailableStairs();
  }
  if (Input::GetKeyDown(KeyCode::M)) {
    RotatePositive(false);
    ShowAvailableStairs();
  }
  // The position in this array is the level number, so it needs an entry for each home level.
  const KeyCode levelKeys[] = {KeyCode::R, KeyCode::T, KeyCode::Y};
  for (int level = 0; level < kLevelCount; ++level) {
    if (!Input::GetKeyDown(levelKeys[level])) continue;
    // Must be set before ChangeLevel, which takes no level argument.
    currentLevel = level;
    ChangeLevel();
    // The markers on show follow the level.
    if (markersShown_) ShowToolMarkers();
  }
}

}  // namespace regolith
