#pragma once
// CanvasController: owns the full-screen panels of the game's interface and switches between
// them: the main screen (HUD), the inventory with the equipment panel, the loot view, the
// craft panel and the home construction mode. At most one panel group is open; every switch
// first closes them all and puts the camera back into player mode.
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class CameraContainer;
class HomeConstrPanel;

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

  void closeAll();
  void ShowMain();
  void ShowInventory();
  void ShowLoot();
  void ShowCraft();
  void ShowHomeConstructor();
  void showBuildPanel(bool act, bool buil, bool rot, bool del);

 private:
  static void SetActive(const Ref<SceneObject>& panel, bool active);
};

}  // namespace regolith
