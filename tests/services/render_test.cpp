// The rendering model: procedural meshes, materials, renderers in the render world, cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/log/capture_sink.h"
#include "core/render/camera.h"
#include "core/render/mesh_renderer.h"
#include "core/render/render_texture.h"
#include "core/render/render_world.h"
#include "core/scene/scene.h"
#include "core/scene/screen.h"
#include "core/scene/time.h"

namespace regolith {
namespace {

// Extents are half sizes measured from a centre at the origin: a box of 2 x 3 x 4 gives 1, 1.5, 2.
// The capsule's height includes its round ends, and the cone reaches equally far above and below
// its middle.
TEST(Mesh, ShapesFaceOutwardWithMatchingNormalsAndBounds) {
  struct Case {
    std::string name;
    MeshPtr mesh;
    Vec3 extents;
  };
  const Case cases[] = {
      {"box", Mesh::Box(Vec3(2, 3, 4)), Vec3(1, 1.5f, 2)},
      {"cylinder", Mesh::Cylinder(0.5f, 2, 16), Vec3(0.5f, 1, 0.5f)},
      {"sphere", Mesh::Sphere(1, 8, 12), Vec3(1, 1, 1)},
      {"capsule", Mesh::Capsule(0.5f, 3, 16), Vec3(0.5f, 1.5f, 0.5f)},
      {"plane", Mesh::Plane(10, 4), Vec3(5, 0, 2)},
      {"cone", Mesh::Cone(1, 2, 12), Vec3(1, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& m = *c.mesh;
    ASSERT_GT(m.triangleCount(), 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(m.uvs.size(), m.positions.size());
    EXPECT_EQ(m.bounds().center, Vec3::zero());
    EXPECT_NEAR(m.bounds().extents.x, c.extents.x, 1e-5f);
    EXPECT_NEAR(m.bounds().extents.y, c.extents.y, 1e-5f);
    EXPECT_NEAR(m.bounds().extents.z, c.extents.z, 1e-5f);
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], d = m.positions[m.indices[t + 2]];
      // The cross product follows the order of the indices, so this direction tells which side is
      // the front. Swapping two indices of a triangle would reverse it.
      const Vec3 face = Vec3::Cross(b - a, d - a);
      // For a shape around the origin the middle of a triangle points outwards. The plane passes
      // through the origin, so there the product with its own centroid would be zero and prove
      // nothing.
      const Vec3 centroid = (a + b + d) / 3.0f;
      // Every shape is convex around the origin (the plane faces up): the front faces away from it.
      const Vec3 away = c.name == "plane" ? Vec3::up() : centroid;
      ASSERT_GT(Vec3::Dot(face, away), 0.0f) << "triangle " << t / 3;
      // The stored normals must agree with the winding as well, or a face would be visible but lit
      // from the wrong side. The sum of three suits smooth shapes, where each corner's normal
      // differs.
      const Vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
      ASSERT_GT(Vec3::Dot(face, n), 0.0f) << "triangle " << t / 3;
    }
  }
}

TEST(Mesh, CustomMeshIsCheckedBeforeItIsTaken) {
  ScopedLogCapture log(StderrDuringCapture::Silence);
  auto m = Mesh::Create("terrain");
  m->positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 1, 1}};
  m->indices = {0, 1, 2, 2, 1, 3};
  // Read before Apply, so the comparison below shows that versions rise across all meshes and not
  // for each one separately.
  const uint64_t before = Mesh::Box()->version();  // another mesh's: versions are unique
  ASSERT_TRUE(m->Apply());
  const uint64_t applied = m->version();
  EXPECT_GT(applied, before);
  EXPECT_EQ(m->bounds().max(), Vec3(1, 1, 1));
  // No normals were given, so Apply worked them out. Corner 0 is used by the first triangle only,
  // which makes its normal exactly that triangle's.
  EXPECT_EQ(m->normals[0], Vec3(0, 1, 0));  // (0,0,0) (0,0,1) (1,0,0) is clockwise from above

