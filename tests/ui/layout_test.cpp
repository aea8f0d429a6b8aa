// Rectangles, canvas scaling, the grid and the draw list.
#include <gtest/gtest.h>

#include <cmath>

#include "core/render/render_texture.h"
#include "core/ui/grid_layout.h"
#include "core/ui/raw_image.h"
#include "core/ui/sprite_atlas.h"
#include "core/ui/text.h"
#include "core/ui/widget_group.h"
#include "ui/ui_fixture.h"

namespace regolith {
namespace {

using testing::UiTest;

void ExpectRect(const Rect& r, Vec2 min, Vec2 size, const char* what = "") {
  EXPECT_NEAR(r.min.x, min.x, 1e-2) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-2) << what;
  EXPECT_NEAR(r.size.x, size.x, 1e-2) << what;
  EXPECT_NEAR(r.size.y, size.y, 1e-2) << what;
}

using LayoutTest = UiTest;

TEST_F(LayoutTest, CanvasScalesWithTheScreenBetweenWidthAndHeight) {
  // A corner badge: 200 x 100, 10 units in from the top-right corner.
  auto* badge = scene.CreateObject("Badge", &canvas->gameObject())->AddComponent<RectTransform>();
  badge->anchorMin = badge->anchorMax = badge->pivot = Vec2(1, 1);
  badge->sizeDelta = Vec2(200, 100);
  badge->SetAnchoredPosition({-10, -10});
  // A panel stretched over the canvas, 20 units in on every side.
  auto* panel = scene.CreateObject("Panel", &canvas->gameObject())->AddComponent<RectTransform>();
  panel->FillParent();
  panel->sizeDelta = Vec2(-40, -40);

  struct Case {
    int w, h;
    float scale;
  };
  const Case cases[] = {{1920, 1080, 1.0f}, {1280, 720, 2.0f / 3}, {960, 1080, std::sqrt(0.5f)}};
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    const float s = c.scale;
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-5) << c.w << "x" << c.h;
    ExpectRect(badge->screenRect(), {c.w - 210 * s, c.h - 110 * s}, {200 * s, 100 * s}, "badge");
    ExpectRect(panel->screenRect(), {20 * s, 20 * s}, {c.w - 40 * s, c.h - 40 * s}, "panel");
    EXPECT_EQ(badge->anchoredPosition(), Vec2(-10, -10));  // kept through every resize
  }
}

TEST_F(LayoutTest, ThePlayersScaleStaysWithinTheLayoutsRoomAndReadableTextAndHitsFollow) {
  canvas->minimumSize = Vec2(1600, 900);
  canvas->minimumScale = 0.4f;
  auto* badge = scene.CreateObject("Badge", &canvas->gameObject())->AddComponent<RectTransform>();
  badge->anchorMin = badge->anchorMax = badge->pivot = Vec2(1, 1);
  badge->sizeDelta = Vec2(200, 100);
  badge->SetAnchoredPosition({-10, -10});
  badge->gameObject().AddComponent<Image>();
  std::vector<std::string> heard;
  badge->gameObject().AddComponent<testing::Recorder>(&heard);

  struct Case {
    int w, h;
    float user, scale;
  };
  // clang-format off
  const Case cases[] = {
      {1920, 1080, 0.75f, 0.75f},  // smaller: only more room
      {800,  600,  0.75f, 0.4f},   // held where the text stays readable
      {640,  360,  0.75f, 1.0f / 3},  // the window's own scale is smaller still
      {1920, 1080, 1.1f,  1.1f},   // the canvas still 1745 x 982 reference pixels
      {1920, 1080, 1.5f,  1.2f},   // held at 1600 x 900
      {1280, 720,  1.5f,  0.8f},   // held at 1600 x 900 of a smaller screen
      {800,  600,  1.5f,  0.5f},   // held by the width
      {600,  800,  1.5f,  std::sqrt(600.0f / 1920 * 800 / 1080)},  // too narrow already: the window's
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.user));
    Screen::SetSize(c.w, c.h);
    canvas->userScale = c.user;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
    const float s = c.scale;
    ExpectRect(badge->screenRect(), {c.w - 210 * s, c.h - 110 * s}, {200 * s, 100 * s}, "badge");
    heard.clear();
    Tap(Vec2(c.w - 110 * s, c.h - 60 * s));
    EXPECT_EQ(heard, (std::vector<std::string>{"Badge.Down", "Badge.Up", "Badge.Click"}));
  }
}

