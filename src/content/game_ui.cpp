#include "content/game_ui.h"

#include <array>
#include <string>

#include "construction/home_constructor.h"
#include "content/damage_numbers.h"
#include "content/hud_ui.h"
#include "content/inventory_screens.h"
#include "content/notice_line.h"
#include "content/widgets.h"
#include "core/ui/canvas.h"
#include "core/ui/virtual_joystick.h"
#include "core/ui/widget_group.h"
#include "inventory/canvas_controller.h"
#include "inventory/home_constr_panel.h"
#include "inventory/inventory_keys.h"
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

  BuildHud(*main, controller);
  // Construction mode is opened now and then, so it sits in the top right corner beside the
  // inventory, leaving the bottom right to the thumb's buttons.
  SceneObject* build = IconButton(*main, "BuildButton", Vec2(1, 1), Vec2(-178, -18), Vec2(140, 140), "build", "Build");
  OnClick(*build, &controller, &CanvasController::ShowHomeConstructor);

  // What the controls do, between the joystick and the thumb's buttons.
  SceneObject* hint = Box(*main, "Hint", Vec2(0, 0), Vec2(400, 24), Vec2(720, 124));
  Label(*hint, "Text",
        "Walk: joystick or W A S D.  Use takes what is near.\n"
        "Attack fights a creature in reach; Swap trades\n"
        "weapons.  Bag: inventory.  Build: construction.",
        kCaptionSize, TextAlignment::LowerLeft, Color(1, 1, 1, 0.8f));
  return main;
}

// The construction panel's layout, in reference pixels. The tool bar along the bottom, the title
// in the top left corner and the close button in the top right one leave the middle of the
// screen to the plot, which the construction view (game_scene.cpp) frames there; the bar is
// narrow enough for a 4:3 screen, where the canvas is 1663 reference pixels wide. Moving these
// means checking the framing again (tests/content/construction_view_test.cpp).
constexpr Vec2 kBarSize{1540, 214};
constexpr float kBarBottom = 12;  // the bar's gap to the screen's bottom edge
constexpr float kBarPad = 12;     // the bar's inner margin
constexpr Vec2 kTabSize{196, 92};
constexpr Vec2 kToolSize{186, 140};
constexpr float kToolStep = 198;   // from one tool button to the next
constexpr float kToolsLeft = 232;  // the first tool button's left edge, from the bar's
constexpr float kHintHeight = 44;  // the hint line under the tools
constexpr Vec2 kLevelsSize{290, 196};
constexpr Vec2 kLevelButtonSize{120, 92};
constexpr float kCornerGap = 20;  // the title's and the close button's gap to the screen's edges

struct ToolButton {
  const char* name;
  const char* icon;
  const char* caption;
};

// A page of tool buttons laid out in a row; returns the buttons in tool order.
std::vector<Ref<SceneObject>> ToolRow(SceneObject& page, const std::vector<ToolButton>& tools) {
  std::vector<Ref<SceneObject>> buttons;
  for (size_t i = 0; i < tools.size(); ++i) {
    SceneObject* b = IconButton(page, tools[i].name, Vec2(0, 0.5f), Vec2(static_cast<float>(i) * kToolStep, 0),
                                kToolSize, tools[i].icon, tools[i].caption);
    buttons.push_back(b);
  }
  return buttons;
}

// The page tabs at the bar's left end.
struct PageTabs {
  SceneObject* build = nullptr;
  SceneObject* objects = nullptr;
};

PageTabs BuildPageTabs(SceneObject& bar, HomeConstrPanel& panel) {
  const float innerHeight = kBarSize.y - 2 * kBarPad;
  SceneObject* tabs = Box(bar, "Tabs", Vec2(0, 0.5f), Vec2(kBarPad, 0), Vec2(kTabSize.x, innerHeight));
  SceneObject* buildTab = TabButton(*tabs, "BuildTab", Vec2(0.5f, 1), Vec2(0, 0), kTabSize, "build", "Build");
  SceneObject* objectsTab = TabButton(*tabs, "ObjectsTab", Vec2(0.5f, 0), Vec2(0, 0), kTabSize, "turret", "Objects");
  OnClick(*buildTab, &panel, &HomeConstrPanel::OpenBuilding);
  OnClick(*objectsTab, &panel, &HomeConstrPanel::OpenObjects);
  return {buildTab, objectsTab};
}