  // Three indices are added so the count stays a multiple of three, and the out-of-range 7 is what
  // gets refused: there are only four positions, 0 to 3.
  m->indices.push_back(7);
  m->indices.push_back(0);
  m->indices.push_back(1);
  EXPECT_FALSE(m->Apply());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Mesh 'terrain': index 6 is 7"));
  // A refused Apply leaves the version as it was, so whoever compares versions sees no change.
  EXPECT_EQ(m->version(), applied);
}

class RenderTest : public ::testing::Test {
 protected:
  // Clock and screen size are static and set anew for each test. The projection tests rely on 1280
  // x 720 for their pixel values.
  void SetUp() override {
    Time::Reset();
    Screen::SetSize(1280, 720);
    world = &scene.AddSystem<RenderWorld>();
    scene.Load();
  }
  // The material may be null; one test uses that for a renderer that is listed but not drawn.
  MeshRenderer* Renderer(const std::string& name, MaterialPtr material, const Vec3& at = Vec3::zero()) {
    SceneObject* o = scene.CreateObject(name);
    o->SetPosition(at);
    return o->AddComponent<MeshRenderer>(Mesh::Box(), std::move(material));
  }
  Camera* MakeCamera(const std::string& name, const std::string& tag, bool enabled = true) {
    SceneObject* o = scene.CreateObject(name);
    o->SetTag(tag);
    auto* c = o->AddComponent<Camera>();
    c->SetEnabled(enabled);
    return c;
  }

  Scene scene;
  RenderWorld* world = nullptr;
};

TEST_F(RenderTest, MaterialClonesOnFirstUseButSharedMaterialDoesNot) {
  auto stone = Material::Create("stone", Color::gray());
  MeshRenderer* a = Renderer("a", stone);
  MeshRenderer* b = Renderer("b", stone);
  EXPECT_EQ(a->sharedMaterial(), stone);
  EXPECT_FALSE(a->hasOwnMaterial());

  // The first call makes the copy and puts it in place of the shared material on this renderer
  // only. Changes made through `own` must not reach `stone` or the other renderer.
  Material& own = a->material();
  own.color = Color::red();
  own.EnableKeyword("_EMISSION");
  own.SetColor("_EmissionColor", Color(2, 1, 0));
  EXPECT_EQ(&a->material(), &own);  // the same copy from now on
  EXPECT_EQ(a->sharedMaterial().get(), &own);
  EXPECT_EQ(own.name, "stone (Instance)");
  EXPECT_EQ(stone->color, Color::gray());
  EXPECT_FALSE(stone->emissive());
  EXPECT_EQ(b->sharedMaterial(), stone);
  EXPECT_TRUE(own.emissive());
  EXPECT_EQ(own.emissionColor, Color(2, 1, 0));

  // `own` refers to the copy dropped here, so it isn't used after this line.
  a->SetSharedMaterial(stone);  // assigning drops the copy; the next material() copies again
  EXPECT_FALSE(a->hasOwnMaterial());
  EXPECT_NE(&a->material(), stone.get());

  ScopedLogCapture log(StderrDuringCapture::Silence);
  // An unknown property name is refused with false and a warning that names it, while a known one
  // returns true and takes effect.
  EXPECT_FALSE(stone->SetColor("_Tint", Color::blue()));
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "'_Tint'"));
  EXPECT_TRUE(stone->SetTextureOffset("_MainTex", Vec2(0.2f, 0.8f)));
  EXPECT_EQ(stone->textureOffset, Vec2(0.2f, 0.8f));
}

TEST_F(RenderTest, WorldListsEnabledRenderersAndCountsDrawItems) {
  auto opaque = Material::Create("opaque");
  auto glass = Material::Create("glass", Color(1, 1, 1, 0.4f));
  glass->transparent = true;
  MeshRenderer* a = Renderer("a", opaque);
  MeshRenderer* b = Renderer("b", glass);
  MeshRenderer* c = Renderer("c", opaque);
  c->shadowCasting = false;
  Renderer("no material", nullptr);
  scene.Step(1.0f / 60);
  // The renderer without a material is listed but makes no draw item: 4 against 3. Shadow casters
  // are the opaque box and the glass, since transparency alone doesn't stop casting. Three boxes
  // of 12 triangles make 36.
  EXPECT_EQ(world->renderers().size(), 4u);
  EXPECT_EQ(world->stats().drawItems, 3);
  EXPECT_EQ(world->stats().transparentItems, 1);
  EXPECT_EQ(world->stats().shadowCasters, 2);
  EXPECT_EQ(world->stats().triangles, 36u);

  // Three ways to leave the list: component disabled, object deactivated, object destroyed. What
  // remains is the renderer without a material, hence one listed and nothing drawn.
  a->SetEnabled(false);
  b->gameObject().SetActive(false);
  Destroy(&c->gameObject());
  scene.Step(1.0f / 60);
  EXPECT_EQ(world->renderers().size(), 1u);
  EXPECT_EQ(world->stats().drawItems, 0);
  a->SetEnabled(true);
  // Enabling puts the renderer back at once, with no step in between.
  EXPECT_EQ(world->renderers().size(), 2u);
}

