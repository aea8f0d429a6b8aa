#include "content/game_ui.h"

#include <array>
#include <string>

#include "construction/home_constructor.h"
#include "content/notice_line.h"
#include "content/widgets.h"
#include "core/ui/canvas.h"
#include "core/ui/virtual_joystick.h"
#include "core/ui/widget_group.h"
#include "inventory/canvas_controller.h"
#include "inventory/home_constr_panel.h"
#include "presentation/camera_rig.h"

namespace regolith {

namespace {

using namespace widgets;

// The level buttons call the panel with a direction.
class LevelButtons : public Behaviour {
 public:
  Ref<HomeConstrPanel> panel;
  void Up() {
    if (panel) panel->ChangeFloor(true);
  }
  void Down() {
    if (panel) panel->ChangeFloor(false);
  }
};

SceneObject* BuildMainScreen(SceneObject& canvas, CanvasController& controller) {
  SceneObject* main = Fill(canvas, "MainUI");

  SceneObject* stickBase = Box(*main, "Joystick", Vec2(0, 0), Vec2(70, 70), Vec2(300, 300));
  Picture(*stickBase, "circle", Color(0.05f, 0.07f, 0.10f, 0.35f), true);
  SceneObject* ring = Fill(*stickBase, "Ring");
  Picture(*ring, "ring", Color(1, 1, 1, 0.35f));
  SceneObject* knob = Box(*stickBase, "Knob", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(120, 120));
  Picture(*knob, "circle", Color(1, 1, 1, 0.75f));
  auto* stick = stickBase->AddComponent<VirtualJoystick>();
  stick->handle = knob->GetComponent<RectTransform>();

  SceneObject* build = IconButton(*main, "BuildButton", Vec2(1, 0), Vec2(-60, 70), Vec2(190, 190), "build", "Build");
  OnClick(*build, &controller, &CanvasController::ShowHomeConstructor);

  SceneObject* hint = Box(*main, "Hint", Vec2(0, 1), Vec2(40, -30), Vec2(1200, 60));
  Label(*hint, "Text", "Walk with W A S D, the arrows or the joystick.  Build opens construction mode.", 30,
        TextAlignment::UpperLeft, Color(1, 1, 1, 0.8f));
  return main;
}

struct ToolButton {
  const char* name;
  const char* icon;
  const char* caption;
};

// A page of tool buttons laid out in a row; returns the buttons in tool order.
std::vector<Ref<SceneObject>> ToolRow(SceneObject& page, const std::vector<ToolButton>& tools) {
  std::vector<Ref<SceneObject>> buttons;
  for (size_t i = 0; i < tools.size(); ++i) {
    SceneObject* b = IconButton(page, tools[i].name, Vec2(0, 0.5f), Vec2(20 + static_cast<float>(i) * 185.0f, 0),
                                Vec2(165, 165), tools[i].icon, tools[i].caption);
    buttons.push_back(b);
  }
  return buttons;
}

HomeConstrPanel& BuildConstructionPanel(SceneObject& canvas, HomeConstructor& home, CameraContainer& rig) {
  SceneObject* panelObject = Fill(canvas, "HomeConstrPanel");
  auto* panel = panelObject->AddComponent<HomeConstrPanel>();
  panel->camContainer = &rig;

  // The tool bar along the bottom.
  SceneObject* bar = Box(*panelObject, "ToolBar", Vec2(0.5f, 0), Vec2(0, 20), Vec2(1500, 250));
  Picture(*bar, "panel", kPanel, true);

  // Page tabs: their highlights are the tool-group highlights of the home constructor.
  SceneObject* tabs = Box(*bar, "Tabs", Vec2(0, 0.5f), Vec2(20, 0), Vec2(180, 220));
  SceneObject* buildTab = IconButton(*tabs, "BuildTab", Vec2(0.5f, 1), Vec2(0, 0), Vec2(170, 100), "build", "Build");
  SceneObject* objectsTab = IconButton(*tabs, "ObjectsTab", Vec2(0.5f, 0), Vec2(0, 0), Vec2(170, 100), "turret", "Objects");
  OnClick(*buildTab, panel, &HomeConstrPanel::OpenBuilding);
  OnClick(*objectsTab, panel, &HomeConstrPanel::OpenObjects);

  SceneObject* pages = Box(*bar, "Pages", Vec2(0, 0.5f), Vec2(220, 0), Vec2(960, 220));
  SceneObject* buildPage = Fill(*pages, "PanelBuild");
  auto* build = buildPage->AddComponent<SubPanelBuild>();
  build->buttons = ToolRow(*buildPage, {{"Floor", "floor", "Floor"},
                                        {"Wall", "wall", "Wall"},
                                        {"SmallWindow", "window_small", "Window"},
                                        {"BigWindow", "window_big", "Big window"},
                                        {"Door", "door", "Door"}});
  OnClick(*build->buttons[0], build, &SubPanelBuild::ActivateFloor);
  OnClick(*build->buttons[1], build, &SubPanelBuild::ActivateWall1);
  OnClick(*build->buttons[2], build, &SubPanelBuild::ActivateWall2);
  OnClick(*build->buttons[3], build, &SubPanelBuild::ActivateWall3);
  OnClick(*build->buttons[4], build, &SubPanelBuild::ActivateDoor);

  SceneObject* objectsPage = Fill(*pages, "PanelObjects");
  auto* objects = objectsPage->AddComponent<SubPanelObjects>();
  objects->buttons = ToolRow(*objectsPage, {{"Stair", "stair", "Stairs"}, {"Turret", "turret", "Turret"}, {"Digger", "digger", "Digger"}});
  OnClick(*objects->buttons[0], objects, &SubPanelObjects::ActivateStair);
  OnClick(*objects->buttons[1], objects, &SubPanelObjects::ActivateTurret);
  OnClick(*objects->buttons[2], objects, &SubPanelObjects::ActivateDigger);

  // Rotate (shown with the stair tool) and accept (kept hidden).
  SceneObject* rotate = IconButton(*bar, "Rotate", Vec2(0, 0.5f), Vec2(220 + 3 * 185.0f + 30, 0), Vec2(150, 150), "rotate", "Rotate");
  OnClick(*rotate, panel, &HomeConstrPanel::RotateButton);
  rotate->SetActive(false);
  SceneObject* accept = IconButton(*bar, "Accept", Vec2(1, 1), Vec2(0, 120), Vec2(120, 120), "up");
  OnClick(*accept, panel, &HomeConstrPanel::AcceptButton);
  accept->SetActive(false);
  for (SubPanelBase* page : std::array<SubPanelBase*, 2>{build, objects}) {
    page->rotateButton = rotate;
    page->acceptButton = accept;
  }

  // Level control at the right end of the bar.
  SceneObject* levels = Box(*bar, "Levels", Vec2(1, 0.5f), Vec2(-20, 0), Vec2(280, 220));
  auto* levelButtons = levels->AddComponent<LevelButtons>();
  levelButtons->panel = panel;
  SceneObject* up = IconButton(*levels, "LevelUp", Vec2(1, 1), Vec2(0, 0), Vec2(100, 100), "up");
  SceneObject* down = IconButton(*levels, "LevelDown", Vec2(1, 0), Vec2(0, 0), Vec2(100, 100), "down");
  OnClick(*up, levelButtons, &LevelButtons::Up);
  OnClick(*down, levelButtons, &LevelButtons::Down);
  SceneObject* levelCaption = Box(*levels, "Caption", Vec2(0, 1), Vec2(0, -10), Vec2(170, 50));
  Label(*levelCaption, "Text", "Level", 30);
  SceneObject* floorText = Box(*levels, "FloorText", Vec2(0, 0), Vec2(0, 30), Vec2(170, 120));
  Label(*floorText, "Text", "1", 90, TextAlignment::MiddleCenter, kHighlight);
  panel->floorText = floorText->GetChild(0);

  SceneObject* close = IconButton(*panelObject, "Close", Vec2(1, 1), Vec2(-40, -40), Vec2(130, 130), "close");
  OnClick(*close, panel, &HomeConstrPanel::CloseButton);
  SceneObject* title = Box(*panelObject, "Title", Vec2(0.5f, 1), Vec2(0, -40), Vec2(900, 70));
  Label(*title, "Text", "Construction: tap a green marker to build", 40);

  panel->panelBuild = buildPage;
  panel->panelObjects = objectsPage;
  panel->rotateButton = rotate;
  panel->acceptButton = accept;

  // The home constructor highlights tools by index (0-4 build page, 5-7 objects page) and the
  // two tool groups: the same highlight frames the pages use.
  home.bb.clear();
  for (const auto& b : build->buttons) home.bb.push_back(b->GetChild(1));
  for (const auto& b : objects->buttons) home.bb.push_back(b->GetChild(1));
  home.pp = {buildTab->GetChild(1), objectsTab->GetChild(1)};

  objectsPage->SetActive(false);
  panelObject->SetActive(false);
  return *panel;
}

}  // namespace

CanvasController& BuildGameUi(Scene& scene, HomeConstructor& home, CameraContainer& rig) {
  SceneObject* canvasObject = scene.CreateObject("Canvas");
  canvasObject->tag = "Canvas";
  canvasObject->AddComponent<Canvas>();
  auto* controller = canvasObject->AddComponent<CanvasController>();
  controller->camContainer = &rig;
  controller->mainUI = BuildMainScreen(*canvasObject, *controller);
  controller->homeConstPanel = &BuildConstructionPanel(*canvasObject, home, rig);
  BuildNoticeLine(*canvasObject);
  return *controller;
}

}  // namespace regolith
