// The older grid builder on its own: a flat ground on the ground layer, a camera looking straight
// down at it, a canvas with the builder's panels, the inventory manager, and the builder as the
// game scene has it (content/legacy_builder). The pointer is moved over world points through the
// input system, so each case goes through the builder's own driver and pointer ray.
#include "inventory/build_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/engine_setup.h"
#include "content/legacy_builder.h"
#include "core/input/input_system.h"
#include "core/log/capture_sink.h"
#include "core/physics/box_collider.h"
#include "core/render/camera.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/screen.h"
#include "core/scene/time.h"
#include "core/ui/canvas.h"
#include "inventory/canvas_controller.h"
#include "items/inv_manager.h"
#include "items/item.h"
#include "support/temp_data_folder.h"

namespace regolith {

inline void PrintTo(const Vec3& v, std::ostream* os) { *os << ToString(v); }

namespace {

// A plot cell (grid point) of the game's plot, and a point on the ground inside that cell.
const Vec3 kPlotCell(-16, 0.1f, -18);
const Vec3 kInPlotCell(-16.7f, 0, -17.4f);

class BuildControllerTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    log = std::make_unique<ScopedLogCapture>(StderrDuringCapture::Silence);
    Screen::SetSize(1280, 720);
    Time::Reset();
    scene = std::make_unique<Scene>();
    scene->MakeActive();
    InstallEngineSystems(*scene, Backend::Headless);
    scene->SetBuilder([this](Scene& s) { Build(s); });
    scene->Load();
    Step(2);
  }
  void TearDown() override {
    scene.reset();
    log.reset();
    TempDataFolder::TearDown();
  }

  void Build(Scene& s) {
    SceneObject* ground = s.CreateObject("Ground");
    ground->layer = kGroundLayer;
    ground->AddComponent<BoxCollider>(Vec3(200, 1, 200))->SetCenter(Vec3(0, -0.5f, 0));
    // Over the plot, looking straight down, so the whole plot and the origin are in view.
    SceneObject* camera = s.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetPosition(Vec3(-8, 45, -10));
    camera->SetRotation(Quat::Euler(90, 0, 0));
    camera->AddComponent<Camera>();
    s.CreateObject("Inventory")->AddComponent<InvManager>();
    SceneObject* canvasObject = s.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvas = canvasObject->AddComponent<CanvasController>();
    builder = &BuildLegacyBuilder(s, *canvas);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Step(1.0f / 60);
  }
  // Moves the pointer over a world point on the ground; the builder's step runs on the move.
  void PointAt(const Vec3& ground) {
    const Vec3 screen = Camera::main()->WorldToScreenPoint(ground);
    InputSystem::Active()->Push(InputEvent::PointerMove(Vec2(screen.x, screen.y)));
    Step();
  }
  void GiveMetall(int count) {
    auto metall = std::make_shared<Item>();
    metall->name = "Metall";
    metall->type = ItemType::Metall;
    metall->countInSlot = count;
    metall->maxCountInSlot = 100;
    ASSERT_TRUE(InvManager::instance->AddToInventory(metall, kPlayerInventory));
  }
  // Builds a floor tile on the cell under `ground`.
  void BuildFloorAt(const Vec3& ground) {
    canvas->buildFloor();
    PointAt(ground);
    builder->BuildTarget();
    Step();
  }
  const MaterialPtr& MaterialOf(const Ref<SceneObject>& preview) {
    return preview->GetComponent<MeshRenderer>()->sharedMaterial();
  }
  bool Shown(int button) {
    return canvas->BuildPanel->activeSelf() && canvas->BuildPanel->GetChild(button)->activeSelf();
  }

  std::unique_ptr<ScopedLogCapture> log;
  std::unique_ptr<Scene> scene;
  CanvasController* canvas = nullptr;
  BuildController* builder = nullptr;
};

constexpr int kDelete = 0, kRotate = 1, kBuild = 2;

