// The main canvas's item actions: the selection's use, split and remove buttons, the split
// dialog and the loot panel's get-all button.
#include <cmath>

#include "core/navigation/nav_mesh.h"
#include "core/scene/random.h"
#include "core/ui/button.h"
#include "core/ui/graphic.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "inventory/canvas_controller.h"
#include "inventory/inv_slot.h"
#include "inventory/invs.h"
#include "items/inv_manager.h"
#include "player/character_stats.h"
#include "presentation/notice_board.h"

namespace regolith {

namespace {

constexpr float kDimmed = 0.2f;  // the alpha of a switched-off button's picture
constexpr int kRandomPointTries = 30;

// Every picture and caption of a button (not its background or highlight frame) at `alpha`.
void SetButtonPictures(SceneObject& button, float alpha) {
  // Only the children are walked, so a graphic on the button object itself keeps its alpha.
  for (SceneObject* child : button.children()) {
    if (child->name == "Highlight") continue;
    for (Graphic* g : child->GetComponentsInChildren<Graphic>(true)) g->SetAlpha(alpha);
  }
}

// Draws points in the cube from -1 to 1 until one falls inside the ball, which keeps the spread
// even; about half the draws are kept. (0.9, 0.9, 0) has a squared length of 1.62 and is drawn
// again, (0.5, 0.5, 0.5) has 0.75 and is returned.
Vec3 InsideUnitSphere() {
  while (true) {
    const Vec3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    if (v.sqrMagnitude() <= 1) return v;
  }
}

}  // namespace

void CanvasController::StartItemActions() {
  buttonsControl(false, false, false);
  // The manager is looked up once. If there is none yet, it stays null, no callback is hooked up,
  // and the actions that need it return without doing anything.
  manager = InvManager::instance;
  if (InvManager* m = manager.get()) {
    m->OnInvChangedCallback.Add(this, &CanvasController::UpdateGetAllButton);
    m->OnInvChangedCallback.Add(this, &CanvasController::OnInventoryChanged);
    m->OnLootOpened.Add(this, &CanvasController::ShowLoot);
    m->OnMoveRefused.Add(this, &CanvasController::ShowRefusal);
  }
  if (Slider* s = splitSlider.get()) s->onValueChanged.Add(this, &CanvasController::splitAction);
  // The callbacks report only later changes, so the button's first state is set by hand.
  UpdateGetAllButton();
}

void CanvasController::EndItemActions() {
  if (InvSlot* s = draggedSlot.get()) s->CancelDrag();
  // Goes before the plain deselect because closing the dialog deselects the slot too; selectedSlot
  // is read again afterwards for the case where no dialog was open.
  if (SplitPanel && SplitPanel->activeSelf()) DectivateSplitPanel();
  if (InvSlot* s = selectedSlot.get()) s->DeselectSlot();
  SetActive(oldInventoryUI, false);
}

void CanvasController::ShowOldInventory() {
  closeAll();
  // Has to follow closeAll, which hides this same panel through EndItemActions.
  SetActive(oldInventoryUI, true);
}

// --- buttons

void CanvasController::buttonsControl(bool use, bool split, bool rem) {
  activateButton(useButton.get(), use);
  activateButton(splitButton.get(), split);
  activateButton(removeButton.get(), rem);
}

void CanvasController::activateButton(SceneObject* button, bool act) {
  if (!button) return;
  if (auto* b = button->GetComponent<Button>()) b->interactable = act;
  SetButtonPictures(*button, act ? 1.0f : kDimmed);
}

void CanvasController::UpdateGetAllButton() {
  const bool act = manager && manager->IsLootEmpty();  // true: the loot view holds something
  activateButton(getAllButton.get(), act);
}

// No selection, no manager, an unknown inventory and an index past the inventory's end all count
// as empty. The index is checked before the slot is read.
bool CanvasController::SelectedSlotEmpty() const {
  const InvSlot* s = selectedSlot.get();
  if (!s) return true;
  const Invent* inv = manager ? manager->GetInvent(s->invIndex) : nullptr;
  return !inv || s->slotIndex >= inv->slotCount() || !inv->slot(s->slotIndex);
}

void CanvasController::OnInventoryChanged() {
  // An open split dialog blocks the deselect: with the slider at 0 the selected slot is given a
  // count of 0, yet the dialog still needs that slot to move the items back.
  if (selectedSlot && !(SplitPanel && SplitPanel->activeSelf()) && SelectedSlotEmpty()) selectedSlot->DeselectSlot();
}

void CanvasController::ShowRefusal(std::string why) {
  if (NoticeBoard* board = NoticeBoard::instance.get()) board->Show(std::move(why));
}

// --- remove and use

void CanvasController::RemoveSelectedItem() {
  InvSlot* s = selectedSlot.get();
  if (!s || !s->item || !manager) return;
  if (Invent* inv = manager->GetInvent(s->invIndex)) inv->RemoveItemByNum(s->slotIndex);
}

void CanvasController::UseSelectedItem() {
  InvSlot* s = selectedSlot.get();
  if (!s || !s->item || !manager) return;
  const PlayerManager* players = PlayerManager::instance.get();
  const SceneObject* player = players && players->player ? players->player.get() : scene().FindWithTag("Player");
  if (!player) return;
  Vec3 q;
  if (!RandomPoint(player->position(), botRange, q)) return;  // nowhere to set it down: kept
  if (bot) scene().Instantiate(bot, q, Quat::identity());
  // The item goes last, after a landing point was found, so a failed search costs the player
  // nothing.
  if (Invent* inv = manager->GetInvent(s->invIndex)) inv->RemoveItemByNum(s->slotIndex);
}

bool CanvasController::RandomPoint(const Vec3& center, float range, Vec3& result) {
  for (int i = 0; i < kRandomPointTries; ++i) {
    // The range is used twice: as the radius of the ball around the center and as the search
    // distance handed to SamplePosition. The result is the point found on the mesh, not the random
    // candidate.
    const Vec3 candidate = center + InsideUnitSphere() * range;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(candidate, hit, range, NavMesh::AllAreas)) {
      result = hit.position;
      return true;
    }
  }
  result = Vec3(0, 0, 0);
  return false;
}