TEST_F(LayoutTest, MovingTheObjectMovesTheWidget) {
  Screen::SetSize(1280, 720);  // scale 2/3: world positions are pixels, layout is in canvas units
  SceneObject* holder = Widget("Holder", {300, 300}, {200, 200});
  SceneObject* item = Widget("Item", {100, 100}, {50, 50}, holder);
  auto* rt = item->GetComponent<RectTransform>();

  // Dragging puts the widget's pivot on the pointer.
  item->SetPosition({640, 360, 0});
  ExpectRect(rt->screenRect(), {640 - 50.0f / 3, 360 - 50.0f / 3}, {100.0f / 3, 100.0f / 3});

  // Re-parenting that keeps the world position keeps it on the screen, and its position is
  // then counted from the new parent.
  item->SetParent(&canvas->gameObject(), true);
  ExpectRect(rt->screenRect(), {640 - 50.0f / 3, 360 - 50.0f / 3}, {100.0f / 3, 100.0f / 3});
  EXPECT_NEAR(rt->anchoredPosition().x, 960, 1e-2);  // canvas units from the lower-left corner
  EXPECT_NEAR(rt->anchoredPosition().y, 540, 1e-2);

  rt->SetAnchoredPosition({150, 75});
  EXPECT_NEAR(item->position().x, 100, 1e-3);
  EXPECT_NEAR(item->position().y, 50, 1e-3);
}

TEST_F(LayoutTest, GridPlacesChildrenBySiblingOrder) {
  SceneObject* panel = scene.CreateObject("Grid", &canvas->gameObject());
  auto* prt = panel->AddComponent<RectTransform>();
  prt->anchorMin = prt->anchorMax = prt->pivot = Vec2(0, 1);  // top-left corner of the screen
  prt->sizeDelta = Vec2(400, 300);
  auto* grid = panel->AddComponent<GridLayout>();
  grid->cellSize = Vec2(100, 50);
  grid->spacing = Vec2(10, 5);
  grid->padding = Vec2(20, 10);
  grid->columns = 3;
  std::vector<SceneObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Widget("Cell" + std::to_string(i), {0, 0}, {1, 1}, panel));

  auto cellMin = [](int col, int row) { return Vec2(20 + col * 110.0f, 1080 - 10 - row * 55.0f - 50); };
  auto rectOf = [](SceneObject* o) { return o->GetComponent<RectTransform>()->screenRect(); };
  ExpectRect(rectOf(cells[0]), cellMin(0, 0), {100, 50}, "0");
  ExpectRect(rectOf(cells[2]), cellMin(2, 0), {100, 50}, "2");
  ExpectRect(rectOf(cells[3]), cellMin(0, 1), {100, 50}, "3");

  cells[4]->SetSiblingIndex(0);  // the last moves to the front
  cells[1]->SetActive(false);    // and a hidden one takes no cell
  ExpectRect(rectOf(cells[4]), cellMin(0, 0), {100, 50}, "moved to the front");
  ExpectRect(rectOf(cells[0]), cellMin(1, 0), {100, 50}, "pushed along");
  ExpectRect(rectOf(cells[2]), cellMin(2, 0), {100, 50}, "closed the gap");
  ExpectRect(rectOf(cells[3]), cellMin(0, 1), {100, 50}, "still second row");

  // The grid wins over a move of one of its cells.
  cells[3]->SetPosition({900, 900, 0});
  ExpectRect(rectOf(cells[3]), cellMin(0, 1), {100, 50}, "driven by the grid");
}

