#include "inventory/build_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/input/input.h"
#include "core/log/log.h"
#include "core/math/mathf.h"
#include "core/navigation/nav_mesh_obstacle.h"
#include "core/physics/box_collider.h"
#include "core/physics/physics.h"
#include "core/render/camera.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/screen.h"
#include "core/ui/event_system.h"
#include "core/ui/rect_transform.h"
#include "inventory/canvas_controller.h"
#include "items/inv_manager.h"
#include "presentation/notice_board.h"

namespace regolith {

namespace {

// Where a preview waits while no mode uses it, and where a mode starts it.
const Vec3 kParked(0, -20, 0);
const Vec3 kModeStart(0, 0.1f, 0);
constexpr float kPointerRayLength = 100;
// A box stands half a cell in from its grid point and is allowed over the tile this far from it.
const Vec3 kBoxFromGrid(-1, 0, 1);
const Vec3 kBoxOverTile(-1, 0, 1);

// A wall's turn: how the wall moves and which corrector it gets, by its yaw's quarter.
struct WallTurn {
  Vec3 move;
  Vec3 corrector;
};
// clang-format off
const WallTurn kWallTurns[4] = {
    {{-1, 0, -1}, {-1, 0, 0}},
    {{-1, 0,  1}, {-2, 0, 1}},
    {{ 1, 0,  1}, {-1, 0, 2}},
    {{ 1, 0, -1}, { 0, 0, 1}},
};
// clang-format on

}  // namespace

void BuildController::Start() {
  if (!canvas) canvas = CanvasController::instance;
  if (!manager) manager = InvManager::instance;
  lastPointer_ = Input::mousePosition();
}

void BuildController::Update() {
  const Vec3 pointer = Input::mousePosition();
  const bool moved = !ExactEqual(pointer, lastPointer_);
  lastPointer_ = pointer;
  if (onBuildUpdate && (moved || Input::GetMouseButtonDown(0))) (this->*onBuildUpdate)();
}

void BuildController::UpdateFake() {
  if (onBuildUpdate && Input::GetMouseButtonDown(0)) (this->*onBuildUpdate)();
}

// --- modes ---------------------------------------------------------------------------------

void BuildController::setFloorState() { EnterMode(tile, &BuildController::FloorState, finalFloor); }
void BuildController::setWallState() { EnterMode(wall, &BuildController::WallState, finalWall); }
void BuildController::setBoxState() { EnterMode(box, &BuildController::BoxState, finalBox); }

void BuildController::EnterMode(const Ref<SceneObject>& preview, OnBuidUpdate step, const MaterialPtr& material) {
  turnOffCurrent();
  currentTarget = preview;
  if (preview) preview->SetPosition(kModeStart);
  // The preview was just moved here: a pointer on the cell it was on before the mode was left
  // must still move it.
  currentV = kModeStart;
  onBuildUpdate = step;
  finalMaterial = material;
  (this->*onBuildUpdate)();
}

void BuildController::turnOffCurrent() {
  if (!currentTarget || !currentTarget->GetComponent<MeshRenderer>()) return;
  SetMaterial(*currentTarget, invis);
  currentTarget->SetPosition(kParked);
  currentTarget = nullptr;
  onBuildUpdate = nullptr;
}

// --- the modes' steps ----------------------------------------------------------------------

void BuildController::FloorState() {
  if (EventSystem::IsPointerOverUI()) return;
  ShowFloor();
}

void BuildController::ShowFloor() {
  if (!tile) return;
  Vec3 p(0, 0, 0);
  Vec3 hit;
  if (PointerHit(hit)) {
    p = Vec3(SnapIndexX(hit.x) * divider, tile->position().y, SnapIndexZ(hit.z) * divider);
    if (p != currentV) {
      tile->SetPosition(p);
      currentV = p;
      PlacePanel(tile->position(), -0.25f, 1);
    }
  }
  if (Contains(AvailableForBuild, p)) {
    current = Contains(tilesSetted, p) ? red : green;
    SetMaterial(*tile, current);
    ShowPanel(true, current == green, false, current == red);
    return;
  }
  ShowPanel(false, false, false, false);
  SetMaterial(*tile, red);
}

void BuildController::WallState() {
  if (EventSystem::IsPointerOverUI() || !wall) return;
  Vec3 hit;
  if (PointerHit(hit)) {
    const Vec3 p(SnapIndexX(hit.x) * divider + wallCorrector.x, wall->position().y,
                 SnapIndexZ(hit.z) * divider + wallCorrector.z);
    if (p != currentV) {
      wall->SetPosition(p);
      currentV = p;
      PlacePanel(wall->position() - wallCorrector, 0.25f, -0.5f);
    }
    // A wall stands on a built tile.
    current = Contains(tilesSetted, p - wallCorrector) ? green : red;
    SetMaterial(*wall, current);
  }
  ShowPanel(current && current == green, true, true, true);
}

void BuildController::BoxState() {
  if (EventSystem::IsPointerOverUI() || !box) return;
  Vec3 hit;
  if (!PointerHit(hit)) return;
  const Vec3 p(SnapIndexX(hit.x) * divider + kBoxFromGrid.x, box->position().y,
               SnapIndexZ(hit.z) * divider + kBoxFromGrid.z);
  if (p != currentV) {
    box->SetPosition(p);
    currentV = p;
    // Beside the box itself: the tile preview stands parked below the ground in this mode.
    PlacePanel(box->position(), 1.0f / 6, -0.25f);
  }
  current = Contains(tilesSetted, p + kBoxOverTile) ? green : red;
  SetMaterial(*box, current);
  ShowPanel(current == green, true, true, true);
}

// --- the action panel ----------------------------------------------------------------------

void BuildController::BuildTarget() {
  if (!currentTarget) return;
  const int cost = currentTarget == box ? kBoxCost : kPieceCost;
  // Too little "Metall" builds nothing: the preview and the panel stay as they are, so the
  // player can gather more and build right there.
  if (!manager || !manager->spendItems(ItemType::Metall, cost)) {
    if (NoticeBoard::instance) NoticeBoard::instance->Show("Not enough Metall: this takes " + std::to_string(cost));
    return;
  }
  if (currentTarget == tile) {
    tilesSetted.push_back(tile->position());
    Log::Info(std::to_string(tilesSetted.size()) + "  // ");
  }
  if (SceneObject* copy = Instantiate(*currentTarget)) {
    copy->name = "Built " + currentTarget->name;
    SetMaterial(*copy, finalMaterial);
    // A built floor is walked over; walls and boxes stand in the way.
    if (finalMaterial != finalFloor) {
      if (auto* collider = copy->GetComponent<BoxCollider>()) collider->SetEnabled(true);
      if (auto* obstacle = copy->GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(true);
    }
  }
  SetMaterial(*currentTarget, red);
  ShowPanel(false, true, true, true);
}

void BuildController::RotateTarget() {
  if (!wall) return;
  wall->Rotate(Vec3(0, 90, 0), true);
  // The yaw comes back from the turn a hair off the quarter (89.99998); it is read as the
  // quarter it means before it is cut to one.
  float yaw = wall->eulerAngles().y;
  const float nearest = Mathf::Round(yaw);
  if (std::fabs(yaw - nearest) < 1e-3f) yaw = nearest;
  if (yaw >= 360) yaw -= 360;
  const int k = static_cast<int>(yaw / 90);
  if (k < 0 || k > 3) return;
  wall->SetPosition(wall->position() + kWallTurns[k].move);
  wallCorrector = kWallTurns[k].corrector;
}

void BuildController::removeTarget() {
  if (currentTarget && currentTarget == tile) removeTile();
}

void BuildController::removeTile() {
  if (!tile) return;
  const Vec3 q = tile->position();
  // The three floats exactly, as the positions were stored.
  const auto entry = std::find_if(tilesSetted.begin(), tilesSetted.end(),
                                  [&q](const Vec3& v) { return v.x == q.x && v.y == q.y && v.z == q.z; });
  if (entry != tilesSetted.end()) tilesSetted.erase(entry);
  for (SceneObject* floor : FindGameObjectsWithTag("Floor")) {
    if (floor == tile.get() || floor->position() != q) continue;
    Destroy(floor);
    ShowFloor();
    return;
  }
}

void BuildController::ShowPanel(bool act, bool buil, bool rot, bool del) {
  if (canvas) canvas->showBuildPanel(act, buil, rot, del);
}

// --- helpers -------------------------------------------------------------------------------

float BuildController::SnapIndexX(float x) const { return Mathf::Round(x / divider + 0.5f); }
float BuildController::SnapIndexZ(float z) const { return Mathf::Round(z / divider - 0.5f); }

bool BuildController::PointerHit(Vec3& hitPoint) const {
  Camera* camera = Camera::main();
  if (!camera) return false;
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, kPointerRayLength, layerMask))
    return false;
  hitPoint = hit.point;
  return true;
}