SubPanelBuild& BuildBuildPage(SceneObject& pages) {
  SceneObject* buildPage = Fill(pages, "PanelBuild");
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
  return *build;
}

SubPanelObjects& BuildObjectsPage(SceneObject& pages) {
  SceneObject* objectsPage = Fill(pages, "PanelObjects");
  auto* objects = objectsPage->AddComponent<SubPanelObjects>();
  objects->buttons = ToolRow(
      *objectsPage, {{"Stair", "stair", "Stairs"}, {"Turret", "turret", "Turret"}, {"Digger", "digger", "Digger"}});
  OnClick(*objects->buttons[0], objects, &SubPanelObjects::ActivateStair);
  OnClick(*objects->buttons[1], objects, &SubPanelObjects::ActivateTurret);
  OnClick(*objects->buttons[2], objects, &SubPanelObjects::ActivateDigger);
  return *objects;
}

// The two tool pages in one place beside the tabs; the tabs switch between them.
struct ToolPages {
  SubPanelBuild* build = nullptr;
  SubPanelObjects* objects = nullptr;
};

ToolPages BuildToolPages(SceneObject& bar) {
  const Vec2 pagesSize(4 * kToolStep + kToolSize.x, kToolSize.y);
  SceneObject* pages = Box(bar, "Pages", Vec2(0, 1), Vec2(kToolsLeft, -kBarPad), pagesSize);
  SubPanelBuild& build = BuildBuildPage(*pages);
  SubPanelObjects& objects = BuildObjectsPage(*pages);
  return {&build, &objects};
}

// Rotate (shown with the stair tool, after the objects page's three tools) and accept (kept
// hidden), shared by the panel and both pages.
void BuildRotateAndAccept(SceneObject& bar, HomeConstrPanel& panel, const ToolPages& pages) {
  SceneObject* rotate = IconButton(bar, "Rotate", Vec2(0, 1), Vec2(kToolsLeft + 3 * kToolStep + 24, -kBarPad),
                                   kToolSize, "rotate", "Rotate");
  OnClick(*rotate, &panel, &HomeConstrPanel::RotateButton);
  rotate->SetActive(false);
  SceneObject* accept = IconButton(bar, "Accept", Vec2(1, 1), Vec2(0, 120), Vec2(120, 120), "up");
  OnClick(*accept, &panel, &HomeConstrPanel::AcceptButton);
  accept->SetActive(false);
  for (SubPanelBase* page : std::array<SubPanelBase*, 2>{pages.build, pages.objects}) {
    page->rotateButton = rotate;
    page->acceptButton = accept;
  }
  panel.rotateButton = rotate;
  panel.acceptButton = accept;
}

// The hint line under the tools; the construction controller fills it, empty until then.
void BuildHintLine(SceneObject& bar, HomeConstrPanel& panel) {
  SceneObject* hint = Box(bar, "Hint", Vec2(0, 0), Vec2(kToolsLeft + 4, kBarPad - 6),
                          Vec2(kBarSize.x - kToolsLeft - kLevelsSize.x - 2 * kBarPad, kHintHeight));
  panel.hintText = Label(*hint, "Text", "", kCaptionSize, TextAlignment::MiddleLeft, kHighlight);
}

// The level control at the right end of the bar: up and down, and the edited level's number.
void BuildLevelControl(SceneObject& bar, HomeConstrPanel& panel) {
  SceneObject* levels = Box(bar, "Levels", Vec2(1, 0.5f), Vec2(-kBarPad, 0), kLevelsSize);
  auto* levelButtons = levels->AddComponent<LevelButtons>();
  levelButtons->panel = &panel;
  SceneObject* up = IconButton(*levels, "LevelUp", Vec2(1, 1), Vec2(0, 0), kLevelButtonSize, "up");
  SceneObject* down = IconButton(*levels, "LevelDown", Vec2(1, 0), Vec2(0, 0), kLevelButtonSize, "down");
  OnClick(*up, levelButtons, &LevelButtons::Up);
  OnClick(*down, levelButtons, &LevelButtons::Down);
  const float labelWidth = kLevelsSize.x - kLevelButtonSize.x - 10;
  SceneObject* levelCaption = Box(*levels, "Caption", Vec2(0, 1), Vec2(0, -6), Vec2(labelWidth, 44));
  Label(*levelCaption, "Text", "Level", kCaptionSize);
  SceneObject* floorText = Box(*levels, "FloorText", Vec2(0, 0), Vec2(0, 10), Vec2(labelWidth, 130));
  Label(*floorText, "Text", "1", 84, TextAlignment::MiddleCenter, kHighlight);
  panel.floorText = floorText->GetChild(0);
}

