#pragma once
// TextureRegistry: the process-wide table of textures that materials name by handle
// (Material::texture). Content fills it with RGBA8 pixels (procedural sheets, decals); the
// backend uploads each texture when it first meets its handle or its version changes, and the
// headless backend ignores it. Handle 0 means "no texture" and is never given out.
//
// Textures survive scene reloads (like RenderSettings); Clear() empties the table (a test).
#include <cstdint>
#include <string>
#include <vector>

namespace regolith {

struct TextureData {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, first row at the bottom
  bool repeat = true;         // wrap (scrolling, tiling) or clamp to the edge
  bool smooth = true;         // linear filtering, else nearest (pixel art, masks)
  uint64_t version = 0;       // changes with every Create/Update
};

class TextureRegistry {
 public:
  // Adds a texture and returns its handle; 0 (and an error in the log) when the pixel count
  // does not match the size.
  static int Create(std::string name, int width, int height, std::vector<uint8_t> rgba);
  // Replaces the pixels (and possibly the size) of an existing texture.
  static bool Update(int handle, int width, int height, std::vector<uint8_t> rgba);
  static void Remove(int handle);
  // nullptr for 0, an unknown or a removed handle.
  static const TextureData* Get(int handle);
  static TextureData* GetMutable(int handle);  // change repeat / smooth; call Touch after
  static void Touch(int handle);               // counts a new version
  static void Clear();

 private:
  static bool Valid(const std::string& name, int width, int height, size_t bytes);
  struct Slot {
    TextureData data;
    bool used = false;
  };
  static inline std::vector<Slot> slots_;
  static inline uint64_t nextVersion_ = 1;
};

}  // namespace regolith
