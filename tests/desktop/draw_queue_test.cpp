// The frame's draw order, built from the render world without GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_renderer.h"
#include "core/render/render_world.h"
#include "core/scene/scene.h"
#include "core/scene/screen.h"
#include "core/scene/time.h"
#include "platform/desktop/draw_queue.h"
#include "platform/desktop/frustum.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/shadow_fit.h"
#include "platform/desktop/shadow_map_contents.h"

namespace regolith {
namespace {

class DrawQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Screen::SetSize(1280, 720);
    world = &scene.AddSystem<RenderWorld>();
    scene.Load();
    SceneObject* cam = scene.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition(Vec3(0, 0, -10));  // looking along +z at the origin
    camera = cam->AddComponent<Camera>();
  }

  MeshRenderer* Add(const std::string& name, const MeshPtr& mesh, const MaterialPtr& material, Vec3 at) {
    SceneObject* o = scene.CreateObject(name);
    o->SetPosition(at);
    return o->AddComponent<MeshRenderer>(mesh, material);
  }
  void Build(bool shadows = false) {
    const Mat4 view = camera->viewMatrix();
    const Mat4 vp = camera->projectionMatrix() * view;
    const Mat4 light = Mat4::Ortho(-100, 100, -100, 100, -100, 100);  // everything near the origin
    queue.Build(world->renderers(), view, Frustum(vp), shadows ? &light : nullptr);
  }
  // The renderers of a list's runs, in order.
  std::vector<std::string> Names(const std::vector<DrawRun>& runs) const {
    std::vector<std::string> names;
    for (const DrawRun& run : runs)
      for (uint32_t i = 0; i < run.count; ++i) names.push_back(queue.order()[run.first + i]->gameObject().name);
    return names;
  }

  // The instance values of the named renderer (first listed).
  InstanceData InstanceOf(const std::string& name) const {
    for (size_t i = 0; i < queue.order().size(); ++i)
      if (queue.order()[i]->gameObject().name == name) return queue.instances()[i];
    ADD_FAILURE() << name << " is not listed";
    return InstanceData{};
  }

  Scene scene;
  RenderWorld* world = nullptr;
  Camera* camera = nullptr;
  DrawQueue queue;
  MeshPtr box = Mesh::Box();
  MeshPtr sphere = Mesh::Sphere();
};

TEST_F(DrawQueueTest, OpaqueRenderersOfOneMeshAndTextureShareOneRun) {
  auto red = Material::Create("red", Color::red());
  auto blue = Material::Create("blue", Color::blue());
  auto textured = Material::Create("textured");
  textured->texture = 7;
  Add("box1", box, red, {0, 0, 0});
  Add("ball", sphere, red, {1, 0, 0});
  Add("box2", box, blue, {2, 0, 0});  // colour is per instance: same run as box1
  Add("box3", box, textured, {3, 0, 0});
  Add("box4", box, red, {-1, 0, 0});
  Build();
  ASSERT_EQ(queue.opaque().size(), 3u);
  size_t boxes = 0;
  for (const DrawRun& run : queue.opaque()) {
    if (run.mesh == box.get() && run.texture == 0) {
      boxes = run.count;
      EXPECT_EQ(Names({run}), (std::vector<std::string>{"box1", "box2", "box4"}));  // creation order within a run
    }
  }
  EXPECT_EQ(boxes, 3u);
  EXPECT_TRUE(queue.blended().empty());
  EXPECT_EQ(queue.stats().triangles, 4 * box->triangleCount() + sphere->triangleCount());
  // Instances carry their own colour.
  EXPECT_EQ(InstanceOf("box2").color[2], 1.0f);
  EXPECT_EQ(InstanceOf("box2").color[0], 0.0f);
  EXPECT_EQ(InstanceOf("box1").color[0], 1.0f);
}

