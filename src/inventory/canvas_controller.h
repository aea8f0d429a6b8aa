#pragma once
// CanvasController: owns the full-screen panels of the game's interface and switches between
// them: the main screen (HUD), the inventory with the equipment panel, the loot view, the
// craft panel and the home construction mode. At most one panel group is open; every switch
// first closes them all and puts the camera back into player mode.
#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class CameraContainer;
class HomeConstrPanel;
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
  void showBuildPanel(bool act, bool buil, bool rot, bool del);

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
};

}  // namespace regolith