// The close button in the top right corner, and the title and what to do, two short lines in
// the top left corner, clear of the plot's far corner.
void BuildCornerControls(SceneObject& panelObject, HomeConstrPanel& panel) {
  SceneObject* close =
      IconButton(panelObject, "Close", Vec2(1, 1), Vec2(-kCornerGap, -kCornerGap), Vec2(116, 116), "close");
  OnClick(*close, &panel, &HomeConstrPanel::CloseButton);
  SceneObject* title = Box(panelObject, "Title", Vec2(0, 1), Vec2(kCornerGap + 10, -kCornerGap), Vec2(460, 100));
  Label(*title, "Text", "Construction", 40, TextAlignment::UpperLeft);
  Label(*title, "Instruction", "Tap a green marker to build", kCaptionSize, TextAlignment::LowerLeft,
        Color(1, 1, 1, 0.8f));
}

// The home constructor highlights tools by index (0-4 build page, 5-7 objects page) and the
// two tool groups: the same highlight frames the pages and tabs use.
void LinkToolHighlights(HomeConstructor& home, const ToolPages& pages, const PageTabs& tabs) {
  home.bb.clear();
  for (const auto& b : pages.build->buttons) home.bb.push_back(b->GetChild(1));
  for (const auto& b : pages.objects->buttons) home.bb.push_back(b->GetChild(1));
  home.pp = {tabs.build->GetChild(1), tabs.objects->GetChild(1)};
}

HomeConstrPanel& BuildConstructionPanel(SceneObject& canvas, HomeConstructor& home, CameraContainer& rig) {
  SceneObject* panelObject = Fill(canvas, "HomeConstrPanel");
  auto* panel = panelObject->AddComponent<HomeConstrPanel>();
  panel->camContainer = &rig;

  // The tool bar along the bottom: page tabs, the page's tools with the hint line under them,
  // and the level control.
  SceneObject* bar = Box(*panelObject, "ToolBar", Vec2(0.5f, 0), Vec2(0, kBarBottom), kBarSize);
  Picture(*bar, "panel", kPanel, true);
  const PageTabs tabs = BuildPageTabs(*bar, *panel);
  const ToolPages pages = BuildToolPages(*bar);
  BuildRotateAndAccept(*bar, *panel, pages);
  BuildHintLine(*bar, *panel);
  BuildLevelControl(*bar, *panel);
  BuildCornerControls(*panelObject, *panel);

  panel->panelBuild = &pages.build->gameObject();
  panel->panelObjects = &pages.objects->gameObject();
  LinkToolHighlights(home, pages, tabs);

  pages.objects->gameObject().SetActive(false);
  panelObject->SetActive(false);
  return *panel;
}

}  // namespace

CanvasController& BuildGameUi(Scene& scene, HomeConstructor& home, CameraContainer& rig) {
  SceneObject* canvasObject = scene.CreateObject("Canvas");
  canvasObject->SetTag("Canvas");
  canvasObject->AddComponent<Canvas>();
  auto* controller = canvasObject->AddComponent<CanvasController>();
  controller->camContainer = &rig;
  controller->mainUI = BuildMainScreen(*canvasObject, *controller);
  controller->homeConstPanel = &BuildConstructionPanel(*canvasObject, home, rig);
  BuildInventoryScreens(*canvasObject, *controller);
  canvasObject->AddComponent<InventoryKeys>()->canvas = controller;
  BuildNoticeLine(*canvasObject);
  BuildDamageIndicator(*canvasObject);
  return *controller;
}

}  // namespace regolith
