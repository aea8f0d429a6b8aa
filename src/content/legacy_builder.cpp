#include "content/legacy_builder.h"

#include "content/mesh_builder.h"
#include "content/palette.h"
#include "content/widgets.h"
#include "core/navigation/nav_mesh_obstacle.h"
#include "core/physics/box_collider.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/layers.h"
#include "inventory/build_controller.h"
#include "inventory/canvas_controller.h"

namespace regolith {

namespace legacy_builder {

namespace {

using namespace widgets;

// The pieces' shapes, in their own space. A tile's grid point is its cell's corner at the
// largest x and the smallest z, so the slab lies toward -x and +z from it. A wall's grid point is
// the middle of the cell's edge it stands on; it runs along its local x. A box's grid point is
// half a cell in from a grid point (the controller's snapping), and the box stands on the tile
// the controller checks for it, one cell farther toward -x and +z.
const Vec3 kTileCentre(-1, -0.025f, 1);
const Vec3 kTileSize(1.96f, 0.15f, 1.96f);
const Vec3 kWallCentre(0, 1.1f, 0);
const Vec3 kWallSize(2, 2.1f, 0.2f);
const Vec3 kBoxCentre(-2, 0.95f, 2);
const Vec3 kBoxSize(1.8f, 1.8f, 1.8f);

// The meshes' own colours are light shades (their parts told apart by brightness): the
// material gives the hue, so a preview shows clearly green or red and a built piece its own look.
const Color kLight{0.95f, 0.95f, 0.95f, 1};
const Color kShade{0.80f, 0.80f, 0.80f, 1};
const Color kDark{0.50f, 0.50f, 0.50f, 1};
const Color kPlot{0.58f, 0.47f, 0.38f, 1};
const Color kPlotLine{0.47f, 0.36f, 0.28f, 1};

// A preview's parts on its root: the mesh (no material: the controller gives every preview and
// copy its own), a disabled box collider of the same box, and for walls and boxes a disabled
// navigation obstacle.
void Piece(SceneObject& root, const MeshPtr& mesh, const Vec3& centre, const Vec3& size, bool obstacle) {
  auto* renderer = root.AddComponent<MeshRenderer>(mesh, nullptr);
  renderer->fadeWhenObstructing = false;
  auto* collider = root.AddComponent<BoxCollider>(size);
  collider->SetCenter(centre);
  collider->SetEnabled(false);
  if (!obstacle) return;
  auto* o = root.AddComponent<NavMeshObstacle>();
  o->center = centre;
  o->size = size;
  o->SetEnabled(false);
}

void BuildTile(SceneObject& root) {
  static const MeshPtr mesh = MeshBuilder()
                                  .Box(kTileCentre, kTileSize, kShade)
                                  .Box(kTileCentre + Vec3(0, 0.076f, 0), Vec3(1.6f, 0.01f, 1.6f), kLight)
                                  .Build("Builder tile");
  root.SetTag("Floor");
  Piece(root, mesh, kTileCentre, kTileSize, false);
}

void BuildWall(SceneObject& root) {
  static const MeshPtr mesh = MeshBuilder()
                                  .Box(kWallCentre, kWallSize, kLight)
                                  .Box(Vec3(0, 0.15f, 0), Vec3(2.01f, 0.3f, 0.24f), kDark)
                                  .Box(Vec3(0, 2.12f, 0), Vec3(2.01f, 0.08f, 0.24f), kDark)
                                  .Build("Builder wall");
  Piece(root, mesh, kWallCentre, kWallSize, true);
}

void BuildBox(SceneObject& root) {
  static const MeshPtr mesh = MeshBuilder()
                                  .Box(kBoxCentre, kBoxSize, kLight)
                                  .Box(kBoxCentre + Vec3(0, -0.6f, 0), Vec3(1.84f, 0.16f, 1.84f), kDark)
                                  .Box(kBoxCentre + Vec3(0, 0.6f, 0), Vec3(1.84f, 0.16f, 1.84f), kDark)
                                  .Build("Builder box");
  Piece(root, mesh, kBoxCentre, kBoxSize, true);
}

// A preview's state: see-through and lit from within, so it shows in the shade too.
MaterialPtr PreviewMaterial(const char* name, const Color& c) {
  MaterialPtr m = Material::Create(name, c);
  m->transparent = true;
  m->EnableKeyword("_EMISSION");
  m->emissionColor = Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1);
  return m;
}

// The plot on the ground: a pad with the cells' lines, so the player sees where floors go.
void BuildPlotMarker(Scene& scene) {
  const float size = kPlotCells * kCell;
  const Vec3 min(kPlotFirstX - kCell, 0, kPlotFirstZ);
  MeshBuilder b;
  b.BoxMinMax(min + Vec3(0, 0.005f, 0), min + Vec3(size, 0.025f, size), kPlot);
  for (int i = 0; i <= kPlotCells; ++i) {
    const float at = static_cast<float>(i) * kCell;
    b.BoxMinMax(min + Vec3(at - 0.04f, 0.005f, 0), min + Vec3(at + 0.04f, 0.03f, size), kPlotLine);
    b.BoxMinMax(min + Vec3(0, 0.005f, at - 0.04f), min + Vec3(size, 0.03f, at + 0.04f), kPlotLine);
  }
  SceneObject* plot = scene.CreateObject("BuilderPlot");
  auto* renderer = plot->AddComponent<MeshRenderer>(b.Build("Builder plot"), Material::Create("BuilderPlot"));
  renderer->fadeWhenObstructing = false;
  renderer->shadowCasting = false;
}

// The action panel beside the preview: delete, rotate, build, in the order the canvas's
// showBuildPanel switches them.
constexpr Vec2 kActionSize{124, 124};  // small: the panel covers cells next to the preview
constexpr float kActionGap = 12;

SceneObject* BuildActionPanel(SceneObject& canvasObject, BuildController& builder) {
  const Vec2 size(3 * kActionSize.x + 2 * kActionGap, kActionSize.y);
  SceneObject* panel = Box(canvasObject, "BuildPanel", Vec2(0.5f, 0.5f), Vec2(0, 0), size);
  SceneObject* remove = IconButton(*panel, "Delete", Vec2(0, 0.5f), Vec2(0, 0), kActionSize, "remove", "Delete");
  SceneObject* rotate = IconButton(*panel, "Rotate", Vec2(0.5f, 0.5f), Vec2(0, 0), kActionSize, "rotate", "Rotate");
  SceneObject* build = IconButton(*panel, "Build", Vec2(1, 0.5f), Vec2(0, 0), kActionSize, "ok", "Build");
  OnClick(*remove, &builder, &BuildController::removeTarget);
  OnClick(*rotate, &builder, &BuildController::RotateTarget);
  OnClick(*build, &builder, &BuildController::BuildTarget);
  builder.panel = panel->GetComponent<RectTransform>();
  return panel;
}

// The builder's own panel: the three modes along the bottom, the title and what to do in the
// top left corner, the close button back to the main screen in the top right one.
constexpr Vec2 kModeSize{186, 140};
constexpr float kModeStep = 198;
constexpr float kBarPad = 12;
constexpr float kCornerGap = 20;

SceneObject* BuildModePanel(SceneObject& canvasObject, CanvasController& canvas) {
  SceneObject* panel = Fill(canvasObject, "BuildUI");
  const Vec2 barSize(2 * kModeStep + kModeSize.x + 2 * kBarPad, kModeSize.y + 2 * kBarPad);
  SceneObject* bar = Box(*panel, "ModeBar", Vec2(0.5f, 0), Vec2(0, kCornerGap), barSize);
  Picture(*bar, "panel", kPanel, true);
  SceneObject* floor = IconButton(*bar, "Floor", Vec2(0, 0.5f), Vec2(kBarPad, 0), kModeSize, "floor", "Floor");
  SceneObject* wall = IconButton(*bar, "Wall", Vec2(0, 0.5f), Vec2(kBarPad + kModeStep, 0), kModeSize, "wall", "Wall");
  SceneObject* box =
      IconButton(*bar, "Box", Vec2(0, 0.5f), Vec2(kBarPad + 2 * kModeStep, 0), kModeSize, "chest", "Box");
  OnClick(*floor, &canvas, &CanvasController::buildFloor);
  OnClick(*wall, &canvas, &CanvasController::buildWall);
  OnClick(*box, &canvas, &CanvasController::buildBox);

  SceneObject* close =
      IconButton(*panel, "BuilderClose", Vec2(1, 1), Vec2(-kCornerGap, -kCornerGap), Vec2(116, 116), "close");
  OnClick(*close, &canvas, &CanvasController::ShowMain);
  SceneObject* title = Box(*panel, "Title", Vec2(0, 1), Vec2(kCornerGap, -kCornerGap), Vec2(640, 130));
  Picture(*title, "", kPanel);
  SceneObject* inner = Fill(*title, "Inner", 14);
  Label(*inner, "Text", "Grid builder", 40, TextAlignment::UpperLeft);
  Label(*inner, "Instruction",
        "Point at a cell of the plot, then tap Build.\nFloor 1 Metall, wall 1 (on a floor), box 5.", kCaptionSize,
        TextAlignment::LowerLeft, Color(1, 1, 1, 0.8f));
  return panel;
}

}  // namespace

std::vector<Vec3> PlotPositions() {
  std::vector<Vec3> cells;
  for (int j = 0; j < kPlotCells; ++j)
    for (int i = 0; i < kPlotCells; ++i)
      cells.emplace_back(kPlotFirstX + kCell * static_cast<float>(i), kPreviewHeight,
                         kPlotFirstZ + kCell * static_cast<float>(j));
  return cells;
}

TemplateId TileTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"BuilderTile", BuildTile});
  return id;
}