TEST_F(BuildControllerTest, TheGridIndexesRoundHalvesToTheEvenNeighbour) {
  struct Case {
    float hit;
    float x, z;  // the cell's coordinate for a hit there, along x and along z
  };
  // clang-format off
  const Case cases[] = {
      {0.5f,   2,  0},
      {-0.5f,  0, -2},
      {0,      0,  0},   // x: 0.5 -> 0      z: -0.5 -> 0
      {1,      2,  0},   // x: 1            z: 0
      {2,      4,  0},   // x: 1.5 -> 2     z: 0.5 -> 0
      {4,      4,  4},   // x: 2.5 -> 2     z: 1.5 -> 2
      {-2,     0, -4},   // x: -0.5 -> 0    z: -1.5 -> -2
      {-6,    -4, -8},   // x: -2.5 -> -2   z: -3.5 -> -4
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit);
    EXPECT_EQ(builder->SnapIndexX(c.hit) * builder->divider, c.x);
    EXPECT_EQ(builder->SnapIndexZ(c.hit) * builder->divider, c.z);
  }
}

TEST_F(BuildControllerTest, TheTileFollowsThePointerToTheCellItPointsAt) {
  struct Case {
    Vec3 ground;
    Vec3 cell;
  };
  const Case cases[] = {
      {{0.5f, 0, 0.5f}, {2, 0.1f, 0}},
      {{-0.5f, 0, -0.5f}, {0, 0.1f, -2}},
      {{-11.2f, 0, -10.3f}, {-10, 0.1f, -12}},
      {kInPlotCell, kPlotCell},  // below and left of the last: clear of its action panel
  };
  canvas->buildFloor();
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.ground));
    PointAt(c.ground);
    EXPECT_EQ(builder->tile->position(), c.cell);
    EXPECT_EQ(builder->currentV, c.cell);
  }
}

TEST_F(BuildControllerTest, OffThePlotTheTileIsRedAndThePanelHidden) {
  canvas->buildFloor();
  PointAt(kInPlotCell);
  EXPECT_EQ(MaterialOf(builder->tile), builder->green);
  EXPECT_TRUE(Shown(kBuild));
  EXPECT_FALSE(Shown(kDelete));
  EXPECT_FALSE(Shown(kRotate));

  PointAt(Vec3(0.5f, 0, 0.5f));
  EXPECT_EQ(MaterialOf(builder->tile), builder->red);
  EXPECT_FALSE(canvas->BuildPanel->activeSelf());
}

TEST_F(BuildControllerTest, LeavingAModeHidesAndParksThePreviewAndComingBackShowsItAgainOnTheSameCell) {
  canvas->buildFloor();
  PointAt(kInPlotCell);
  canvas->ShowMain();
  EXPECT_FALSE(builder->currentTarget);
  EXPECT_EQ(MaterialOf(builder->tile), builder->invis);
  EXPECT_EQ(builder->tile->position(), Vec3(0, -20, 0));
  EXPECT_FALSE(canvas->BuildPanel->activeSelf());

  // Back in floor mode with the pointer on the cell it left: the tile comes back there, not to
  // where the mode starts it.
  canvas->buildFloor();
  PointAt(kInPlotCell + Vec3(0.1f, 0, 0.1f));
  EXPECT_EQ(builder->tile->position(), kPlotCell);
  EXPECT_EQ(MaterialOf(builder->tile), builder->green);
}

