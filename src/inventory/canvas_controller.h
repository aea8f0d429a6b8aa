#pragma once
// CanvasController: owns the full-screen panels of the game's interface and switches between
// them: the main screen (HUD), the inventory with the equipment panel, the loot view, the
// craft panel and the home construction mode. At most one panel group is open; every switch
// first closes them all and puts the camera back into player mode.
//
// It also carries the item actions of the inventory panels: the slot widgets (InvSlot) make
// one of them the selected slot, and the use, split and remove buttons act on it; the split
// dialog divides the selected stack between its slot and an empty player slot; the loot
// panel's get-all button is live while the loot view holds something.
#include <string>

#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "core/scene/template.h"
#include "items/item.h"

namespace regolith {

class CameraContainer;
class HomeConstrPanel;
class InvManager;
class InvSlot;
class Invs;
class Slider;
class Text;
class HPBar;
class Interactable;
class PlayerStats;

class CanvasController : public Behaviour {
 public:
  static inline Ref<CanvasController> instance;

  // Panels (scene data)
  Ref<SceneObject> mainUI;
  Ref<SceneObject> inventoryUI;
  Ref<SceneObject> equipUI;
  Ref<SceneObject> LootUI;
  Ref<SceneObject> CraftUI;
  Ref<SceneObject> BuildUI;
  Ref<SceneObject> BuildPanel;
  Ref<SceneObject> SplitPanel;
  Ref<SceneObject> closeButton;
  Ref<CameraContainer> camContainer;
  Ref<HomeConstrPanel> homeConstPanel;

  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;

  void closeAll();
  void ShowMain();
  void ShowInventory();
  void ShowLoot();
  void ShowCraft();
  void ShowHomeConstructor();
  // The older grid builder's panel (`BuildUI`: its three build buttons and its own close
  // button) in place of the main screen; ShowMain leaves it and turns the builder's mode off.
  // The world stays open to the pointer there (no backdrop), since the builder points at it.
  void ShowLegacyBuilder();
  // The builder's action panel (`BuildPanel`: child 0 delete, 1 rotate, 2 build): the panel,
  // then each button.
  void showBuildPanel(bool act, bool buil, bool rot, bool del);
  // The `BuildUI` panel's buttons: the older builder's floor, wall and box modes (nothing in a
  // scene without the builder).
  void buildFloor();
  void buildWall();
  void buildBox();

  // --- Item actions of the inventory panels -------------------------------------------------
  Ref<InvManager> manager;  // taken on the first frame
  // Action buttons (scene data); each shows its picture in child 0 (the get-all button also a
  // caption), dimmed while the button is off.
  Ref<SceneObject> useButton;
  Ref<SceneObject> splitButton;
  Ref<SceneObject> removeButton;
  Ref<SceneObject> getAllButton;
  Ref<Invs> playerGrid;  // scene data: the player's slot grid, which receives split-off parts
  Ref<InvSlot> selectedSlot;
  Ref<InvSlot> selectedSlot2;  // the player slot receiving the split-off part, while splitting
  Ref<InvSlot> draggedSlot;    // the slot widget being dragged, if any
  Ref<Text> splitLeft;         // scene data: the split dialog's two counts and its slider
  Ref<Text> splitRight;
  Ref<Slider> splitSlider;
  ItemPtr splittedItem;             // a copy of the stack being split; its count is the total divided
  TemplateId bot;                   // scene data: what using an item sets down beside the player
  float botRange = 3;               // setting: how far from the player the bot may land
  Ref<SceneObject> oldInventoryUI;  // scene data: the older single inventory's panel

  void buttonsControl(bool use, bool split, bool rem);
  void activateButton(SceneObject* button, bool act);
  void UpdateGetAllButton();
  void RemoveSelectedItem();
  void UseSelectedItem();
  void ActivateSplitPanel();
  void splitAction(float percent);
  void DectivateSplitPanel();
  // A random point on the navigation mesh within `range` of `center` (30 tries); false and the
  // origin when none was found.
  static bool RandomPoint(const Vec3& center, float range, Vec3& result);
  // Tells the player why a move of items was refused (the notice line).
  void ShowRefusal(std::string why);
  // The older single inventory's panel, reached from the inventory screen.
  void ShowOldInventory();

  // --- The HUD: the player's health bar and the bar of the creature being fought ----------
  // The player's bar follows every change of its health. While creatures are in range the
  // canvas tracks the nearest one every frame: its bar shows while it is tracked and follows
  // that creature's health changes; it hides when the last creature leaves.
  Ref<HPBar> bar1;  // scene data: the player's health bar
  Ref<HPBar> bar2;  // scene data: the creature's health bar
  Ref<PlayerStats> pStats;
  CallbackList onEnemyInRange;     // run every frame while not empty
  Ref<Interactable> currentEnemy;  // the tracked creature's range sensor

  void UpdateHPBar();
  void StarttrackEnemy(bool act);
  void stopTrackEnemy();
  void UpdateHPBar2();
  void TrackEnemy();
  // --- end of the HUD ----------------------------------------------------------------------

 private:
  // The HUD's first frame: the bars, the quick-weapon refresh and the creature tracking.
  void StartHud();

  static void SetActive(const Ref<SceneObject>& panel, bool active);

  void StartItemActions();
  // Closing the panels ends a drag, the split dialog and the selection, and hides the older
  // panel.
  void EndItemActions();
  // After an inventory change: a selected slot that emptied is unselected.
  void OnInventoryChanged();
  bool SelectedSlotEmpty() const;
};

}  // namespace regolith
