// The construction panel's handlers and the main canvas's panel switching, against the home and
// the camera rig.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/input/input_system.h"
#include "core/ui/text.h"
#include "inventory/canvas_controller.h"
#include "inventory/home_constr_panel.h"
#include "rig_fixture.h"

namespace regolith::rig_test {
namespace {

// A tool button: child 0 its picture, child 1 its highlight.
SceneObject* ToolButton(SceneObject& page, const std::string& name) {
  // Children are numbered in the order they are made, so the picture has to come before the
  // highlight: Highlighted reads GetChild(1), and swapping the two calls would make it watch the
  // picture.
  SceneObject* b = page.scene().CreateObject(name, &page);
  page.scene().CreateObject("Icon", b);
  page.scene().CreateObject("Highlight", b);
  return b;
}

// The rig's scene with the main canvas and the construction panel wired as the game does; the
// panel and its objects page start hidden.
class PanelTest : public RigTest {
 protected:
  // The instance pointer is static, so it outlasts this fixture; clearing it keeps one test's
  // canvas from reaching the next.
  void TearDown() override {
    RigTest::TearDown();
    CanvasController::instance = nullptr;
  }

  // BuildUi runs inside the scene builder, after the rig has been built, because it copies the
  // container pointer that BuildRig sets; called earlier it would wire a null container into the
  // canvas and the panel.
  void StartGame() {
    StartRig({3, 0, -10}, [this](Scene& s) { BuildUi(s); });
  }

  void BuildUi(Scene& s) {
    SceneObject* canvasObject = s.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<CanvasController>();
    canvas->camContainer = container;
    for (Ref<SceneObject>* slot : {&canvas->mainUI, &canvas->inventoryUI, &canvas->equipUI, &canvas->LootUI,
                                   &canvas->CraftUI, &canvas->BuildUI, &canvas->closeButton}) {
      *slot = s.CreateObject("Panel", canvasObject);
      screens.push_back(slot->get());
    }
    buildPanel = s.CreateObject("BuildPanel", canvasObject);
    for (const char* name : {"Delete", "Rotate", "Build"}) s.CreateObject(name, buildPanel);
    canvas->BuildPanel = buildPanel;

    panelObject = s.CreateObject("HomeConstrPanel", canvasObject);
    panel = panelObject->AddComponent<HomeConstrPanel>();
    panel->camContainer = container;
    buildPage = s.CreateObject("PanelBuild", panelObject);
    build = buildPage->AddComponent<SubPanelBuild>();
    // The tests know the buttons by position: floor 0, wall 1, small window 2, big window 3, door
    // 4. The names must stay in this order to mean what they say.
    for (const char* name : {"Floor", "Wall", "SmallWindow", "BigWindow", "Door"})
      build->buttons.push_back(ToolButton(*buildPage, name));
    objectsPage = s.CreateObject("PanelObjects", panelObject);
    objects = objectsPage->AddComponent<SubPanelObjects>();
    for (const char* name : {"Stair", "Turret", "Digger"}) objects->buttons.push_back(ToolButton(*objectsPage, name));
    rotate = s.CreateObject("Rotate", panelObject);
    accept = s.CreateObject("Accept", panelObject);
    // Both pages and the panel share one rotate and one accept button, so picking a tool on either
    // page shows or hides the same two objects.
    for (SubPanelBase* page : std::vector<SubPanelBase*>{build, objects}) {
      page->rotateButton = rotate;
      page->acceptButton = accept;
    }
    SceneObject* floorText = s.CreateObject("FloorText", panelObject);
    label = floorText->AddComponent<Text>();
    label->text = "1";
    panel->floorText = floorText;
    hint = s.CreateObject("Hint", panelObject)->AddComponent<Text>();
    panel->hintText = hint;
    panel->panelBuild = buildPage;
    panel->panelObjects = objectsPage;
    panel->rotateButton = rotate;
    panel->acceptButton = accept;
    canvas->homeConstPanel = panel;
    objectsPage->SetActive(false);
    panelObject->SetActive(false);
  }