TEST_F(RenderTest, WorldBoundsFollowTurnAndScale) {
  MeshRenderer* r = Renderer("beam", Material::Create("m"), Vec3(3, 0, 0));
  // Stretched to 4 along its own x, then turned a quarter about y, so the long side lies along
  // world z: half sizes 0.5 and 2.
  r->gameObject().SetLocalScale(Vec3(4, 1, 1));
  r->gameObject().SetRotation(Quat::Euler(0, 90, 0));
  const Bounds b = r->worldBounds();
  EXPECT_EQ(b.center, Vec3(3, 0, 0));
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.extents.z, 2.0f, 1e-5f);
  r->gameObject().SetPosition(Vec3(0, 5, 0));  // the cached box follows a move
  EXPECT_EQ(r->worldBounds().center, Vec3(0, 5, 0));
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledOneOnAnActiveTaggedObject) {
  // Creation order matters in this test: untagged, off, hidden, on. Among the cameras that
  // qualify, the earliest created is the main one.
  MakeCamera("untagged", "Untagged");
  Camera* off = MakeCamera("off", "MainCamera", false);
  Camera* hidden = MakeCamera("hidden", "MainCamera");
  hidden->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* on = MakeCamera("on", "MainCamera");
  EXPECT_EQ(Camera::main(), on);
  // Created before the current main camera, so enabling it takes the role over.
  off->SetEnabled(true);
  EXPECT_EQ(Camera::main(), off);
  // The world lists enabled cameras on active objects whatever their tag, so the untagged one
  // counts and the hidden one doesn't.
  EXPECT_EQ(world->cameras().size(), 3u);

  // The scene keeps the main camera: every change that can make another one main is seen.
  off->gameObject().SetTag("Untagged");
  EXPECT_EQ(Camera::main(), on);
  hidden->gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), hidden) << "created before the others";
  scene.DestroyImmediate(&hidden->gameObject());
  EXPECT_EQ(Camera::main(), on);
  // Changing the tag on the last candidate leaves no main camera, and main() answers null.
  on->gameObject().SetTag("Player");
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, ACameraWithATargetIsNeverTheMainCamera) {
  Camera* preview = MakeCamera("preview", "MainCamera");
  // The tag alone would make this camera the main one; the target rules it out.
  preview->SetTargetTexture(MakeRenderTexture(200, 400));
  EXPECT_EQ(Camera::main(), nullptr) << "tagged, but it draws into a texture";
  Camera* screen = MakeCamera("screen", "MainCamera");
  EXPECT_EQ(Camera::main(), screen);
  // Giving the main camera a target (or taking one away) is seen without a structure change.
  screen->SetTargetTexture(MakeRenderTexture(64, 64));
  EXPECT_EQ(Camera::main(), nullptr);
  // Taking the target away makes this camera a candidate again, while the other now draws into a
  // texture.
  preview->SetTargetTexture(nullptr);
  EXPECT_EQ(Camera::main(), preview);
  EXPECT_EQ(world->cameras().size(), 2u) << "both draw: the world lists every enabled camera";
}

TEST_F(RenderTest, ACameraWithATargetProjectsIntoTheTexturesPixels) {
  Camera* cam = MakeCamera("preview", "Untagged");
  cam->transform().SetPosition(Vec3(1, 2, 3));
  cam->SetTargetTexture(MakeRenderTexture(200, 400));
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5f) << "the texture's, not the screen's 16:9";
  EXPECT_EQ(cam->pixelWidth(), 200);
  EXPECT_EQ(cam->pixelHeight(), 400);
  // Half of a 60 degree vertical field of view. At depth d the view reaches tanHalf x d up and
  // down, and that times the aspect to each side.
  const float tanHalf = std::tan(30.0f * Mathf::Deg2Rad);
  // The point is 2 in front of the camera and on the top right corner of its view, with the width
  // scaled by the aspect of 0.5. It must land on pixel (200, 400).
  const Vec3 corner = cam->WorldToScreenPoint(Vec3(1 + tanHalf * 0.5f * 2, 2 + tanHalf * 2, 5));
  EXPECT_NEAR(corner.x, 200, 1e-2f);
  EXPECT_NEAR(corner.y, 400, 1e-2f);
  // The middle of the texture at depth 4 lies straight ahead: z = 3 + 4 = 7.
  EXPECT_LT(Vec3::Distance(cam->ScreenToWorldPoint(Vec3(100, 200, 4)), Vec3(1, 2, 7)), 1e-4f);
}