// --- the split dialog

void CanvasController::ActivateSplitPanel() {
  InvSlot* s = selectedSlot.get();
  const Invent* player = manager ? manager->GetInvent(kPlayerInventory) : nullptr;
  if (!s || !s->item || !player || !playerGrid) return;
  InvSlot* receiver = playerGrid->SlotWidget(player->findIndexEmptySlot());
  if (!receiver) return;  // the button is live only while the player has an empty slot
  SetActive(SplitPanel, true);
  selectedSlot2 = receiver;
  receiver->highLight(true);
  // A copy is needed because splitAction rewrites the counts in the inventories, while the total
  // has to stay readable for the next slider move.
  splittedItem = s->item->Clone();
  // Set without notifying, so that the division is applied once, by the direct call below, and not
  // also through the slider's callback.
  if (Slider* slider = splitSlider.get()) slider->SetValueWithoutNotify(0.5f);
  splitAction(0.5f);
}

// Here percent is the share that stays in the selected slot. Each slider move writes both
// inventories at once, so there is no confirming step. The counts are worked out from the full
// total every time, so rounding does not build up: 5 items at 0.5 give 2 and 3, and at 1 they give
// 5 and 0.
void CanvasController::splitAction(float percent) {
  InvSlot* s = selectedSlot.get();
  InvSlot* receiver = selectedSlot2.get();
  if (!s || !receiver || !splittedItem || !manager) return;
  const int total = splittedItem->countInSlot;
  // Single precision, halves to the even neighbour (the default rounding mode): 2.5 -> 2.
  const int left = static_cast<int>(std::nearbyint(static_cast<float>(total) * percent));
  if (Text* t = splitLeft.get()) t->text = std::to_string(left);
  if (Text* t = splitRight.get()) t->text = std::to_string(total - left);
  if (Invent* from = manager->GetInvent(s->invIndex)) from->UpdateCountOfItems(splittedItem.get(), s->slotIndex, left);
  if (Invent* player = manager->GetInvent(kPlayerInventory))
    player->UpdateCountOfItems(splittedItem.get(), receiver->slotIndex, total - left);
  // Fired after both slots are written, so listeners see the two parts adding up to the total.
  manager->FireChanged();
  // A side emptied by the redraw loses its frame; both stay marked while the dialog is open.
  s->highLight(true);
  receiver->highLight(true);
}

// Writes no counts: the last division made by splitAction stands. With the receiver and the copy
// cleared, a later slider event does nothing.
void CanvasController::DectivateSplitPanel() {
  if (InvSlot* receiver = selectedSlot2.get()) receiver->highLight(false);
  selectedSlot2 = nullptr;
  splittedItem = nullptr;
  SetActive(SplitPanel, false);
  if (InvSlot* s = selectedSlot.get()) s->DeselectSlot();
}

}  // namespace regolith
