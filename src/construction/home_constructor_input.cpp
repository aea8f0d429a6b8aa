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
constexpr float kTapMaxPixels = 4;
constexpr float kTapMaxSeconds = 0.5f;
constexpr float kPickDistance = 100;
const Vec3 kNoPress(-10000, -10000, -10000);
}  // namespace

void HomeConstructor::Update() {
  KeyboardShortcuts();
  if (Input::GetMouseButtonDown(0)) PointerDown(Input::mousePosition());
  if (Input::GetMouseButtonUp(0)) PointerUp(Input::mousePosition());
}

void HomeConstructor::PointerDown(const Vec3& screenPosition) {
  if (EventSystem::IsPointerOverUI()) return;
  buttonDownPosition = screenPosition;
  buttonDownTime = Time::time();
}

void HomeConstructor::PointerUp(const Vec3& screenPosition) {
  if (Vec3::Distance(buttonDownPosition, screenPosition) > kTapMaxPixels) return;
  if (Time::time() - buttonDownTime > kTapMaxSeconds) return;
  buttonDownTime = 0;
  buttonDownPosition = kNoPress;
  GetCLickObject(screenPosition);
}

void HomeConstructor::GetCLickObject(const Vec3& screenPosition) {
  Camera* camera = Camera::main();
  if (!camera) return;
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(screenPosition), hit, kPickDistance, LayerMask::Of(kHouseLayer))) {
    return;
  }
  if (!hit.collider) return;
  ClickHit(hit.collider->gameObject());
}

void HomeConstructor::KeyboardShortcuts() {
  if (Input::GetKeyDown(KeyCode::U)) {
    if (auto wall = wl[1].Get(Vec3(0, -1, 270))) wall->HideHalf(true);
  }
  if (Input::GetKeyDown(KeyCode::I)) {
    if (auto wall = wl[1].Get(Vec3(0, -1, 270))) wall->HideHalf(false);
  }
  for (KeyCode wallKey : {KeyCode::C, KeyCode::V}) {
    if (!Input::GetKeyDown(wallKey)) continue;
    ChangeLevel();
    tileType = TileType::Floor;
    buildType = BuildType::Wall;
    wallType = WallType::Wall;
    ShowAvailableWalls();
  }
  if (Input::GetKeyDown(KeyCode::B)) {
    ChangeLevel();
    buildType = BuildType::Floor;
    wallType = WallType::Wall;
    tileType = TileType::Floor;
    ShowAvailableFloors();
  }
  if (Input::GetKeyDown(KeyCode::N)) {
    RotatePositive(true);
    ShowAvailableStairs();
  }
  if (Input::GetKeyDown(KeyCode::M)) {
    RotatePositive(false);
    ShowAvailableStairs();
  }
  const KeyCode levelKeys[] = {KeyCode::R, KeyCode::T, KeyCode::Y};
  for (int level = 0; level < kLevelCount; ++level) {
    if (!Input::GetKeyDown(levelKeys[level])) continue;
    currentLevel = level;
    ChangeLevel();
  }
}

}  // namespace regolith
