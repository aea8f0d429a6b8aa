#include "content/inventory_screens.h"

#include <array>
#include <string>
#include <utility>

#include "content/bot_model.h"
#include "content/player_preview.h"
#include "content/widgets.h"
#include "core/ui/grid_layout.h"
#include "core/ui/slider.h"
#include "inventory/canvas_controller.h"
#include "inventory/inv_slot.h"
#include "inventory/invs.h"
#include "inventory/older_inventory_ui.h"
#include "items/inv_manager.h"

namespace regolith {

namespace {

using namespace widgets;

// The screens' layout, in reference pixels. Two panels side by side, centred a little below
// the middle of the screen: together 1560 wide, so they fit the 1663 units of a 4:3 screen,
// and 880 high, clear of the close button in the top right corner at 16:9.
constexpr Vec2 kPanelSize{760, 880};
constexpr float kPanelGap = 40;
constexpr float kPanelsDrop = 40;  // how far below the screen's middle the panels sit
constexpr float kHeaderHeight = 64;
constexpr float kPanelPad = 28;
constexpr float kGridCell = 150;
constexpr float kGridSpacing = 18;
constexpr int kGridColumns = 4;
constexpr float kEquipSlot = 140;
constexpr float kEquipStep = 152;
constexpr Vec2 kActionButton{kGridCell, kGridCell};
constexpr float kCornerGap = 20;

const Color kKindLabel{1, 1, 1, 0.45f};
const Color kBackdrop{0.02f, 0.03f, 0.05f, 0.55f};  // dims the world behind a screen

// A panel of the screen: the background, its header text, and the panel object.
SceneObject* Panel(SceneObject& parent, std::string name, float side, const std::string& header) {
  const float x = side * (kPanelSize.x + kPanelGap) * 0.5f;
  SceneObject* panel = Box(parent, std::move(name), Vec2(0.5f, 0.5f), Vec2(x, -kPanelsDrop), kPanelSize);
  Picture(*panel, "panel", kPanel, true);  // taps on the panel's gaps stay on the panel
  SceneObject* title = Box(*panel, "Header", Vec2(0, 1), Vec2(kPanelPad, -12), Vec2(kPanelSize.x - 2 * kPanelPad, 56));
  Label(*title, "Text", header, 40, TextAlignment::MiddleLeft);
  return panel;
}

// A grid of `count` slot widgets bound to inventory `num`, its top left corner at `topLeft`.
Invs& SlotGrid(SceneObject& panel, std::string name, int num, int count, int rows, Vec2 topLeft) {
  const Vec2 size(kGridColumns * kGridCell + (kGridColumns - 1) * kGridSpacing,
                  static_cast<float>(rows) * kGridCell + static_cast<float>(rows - 1) * kGridSpacing);
  SceneObject* gridObject = Box(panel, std::move(name), Vec2(0, 1), Vec2(topLeft.x, -topLeft.y), size);
  auto* layout = gridObject->AddComponent<GridLayout>();
  layout->cellSize = Vec2(kGridCell, kGridCell);
  layout->spacing = Vec2(kGridSpacing, kGridSpacing);
  layout->columns = kGridColumns;
  auto* grid = gridObject->AddComponent<Invs>();
  grid->num = num;
  grid->slotTemplate = SlotWidgetTemplate();
  for (int i = 0; i < count; ++i) grid->slots.emplace_back(&SlotWidget(*gridObject, "Slot"));
  return *grid;
}

float GridLeft() { return (kPanelSize.x - (kGridColumns * kGridCell + (kGridColumns - 1) * kGridSpacing)) * 0.5f; }

// The player's grid, three rows high: the third row shows while the backpack is worn, and a
// line saying what fills it until then.
Invs& PlayerGrid(SceneObject& panel) {
  Invs& grid = SlotGrid(panel, "PlayerSlots", kPlayerInventory, kPlayerSlots, 3, Vec2(GridLeft(), kHeaderHeight + 20));
  const float thirdRow = kHeaderHeight + 20 + 2 * (kGridCell + kGridSpacing);
  SceneObject* hint = Box(panel, "BackpackHint", Vec2(0, 1), Vec2(GridLeft(), -thirdRow),
                          Vec2(kGridColumns * kGridCell + (kGridColumns - 1) * kGridSpacing, kGridCell));
  Label(*hint, "Text", "Wear a backpack for four more slots", kCaptionSize, TextAlignment::MiddleCenter, kKindLabel);
  grid.backpackHint = hint;
  return grid;
}

// The inventory screen's player side: the grid and the use, split, remove and older-panel
// buttons under it.
SceneObject* BuildPlayerPanel(SceneObject& canvas, CanvasController& controller) {
  SceneObject* panel = Panel(canvas, "InventoryUI", 1, "Inventory");
  controller.playerGrid = &PlayerGrid(*panel);

  struct Action {
    const char* name;
    const char* icon;
    const char* caption;
    void (CanvasController::*fn)();
  };
  const std::array<Action, 3> actions{{{"UseItem", "use", "Use", &CanvasController::UseSelectedItem},
                                       {"SplitItem", "split", "Split", &CanvasController::ActivateSplitPanel},
                                       {"RemoveItem", "remove", "Remove", &CanvasController::RemoveSelectedItem}}};
  const float step = kGridCell + kGridSpacing;  // under the grid's columns
  const float top = kHeaderHeight + 20 + 3 * kGridCell + 2 * kGridSpacing + 36;
  SceneObject* row = Box(*panel, "Actions", Vec2(0, 1), Vec2(GridLeft(), -top), Vec2(4 * step, kActionButton.y));
  std::array<SceneObject*, 3> buttons{};
  for (size_t i = 0; i < actions.size(); ++i) {
    buttons[i] = IconButton(*row, actions[i].name, Vec2(0, 1), Vec2(static_cast<float>(i) * step, 0), kActionButton,
                            actions[i].icon, actions[i].caption);
    OnClick(*buttons[i], &controller, actions[i].fn);
  }
  controller.useButton = buttons[0];
  controller.splitButton = buttons[1];
  controller.removeButton = buttons[2];
  // The older single inventory's panel, at the row's end.
  SceneObject* older = IconButton(*row, "OldInventory", Vec2(0, 1), Vec2(3 * step, 0), kActionButton, "chest", "Older");
  OnClick(*older, &controller, &CanvasController::ShowOldInventory);
  return panel;
}

struct EquipWidget {
  EquipmentSlot kind;
  const char* caption;
  int column;  // 0 left of the preview, 1 right of it
  int row;
};

// Equipment slot i takes kEquipWidgets[i].kind: armour down the left side of the preview, the
// weapon in hand (slot 1), the quick weapon (slot 5) and the backpack (slot 6) on the right.
// clang-format off
constexpr std::array<EquipWidget, kEquipmentWidgetKinds> kEquipWidgets{{
    {EquipmentSlot::Head, "Head",   0, 0},
    {EquipmentSlot::Weap, "Weapon", 1, 0},
    {EquipmentSlot::Body, "Body",   0, 1},
    {EquipmentSlot::Legs, "Legs",   0, 2},
    {EquipmentSlot::Foot, "Feet",   0, 3},
    {EquipmentSlot::Slot, "Quick",  1, 1},
    {EquipmentSlot::Back, "Pack",   1, 2},
}};
// clang-format on

// The five numbers of the player's stats, in one row under the preview, in the order the stats
// panel writes them; returns their value labels.
std::array<Text*, 5> BuildStatsPanel(SceneObject& panel) {
  const float top = kHeaderHeight + 20 + 4 * kEquipStep + 16;
  const Vec2 size(kPanelSize.x - 2 * kPanelPad, kPanelSize.y - top - kPanelPad);
  SceneObject* stats = Box(panel, "Stats", Vec2(0, 1), Vec2(kPanelPad, -top), size);
  Picture(*stats, "panel", kButton);
  constexpr std::array<const char*, 5> kNames{"Damage", "AttackRate", "AttackDist", "Armor", "Speed"};
  constexpr std::array<const char*, 5> kCaptions{"Damage", "Rate", "Reach", "Armour", "Speed"};
  const float column = size.x / static_cast<float>(kNames.size());
  std::array<Text*, 5> values{};
  for (size_t i = 0; i < kNames.size(); ++i) {
    SceneObject* cell =
        Box(*stats, kNames[i], Vec2(0, 0.5f), Vec2(static_cast<float>(i) * column, 0), Vec2(column, size.y - 16));
    SceneObject* caption = Box(*cell, "Caption", Vec2(0.5f, 1), Vec2(0, -4), Vec2(column - 8, 40));
    Label(*caption, "Text", kCaptions[i], kCaptionSize, TextAlignment::MiddleCenter, Color(1, 1, 1, 0.75f));
    SceneObject* value = Box(*cell, "Value", Vec2(0.5f, 0), Vec2(0, 4), Vec2(column - 8, 60));
    values[i] = Label(*value, "Text", "0", 46, TextAlignment::MiddleCenter, kHighlight);
  }
  return values;
}

// The inventory screen's equipment side: the preview in the middle, the seven equipment
// widgets around it, the stats under them.
SceneObject* BuildEquipmentPanel(SceneObject& canvas) {
  SceneObject* panel = Panel(canvas, "EquipUI", -1, "Equipment");
  const float top = kHeaderHeight + 20;
  const float previewLeft = kPanelPad + kEquipSlot + 24;
  const Vec2 previewSize(kPanelSize.x - 2 * previewLeft, 4 * kEquipStep - (kEquipStep - kEquipSlot));
  SceneObject* preview = Box(*panel, "Preview", Vec2(0, 1), Vec2(previewLeft, -top), previewSize);
  Picture(*preview, "panel", Color(0.03f, 0.04f, 0.06f, 0.9f));
  BuildPlayerPreview(canvas.scene(), *preview);  // the player, turning, wearing what it wears

  SceneObject* slots = Fill(*panel, "EquipSlots");
  auto* grid = slots->AddComponent<Invs>();
  grid->num = kEquipmentInventory;
  grid->slotTemplate = SlotWidgetTemplate();
  for (const EquipWidget& w : kEquipWidgets) {
    InvSlot& slot = SlotWidget(*slots, "Slot");
    slot.slotType = w.kind;
    auto* r = slot.GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = Vec2(static_cast<float>(w.column), 1);
    r->sizeDelta = Vec2(kEquipSlot, kEquipSlot);
    const float x = w.column == 0 ? kPanelPad : -kPanelPad;
    r->SetAnchoredPosition(Vec2(x, -(top + static_cast<float>(w.row) * kEquipStep)));
    SceneObject* kind = Box(slot.gameObject(), "Kind", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(kEquipSlot, 40));
    Label(*kind, "Text", w.caption, kCaptionSize, TextAlignment::MiddleCenter, kKindLabel);
    kind->SetSiblingIndex(0);  // under the icon
    slot.kindLabel = kind;
    grid->slots.emplace_back(&slot);
  }
  const std::array<Text*, 5> stats = BuildStatsPanel(*panel);
  (void)stats;  // the stats panel's behaviour (UI_PlayerStats) writes them once it is on main
  return panel;
}

// The loot screen's container side: the loot grid and "take all".
SceneObject* BuildLootPanel(SceneObject& canvas, CanvasController& controller) {
  SceneObject* panel = Panel(canvas, "LootUI", -1, "Loot");
  SlotGrid(*panel, "LootSlots", kLootInventory, kLootSlots, 2, Vec2(GridLeft(), kHeaderHeight + 20));
  const float top = kHeaderHeight + 20 + 2 * kGridCell + kGridSpacing + 36;
  SceneObject* takeAll =
      IconButton(*panel, "TakeAll", Vec2(0, 1), Vec2(GridLeft(), -top), Vec2(320, 150), "take_all", "Take all");
  controller.getAllButton = takeAll;
  return panel;
}

// The split dialog: over a backdrop that keeps the rest of the screen from taps while it is
// open, the two counts either side of the slider and the button that closes it.
SceneObject* BuildSplitDialog(SceneObject& canvas, CanvasController& controller) {
  SceneObject* split = Fill(canvas, "SplitPanel");
  Picture(*split, "", Color(0, 0, 0, 0.45f), true);
  // Low on the screen, so the stacks being divided stay in sight above it.
  SceneObject* box = Box(*split, "Dialog", Vec2(0.5f, 0), Vec2(0, 60), Vec2(820, 360));
  Picture(*box, "panel", Color(0.10f, 0.12f, 0.17f, 0.97f), true);
  SceneObject* title = Box(*box, "Header", Vec2(0.5f, 1), Vec2(0, -20), Vec2(760, 56));
  Label(*title, "Text", "Split the stack", 40);

  SceneObject* left = Box(*box, "SplitLeft", Vec2(0, 0.5f), Vec2(30, 10), Vec2(130, 90));
  controller.splitLeft = Label(*left, "Text", "0", 60, TextAlignment::MiddleCenter, kHighlight);
  SceneObject* right = Box(*box, "SplitRight", Vec2(1, 0.5f), Vec2(-30, 10), Vec2(130, 90));
  controller.splitRight = Label(*right, "Text", "0", 60, TextAlignment::MiddleCenter, kHighlight);

  SceneObject* track = Box(*box, "SplitSlider", Vec2(0.5f, 0.5f), Vec2(0, 10), Vec2(480, 56));
  Picture(*track, "panel", kButton, true);
  auto* slider = track->AddComponent<Slider>();
  SceneObject* fill = Fill(*track, "Fill");
  Picture(*fill, "panel", Color(1.0f, 0.62f, 0.15f, 0.55f));
  SceneObject* handle = Box(*track, "Handle", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(44, 84));
  Picture(*handle, "panel", kText);
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->handleRect = handle->GetComponent<RectTransform>();
  controller.splitSlider = slider;

  SceneObject* done = IconButton(*box, "SplitDone", Vec2(0.5f, 0), Vec2(0, 20), Vec2(260, 100), "ok", "Done");
  OnClick(*done, &controller, &CanvasController::DectivateSplitPanel);
  split->SetActive(false);
  return split;
}

// The older single inventory's panel: its sixteen slots, the older equipment panel's widget of
// each slot kind beside them, and the way back to the inventory screen.
SceneObject* BuildOlderInventoryPanel(SceneObject& canvas, CanvasController& controller) {
  constexpr float kCell = 130, kGap = 14;
  constexpr Vec2 size(1200, 820);
  SceneObject* screen = Fill(canvas, "OldInventoryUI");
  Picture(*screen, "", kBackdrop, true);
  SceneObject* panel = Box(*screen, "Panel", Vec2(0.5f, 0.5f), Vec2(0, -kPanelsDrop), size);
  Picture(*panel, "panel", kPanel, true);
  SceneObject* title = Box(*panel, "Header", Vec2(0, 1), Vec2(kPanelPad, -12), Vec2(700, 56));
  Label(*title, "Text", "Older inventory", 40, TextAlignment::MiddleLeft);
  SceneObject* close = IconButton(*panel, "OldInventoryClose", Vec2(1, 1), Vec2(-16, -16), Vec2(96, 96), "close");
  OnClick(*close, &controller, &CanvasController::ShowInventory);

  SceneObject* items = Box(*panel, "OldSlots", Vec2(0, 1), Vec2(kPanelPad + 10, -(kHeaderHeight + 60)),
                           Vec2(4 * kCell + 3 * kGap, 4 * kCell + 3 * kGap));
  auto* layout = items->AddComponent<GridLayout>();
  layout->cellSize = Vec2(kCell, kCell);
  layout->spacing = Vec2(kGap, kGap);
  layout->columns = 4;
  for (int i = 0; i < 16; ++i) OlderSlotWidget(*items, "Slot");
  auto* ui = panel->AddComponent<InventoryUI>();
  ui->itemsParent = items;

  // clang-format off
  constexpr std::array<std::pair<EquipmentSlot, const char*>, 7> kKinds{{
      {EquipmentSlot::Head, "Head"}, {EquipmentSlot::Body, "Body"}, {EquipmentSlot::Legs, "Legs"},
      {EquipmentSlot::Foot, "Feet"}, {EquipmentSlot::Weap, "Weapon"}, {EquipmentSlot::Slot, "Quick"},
      {EquipmentSlot::Back, "Pack"},
  }};
  // clang-format on
  SceneObject* gear = Box(*panel, "OldEquipSlots", Vec2(1, 1), Vec2(-(kPanelPad + 10), -(kHeaderHeight + 60)),
                          Vec2(3 * kCell + 2 * kGap, 3 * kCell + 2 * kGap));
  auto* gearLayout = gear->AddComponent<GridLayout>();
  gearLayout->cellSize = Vec2(kCell, kCell);
  gearLayout->spacing = Vec2(kGap, kGap);
  gearLayout->columns = 3;
  auto* equipment = panel->AddComponent<EquipmentUI>();
  for (const auto& [kind, caption] : kKinds) {
    InventorySlot& slot = OlderSlotWidget(*gear, "Slot");
    slot.equipmentSlot = kind;
    SceneObject* label = Box(slot.gameObject(), "Kind", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(kCell, 40));
    Label(*label, "Text", caption, kCaptionSize, TextAlignment::MiddleCenter, kKindLabel);
    label->SetSiblingIndex(0);
    equipment->slots.emplace_back(&slot);
  }
  SceneObject* note = Box(*panel, "Note", Vec2(1, 0), Vec2(-(kPanelPad + 10), kPanelPad + 10), Vec2(560, 120));
  Label(*note, "Text", "Kept from before the slot inventories:\nwhat the older wearing path takes off.", kCaptionSize,
        TextAlignment::LowerLeft, Color(1, 1, 1, 0.6f));
  return screen;
}

// What the inventory and loot screens share, drawn under their panels: a dimmed backdrop that
// keeps taps off the world behind, and the close button back to the main screen.
SceneObject* BuildScreenFrame(SceneObject& canvas, CanvasController& controller) {
  SceneObject* frame = Fill(canvas, "InventoryScreen");
  Picture(*frame, "", kBackdrop, true);
  SceneObject* close =
      IconButton(*frame, "InventoryClose", Vec2(1, 1), Vec2(-kCornerGap, -kCornerGap), Vec2(116, 116), "close");
  OnClick(*close, &controller, &CanvasController::ShowMain);
  return frame;
}

}  // namespace

void BuildInventoryScreens(SceneObject& canvas, CanvasController& controller) {
  controller.closeButton = BuildScreenFrame(canvas, controller);
  controller.inventoryUI = BuildPlayerPanel(canvas, controller);
  controller.equipUI = BuildEquipmentPanel(canvas);
  controller.LootUI = BuildLootPanel(canvas, controller);
  controller.SplitPanel = BuildSplitDialog(canvas, controller);
  controller.oldInventoryUI = BuildOlderInventoryPanel(canvas, controller);
  controller.bot = BotTemplate();
  for (const Ref<SceneObject>& o : {controller.inventoryUI, controller.equipUI, controller.LootUI,
                                    controller.closeButton, controller.oldInventoryUI})
    o->SetActive(false);
}

void BindInventoryGrids(Scene& scene, CanvasController& controller) {
  InvManager* manager = scene.FindObjectOfType<InvManager>();
  if (!manager) return;
  if (controller.getAllButton) OnClick(*controller.getAllButton, manager, &InvManager::GetAllLoot);
  for (Invs* grid : controller.gameObject().GetComponentsInChildren<Invs>(true)) {
    if (grid->num == kPlayerInventory) manager->playerInvs = grid;
    if (grid->num == kEquipmentInventory) manager->EquipInvs = grid;
    if (grid->num == kLootInventory) manager->lootInvs = grid;
  }
}

}  // namespace regolith