  // Opens construction mode from the main screen and lets both pages take the home.
  void OpenConstruction() {
    // Each page gets a frame on screen, which is when it takes the home; the objects page is
    // hidden at the start and would otherwise have had none when a test calls its handlers. The
    // build page comes last, so tests begin there.
    canvas->ShowHomeConstructor();
    Step();
    panel->OpenObjects();
    Step();
    panel->OpenBuilding();
    Step();
  }

  static bool Highlighted(const SubPanelBase& page, int i) {
    return page.buttons[static_cast<size_t>(i)]->GetChild(1)->activeSelf();
  }

  CanvasController* canvas = nullptr;
  std::vector<SceneObject*> screens;  // the seven panels closeAll hides
  SceneObject* buildPanel = nullptr;
  SceneObject* panelObject = nullptr;
  HomeConstrPanel* panel = nullptr;
  SceneObject* buildPage = nullptr;
  SubPanelBuild* build = nullptr;
  SceneObject* objectsPage = nullptr;
  SubPanelObjects* objects = nullptr;
  SceneObject* rotate = nullptr;
  SceneObject* accept = nullptr;
  Text* label = nullptr;
  Text* hint = nullptr;
};

TEST_F(PanelTest, EachPageKeepsItsOwnToolValuesAndOnlyTheStairShowsRotate) {
  StartGame();
  OpenConstruction();
  struct Click {
    const char* name;
    std::function<void()> handler;
    const SubPanelBase* page;
    int highlighted;
    BuildType buildType;
    WallType wallType;
    TileType tileType;
    bool rotateShown;
  };
  // One home serves all the rows, so their order matters. A floor click keeps the build page's
  // last wall type: Door after the door, Wall after the wall. The stair after a small window finds
  // WallType::Wall, the objects page's own value, and the big window after the stair finds
  // TileType::Floor again.
  const std::vector<Click> clicks = {
      {"door", [&] { build->ActivateDoor(); }, build, 4, BuildType::Wall, WallType::Door, TileType::Floor, false},
      {"floor after door", [&] { build->ActivateFloor(); }, build, 0, BuildType::Floor, WallType::Door, TileType::Floor,
       false},
      {"wall", [&] { build->ActivateWall1(); }, build, 1, BuildType::Wall, WallType::Wall, TileType::Floor, false},
      {"floor after wall", [&] { build->ActivateFloor(); }, build, 0, BuildType::Floor, WallType::Wall, TileType::Floor,
       false},
      {"small window", [&] { build->ActivateWall2(); }, build, 2, BuildType::Wall, WallType::SmallWindow,
       TileType::Floor, false},
      {"stair", [&] { objects->ActivateStair(); }, objects, 0, BuildType::OnFloor, WallType::Wall, TileType::Stair,
       true},
      {"big window after stair", [&] { build->ActivateWall3(); }, build, 3, BuildType::Wall, WallType::BigWindow,
       TileType::Floor, false},
      {"door again", [&] { build->ActivateDoor(); }, build, 4, BuildType::Wall, WallType::Door, TileType::Floor, false},
      {"stair again", [&] { objects->ActivateStair(); }, objects, 0, BuildType::OnFloor, WallType::Wall,
       TileType::Stair, true},
      {"turret after door", [&] { objects->ActivateTurret(); }, objects, 1, BuildType::OnFloor, WallType::Wall,
       TileType::Turret, false},
      {"digger", [&] { objects->ActivateDigger(); }, objects, 2, BuildType::OnFloor, WallType::Wall, TileType::Digger,
       false},
  };
  // Shown beforehand so that the first row proves a tool click hides it; without this the button
  // might have been hidden already and the check would pass by itself.
  accept->SetActive(true);
  for (const Click& c : clicks) {
    c.handler();
    EXPECT_EQ(home().buildType, c.buildType) << c.name;
    EXPECT_EQ(home().wallType, c.wallType) << c.name;
    EXPECT_EQ(home().tileType, c.tileType) << c.name;
    EXPECT_EQ(rotate->activeSelf(), c.rotateShown) << c.name;
    EXPECT_FALSE(accept->activeSelf()) << c.name;
    for (int i = 0; i < static_cast<int>(c.page->buttons.size()); ++i)
      EXPECT_EQ(Highlighted(*c.page, i), i == c.highlighted) << c.name << ": button " << i;
  }

  objects->Selected();
  EXPECT_TRUE(accept->activeSelf());
  panel->RotateButton();
  EXPECT_EQ(home().currentRotation, 90);
}

TEST_F(PanelTest, ThePanelShowsTheLevelAndTheToolInUse) {
  StartRig({3, 0, -10}, [this](Scene& s) {
    s.AddSystem<InputSystem>();
    BuildUi(s);
  });
  OpenConstruction();
  auto key = [&](KeyCode k) {
    scene().GetSystem<InputSystem>()->Push(InputEvent::KeyDown(k));
    Step();
    scene().GetSystem<InputSystem>()->Push(InputEvent::KeyUp(k));
    Step();
  };
  // Gives the index of the one lit button, -1 when none is lit and -2 when several are. With 0 and
  // 2 lit, found goes from -1 to 0 and then to -2, and it stays at -2 for further lit buttons.
  auto highlighted = [&](const SubPanelBase& page) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(page.buttons.size()); ++i)
      if (Highlighted(page, i)) found = found == -1 ? i : -2;
    return found;
  };

