#pragma once
// The construction panel: the on-screen interface of construction mode. Two tool pages —
// build (floor, wall, small window, big window, door) and objects (stair, turret, digger) —
// a rotate button, a close button, and level buttons with a label showing the edited level.
// Its handlers are bound to buttons by the scene and call the home constructor. While it is shown
// it follows the constructor's view: the level label and the camera's height show the level
// being edited, the highlighted tool and its page the tool in use, the hint line the hint.
#include <vector>

#include "construction/construction_types.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class CameraContainer;
class HomeConstructor;
class Text;

// Base of the two tool pages; each page keeps its own chosen tool.
class SubPanelBase : public Behaviour {
 public:
  Ref<HomeConstructor> home;
  std::vector<Ref<SceneObject>> buttons;  // indexed by `type`; a button's highlight is its second child
  Ref<SceneObject> rotateButton;
  Ref<SceneObject> acceptButton;
  int type = 0;
  BuildType buildType = BuildType::Floor;
  WallType wallType = WallType::Wall;
  TileType tileType = TileType::Floor;

  void Start() override;

  virtual void SubClick();
  virtual void Selected();
  virtual void AcceptClick() {}
  virtual void RotateClick() {}
  virtual void CloseClick() {}

  void DeactivateAll();
  static void ActSubButton(SceneObject* go, bool b);
};

class SubPanelBuild : public SubPanelBase {
 public:
  void ActivateFloor();
  void ActivateWall1();
  void ActivateWall2();
  void ActivateWall3();
  void ActivateDoor();
};

class SubPanelObjects : public SubPanelBase {
 public:
  void ActivateStair();
  void ActivateTurret();
  void ActivateDigger();
};

class HomeConstrPanel : public Behaviour {
 public:
  Ref<HomeConstructor> home;
  Ref<SceneObject> panelBuild;
  Ref<SceneObject> panelObjects;
  Ref<SceneObject> rotateButton;
  Ref<SceneObject> acceptButton;
  Ref<SceneObject> floorText;
  // A short line under the tools that says why a marker is red or why a tool shows nothing
  // (scene data; may be absent).
  Ref<Text> hintText;
  int currentPanel = 0;
  std::vector<Ref<SceneObject>> panels;
  Ref<CameraContainer> camContainer;

  void Start() override;
  void OnDestroy() override;

  void Show(bool act);
  void OpenBuilding();
  void OpenObjects();
  void RotateButton();
  void AcceptButton();
  void CloseButton();
  void ChangeFloor(bool up);

  // The constructor's view changed (level, tool, markers or hint).
  void OnViewChanged();

 private:
  SubPanelBase* CurrentPage() const;
  void ShowLevelLabel();
  // Highlights the button of tool `index` (0-4 build page, 5-7 objects page), opens its page and
  // shows the rotate button with the stair tool; -1 highlights nothing.
  void ShowTool(int index);

  int shownTool_ = -2;    // the tool last shown by the highlights (-2: none yet)
  int cameraLevel_ = -1;  // the level the camera was last raised for
};

}  // namespace regolith