void BuildController::PlacePanel(const Vec3& world, float widths, float heights) {
  Camera* camera = Camera::main();
  if (!camera || !panel) return;
  const Vec3 screen = camera->WorldToScreenPoint(world);
  if (screen.z <= 0) return;  // behind the camera: the panel stays where it was
  const Rect rect = panel->screenRect();
  Vec2 at(screen.x + widths * rect.size.x, screen.y + heights * rect.size.y);
  // The whole panel stays on the screen, so its buttons can be reached next to a preview at the
  // screen's edge.
  const Vec2 below(rect.size.x * panel->pivot.x, rect.size.y * panel->pivot.y);
  const Vec2 above = rect.size - below;
  at.x = std::clamp(at.x, below.x, std::max(below.x, static_cast<float>(Screen::width()) - above.x));
  at.y = std::clamp(at.y, below.y, std::max(below.y, static_cast<float>(Screen::height()) - above.y));
  panel->gameObject().SetPosition(Vec3(at.x, at.y, 0));
}

void BuildController::SetMaterial(SceneObject& object, const MaterialPtr& material) {
  if (auto* renderer = object.GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(material);
}

bool BuildController::Contains(const std::vector<Vec3>& list, const Vec3& p) {
  return std::any_of(list.begin(), list.end(), [&p](const Vec3& v) { return v == p; });
}

}  // namespace regolith