  // The keys pick tools, and the panel shows the tool picked.
  key(KeyCode::C);
  EXPECT_EQ(highlighted(*build), 1) << "wall";
  EXPECT_EQ(hint->text, "Walls go around built floors: build a floor first.");
  objects->ActivateStair();
  EXPECT_TRUE(objectsPage->activeSelf());
  EXPECT_TRUE(rotate->activeSelf());
  key(KeyCode::B);
  EXPECT_TRUE(buildPage->activeSelf()) << "the floor tool's page";
  EXPECT_FALSE(objectsPage->activeSelf());
  EXPECT_EQ(highlighted(*build), 0) << "floor";
  EXPECT_EQ(highlighted(*objects), -1);
  EXPECT_FALSE(rotate->activeSelf());
  EXPECT_EQ(hint->text, "");

  // Finishing a room moves the editor up: the label and the camera follow, and so they do for
  // the level keys.
  BuildRoom({{1, 1}});
  EXPECT_EQ(home().currentLevel, 1);
  // The label counts from one, so level 1 reads 2. The camera height is 11 plus 4 per level: 15
  // here, 19 after the next key.
  EXPECT_EQ(label->text, "2");
  EXPECT_EQ(control->offset, Vec3(5, 15, -3));
  key(KeyCode::Y);
  EXPECT_EQ(label->text, "3");
  EXPECT_EQ(control->offset, Vec3(5, 19, -3));

  // Open again: the ground level, with the floor tool that construction mode starts with.
  panel->CloseButton();
  canvas->ShowHomeConstructor();
  // Closing leaves the home at level 3, so the label reads 1 again only because opening resets the
  // level.
  EXPECT_EQ(label->text, "1");
  EXPECT_EQ(home().ToolIndex(), 0);
  EXPECT_EQ(highlighted(*build), 0);
}