TEST_F(BuildControllerTest, EachTurnPutsTheWallOnTheNextEdgeOfItsTile) {
  GiveMetall(1);
  BuildFloorAt(kInPlotCell);
  canvas->buildWall();
  PointAt(kInPlotCell);
  const Ref<SceneObject>& wall = builder->wall;
  // Unturned, it stands on the tile's west edge (the cell spans x -18..-16, z -18..-16).
  EXPECT_EQ(wall->position(), Vec3(-18, 0.1f, -17));
  EXPECT_EQ(MaterialOf(wall), builder->green);
  EXPECT_TRUE(Shown(kBuild) && Shown(kRotate) && Shown(kDelete));

  struct Turn {
    const char* edge;
    Vec3 corrector;
    Vec3 position;
    bool alongX;  // the wall runs along x (else along z)
  };
  // clang-format off
  const Turn turns[] = {
      {"north", {-1, 0, 2}, {-17, 0.1f, -16}, true},
      {"east",  { 0, 0, 1}, {-16, 0.1f, -17}, false},
      {"south", {-1, 0, 0}, {-17, 0.1f, -18}, true},
      {"west",  {-2, 0, 1}, {-18, 0.1f, -17}, false},
      {"north", {-1, 0, 2}, {-17, 0.1f, -16}, true},
  };
  // clang-format on
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.edge);
    builder->RotateTarget();
    EXPECT_EQ(builder->wallCorrector, t.corrector);
    EXPECT_EQ(wall->position(), t.position);
    const Vec3 along = wall->right();
    EXPECT_NEAR(std::fabs(t.alongX ? along.x : along.z), 1, 1e-4f);
    // The pointer on the same cell keeps it there, and green.
    PointAt(kInPlotCell + Vec3(0.2f, 0, 0));
    EXPECT_EQ(wall->position(), t.position);
    EXPECT_EQ(MaterialOf(wall), builder->green);
  }
}

TEST_F(BuildControllerTest, DeletingABuiltTileForbidsAWallOnIt) {
  GiveMetall(2);
  BuildFloorAt(kInPlotCell);
  ASSERT_EQ(builder->tilesSetted.size(), 1u);
  EXPECT_EQ(FindGameObjectsWithTag("Floor").size(), 2u);  // the preview and the built tile
  EXPECT_TRUE((*log)->Contains("1  // "));

  // On the built tile the floor preview is red and offers to delete it.
  PointAt(kInPlotCell + Vec3(0.3f, 0, 0));
  EXPECT_EQ(MaterialOf(builder->tile), builder->red);
  EXPECT_TRUE(Shown(kDelete));
  EXPECT_FALSE(Shown(kBuild));
  builder->removeTarget();
  Step();
  EXPECT_TRUE(builder->tilesSetted.empty());
  EXPECT_EQ(FindGameObjectsWithTag("Floor").size(), 1u);
  EXPECT_EQ(MaterialOf(builder->tile), builder->green);

  canvas->buildWall();
  PointAt(kInPlotCell);
  EXPECT_EQ(MaterialOf(builder->wall), builder->red);
  EXPECT_FALSE(canvas->BuildPanel->activeSelf());
}

TEST_F(BuildControllerTest, ABoxIsAllowedOverTheTileOneCellTowardMinusXAndPlusZ) {
  GiveMetall(1);
  BuildFloorAt(kInPlotCell);
  canvas->buildBox();
  // The box's grid point is half a cell in from the pointed cell's; it is allowed over the tile
  // a cell farther toward -x and +z, where it is drawn.
  PointAt(kInPlotCell + Vec3(2, 0, -2));
  EXPECT_EQ(builder->box->position(), kPlotCell + Vec3(1, 0, -1));
  EXPECT_EQ(MaterialOf(builder->box), builder->green);
  const Bounds drawn = builder->box->GetComponent<MeshRenderer>()->worldBounds();
  EXPECT_NEAR(drawn.center.x, kPlotCell.x - 1, 1e-4f);
  EXPECT_NEAR(drawn.center.z, kPlotCell.z + 1, 1e-4f);

  // Off that tile (and clear of the action panel): red.
  PointAt(kInPlotCell + Vec3(-4, 0, 4));
  EXPECT_EQ(MaterialOf(builder->box), builder->red);
  EXPECT_FALSE(canvas->BuildPanel->activeSelf());
}

}  // namespace
}  // namespace regolith