TEST_F(DrawQueueTest, BlendedItemsGoFarToNearAfterTheOpaqueOnes) {
  auto glass = Material::Create("glass", Color(1, 1, 1, 0.5f));
  glass->transparent = true;
  auto solid = Material::Create("solid");
  Add("near", box, glass, {0, 0, -5});
  Add("far", box, glass, {0, 0, 20});
  Add("middle", sphere, glass, {0, 0, 5});
  MeshRenderer* faded = Add("faded wall", box, solid, {0, 0, 0});
  faded->SetFadeAlpha(0.3f);
  Add("solid", box, solid, {0, 1, 0});
  Build();
  EXPECT_EQ(Names(queue.opaque()), (std::vector<std::string>{"solid"}));
  EXPECT_EQ(Names(queue.blended()), (std::vector<std::string>{"far", "middle", "faded wall", "near"}));
  // Fade multiplies the opacity; an opaque material counts as fully opaque before it.
  EXPECT_FLOAT_EQ(InstanceOf("faded wall").color[3], 0.3f);
  EXPECT_FLOAT_EQ(InstanceOf("far").color[3], 0.5f);
  EXPECT_FLOAT_EQ(InstanceOf("solid").color[3], 1.0f);
}

// Blobs of shade on the ground between transparent things that stand above them: drawn first,
// as one run, whatever their depths.
TEST_F(DrawQueueTest, GroundOverlaysAreOneRunBeforeTheOtherBlendedItems) {
  auto glass = Material::Create("glass", Color(1, 1, 1, 0.5f));
  glass->transparent = true;
  auto shade = Material::Create("shade", Color(0, 0, 0, 0.3f));
  shade->transparent = true;
  shade->renderQueue = Material::kQueueGroundOverlay;
  const MeshPtr disc = Mesh::Disc();
  for (int i = 0; i < 3; ++i) {
    Add("shade " + std::to_string(i), disc, shade, {0, -1, i * 10.0f});
    Add("glass " + std::to_string(i), box, glass, {0, 0, i * 10.0f + 1});
  }
  Build();
  ASSERT_EQ(queue.blended().size(), 2u);
  EXPECT_EQ(queue.blended()[0].count, 3u);
  EXPECT_EQ(queue.blended()[0].mesh, disc.get());
  EXPECT_EQ(Names({queue.blended()[1]}), (std::vector<std::string>{"glass 2", "glass 1", "glass 0"}));
}

TEST_F(DrawQueueTest, QueuesOrderRunsAndRunsNeverSpanTwoQueues) {
  auto early = Material::Create("early");
  early->renderQueue = 1000;
  auto late = Material::Create("late");
  late->renderQueue = 2450;
  Add("late box", box, late, {0, 0, 0});
  Add("box", box, Material::Create("plain"), {1, 0, 0});
  Add("early box", box, early, {2, 0, 0});
  Build();
  EXPECT_EQ(Names(queue.opaque()), (std::vector<std::string>{"early box", "box", "late box"}));
  EXPECT_EQ(queue.opaque().size(), 3u);
}

// What stands in front is drawn first, so what it hides fails the depth test before it is
// shaded: runs go near to far by their farthest instance, which puts a ground under it all last.
TEST_F(DrawQueueTest, RunsOfAQueueGoNearToFarByTheirFarthestInstance) {
  auto m = Material::Create("m");
  Add("ground", Mesh::Plane(30, 30), m, {0, -1, 10});  // reaches from z -5 to 25
  Add("far wall", box, m, {0, 0, 20});
  Add("near ball", sphere, m, {0, 0, 0});
  Add("second ball", sphere, m, {1, 0, 18});  // its run's farthest is 18, before the wall
  Build();
  EXPECT_EQ(Names(queue.opaque()), (std::vector<std::string>{"near ball", "second ball", "far wall", "ground"}));
}

TEST_F(DrawQueueTest, OnlyDrawableVisibleRenderersAreListed) {
  auto m = Material::Create("m");
  Add("seen", box, m, {0, 0, 0});
  Add("behind", box, m, {0, 0, -30});
  Add("off to the side", box, m, {500, 0, 10});
  Add("disabled", box, m, {0, 0, 2})->SetEnabled(false);
  Add("inactive", box, m, {0, 0, 3})->gameObject().SetActive(false);
  Add("no material", box, nullptr, {0, 0, 4});
  Add("empty mesh", Mesh::Create("empty"), m, {0, 0, 5});
  Build();
  EXPECT_EQ(Names(queue.opaque()), (std::vector<std::string>{"seen"}));
  EXPECT_EQ(queue.stats().items, 3);
  EXPECT_EQ(queue.stats().culled, 2);
}