// The buttons move between levels 0 and 2. The third press up and the third press down ask for a
// level outside that range and must change neither the label nor the view.
TEST_F(PanelTest, LevelButtonsStayWithinTheLevelsAndRaiseTheView) {
  StartGame();
  OpenConstruction();
  struct Press {
    bool up;
    int level;
    const char* label;
  };
  for (const Press& p : {Press{true, 1, "2"}, Press{true, 2, "3"}, Press{true, 2, "3"}, Press{false, 1, "2"},
                         Press{false, 0, "1"}, Press{false, 0, "1"}}) {
    const std::string what = std::string(p.up ? "up" : "down") + " to " + std::to_string(p.level);
    panel->ChangeFloor(p.up);
    EXPECT_EQ(home().currentLevel, p.level) << what;
    EXPECT_EQ(label->text, p.label) << what;
    EXPECT_EQ(control->offset, Vec3(5, 11 + 4.0f * static_cast<float>(p.level), -3)) << what;
    // No frame is stepped inside the loop, so the view has had no time to arrive and the plane
    // stays out of construct mode through all six presses.
    EXPECT_FALSE(plane->constructMode) << what << ": the view is moving";
  }
}

TEST_F(PanelTest, ShowingThePanelOpensTheBuildPage) {
  StartGame();
  OpenConstruction();
  // Puts everything in the state the panel must not open with: the other page in front and both
  // buttons showing. Without this the checks below would hold even if Show did nothing to the
  // pages.
  panel->OpenObjects();
  rotate->SetActive(true);
  accept->SetActive(true);
  panel->Show(false);
  EXPECT_FALSE(panelObject->activeSelf());
  panel->Show(true);
  EXPECT_TRUE(panelObject->activeSelf());
  EXPECT_EQ(panel->currentPanel, 0);
  EXPECT_TRUE(buildPage->activeSelf());
  EXPECT_FALSE(objectsPage->activeSelf());
  EXPECT_FALSE(rotate->activeSelf());
  EXPECT_FALSE(accept->activeSelf());
}

TEST_F(PanelTest, TheCanvasSwitchesTheRigWithThePanels) {
  StartGame();
  // Starts away from the ground level so that the zeros checked below have to come from
  // ShowHomeConstructor.
  home().currentLevel = 2;
  home().ChangeLevel();

  canvas->ShowHomeConstructor();
  EXPECT_EQ(home().currentLevel, 0);
  EXPECT_EQ(home().oldLevel, 0) << "the levels are shown for level 0";
  EXPECT_TRUE(panelObject->activeSelf());
  EXPECT_TRUE(buildPage->activeSelf());
  for (SceneObject* s : screens) EXPECT_FALSE(s->activeSelf()) << "closed first";
  ExpectMode(ConstructionMode(), "construction panel open");
  EXPECT_FALSE(home().tempObjects.empty()) << "floor markers";

  // Everything is set to the opposite of what closeAll must leave, so a panel it forgets is
  // caught.
  for (SceneObject* s : screens) s->SetActive(true);
  buildPanel->SetActive(true);
  for (int i = 0; i < 3; ++i) buildPanel->GetChild(i)->SetActive(false);
  canvas->closeAll();
  for (SceneObject* s : screens) EXPECT_FALSE(s->activeSelf());
  EXPECT_FALSE(buildPanel->activeSelf());
  // A child keeps its own switch while its parent is hidden, so the children can be on although
  // the build panel is off; they are then visible the next time it opens.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(buildPanel->GetChild(i)->activeSelf()) << "build panel child " << i;
  ExpectMode(PlayerMode(), "after closeAll");
}

TEST_F(PanelTest, CloseClearsTheMarkersShowsTheWholeHouseAndReturnsToTheMainScreen) {
  StartGame();
  OpenConstruction();
  ASSERT_FALSE(home().tempObjects.empty());

  panel->CloseButton();
  EXPECT_TRUE(home().tempObjects.empty());
  // Level 3 is one above the highest level the buttons can reach, and it stands for the whole
  // house instead of a level to edit.
  EXPECT_EQ(home().currentLevel, 3);
  EXPECT_EQ(home().oldLevel, 3) << "the levels are shown for the whole house";
  EXPECT_TRUE(canvas->mainUI->activeSelf());
  EXPECT_FALSE(panel->gameObject().activeSelf()) << "closing must take the panel off the screen";
  ExpectMode(PlayerMode(), "after closing");
}

}  // namespace
}  // namespace regolith::rig_test
