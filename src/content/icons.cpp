#include "content/icons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace regolith {

namespace {

constexpr int kSize = 64;

// A 64 x 64 RGBA canvas drawn with coverage-antialiased shapes (4 x 4 samples a pixel).
class Raster {
 public:
  // A rectangle holding all of a shape (canvas coordinates), so only its pixels are sampled.
  struct Bounds {
    float x0, y0, x1, y1;
  };
  static constexpr Bounds kWhole{0, 0, kSize, kSize};

  Raster() : coverage_(kSize * kSize, 0.0f) {}

  // Marks every pixel by the share of its samples inside `inside(x, y)`; coordinates 0..64, y down.
  // Only the pixels within `bounds` are sampled: the shape must lie inside them.
  void Fill(const std::function<bool(float, float)>& inside, const Bounds& bounds = kWhole) {
    Cover(
        inside, [](float& c, float share) { c = std::max(c, share); }, bounds);
  }
  // Clears what `inside` covers.
  void Cut(const std::function<bool(float, float)>& inside, const Bounds& bounds = kWhole) {
    Cover(
        inside, [](float& c, float share) { c = std::min(c, 1.0f - share); }, bounds);
  }
  void Rect(float x0, float y0, float x1, float y1) {
    Fill([=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }, {x0, y0, x1, y1});
  }
  void CutRect(float x0, float y0, float x1, float y1) {
    Cut([=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }, {x0, y0, x1, y1});
  }
  void RoundRect(float x0, float y0, float x1, float y1, float r) {
    Fill(
        [=](float x, float y) {
          float dx = std::max({x0 + r - x, 0.0f, x - (x1 - r)});
          float dy = std::max({y0 + r - y, 0.0f, y - (y1 - r)});
          return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= r * r;
        },
        {x0, y0, x1, y1});
  }
  void Circle(float cx, float cy, float r) {
    Fill([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
         {cx - r, cy - r, cx + r, cy + r});
  }
  void Ring(float cx, float cy, float r, float width) {
    Fill(
        [=](float x, float y) {
          float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
          return d <= r && d >= r - width;
        },
        {cx - r, cy - r, cx + r, cy + r});
  }
  void Line(float ax, float ay, float bx, float by, float width) {
    Fill(
        [=](float x, float y) {
          float vx = bx - ax, vy = by - ay;
          float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
          float dx = x - (ax + t * vx), dy = y - (ay + t * vy);
          return dx * dx + dy * dy <= width * width / 4;
        },
        {std::min(ax, bx) - width / 2, std::min(ay, by) - width / 2, std::max(ax, bx) + width / 2,
         std::max(ay, by) + width / 2});
  }
  void Triangle(float ax, float ay, float bx, float by, float cx, float cy) {
    Fill(
        [=](float x, float y) {
          auto side = [](float px, float py, float qx, float qy, float x0, float y0) {
            return (qx - px) * (y0 - py) - (qy - py) * (x0 - px);
          };
          float d1 = side(ax, ay, bx, by, x, y), d2 = side(bx, by, cx, cy, x, y), d3 = side(cx, cy, ax, ay, x, y);
          bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
          return !(neg && pos);
        },
        {std::min({ax, bx, cx}), std::min({ay, by, cy}), std::max({ax, bx, cx}), std::max({ay, by, cy})});
  }

  std::vector<uint8_t> Pixels() const {
    std::vector<uint8_t> out(static_cast<size_t>(kSize * kSize * 4), 255);
    for (size_t i = 0; i < coverage_.size(); ++i) out[i * 4 + 3] = static_cast<uint8_t>(coverage_[i] * 255.0f + 0.5f);
    return out;
  }

 private:
  void Cover(const std::function<bool(float, float)>& inside, void (*apply)(float&, float), const Bounds& b) {
    // Pixels outside the shape's bounds have no sample inside it, and a share of 0 changes nothing.
    const auto first = [](float v) { return std::clamp(static_cast<int>(std::floor(v)), 0, kSize); };
    const auto last = [](float v) { return std::clamp(static_cast<int>(std::floor(v)) + 1, 0, kSize); };
    for (int py = first(b.y0); py < last(b.y1); ++py)
      for (int px = first(b.x0); px < last(b.x1); ++px) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            if (inside(static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / 4,
                       static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / 4))
              ++hits;
        apply(coverage_[static_cast<size_t>(py * kSize + px)], static_cast<float>(hits) / 16.0f);
      }
  }

