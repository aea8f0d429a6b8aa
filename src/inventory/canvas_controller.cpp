/*
 * Switches the interface between panel groups and passes the builder's buttons on to
 * BuildController. Each Show function runs closeAll first, which also ends the item actions and
 * resets the camera, and only then turns on its own objects and any camera view of its own, so the
 * order inside them matters. Start hooks up the item actions and the HUD, and Update drives the
 * tracking of creatures in range.
 */
#include "inventory/canvas_controller.h"

#include "construction/home_constructor.h"
#include "inventory/build_controller.h"
#include "inventory/home_constr_panel.h"
#include "presentation/camera_rig.h"

namespace regolith {

void CanvasController::Start() {
  StartItemActions();
  StartHud();
}

void CanvasController::Update() {
  // The list can shrink while it is being run: TrackEnemy takes itself off it when the nearest
  // creature is gone or has no stats.
  if (!onEnemyInRange.empty()) onEnemyInRange.Invoke();
}

void CanvasController::SetActive(const Ref<SceneObject>& panel, bool active) {
  if (panel) panel->SetActive(active);
}

void CanvasController::closeAll() {
  SetActive(inventoryUI, false);
  SetActive(equipUI, false);
  SetActive(CraftUI, false);
  SetActive(closeButton, false);
  SetActive(mainUI, false);
  SetActive(LootUI, false);
  SetActive(BuildUI, false);
  EndItemActions();
  // The construction panel is a panel group too: without this its close button would leave it
  // on screen over the main screen.
  if (homeConstPanel) homeConstPanel->gameObject().SetActive(false);
  showBuildPanel(false, true, true, true);
  if (camContainer) camContainer->SetPlayerMode();
}

void CanvasController::ShowMain() {
  closeAll();
  if (BuildController::instance) BuildController::instance->turnOffCurrent();
  SetActive(mainUI, true);
}

void CanvasController::ShowInventory() {
  closeAll();
  SetActive(inventoryUI, true);
  SetActive(equipUI, true);
  SetActive(closeButton, true);
}

void CanvasController::ShowLoot() {
  closeAll();
  SetActive(inventoryUI, true);
  SetActive(LootUI, true);
  SetActive(closeButton, true);
  UpdateGetAllButton();
}

void CanvasController::ShowCraft() {
  closeAll();
  SetActive(CraftUI, true);
  SetActive(closeButton, true);
  UpdateGetAllButton();
}

void CanvasController::ShowHomeConstructor() {
  closeAll();
  // The panel is still hidden at this point, so a view change raised by Level0 is ignored by
  // HomeConstrPanel::OnViewChanged; Show then starts it on the building page.
  if (HomeConstructor::instance) HomeConstructor::instance->Level0();
  if (homeConstPanel) homeConstPanel->Show(true);
  if (camContainer) camContainer->SetConstructMode();
}

void CanvasController::ShowLegacyBuilder() {
  closeAll();
  SetActive(BuildUI, true);
  // The camera shows the builder's plot; closeAll gives it back to the player.
  BuildController* builder = BuildController::instance.get();
  if (camContainer && builder && builder->viewPoint) camContainer->ShowPoint(*builder->viewPoint, builder->viewOffset);
}

void CanvasController::buildFloor() {
  if (BuildController::instance) BuildController::instance->setFloorState();
}

void CanvasController::buildWall() {
  if (BuildController::instance) BuildController::instance->setWallState();
}

void CanvasController::buildBox() {
  if (BuildController::instance) BuildController::instance->setBoxState();
}

// The button arguments run opposite to the child order: (true, true, false, true) shows build
// (child 2) and delete (child 0) and hides rotate (child 1). The button flags are set even when
// the panel itself is being hidden.
void CanvasController::showBuildPanel(bool act, bool buil, bool rot, bool del) {
  if (!BuildPanel) return;
  BuildPanel->SetActive(act);
  if (SceneObject* c = BuildPanel->GetChild(0)) c->SetActive(del);
  if (SceneObject* c = BuildPanel->GetChild(1)) c->SetActive(rot);
  if (SceneObject* c = BuildPanel->GetChild(2)) c->SetActive(buil);
}

}  // namespace regolith
