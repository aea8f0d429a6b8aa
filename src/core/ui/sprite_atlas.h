#pragma once
// Sprite and SpriteAtlas: the pictures the interface draws. A Sprite is a small handle (an id;
// 0 is "no picture") into the process-wide atlas, which owns each picture's name and RGBA8
// pixels (rows from the top, 4 bytes a pixel). Content code registers its generated icons by
// name at start-up; widgets hold Sprites; the window backend turns them into textures.
// Registering a name again replaces its pixels and keeps its id, so held Sprites stay valid.
//
// A picture may have a border: that many pixels along each edge keep their size when the picture
// is stretched over a larger rectangle (a nine-slice: corners fixed, edges stretched one way,
// the middle both), so a rounded panel keeps round corners at any size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace regolith {

struct Sprite {
  int id = 0;

  explicit operator bool() const { return id != 0; }
  friend bool operator==(Sprite, Sprite) = default;
};

struct SpritePicture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes
  int border = 0;               // fixed pixels along each edge; 0 stretches the whole picture
};

class SpriteAtlas {
 public:
  // A picture with the wrong number of bytes for its size, or a border wider than half of it, is
  // refused (logged; no Sprite).
  static Sprite Register(std::string_view name, int width, int height, std::vector<uint8_t> pixels, int border = 0);
  static Sprite Find(std::string_view name);       // no Sprite when the name is unknown
  static const SpritePicture* Get(Sprite sprite);  // nullptr for no Sprite
  static size_t count() { return pictures_.size(); }
  // Forgets every picture (tests).
  static void Clear() { pictures_.clear(); }

 private:
  static inline std::vector<SpritePicture> pictures_;  // id - 1 is the index
};

}  // namespace regolith