  std::vector<float> coverage_;
};

// `border`: the pixels along each edge that keep their size when the picture is stretched.
void Register(const char* name, const std::function<void(Raster&)>& draw, int border = 0) {
  Raster r;
  draw(r);
  SpriteAtlas::Register(name, kSize, kSize, r.Pixels(), border);
}

// The HUD's pictures: the survival bars' signs and the use, attack, quick-weapon and inventory
// buttons.
void RegisterHudIcons() {
  Register("heart", [](Raster& r) {
    r.Circle(21, 24, 13);
    r.Circle(43, 24, 13);
    r.Triangle(9.5f, 30, 54.5f, 30, 32, 56);
  });
  Register("oxygen", [](Raster& r) {  // a gas bottle with its valve
    r.RoundRect(18, 18, 46, 62, 11);
    r.Rect(27, 8, 37, 18);
    r.Rect(20, 4, 44, 9);
    r.CutRect(24, 30, 40, 33);
  });
  Register("energy", [](Raster& r) {  // a lightning bolt
    r.Triangle(38, 2, 12, 38, 34, 34);
    r.Triangle(26, 62, 52, 26, 30, 30);
    r.Rect(24, 30, 40, 35);
  });
  Register("creature", [](Raster& r) {  // a crawler's head with feelers and eyes
    r.Circle(32, 38, 20);
    r.Line(24, 22, 12, 4, 5);
    r.Line(40, 22, 52, 4, 5);
    r.Cut([](float x, float y) { return (x - 24) * (x - 24) + (y - 36) * (y - 36) <= 25; }, {19, 31, 29, 41});
    r.Cut([](float x, float y) { return (x - 40) * (x - 40) + (y - 36) * (y - 36) <= 25; }, {35, 31, 45, 41});
    r.CutRect(24, 48, 40, 51);
  });
  Register("use", [](Raster& r) {  // an open hand reaching down
    r.RoundRect(16, 28, 50, 56, 10);
    for (int i = 0; i < 4; ++i)
      r.RoundRect(16 + static_cast<float>(i) * 9, 8, 23 + static_cast<float>(i) * 9, 36, 3.5f);
    r.Line(48, 40, 58, 26, 8);
  });
  Register("attack_hand", [](Raster& r) {  // a fist
    r.RoundRect(12, 18, 52, 50, 9);
    for (int i = 0; i < 4; ++i) r.Circle(18 + static_cast<float>(i) * 9.5f, 18, 6);
    r.CutRect(14, 30, 50, 31.5f);
    r.RoundRect(20, 46, 44, 60, 4);
  });
  Register("attack_sword", [](Raster& r) {
    r.Line(14, 50, 52, 12, 8);
    r.Triangle(48, 8, 58, 6, 56, 16);
    r.Line(12, 38, 26, 52, 6);
    r.Line(8, 56, 18, 46, 7);
  });
  Register("attack_pistol", [](Raster& r) {  // a barrel, a grip slanting back, a trigger guard
    r.RoundRect(6, 14, 58, 28, 3);
    r.Fill(
        [](float x, float y) {
          const float back = (y - 27) * 0.26f;  // the grip leans back as it goes down
          return y >= 27 && y <= 56 && x >= 14 - back && x <= 30 - back;
        },
        {6, 27, 30, 56});
    r.Ring(33, 31, 7, 3);
  });
  Register("attack_auto", [](Raster& r) {  // a rifle with a magazine and a stock
    r.Rect(2, 18, 62, 26);
    r.Rect(16, 14, 46, 30);
    r.Rect(28, 30, 36, 48);
    r.Triangle(2, 22, 14, 22, 4, 40);
    r.Rect(42, 30, 48, 40);
  });
  Register("bag", [](Raster& r) {  // a backpack
    r.RoundRect(12, 16, 52, 60, 10);
    r.Ring(32, 18, 10, 5);
    r.CutRect(20, 34, 44, 36);
    r.RoundRect(20, 40, 44, 54, 3);
    r.CutRect(22, 42, 42, 52);
  });
}

// The items' pictures (content/item_catalogue): one per item, bold enough to tell apart at slot size.
void RegisterItemIcons() {
  Register("item_oil", [](Raster& r) {  // a drop
    r.Circle(32, 40, 17);
    r.Triangle(16, 35, 48, 35, 32, 5);
  });
  Register("item_metall", [](Raster& r) {  // three ingots
    r.RoundRect(6, 40, 31, 56, 3);
    r.RoundRect(33, 40, 58, 56, 3);
    r.RoundRect(19, 22, 45, 38, 3);
  });
  Register("item_crystall", [](Raster& r) {  // a big gem and a small one
    r.Triangle(26, 4, 12, 28, 40, 28);
    r.Triangle(12, 28, 40, 28, 26, 60);
    r.Triangle(48, 22, 40, 38, 56, 38);
    r.Triangle(40, 38, 56, 38, 48, 58);
    r.CutRect(12, 27, 40, 29.5f);  // the facet line of the big one
  });
  Register("item_oxygen", [](Raster& r) {  // a tank with its valve
    r.RoundRect(19, 14, 45, 60, 11);
    r.Rect(28, 6, 36, 15);
    r.Rect(22, 4, 42, 8);
    r.CutRect(19, 30, 45, 33);
  });
  Register("item_food", [](Raster& r) {  // an apple
    r.Circle(24, 38, 17);
    r.Circle(40, 38, 17);
    r.Circle(32, 50, 12);
    r.Line(32, 22, 35, 8, 4);
    r.Line(36, 14, 48, 8, 5);
  });
  Register("item_bots", [](Raster& r) {  // a small robot
    r.RoundRect(14, 18, 50, 46, 7);
    r.Cut([](float x, float y) { return (x - 24) * (x - 24) + (y - 30) * (y - 30) <= 20; }, {19, 25, 29, 35});
    r.Cut([](float x, float y) { return (x - 40) * (x - 40) + (y - 30) * (y - 30) <= 20; }, {35, 25, 45, 35});
    r.Line(32, 18, 32, 9, 3);
    r.Circle(32, 8, 4);
    r.Rect(19, 46, 27, 58);
    r.Rect(37, 46, 45, 58);
  });
  Register("item_picker", [](Raster& r) {  // a pickaxe
    r.Line(42, 18, 12, 58, 6);
    r.Line(18, 14, 40, 16, 7);
    r.Line(40, 16, 58, 34, 7);
    r.Triangle(14, 10, 14, 19, 6, 16);
  });
  Register("item_helmet", [](Raster& r) {  // a dome with a brim and a visor
    r.Circle(32, 38, 24);
    r.CutRect(0, 40, 64, 64);
    r.Rect(6, 40, 58, 47);
    r.CutRect(18, 28, 46, 35);
  });
  Register("item_vest", [](Raster& r) {  // a chest plate with shoulders
    r.RoundRect(14, 10, 50, 58, 6);
    r.Cut([](float x, float y) { return (x - 32) * (x - 32) + (y - 9) * (y - 9) <= 100; }, {22, 0, 42, 19});
    r.Cut([](float x, float y) { return (x - 12) * (x - 12) + (y - 26) * (y - 26) <= 40; }, {5, 19, 19, 33});
    r.Cut([](float x, float y) { return (x - 52) * (x - 52) + (y - 26) * (y - 26) <= 40; }, {45, 19, 59, 33});
    r.CutRect(31, 20, 33, 58);
  });
  Register("item_greaves", [](Raster& r) {  // two shin guards
    r.RoundRect(14, 6, 29, 58, 5);
    r.RoundRect(35, 6, 50, 58, 5);
    r.CutRect(14, 24, 29, 27);
    r.CutRect(35, 24, 50, 27);
  });
  Register("item_boots", [](Raster& r) {  // a boot
    r.RoundRect(16, 8, 36, 50, 3);
    r.RoundRect(16, 38, 56, 56, 7);
    r.CutRect(16, 48, 56, 50);
  });
  Register("item_sword", [](Raster& r) {  // a blade on the diagonal, guard and grip
    r.Line(22, 42, 52, 12, 8);
    r.Triangle(48, 8, 58, 6, 56, 16);
    r.Line(12, 32, 32, 52, 6);
    r.Line(8, 56, 22, 42, 6);
  });
  Register("item_pistol", [](Raster& r) {  // slide, grip, trigger guard
    r.RoundRect(8, 16, 56, 30, 3);
    r.RoundRect(12, 28, 26, 56, 3);
    r.Ring(32, 31, 8, 3);
    r.CutRect(24, 31, 40, 40);
    r.Line(29, 31, 31, 37, 2.5f);
  });
  Register("item_rifle", [](Raster& r) {  // long: stock, body, barrel, magazine
    r.Rect(14, 22, 46, 32);
    r.Rect(46, 25, 62, 29);
    r.Triangle(2, 24, 2, 40, 16, 28);
    r.Rect(2, 24, 16, 32);
    r.Rect(30, 32, 37, 48);
    r.Rect(18, 32, 24, 44);
  });
  Register("item_backpack", [](Raster& r) {  // a pack with a handle and a pocket
    r.RoundRect(12, 16, 52, 60, 9);
    r.Ring(32, 16, 10, 4);
    r.CutRect(18, 38, 46, 40);
    r.CutRect(18, 40, 20, 52);
    r.CutRect(44, 40, 46, 52);
  });
}

// The inventory screens' buttons.
void RegisterInventoryScreenIcons() {
  Register("use_item", [](Raster& r) {  // a play sign in a ring
    r.Ring(32, 32, 28, 6);
    r.Triangle(25, 19, 25, 45, 46, 32);
  });
  Register("split", [](Raster& r) {  // one stack becoming two
    r.RoundRect(6, 20, 26, 44, 4);
    r.RoundRect(38, 20, 58, 44, 4);
    r.Rect(30, 8, 34, 56);
  });
  Register("remove", [](Raster& r) {  // a bin
    r.Rect(12, 14, 52, 19);
    r.Rect(26, 8, 38, 14);
    r.RoundRect(16, 22, 48, 58, 4);
    r.CutRect(23, 28, 27, 52);
    r.CutRect(30, 28, 34, 52);
    r.CutRect(37, 28, 41, 52);
  });
  Register("chest", [](Raster& r) {  // a chest with its lid
    r.RoundRect(6, 14, 58, 28, 6);
    r.Rect(6, 31, 58, 56);
    r.CutRect(27, 26, 37, 38);
    r.Rect(29, 28, 35, 36);
  });
  Register("take_all", [](Raster& r) {  // an arrow down into a tray
    r.Rect(27, 6, 37, 30);
    r.Triangle(14, 28, 50, 28, 32, 46);
    r.Rect(6, 44, 12, 58);
    r.Rect(52, 44, 58, 58);
    r.Rect(6, 52, 58, 58);
  });
  Register("ok", [](Raster& r) {  // a check mark
    r.Line(10, 34, 26, 50, 9);
    r.Line(26, 50, 54, 16, 9);
  });
}

void RegisterAll() {
  RegisterInventoryScreenIcons();
  RegisterHudIcons();
  // Backgrounds and highlights stretch over widgets of every size; their rounded corners are
  // fixed borders (nine-slices), so they stay round on a wide tool bar. The highlight frame sits
  // 7 units outside its button (widgets.cpp), its inner edge just inside the button's corners.
  Register(
      "panel", [](Raster& r) { r.RoundRect(0, 0, 64, 64, 18); }, 20);
  Register(
      "frame",
      [](Raster& r) {
        r.RoundRect(0, 0, 64, 64, 25);
        r.Cut([](float x, float y) {
          const float x0 = 8, y0 = 8, x1 = 56, y1 = 56, rr = 17;
          float dx = std::max({x0 + rr - x, 0.0f, x - (x1 - rr)});
          float dy = std::max({y0 + rr - y, 0.0f, y - (y1 - rr)});
          return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= rr * rr;
        });
      },
      26);
  Register("circle", [](Raster& r) { r.Circle(32, 32, 31.5f); });
  Register("ring", [](Raster& r) { r.Ring(32, 32, 31.5f, 5); });
  Register("floor", [](Raster& r) {
    r.Triangle(6, 40, 32, 26, 58, 40);
    r.Triangle(6, 40, 32, 54, 58, 40);
    r.Rect(6, 40, 58, 44);
  });
  Register("wall", [](Raster& r) {
    for (int row = 0; row < 4; ++row)
      for (int col = -1; col < 3; ++col) {
        float x0 = 8 + static_cast<float>(col) * 18 + (row % 2 ? 9 : 0);
        r.Rect(std::max(8.0f, x0 + 1), 10 + static_cast<float>(row) * 11 + 1, std::min(56.0f, x0 + 17),
               10 + static_cast<float>(row + 1) * 11 - 1);
      }
  });
  Register("window_small", [](Raster& r) {
    r.Rect(8, 8, 56, 56);
    r.CutRect(24, 20, 40, 36);
    r.Rect(31, 20, 33, 36);
  });
  Register("window_big", [](Raster& r) {
    r.Rect(8, 8, 56, 56);
    r.CutRect(14, 16, 50, 44);
    r.Rect(31, 16, 33, 44);
    r.Rect(14, 29, 50, 31);
  });
  Register("door", [](Raster& r) {
    r.Rect(10, 8, 54, 58);
    r.CutRect(20, 16, 44, 58);
    r.Rect(21, 17, 31, 58);
    r.Rect(33, 17, 43, 58);
  });
  Register("stair", [](Raster& r) {
    for (int i = 0; i < 4; ++i)
      r.Rect(8 + static_cast<float>(i) * 12, 48 - static_cast<float>(i) * 11, 56, 56 - static_cast<float>(i) * 11);
  });
  Register("turret", [](Raster& r) {
    r.RoundRect(14, 44, 50, 56, 3);
    r.Rect(28, 30, 36, 44);
    r.Circle(32, 26, 11);
    r.Line(36, 24, 58, 14, 6);
  });
  Register("digger", [](Raster& r) {
    r.Rect(10, 50, 54, 56);
    r.Rect(26, 10, 38, 50);
    r.Triangle(22, 36, 42, 36, 32, 60);
    r.Line(12, 14, 52, 14, 5);
  });
  Register("rotate", [](Raster& r) {
    r.Ring(32, 34, 22, 7);
    r.CutRect(32, 8, 60, 34);
    r.Triangle(30, 2, 30, 24, 46, 13);
  });
  Register("close", [](Raster& r) {
    r.Line(14, 14, 50, 50, 9);
    r.Line(50, 14, 14, 50, 9);
  });
  Register("up", [](Raster& r) { r.Triangle(8, 44, 56, 44, 32, 14); });
  Register("pause", [](Raster& r) {  // two upright bars
    r.Rect(16, 12, 27, 52);
    r.Rect(37, 12, 48, 52);
  });
  Register("down", [](Raster& r) { r.Triangle(8, 20, 56, 20, 32, 50); });
  Register("build", [](Raster& r) {  // a house
    r.Triangle(4, 30, 60, 30, 32, 6);
    r.Rect(12, 30, 52, 58);
    r.CutRect(26, 40, 38, 58);
  });
  RegisterItemIcons();
}

}  // namespace

Sprite Icon(std::string_view name) {
  static const bool registered = [] {
    RegisterAll();
    return true;
  }();
  (void)registered;
  return SpriteAtlas::Find(name);
}

}  // namespace regolith