TEST(RenderTexture, HandlesAreUniqueAndNeverZeroAndSizesStayInRange) {
  const RenderTexturePtr a = MakeRenderTexture(320, 240), b = MakeRenderTexture(320, 240);
  EXPECT_NE(a->handle(), 0);
  EXPECT_NE(a->handle(), b->handle());
  // Each side is limited on its own, up to 1 and down to kMaxSize. The 10 beside the oversized
  // width stays as it is.
  const RenderTexturePtr tiny = MakeRenderTexture(0, -5), huge = MakeRenderTexture(100000, 10);
  EXPECT_EQ(tiny->width(), 1);
  EXPECT_EQ(tiny->height(), 1);
  EXPECT_EQ(huge->width(), RenderTexture::kMaxSize);
  EXPECT_EQ(huge->height(), 10);
}

TEST_F(RenderTest, ProjectionKnownValues) {
  Camera* cam = MakeCamera("cam", "MainCamera");
  cam->transform().SetPosition(Vec3(1, 2, 3));
  const float tanHalf = std::tan(30.0f * Mathf::Deg2Rad);
  const float aspect = 1280.0f / 720.0f;
  struct Case {
    Vec3 world;
    Vec3 screen;
  };
  // Screen coordinates start at the bottom left with y upwards, in pixels, and z is the depth in
  // front of the camera in world units. With the camera at z = 3, a point at z = 13 has depth 10.
  const Case cases[] = {
      {{1, 2, 8}, {640, 360, 5}},                                      // straight ahead: the centre
      {{1, 2 + tanHalf * 10, 13}, {640, 720, 10}},                     // top edge
      {{1 - tanHalf * aspect * 4, 2, 7}, {0, 360, 4}},                 // left edge
      {{1 + tanHalf * aspect * 2, 2 - tanHalf * 2, 5}, {1280, 0, 2}},  // bottom right corner
  };
  for (const Case& c : cases) {
    const Vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-2f) << ToString(c.world);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2f) << ToString(c.world);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f) << ToString(c.world);
  }
  // A point behind the camera still gives a result, so callers have to look at the sign of z
  // before they use x and y.
  EXPECT_LT(cam->WorldToScreenPoint(Vec3(1, 2, 0)).z, 0.0f);  // behind
  // Fractions are scaled by the screen, 0.5 x 1280 = 640 and 0.25 x 720 = 180, and the depth
  // passes through unchanged.
  EXPECT_EQ(cam->ViewportToScreen(Vec3(0.5f, 0.25f, 3)), Vec3(640, 180, 3));
}

TEST_F(RenderTest, ScreenProjectionRoundTripsThroughATurnedCamera) {
  Camera* cam = MakeCamera("cam", "MainCamera");
  cam->transform().SetPosition(Vec3(5.5f, 7, -3));
  cam->transform().LookAt(Vec3(0, 0, 0));
  const Vec3 points[] = {{0, 0, 0}, {2, 1, 3}, {-4, 0.5f, 1}, {1, -2, -1}};
  for (const Vec3& p : points) {
    SCOPED_TRACE(ToString(p));
    const Vec3 s = cam->WorldToScreenPoint(p);
    // Depth is measured along the forward axis, not as the straight distance to the point, so a
    // point off to the side has a smaller z than its distance.
    EXPECT_NEAR(s.z, Vec3::Dot(p - cam->transform().position(), cam->transform().forward()), 1e-4f);
    const Ray ray = cam->ScreenPointToRay(s);
    // The point on the ray nearest to p, which relies on the direction having length one. If the
    // ray is right, the two coincide.
    const Vec3 along = ray.origin + ray.direction * Vec3::Dot(p - ray.origin, ray.direction);
    EXPECT_LT(Vec3::Distance(along, p), 1e-3f);  // the ray passes through the point
    EXPECT_LT(Vec3::Distance(cam->ScreenToWorldPoint(s), p), 1e-3f);
    // The ray begins on the near plane and not at the camera itself.
    EXPECT_NEAR(Vec3::Dot(ray.origin - cam->transform().position(), cam->transform().forward()), cam->nearClip, 1e-4f);
  }
  // The matrices agree with the point functions: projection * view lands in clip space.
  const Vec3 ndc = (cam->projectionMatrix() * cam->viewMatrix()).MultiplyPoint(Vec3(2, 1, 3));
  const Vec3 s = cam->WorldToScreenPoint(Vec3(2, 1, 3));
  // Clip space runs from -1 to 1, so adding 1 and multiplying by half the screen size gives
  // pixels: -1 goes to 0 and 1 goes to 1280.
  EXPECT_NEAR((ndc.x + 1) * 640, s.x, 1e-2f);
  EXPECT_NEAR((ndc.y + 1) * 360, s.y, 1e-2f);
}

}  // namespace
}  // namespace regolith
