/*
 * Runs the construction panel and keeps it in step with HomeConstructor. A click on a page button
 * stores a build choice and sends it to the constructor; in the other direction onViewChanged
 * makes the panel redraw its level label, tool highlight and hint from the constructor's state.
 * The last camera level and tool shown are remembered, so an unchanged one is not applied again.
 * Opening a page hides the rotate and accept buttons, so they are turned on only after that.
 */
#include "inventory/home_constr_panel.h"

#include <string>

#include "construction/home_constructor.h"
#include "core/ui/text.h"
#include "inventory/canvas_controller.h"
#include "presentation/camera_rig.h"

namespace regolith {

namespace {
void SetActive(const Ref<SceneObject>& o, bool active) {
  if (o) o->SetActive(active);
}
}  // namespace

// --- pages

void SubPanelBase::Start() { home = HomeConstructor::instance; }

void SubPanelBase::ActSubButton(SceneObject* go, bool b) {
  if (!go) return;
  // Child 1 of a page button is its highlight; a button without one is left as it is.
  if (SceneObject* highlight = go->GetChild(1)) highlight->SetActive(b);
}

void SubPanelBase::DeactivateAll() {
  for (const auto& button : buttons)
    if (button) ActSubButton(button.get(), false);
  SetActive(rotateButton, false);
  SetActive(acceptButton, false);
}

// The handlers set their fields before calling this. A type outside the button list lights
// nothing, but the choice is still sent. All three kinds go to the constructor together, so one
// that a handler did not set keeps its earlier value: after ActivateFloor, ActivateWall1 still
// sends TileType::Floor.
void SubPanelBase::SubClick() {
  DeactivateAll();
  if (type >= 0 && type < static_cast<int>(buttons.size()) && buttons[static_cast<size_t>(type)])
    ActSubButton(buttons[static_cast<size_t>(type)].get(), true);
  if (home) home->SetBuildType(buildType, wallType, tileType);
}

void SubPanelBase::Selected() { SetActive(acceptButton, true); }

void SubPanelBuild::ActivateFloor() {
  // This number is the button's place in the page's list, and ShowTool lights buttons by the same
  // numbers, so the list's order and the handlers must change together.
  type = 0;
  buildType = BuildType::Floor;
  tileType = TileType::Floor;
  SubClick();
}
void SubPanelBuild::ActivateWall1() {
  type = 1;
  buildType = BuildType::Wall;
  wallType = WallType::Wall;
  SubClick();
}
void SubPanelBuild::ActivateWall2() {
  type = 2;
  buildType = BuildType::Wall;
  wallType = WallType::SmallWindow;
  SubClick();
}
void SubPanelBuild::ActivateWall3() {
  type = 3;
  buildType = BuildType::Wall;
  wallType = WallType::BigWindow;
  SubClick();
}
void SubPanelBuild::ActivateDoor() {
  type = 4;
  buildType = BuildType::Wall;
  wallType = WallType::Door;
  SubClick();
}

void SubPanelObjects::ActivateStair() {
  type = 0;
  buildType = BuildType::OnFloor;
  tileType = TileType::Stair;
  SubClick();
  // Must come after SubClick, whose DeactivateAll hides the rotate button. The turret and the
  // digger leave it hidden.
  SetActive(rotateButton, true);
}
void SubPanelObjects::ActivateTurret() {
  type = 1;
  buildType = BuildType::OnFloor;
  tileType = TileType::Turret;
  SubClick();
}
void SubPanelObjects::ActivateDigger() {
  type = 2;
  buildType = BuildType::OnFloor;
  tileType = TileType::Digger;
  SubClick();
}

// --- the panel

void HomeConstrPanel::Start() {
  home = HomeConstructor::instance;
  panels = {panelBuild, panelObjects};
  if (home) home->onViewChanged.Add(this, &HomeConstrPanel::OnViewChanged);
  // Draws the state the constructor already has, since the callback reports only later changes.
  OnViewChanged();
}

void HomeConstrPanel::OnDestroy() {
  // Without this the constructor would keep a callback to a panel that no longer exists.
  if (home) home->onViewChanged.Remove(this, &HomeConstrPanel::OnViewChanged);
}

void HomeConstrPanel::OnViewChanged() {
  // A hidden panel ignores changes, so its label, tool and hint stay as they were until a change
  // arrives while it is visible.
  if (!home || !gameObject().activeInHierarchy()) return;
  ShowLevelLabel();
  const int level = home->currentLevel;
  if (IsHomeLevel(level) && level != cameraLevel_) {
    // The construction view raises the camera one storey per level; in player mode the rig is
    // about to take the construction view at the edited level itself.
    if (camContainer && !camContainer->playerMode) camContainer->SetLevel(level);
    cameraLevel_ = level;
  }
  const int tool = home->ToolIndex();
  if (tool != shownTool_) ShowTool(tool);
  if (hintText) hintText->text = home->hint();
}

// Levels count from 0 and the label from 1, so level 0 reads "1". The caller must have checked
// that home is set.
void HomeConstrPanel::ShowLevelLabel() {
  if (!floorText || !IsHomeLevel(home->currentLevel)) return;
  if (auto* label = floorText->GetComponent<Text>()) label->text = std::to_string(home->currentLevel + 1);
}

// Lights the button of the constructor's tool, changing page if needed. Tools 0 to 4 are on the
// building page and the rest on the objects page: tool 6 opens the objects page and lights button
// 6 - 5 = 1, the turret. A negative index only clears the highlights.
void HomeConstrPanel::ShowTool(int index) {
  shownTool_ = index;
  constexpr int kObjectsPageFirstTool = 5;
  constexpr int kStairTool = 5;
  for (const Ref<SceneObject>& page : {panelBuild, panelObjects}) {
    if (auto* sub = page ? page->GetComponent<SubPanelBase>() : nullptr)
      for (const auto& button : sub->buttons) SubPanelBase::ActSubButton(button.get(), false);
  }
  if (index < 0) return;
  const bool objects = index >= kObjectsPageFirstTool;
  if (objects != (currentPanel == 1)) {
    if (objects) {
      OpenObjects();
    } else {
      OpenBuilding();
    }
  }
  const Ref<SceneObject>& page = objects ? panelObjects : panelBuild;
  if (auto* sub = page ? page->GetComponent<SubPanelBase>() : nullptr) {
    const int onPage = objects ? index - kObjectsPageFirstTool : index;
    if (onPage < static_cast<int>(sub->buttons.size()))
      SubPanelBase::ActSubButton(sub->buttons[static_cast<size_t>(onPage)].get(), true);
  }
  // Comes after the page change, because opening a page hides this button.
  SetActive(rotateButton, index == kStairTool);
}

SubPanelBase* HomeConstrPanel::CurrentPage() const {
  const Ref<SceneObject>& page = currentPanel == 0 ? panelBuild : panelObjects;
  return page ? page->GetComponent<SubPanelBase>() : nullptr;
}

void HomeConstrPanel::Show(bool act) {
  gameObject().SetActive(act);
  if (!act) return;
  shownTool_ = -2;  // shown afresh with the tool construction mode starts with
  OpenBuilding();
}

void HomeConstrPanel::OpenBuilding() {
  currentPanel = 0;
  SetActive(panelBuild, true);
  SetActive(panelObjects, false);
  SetActive(rotateButton, false);
  SetActive(acceptButton, false);
}

void HomeConstrPanel::OpenObjects() {
  currentPanel = 1;
  SetActive(panelObjects, true);
  SetActive(panelBuild, false);
  SetActive(rotateButton, false);
  SetActive(acceptButton, false);
}

void HomeConstrPanel::RotateButton() {
  if (SubPanelBase* page = CurrentPage()) page->RotateClick();
  if (home) home->RotatePositive(true);
}

void HomeConstrPanel::AcceptButton() {
  if (SubPanelBase* page = CurrentPage()) page->AcceptClick();
}

void HomeConstrPanel::CloseButton() {
  if (home) {
    home->RemoveAllPoints();
    // ChangeLevel takes no argument, so the level has to be stored before the call.
    home->currentLevel = 3;
    home->ChangeLevel();
  }
  // ShowMain also hides this panel and returns the camera to the player, through closeAll.
  if (CanvasController::instance) CanvasController::instance->ShowMain();
}

void HomeConstrPanel::ChangeFloor(bool up) {
  if (!home) return;
  home->ChangeFloor(up);
  ShowLevelLabel();
  // The level is read back after the call, so the constructor decides where the change ends.
  // Noting it as the camera's level keeps OnViewChanged from sending it again.
  if (camContainer) camContainer->SetLevel(home->currentLevel);
  cameraLevel_ = home->currentLevel;
}

}  // namespace regolith