TEST_F(LayoutTest, DrawListIsDepthFirstInSiblingOrderWithGroupAlpha) {
  Screen::SetSize(1280, 720);
  SceneObject* panel = Widget("Panel", {500, 500}, {400, 400});
  panel->AddComponent<WidgetGroup>()->alpha = 0.5f;
  SceneObject* bar = Widget("Bar", {100, 100}, {100, 20}, panel);
  bar->AddComponent<WidgetGroup>()->alpha = 0.5f;
  auto* barImage = bar->GetComponent<Image>();
  barImage->color = Color(1, 0, 0, 0.8f);
  barImage->SetFillAmount(1.5f);
  Widget("Hidden", {0, 0}, {10, 10}, panel)->SetActive(false);
  Widget("Off", {0, 0}, {10, 10}, panel)->GetComponent<Image>()->SetEnabled(false);
  SceneObject* caption = scene.CreateObject("Caption", panel);
  caption->AddComponent<RectTransform>();
  auto* text = caption->AddComponent<Text>();
  text->text = "75/100";
  text->fontSize = 30;
  text->alignment = TextAlignment::MiddleCenter;
  Widget("Top", {900, 900}, {10, 10});

  std::vector<DrawItem> items = events->CollectDrawList();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].object, panel);
  EXPECT_EQ(items[1].object, bar);
  EXPECT_EQ(items[2].kind, DrawItem::Kind::Text);
  EXPECT_EQ(items[3].object->name, "Top");
  EXPECT_NEAR(items[0].color.a, 0.5f, 1e-6);
  EXPECT_NEAR(items[1].color.a, 0.2f, 1e-6);  // 0.8 x 0.5 x 0.5
  EXPECT_EQ(items[1].fill, 1.0f);
  EXPECT_EQ(items[2].text, "75/100");
  EXPECT_NEAR(items[2].fontSize, 20, 1e-4);  // 30 at the 2/3 scale
  EXPECT_EQ(items[2].alignment, TextAlignment::MiddleCenter);
  ExpectRect(items[1].rect, {(300 + 50) * 2.0f / 3, (300 + 90) * 2.0f / 3}, {200.0f / 3, 40.0f / 3}, "bar");
}

// A raw image names its render texture by handle (the window draws that texture's camera
// because of it) in the widget's rectangle, with the groups' alpha; without a texture it draws
// nothing, so an empty preview never shows as a white box.
TEST_F(LayoutTest, ARawImageListsItsRenderTextureInItsRectangle) {
  Screen::SetSize(960, 540);
  SceneObject* panel = Widget("Panel", {500, 500}, {400, 600});
  panel->AddComponent<WidgetGroup>()->alpha = 0.5f;
  const RenderTexturePtr texture = MakeRenderTexture(400, 600);
  SceneObject* preview = scene.CreateObject("Preview", panel);
  preview->AddComponent<RectTransform>()->FillParent();
  preview->AddComponent<RawImage>()->texture = texture;
  scene.CreateObject("Empty", panel)->AddComponent<RawImage>();

  std::vector<DrawItem> items = events->CollectDrawList();
  ASSERT_EQ(items.size(), 2u) << "the panel and the preview; the empty raw image draws nothing";
  const DrawItem& item = items[1];
  EXPECT_EQ(item.object, preview);
  EXPECT_EQ(item.kind, DrawItem::Kind::Image);
  EXPECT_EQ(item.renderTexture, texture->handle());
  EXPECT_FALSE(item.sprite);
  EXPECT_EQ(items[0].renderTexture, 0) << "a plain image names none";
  EXPECT_NEAR(item.color.a, 0.5f, 1e-6);
  ExpectRect(item.rect, {150, 100}, {200, 300}, "the panel's rectangle at the 1/2 scale");
}

// A nine-slice picture's border is drawn at one canvas unit per picture pixel, whatever the
// widget's size; pictures without a border draw none.
TEST_F(LayoutTest, ANineSlicePicturesBorderScalesWithTheCanvasOnly) {
  Screen::SetSize(960, 540);
  const Sprite rounded = SpriteAtlas::Register("rounded-test", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 255), 3);
  const Sprite plain = SpriteAtlas::Register("plain-test", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
  Widget("Wide", {500, 500}, {800, 100})->GetComponent<Image>()->sprite = rounded;
  Widget("Small", {100, 100}, {40, 40})->GetComponent<Image>()->sprite = rounded;
  Widget("Plain", {900, 900}, {40, 40})->GetComponent<Image>()->sprite = plain;

  std::vector<DrawItem> items = events->CollectDrawList();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FLOAT_EQ(items[0].border, 1.5f);  // 3 at the canvas's 1/2 scale
  EXPECT_FLOAT_EQ(items[1].border, 1.5f);
  EXPECT_FLOAT_EQ(items[2].border, 0);
  SpriteAtlas::Clear();
}

}  // namespace
}  // namespace regolith
