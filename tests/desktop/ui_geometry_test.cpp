// Interface geometry, screenshots' row order, the overlay's figures and the texture table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/log/capture_sink.h"
#include "core/render/texture_registry.h"
#include "platform/desktop/dev_overlay.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/ui_geometry.h"

namespace regolith {
namespace {

// The list helpers fill a vector the caller keeps; these give it back by value.
std::vector<ImagePiece> Pieces(const TopLeftBox& box, float border, float u, float v) {
  std::vector<ImagePiece> out{ImagePiece{}};  // filled anew, not appended to
  NineSlice(box, border, u, v, out);
  return out;
}
std::vector<float> Starts(const TopLeftBox& box, const std::vector<float>& widths, TextAlignment a) {
  std::vector<float> out{-1.0f};
  LineStartsX(box, widths, a, out);
  return out;
}
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> out{"stale"};
  SplitLines(text, out);
  return out;
}

TEST(UiGeometry, RectsFlipToTopLeftSpace) {
  const TopLeftBox b = ToTopLeft(Rect{{10, 20}, {100, 50}}, 720);
  EXPECT_FLOAT_EQ(b.x0, 10);
  EXPECT_FLOAT_EQ(b.x1, 110);
  EXPECT_FLOAT_EQ(b.y0, 650);  // the rect's top edge, 70 px up from the bottom
  EXPECT_FLOAT_EQ(b.y1, 700);
}

TEST(UiGeometry, FillCropsTheRightSideAndItsTextureCoordinates) {
  const TopLeftBox box{0, 0, 200, 10};
  const struct {
    float fill, x1, u1;
  } cases[] = {{1, 200, 1}, {0.25f, 50, 0.25f}, {0, 0, 0}, {1.5f, 200, 1}, {-1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fill);
    const CroppedImage crop = CropByFill(box, c.fill);
    EXPECT_FLOAT_EQ(crop.box.x0, 0);
    EXPECT_FLOAT_EQ(crop.box.x1, c.x1);
    EXPECT_FLOAT_EQ(crop.u1, c.u1);
    EXPECT_FLOAT_EQ(crop.box.height(), 10);
  }
}

TEST(UiGeometry, NineSliceKeepsTheCornersAndStretchesTheRest) {
  // A 64-pixel picture with a 16-pixel border (a quarter of it) over a 200 x 60 box.
  const std::vector<ImagePiece> pieces = Pieces(TopLeftBox{0, 0, 200, 60}, 10, 0.25f, 0.25f);
  ASSERT_EQ(pieces.size(), 9u);
  const ImagePiece& corner = pieces[0];  // top left
  EXPECT_FLOAT_EQ(corner.box.width(), 10);
  EXPECT_FLOAT_EQ(corner.box.height(), 10);
  EXPECT_FLOAT_EQ(corner.u1, 0.25f);
  EXPECT_FLOAT_EQ(corner.v1, 0.25f);
  const ImagePiece& middle = pieces[4];
  EXPECT_FLOAT_EQ(middle.box.x0, 10);
  EXPECT_FLOAT_EQ(middle.box.x1, 190);
  EXPECT_FLOAT_EQ(middle.box.y1, 50);
  EXPECT_FLOAT_EQ(middle.u0, 0.25f);
  EXPECT_FLOAT_EQ(middle.u1, 0.75f);
  const ImagePiece& last = pieces[8];  // bottom right
  EXPECT_FLOAT_EQ(last.box.x0, 190);
  EXPECT_FLOAT_EQ(last.box.y0, 50);
  EXPECT_FLOAT_EQ(last.u1, 1);
  EXPECT_FLOAT_EQ(last.v1, 1);

  // Smaller than two borders: the border shrinks to half the smaller side, and the pieces that
  // lose their area are left out (here the middle row).
  const std::vector<ImagePiece> low = Pieces(TopLeftBox{0, 0, 100, 12}, 10, 0.25f, 0.25f);
  ASSERT_EQ(low.size(), 6u);
  EXPECT_FLOAT_EQ(low[0].box.height(), 6);
  EXPECT_FLOAT_EQ(low[3].box.y0, 6);
  EXPECT_FLOAT_EQ(low[3].v0, 0.75f);
}

TEST(UiGeometry, NineSlicesLieOnWholePixels) {
  const TopLeftBox snapped = SnapToPixels(TopLeftBox{734.57f, 9.62f, 790.38f, 65.43f});
  EXPECT_FLOAT_EQ(snapped.x0, 735);
  EXPECT_FLOAT_EQ(snapped.y0, 10);
  EXPECT_FLOAT_EQ(snapped.x1, 790);
  EXPECT_FLOAT_EQ(snapped.y1, 65);

  // The border is whole pixels (at least one while there is one), so every piece is too.
  const struct {
    float border, expected;
  } cases[] = {{9.62f, 10}, {13.33f, 13}, {0.3f, 1}, {40, 27}};  // 27: half the 55-pixel side
  for (const auto& c : cases) {
    SCOPED_TRACE(c.border);
    for (const ImagePiece& piece : Pieces(snapped, c.border, 0.3f, 0.3f)) {
      for (float edge : {piece.box.x0, piece.box.y0, piece.box.x1, piece.box.y1})
        EXPECT_FLOAT_EQ(edge, std::round(edge));
    }
    const ImagePiece corner = Pieces(snapped, c.border, 0.3f, 0.3f).front();
    EXPECT_FLOAT_EQ(corner.box.width(), c.expected);
    EXPECT_FLOAT_EQ(corner.box.height(), c.expected);
  }
}

TEST(UiGeometry, TextIsPlacedByItsAlignment) {
  const TopLeftBox box{100, 100, 300, 200};  // 200 x 100
  const std::vector<float> widths = {50, 100};
  const float blockHeight = 40;
  const struct {
    TextAlignment a;
    float x0, x1, top;
  } cases[] = {
      {TextAlignment::UpperLeft, 100, 100, 100},    {TextAlignment::UpperCenter, 175, 150, 100},
      {TextAlignment::UpperRight, 250, 200, 100},   {TextAlignment::MiddleLeft, 100, 100, 130},
      {TextAlignment::MiddleCenter, 175, 150, 130}, {TextAlignment::LowerRight, 250, 200, 160},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.a));
    const auto xs = Starts(box, widths, c.a);
    EXPECT_FLOAT_EQ(xs[0], c.x0);
    EXPECT_FLOAT_EQ(xs[1], c.x1);
    EXPECT_FLOAT_EQ(BlockTopY(box, blockHeight, c.a), c.top);
  }
  // Too wide for its box: a centred label overflows both sides evenly.
  EXPECT_FLOAT_EQ(Starts(box, {300}, TextAlignment::MiddleCenter)[0], 50);
}