TemplateId WallTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"BuilderWall", BuildWall});
  return id;
}

TemplateId BoxTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"BuilderBox", BuildBox});
  return id;
}

}  // namespace legacy_builder

nlohmann::ordered_json DumpLegacyBuilder(const Scene& scene) {
  const BuildController* builder = BuildController::instance.get();
  if (!builder) return nullptr;
  const auto point = [](const Vec3& p) { return nlohmann::ordered_json{p.x, p.y, p.z}; };
  const SceneObject* target = builder->currentTarget.get();
  const char* mode = "off";
  if (target && target == builder->tile.get())
    mode = "floor";
  else if (target && target == builder->wall.get())
    mode = "wall";
  else if (target && target == builder->box.get())
    mode = "box";
  nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
  for (const Vec3& t : builder->tilesSetted) tiles.push_back(point(t));
  // Built copies are the scene's roots made from the previews' templates, other than the previews.
  int floors = 0, walls = 0, boxes = 0;
  for (const SceneObject* o : scene.roots()) {
    if (!o || o == builder->tile.get() || o == builder->wall.get() || o == builder->box.get()) continue;
    const TemplateId from = o->sourceTemplate();
    floors += from == legacy_builder::TileTemplate();
    walls += from == legacy_builder::WallTemplate();
    boxes += from == legacy_builder::BoxTemplate();
  }
  const bool panelOpen = builder->canvas && builder->canvas->BuildUI && builder->canvas->BuildUI->activeInHierarchy();
  return {{"panelOpen", panelOpen},
          {"mode", mode},
          {"preview", target ? point(target->position()) : nlohmann::ordered_json(nullptr)},
          {"allowed", target ? nlohmann::ordered_json(builder->current && builder->current == builder->green)
                             : nlohmann::ordered_json(nullptr)},
          {"tiles", tiles},
          {"built", {{"floors", floors}, {"walls", walls}, {"boxes", boxes}}}};
}

