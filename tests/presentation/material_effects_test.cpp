// The behaviours that change their renderer's own material: the emissive colour and the two
// texture-sheet animations, each leaving the shared material alone.
#include <gtest/gtest.h>

#include <vector>

#include "core/render/mesh.h"
#include "core/render/mesh_renderer.h"
#include "core/render/render_settings.h"
#include "core/scene/time.h"
#include "presentation/material_effects.h"

namespace regolith {
namespace {

constexpr float kDt = 1.0f / 60;

class MaterialEffectsTest : public ::testing::Test {
 protected:
  // The clock goes back to zero because AnimatedTextures picks its cell from the time.
  void SetUp() override {
    Time::Reset();
    scene.Load();
    shared = Material::Create("Sheet");
  }
  MeshRenderer* Renderer() { return scene.CreateObject("Effect")->AddComponent<MeshRenderer>(Mesh::Box(), shared); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kDt);
  }

  Scene scene;
  MaterialPtr shared;
};

void ExpectVec2(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST_F(MaterialEffectsTest, HdrColorChangeLightsItsOwnMaterialAndTheEnvironment) {
  MeshRenderer* r = Renderer();
  auto* change = r->gameObject().AddComponent<HDRColorChange>();
  change->colorStart = Color(4, 2, 0.5f, 1);
  // Read before the first frame, because the change is made in that frame and only shows as a
  // higher version.
  const uint64_t before = RenderSettings::Of(scene).environmentVersion();
  Frames(1);

  EXPECT_EQ(change->rend.get(), r);
  ASSERT_TRUE(r->hasOwnMaterial());
  EXPECT_TRUE(r->sharedMaterial()->emissive());
  EXPECT_FLOAT_EQ(r->sharedMaterial()->GetColor("_EmissionColor").r, 4);
  EXPECT_FLOAT_EQ(r->giEmission.g, 2);
  EXPECT_GT(RenderSettings::Of(scene).environmentVersion(), before);
  EXPECT_FALSE(shared->emissive()) << "the shared material is untouched";
}

TEST_F(MaterialEffectsTest, SpriteSheetPlaysTopRowFirstThenStopsOrRepeats) {
  // Both rounds use the same shared material, so the second would also notice if the first had
  // altered it.
  for (bool runOnce : {true, false}) {
    SCOPED_TRACE(runOnce ? "RunOnce" : "repeating");
    MeshRenderer* r = Renderer();
    auto* sheet = r->gameObject().AddComponent<AnimateSpriteSheet>();
    sheet->Columns = 2;
    sheet->Rows = 2;
    sheet->FramesPerSecond = 10;  // a cell every 6 frames
    sheet->RunOnce = runOnce;
    EXPECT_FLOAT_EQ(sheet->RunTimeInSeconds(), 0.4f);

    std::vector<Vec2> offsets;
    // The first look comes after frame 1 and the others 6 frames apart, at 7, 13, 19, 25 and 31.
    // Each falls one cell further on.
    for (int cell = 0; cell < 6; ++cell) {
      Frames(cell == 0 ? 1 : 6);
      offsets.push_back(r->sharedMaterial()->GetTextureOffset("_MainTex"));
    }
    ASSERT_EQ(r->sharedMaterial(), sheet->materialCopy);
    EXPECT_NE(sheet->materialCopy, shared);
    ExpectVec2(sheet->materialCopy->GetTextureScale("_MainTex"), Vec2(0.5f, 0.5f));
    ExpectVec2(shared->GetTextureScale("_MainTex"), Vec2(1, 1));
    // Offset v 0.5 is the upper half of the sheet, so the top row plays first. After the fourth
    // cell a single run holds (0.5, 0), while a repeating one goes back to (0, 0.5).
    ExpectVec2(offsets[0], Vec2(0, 0.5f));
    ExpectVec2(offsets[1], Vec2(0.5f, 0.5f));
    ExpectVec2(offsets[2], Vec2(0, 0));
    ExpectVec2(offsets[3], Vec2(0.5f, 0));
    ExpectVec2(offsets[4], runOnce ? Vec2(0.5f, 0) : Vec2(0, 0.5f));
    ExpectVec2(offsets[5], runOnce ? Vec2(0.5f, 0) : Vec2(0.5f, 0.5f));

    // Activated again: from the top once more.
    r->gameObject().SetActive(false);
    // No frame follows, so the return to the first cell has to happen during activation; waiting
    // for the next frame would leave the old cell in place here.
    r->gameObject().SetActive(true);
    ExpectVec2(r->sharedMaterial()->GetTextureOffset("_MainTex"), Vec2(0, 0.5f));
  }
}

TEST_F(MaterialEffectsTest, AnimatedTexturesShowsTheCellOfTheClock) {
  MeshRenderer* r = Renderer();
  auto* cells = r->gameObject().AddComponent<AnimatedTextures>();
  cells->colCount = 2;
  cells->rowCount = 2;
  // Three of the four cells are used, so the lower right one is never shown. At 10 cells a second,
  // frames 1, 7, 13 and 19 fall at about 0.17, 1.17, 2.17 and 3.17 cells, which gives 0, 1, 2 and,
  // wrapping at three, 0 again.
  cells->totalCells = 3;
  cells->fps = 10;
  struct Case {
    int frames;  // to step before looking (a cell every 6 frames)
    Vec2 offset;
  };
  // Cells 0, 1, 2, then 0 again: (u, v) = (0, 0), (1, 0), (0, 1).
  const Case cases[] = {{1, {0, 0.5f}}, {6, {0.5f, 0.5f}}, {6, {0, 0}}, {6, {0, 0.5f}}};
  for (const Case& c : cases) {
    Frames(c.frames);
    SCOPED_TRACE(Time::time());
    ExpectVec2(r->sharedMaterial()->GetTextureOffset("_MainTex"), c.offset);
    ExpectVec2(r->sharedMaterial()->GetTextureScale("_MainTex"), Vec2(0.5f, 0.5f));
  }
  EXPECT_TRUE(r->hasOwnMaterial());
}

}  // namespace
}  // namespace regolith