TEST(UiGeometry, LabelsSplitIntoLines) {
  EXPECT_EQ(Lines("one"), (std::vector<std::string_view>{"one"}));
  EXPECT_EQ(Lines("a\nbc\n"), (std::vector<std::string_view>{"a", "bc", ""}));
  EXPECT_EQ(Lines(""), (std::vector<std::string_view>{""}));
}

TEST(Screenshot, RowsAreFlippedAndBadTargetsAreRefused) {
  // 1 x 3 image: rows bottom (1), middle (2), top (3).
  std::vector<uint8_t> px = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
  FlipRows(px, 1, 3);
  EXPECT_EQ(px, (std::vector<uint8_t>{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));

  std::string error;
  EXPECT_FALSE(WritePng("/nonexistent-folder/shot.png", 1, 3, px, error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  EXPECT_FALSE(WritePng(::testing::TempDir() + "shot.png", 2, 3, px, error));  // too few bytes
  EXPECT_EQ(error, "no frame to save");
}

TEST(DevOverlay, AveragesTheLastFramesAndListsTheFigures) {
  FrameTimeAverage avg;
  EXPECT_EQ(avg.average(), 0.0f);
  avg.Add(0.010f);
  avg.Add(0.030f);
  EXPECT_FLOAT_EQ(avg.average(), 0.020f);
  for (int i = 0; i < FrameTimeAverage::kWindow; ++i) avg.Add(0.005f);  // the old samples drop out
  EXPECT_FLOAT_EQ(avg.average(), 0.005f);
  EXPECT_EQ(avg.count(), FrameTimeAverage::kWindow);

  const auto lines = DevOverlay::Lines({"game", 0.02f, 42, 12345, 678});
  EXPECT_EQ(lines, (std::vector<std::string>{"Scene: game", "Frame: 20.00 ms (50 fps)", "Draw calls: 42",
                                             "Triangles: 12345", "Objects: 678"}));
}

TEST(TextureRegistry, HandsOutHandlesAndChecksPixelCounts) {
  TextureRegistry::Clear();
  ScopedLogCapture log(StderrDuringCapture::Silence);
  const int a = TextureRegistry::Create("sheet", 2, 1, std::vector<uint8_t>(8, 255));
  ASSERT_NE(a, 0);
  const uint64_t v = TextureRegistry::Get(a)->version;
  EXPECT_TRUE(TextureRegistry::Update(a, 1, 1, {1, 2, 3, 4}));
  EXPECT_EQ(TextureRegistry::Get(a)->width, 1);
  EXPECT_NE(TextureRegistry::Get(a)->version, v);

  EXPECT_EQ(TextureRegistry::Create("broken", 2, 2, std::vector<uint8_t>(3)), 0);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Texture \"broken\": 3 bytes do not make 2 x 2 RGBA pixels"));
  EXPECT_FALSE(TextureRegistry::Update(a, 4, 4, {}));
  EXPECT_EQ(TextureRegistry::Get(a)->width, 1);  // a refused update changes nothing

  TextureRegistry::Remove(a);
  EXPECT_EQ(TextureRegistry::Get(a), nullptr);
  const int b = TextureRegistry::Create("next", 1, 1, {0, 0, 0, 0});
  EXPECT_NE(b, a);  // a removed handle is never reused
  EXPECT_EQ(TextureRegistry::Get(0), nullptr);
  EXPECT_EQ(TextureRegistry::Get(-3), nullptr);
  TextureRegistry::Clear();
}

}  // namespace
}  // namespace regolith