BuildController& BuildLegacyBuilder(Scene& scene, CanvasController& canvas) {
  using namespace legacy_builder;
  BuildPlotMarker(scene);

  SceneObject* object = scene.CreateObject("BuildController");
  auto* builder = object->AddComponent<BuildController>();
  builder->divider = kCell;
  builder->layerMask = LayerMask::Of(kGroundLayer);
  builder->AvailableForBuild = PlotPositions();
  // While the builder is open the camera looks at a point a little in front of the plot's middle
  // (toward the camera), so the whole plot shows between the title and the mode bar.
  SceneObject* view = scene.CreateObject("BuilderView");
  const Vec3 plotMiddle(kPlotFirstX - kCell + kPlotCells * kCell / 2, 0, kPlotFirstZ + kPlotCells * kCell / 2);
  view->SetPosition(plotMiddle + Vec3(2.3f, 0, -1.4f));
  builder->viewPoint = view;
  builder->viewOffset = Vec3(8.5f, 15, -5.3f);

  builder->green = PreviewMaterial("BuilderGreen", Color(0.25f, 0.95f, 0.45f, 0.6f));
  builder->red = PreviewMaterial("BuilderRed", Color(1.0f, 0.2f, 0.15f, 0.6f));
  builder->invis = Material::Create("BuilderInvis", Color(1, 1, 1, 0));
  builder->invis->transparent = true;
  builder->finalFloor = Material::Create("BuilderFloor", Color(0.70f, 0.72f, 0.76f, 1));  // steel, clear of the plot
  builder->finalWall = Material::Create("BuilderWall", palette::kWall);
  builder->finalBox = Material::Create("BuilderBox", palette::kDigger);

  // The previews wait out of sight, hidden. The wall starts turned a quarter, along z: the
  // corrector's default, (-2, 0, 1), is the west edge of the tile.
  const Vec3 parked(0, -20, 0);
  builder->tile = scene.Instantiate(TileTemplate(), parked, Quat::identity());
  builder->wall = scene.Instantiate(WallTemplate(), parked, Quat::Euler(0, 90, 0));
  builder->box = scene.Instantiate(BoxTemplate(), parked, Quat::identity());
  for (SceneObject* preview : {builder->tile.get(), builder->wall.get(), builder->box.get()})
    preview->GetComponent<MeshRenderer>()->SetSharedMaterial(builder->invis);

  // The panels draw under the notice line, which stays the canvas's top.
  SceneObject& canvasObject = canvas.gameObject();
  SceneObject* notice = canvasObject.FindChild("NoticeLine");
  canvas.BuildUI = BuildModePanel(canvasObject, canvas);
  canvas.BuildPanel = BuildActionPanel(canvasObject, *builder);
  if (notice) notice->SetAsLastSibling();
  canvas.BuildUI->SetActive(false);
  canvas.BuildPanel->SetActive(false);
  return *builder;
}

}  // namespace regolith