// A camera sees only the layers of its culling mask: what it leaves out is not drawn, does not
// widen the shadow volume and casts nothing into its shadow map.
TEST_F(DrawQueueTest, OnlyRenderersOnTheCullingMasksLayersAreSeen) {
  constexpr int kStageLayer = 20;  // a layer the project leaves free
  auto m = Material::Create("m");
  Add("world", box, m, {0, 0, 0});
  Add("stage", box, m, {1, 0, 0})->gameObject().layer = kStageLayer;
  Add("house", box, m, {-1, 0, 0})->gameObject().layer = kHouseLayer;
  const Mat4 view = camera->viewMatrix();
  const Frustum frustum(camera->projectionMatrix() * view);
  const Mat4 light = Mat4::Ortho(-100, 100, -100, 100, -100, 100);
  struct Case {
    const char* what;
    LayerMask mask;
    std::vector<std::string> seen;  // sorted
  };
  const Case cases[] = {
      {"everything", LayerMask::Everything(), {"house", "stage", "world"}},
      {"all but the stage", ~LayerMask::Of(kStageLayer), {"house", "world"}},
      {"the stage alone", LayerMask::Of(kStageLayer), {"stage"}},
      {"nothing", LayerMask::Nothing(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    queue.Build(world->renderers(), view, frustum, &light, 0, c.mask);
    std::vector<std::string> opaque = Names(queue.opaque()), casters = Names(queue.shadow());
    std::sort(opaque.begin(), opaque.end());
    std::sort(casters.begin(), casters.end());
    EXPECT_EQ(opaque, c.seen);
    EXPECT_EQ(casters, c.seen);
    EXPECT_EQ(queue.stats().items, static_cast<int>(c.seen.size()));
    EXPECT_EQ(queue.shadowReceivers().has_value(), !c.seen.empty());
  }
}

// What a frame is drawn from: the screen's camera is never one with a target texture, and each
// camera is lit by the first directional light on a layer it draws.
TEST_F(DrawQueueTest, TheFrameIsDrawnFromAScreenCameraLitOnItsLayers) {
  constexpr int kStageLayer = 20;
  camera->SetTargetTexture(MakeRenderTexture(64, 64));
  EXPECT_EQ(GlRenderer::ViewCamera(scene), nullptr) << "the only camera draws into a texture";
  Camera* untagged = scene.CreateObject("Untagged camera")->AddComponent<Camera>();
  EXPECT_EQ(GlRenderer::ViewCamera(scene), untagged);
  camera->SetTargetTexture(nullptr);
  EXPECT_EQ(GlRenderer::ViewCamera(scene), camera) << "the main camera first";

  SceneObject* stageLight = scene.CreateObject("Stage light");
  stageLight->layer = kStageLayer;
  Light* stage = stageLight->AddComponent<Light>();
  scene.CreateObject("Lamp")->AddComponent<Light>()->type = LightType::Point;
  Light* sun = scene.CreateObject("Sun")->AddComponent<Light>();
  EXPECT_EQ(GlRenderer::SunLight(*world), stage) << "every layer: the first directional light";
  EXPECT_EQ(GlRenderer::SunLight(*world, ~LayerMask::Of(kStageLayer)), sun);
  EXPECT_EQ(GlRenderer::SunLight(*world, LayerMask::Of(kStageLayer)), stage);
  EXPECT_EQ(GlRenderer::SunLight(*world, LayerMask::Of(kHouseLayer)), nullptr);
}

// The casters that did not move since the last frame come first, apart from the movers, so the
// renderer can keep their depths.
TEST_F(DrawQueueTest, StillShadowCastersComeBeforeTheOnesThatMoved) {
  auto solid = Material::Create("solid");
  Add("box a", box, solid, {0, 0, 0});
  MeshRenderer* b = Add("box b", box, solid, {2, 0, 0});
  Add("ball", sphere, solid, {4, 0, 0});
  Build(true);
  EXPECT_EQ(queue.shadowStillRuns(), 0u) << "the first frame sees everything move";
  Build(true);
  EXPECT_EQ(queue.shadowStillRuns(), queue.shadow().size());
  b->gameObject().SetPosition(Vec3(2, 1, 0));
  Build(true);
  ASSERT_EQ(queue.shadowStillRuns(), 2u);  // box a, the ball
  ASSERT_EQ(queue.shadow().size(), 3u);
  EXPECT_EQ(Names({queue.shadow()[2]}), (std::vector<std::string>{"box b"}));
  EXPECT_TRUE(queue.shadow()[2].moving);
}

TEST_F(DrawQueueTest, ShadowCastersIncludeFadedButNotTransparentOrNonCasting) {
  auto glass = Material::Create("glass", Color(1, 1, 1, 0.5f));
  glass->transparent = true;
  auto solid = Material::Create("solid");
  Add("wall", box, solid, {0, 0, 0});
  Add("faded", box, solid, {1, 0, 0})->SetFadeAlpha(0.5f);
  Add("window", box, glass, {2, 0, 0});
  Add("ground", box, solid, {3, 0, 0})->shadowCasting = false;
  Add("behind the camera", box, solid, {0, 0, -30});  // outside the view, still casts
  Build(true);
  std::vector<std::string> casters = Names(queue.shadow());
  std::sort(casters.begin(), casters.end());
  EXPECT_EQ(casters, (std::vector<std::string>{"behind the camera", "faded", "wall"}));
  Build(false);
  EXPECT_TRUE(queue.shadow().empty());
}

TEST_F(DrawQueueTest, ShadowReceiversAreTheBoxAroundTheVisibleOnesThatTakeShadows) {
  auto m = Material::Create("m");
  Add("near", box, m, {-2, 0, 0});
  Add("far", box, m, {3, 1, 20});
  Add("behind the camera", box, m, {0, 0, -30});
  Add("not taking shadows", box, m, {0, 30, 40})->receiveShadows = false;
  queue.Cull(world->renderers(), camera->viewMatrix(), Frustum(camera->projectionMatrix() * camera->viewMatrix()));
  ASSERT_TRUE(queue.shadowReceivers());
  EXPECT_EQ(queue.shadowReceivers()->min(), Vec3(-2.5f, -0.5f, -0.5f));
  EXPECT_EQ(queue.shadowReceivers()->max(), Vec3(3.5f, 1.5f, 20.5f));

  for (MeshRenderer* r : world->renderers()) r->receiveShadows = false;
  queue.Cull(world->renderers(), camera->viewMatrix(), Frustum(camera->projectionMatrix() * camera->viewMatrix()));
  EXPECT_FALSE(queue.shadowReceivers());
}

// Shadow lookups are only paid where a caster's shadow can land: the opaque runs say whether
// their surfaces touch, in the map, a place where a caster stands.
TEST_F(DrawQueueTest, OpaqueRunsSayWhereTheCastersShadowsCanReach) {
  auto m = Material::Create("m");
  auto noCast = [&](const std::string& name, Vec3 at, Vec3 scale = Vec3::one()) {
    MeshRenderer* r = Add(name, box, m, at);
    r->shadowCasting = false;
    r->gameObject().SetLocalScale(scale);
    return r;
  };
  Add("caster", sphere, m, {0, 0, 0});  // the light looks along +z: its map is the x-y plane
  noCast("under it", {0, 0, 5});
  noCast("across the edge", {0, 0, 5}, {8, 1, 1});
  noCast("beside it", {6, 0, 5});
  noCast("taking no shadows", {0, 0, 6})->receiveShadows = false;
  const Mat4 view = camera->viewMatrix();
  const Mat4 light = Mat4::Ortho(-100, 100, -100, 100, -100, 100);
  queue.Build(world->renderers(), view, Frustum(camera->projectionMatrix() * view), &light, 0.01f);
  auto reachOf = [&](const std::string& name) {
    for (const DrawRun& run : queue.opaque())
      for (uint32_t i = 0; i < run.count; ++i)
        if (queue.order()[run.first + i]->gameObject().name == name) return run.reach;
    ADD_FAILURE() << name << " is not drawn";
    return ShadowReach::Beyond;
  };
  const struct {
    const char* name;
    ShadowReach reach;
  } cases[] = {{"caster", ShadowReach::Reached},
               {"under it", ShadowReach::Reached},
               {"across the edge", ShadowReach::Reached},
               {"beside it", ShadowReach::Beyond},
               {"taking no shadows", ShadowReach::Beyond}};
  for (const auto& c : cases) EXPECT_EQ(reachOf(c.name), c.reach) << c.name;
  EXPECT_FALSE(queue.shadowCoverage().Empty());

  Build(false);  // no shadows this frame: nothing pays for lookups
  for (const auto& c : cases) EXPECT_EQ(reachOf(c.name), ShadowReach::Beyond) << c.name;
  EXPECT_TRUE(queue.shadowCoverage().Empty());
}

// The shadow map is drawn again only when what it holds changed: the light's volume, or a
// caster's place, mesh or presence; not a colour or a fade.
TEST_F(DrawQueueTest, TheShadowMapIsKeptUntilTheLightOrACasterChanges) {
  auto m = Material::Create("m");
  const MeshPtr own = Mesh::Box();
  MeshRenderer* wall = Add("wall", own, m, {0, 0, 0});
  MeshRenderer* crate = Add("crate", box, m, {2, 0, 0});
  const Mat4 light = Mat4::Ortho(-100, 100, -100, 100, -100, 100);
  const struct {
    const char* change;
    std::function<void()> apply;
    bool redraw;
  } cases[] = {
      {"nothing", [] {}, false},
      {"a colour and a fade",
       [&] {
         crate->material().color = Color::red();
         crate->SetFadeAlpha(0.5f);
       },
       false},
      {"a caster moved", [&] { crate->gameObject().SetPosition(Vec3(2, 0, 1)); }, true},
      {"a caster's mesh changed", [&] { own->Apply(); }, true},
      {"a caster went", [&] { wall->SetEnabled(false); }, true},
      {"a caster came back", [&] { wall->SetEnabled(true); }, true},
      {"the light's volume", [&] {}, true},  // built with another light below
  };
  ShadowMapContents contents;
  Build(true);
  EXPECT_FALSE(contents.Matches(queue, light)) << "a new map holds nothing";
  contents.Remember(queue, light);
  for (const auto& c : cases) {
    c.apply();
    const bool otherLight = std::string(c.change) == "the light's volume";
    const Mat4 seen = otherLight ? Mat4::Ortho(-90, 90, -90, 90, -100, 100) : light;
    queue.Build(world->renderers(), camera->viewMatrix(), Frustum(camera->projectionMatrix() * camera->viewMatrix()),
                &seen);
    EXPECT_EQ(!contents.Matches(queue, seen), c.redraw) << c.change;
    contents.Remember(queue, seen);
  }
  contents.Forget();
  EXPECT_FALSE(contents.Matches(queue, light));
}

TEST_F(DrawQueueTest, NormalsStayPerpendicularUnderNonUniformScale) {
  MeshRenderer* r = Add("slab", box, Material::Create("m"), {0, 0, 0});
  r->gameObject().SetLocalScale(Vec3(4, 1, 1));
  r->gameObject().SetRotation(Quat::Euler(0, 0, 30));
  InstanceData d{};
  DrawQueue::FillInstance(*r, false, d);
  Mat4 model;
  std::copy(std::begin(d.model), std::end(d.model), model.m);
  // A surface direction of the slab's top face and its transformed normal stay perpendicular.
  const Vec3 along = model.MultiplyVector(Vec3(1, 0, 0));
  const Vec3 n(d.normal[3], d.normal[4], d.normal[5]);  // the normal matrix times the top face's (0, 1, 0)
  EXPECT_NEAR(Vec3::Dot(along.normalized(), n.normalized()), 0.0f, 1e-5f);
}

TEST(ShadowCoverage, MarksAndTouchesByCellsOfTheMap) {
  ShadowCoverage coverage;
  coverage.Clear();
  EXPECT_TRUE(coverage.Empty());
  const float cell = 1.0f / ShadowCoverage::kCells;
  coverage.Mark({0.5f, 0.5f, 0.5f + cell / 2, 0.5f + cell / 2});  // inside one cell
  coverage.Mark({0.99f, 0.0f, 1.5f, 0.01f});                      // past the right edge: the last column
  coverage.Mark({-1.0f, 0.2f, -0.5f, 0.3f});                      // wholly off the map: nothing
  const struct {
    MapRect rect;
    bool touches;
  } cases[] = {
      {{0.5f + cell / 4, 0.5f + cell / 4, 0.5f + cell / 3, 0.5f + cell / 3}, true},  // the same cell
      {{0.5f + cell * 1.5f, 0.5f, 0.6f, 0.6f}, false},                               // the next cell on
      {{0.0f, 0.0f, 0.5f + cell / 8, 0.5f + cell / 8}, true},                        // a box reaching it
      {{1.0f - cell / 2, 0.0f, 1.0f, cell / 2}, true},                               // the last column, bit 63
      {{0.0f, 0.2f, cell / 2, 0.3f}, false},                                         // where the off-map one was
      {{2.0f, 2.0f, 3.0f, 3.0f}, false},                                             // off the map
  };
  for (const auto& c : cases)
    EXPECT_EQ(coverage.Touches(c.rect), c.touches)
        << c.rect.x0 << " " << c.rect.y0 << " " << c.rect.x1 << " " << c.rect.y1;
}

TEST(Frustum, CullsBoxesWhollyOutsideAPlane) {
  const Mat4 vp = Mat4::Perspective(60, 1, 1, 100) * Mat4::LookAt(Vec3::zero(), Vec3::forward());
  const Frustum f(vp);
  EXPECT_TRUE(f.Intersects({{0, 0, 50}, {1, 1, 1}}));
  EXPECT_TRUE(f.Intersects({{0, 0, 100.5f}, {1, 1, 1}}));         // straddles the far plane
  EXPECT_FALSE(f.Intersects({{0, 0, -5}, {1, 1, 1}}));            // behind
  EXPECT_FALSE(f.Intersects({{0, 0, 200}, {1, 1, 1}}));           // beyond far
  EXPECT_FALSE(f.Intersects({{60, 0, 50}, {1, 1, 1}}));           // right of the view
  EXPECT_TRUE(f.Intersects({{0, 0, 0.5f}, {0.6f, 0.6f, 0.6f}}));  // reaches past the near plane
}

TEST(ShadowFit, CoversTheCameraViewUpToTheShadowDistance) {
  const Mat4 view = Mat4::LookAt(Vec3(3, 12, -9), Vec3(0, 0, 0));
  const Mat4 projection = Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
  for (const Vec3& dir : {Vec3(0.3f, -1, 0.4f), Vec3(0, -1, 0), Vec3(1, -0.2f, 0)}) {
    SCOPED_TRACE(dir.x);
    const ShadowFit fit = ShadowFit::Compute(view, projection, dir, 40, 2048);
    const Mat4 toWorld = view.inverse();
    // Points of the view within 40 units land inside the light's clip volume.
    for (float z : {0.3f, 10.0f, 40.0f})
      for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
          const Vec3 p = toWorld.MultiplyPoint3x4(Vec3(sx * z / projection(0, 0), sy * z / projection(1, 1), z));
          const Vec3 ndc = fit.viewProjection.MultiplyPoint(p);
          EXPECT_LE(std::abs(ndc.x), 1.0f);
          EXPECT_LE(std::abs(ndc.y), 1.0f);
          EXPECT_GT(ndc.z, -1.0f);
          EXPECT_LT(ndc.z, 1.0f);
        }
    // A caster above the view, toward the light, is still in front of the light's near plane.
    const Vec3 high = Vec3(0, 0, 0) - dir.normalized() * 30;
    EXPECT_GT(fit.viewProjection.MultiplyPoint(high).z, -1.0f);
    EXPECT_NEAR(fit.texelWorld, 2 * fit.radius / 2048, 1e-6f);
  }
}

// The game's view: a camera high over wide flat ground with a three-storey home on it.
TEST(ShadowFit, CutToTheReceiversItCoversWhereShadowsLandWithFinerTexels) {
  const Mat4 view = Mat4::LookAt(Vec3(9, 23, -7), Vec3(0, 0, 6));
  const Mat4 projection = Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 600);
  const Vec3 dir(0.3f, -1, 0.4f);
  const Bounds receivers = Bounds::FromMinMax(Vec3(-100, -0.3f, -100), Vec3(100, 12, 100));
  const ShadowFit whole = ShadowFit::Compute(view, projection, dir, 60, 1024);
  const ShadowFit cut = ShadowFit::Compute(view, projection, dir, 60, 1024, 50, &receivers);
  EXPECT_LT(cut.radius, whole.radius * 0.8f);
  // Every point of the view within 60 units that lies among the receivers is in the volume.
  const Mat4 toWorld = view.inverse();
  int inside = 0;
  for (float z = 0.3f; z <= 60; z += 2.5f)
    for (float sx = -1; sx <= 1; sx += 0.125f)
      for (float sy = -1; sy <= 1; sy += 0.125f) {
        const Vec3 p = toWorld.MultiplyPoint3x4(Vec3(sx * z / projection(0, 0), sy * z / projection(1, 1), z));
        if (!receivers.Contains(p)) continue;
        ++inside;
        const Vec3 ndc = cut.viewProjection.MultiplyPoint(p);
        EXPECT_LE(std::abs(ndc.x), 1.0f) << p.x << " " << p.y << " " << p.z;
        EXPECT_LE(std::abs(ndc.y), 1.0f) << p.x << " " << p.y << " " << p.z;
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
      }
  EXPECT_GT(inside, 100);

  // Walking across the ground keeps the size; receivers the view never meets leave the whole slice.
  const Mat4 moved = Mat4::LookAt(Vec3(21.3f, 23, 4.1f), Vec3(12.3f, 0, 17.1f));
  EXPECT_FLOAT_EQ(ShadowFit::Compute(moved, projection, dir, 60, 1024, 50, &receivers).radius, cut.radius);
  const Bounds elsewhere{Vec3(500, 0, 500), Vec3(1, 1, 1)};
  EXPECT_FLOAT_EQ(ShadowFit::Compute(view, projection, dir, 60, 1024, 50, &elsewhere).radius, whole.radius);
}

TEST(ShadowFit, MovingTheCameraMovesTheVolumeInWholeTexels) {
  const Mat4 projection = Mat4::Perspective(60, 1.5f, 0.3f, 1000);
  const Vec3 dir(0.2f, -1, 0.3f);
  const ShadowFit a = ShadowFit::Compute(Mat4::LookAt(Vec3(0, 10, -10), Vec3(0, 0, 0)), projection, dir, 30, 1024);
  const ShadowFit b =
      ShadowFit::Compute(Mat4::LookAt(Vec3(0.37f, 10, -10), Vec3(0.37f, 0, 0)), projection, dir, 30, 1024);
  ASSERT_FLOAT_EQ(a.radius, b.radius);
  // The same world point lands on the same sub-texel spot in both maps.
  const Vec3 p(1, 0, 2);
  const float texels = 1024 / 2.0f;
  const float ax = a.viewProjection.MultiplyPoint(p).x * texels, bx = b.viewProjection.MultiplyPoint(p).x * texels;
  EXPECT_NEAR(ax - std::round(ax), bx - std::round(bx), 1e-2f);
}

}  // namespace
}  // namespace regolith
