/*
 * Keeps pictures in one list and hands out ids that are list positions plus one. Register checks
 * the size and border before it touches the list, so a refused picture leaves an older one of the
 * same name as it was.
 */
#include "core/ui/sprite_atlas.h"

#include <algorithm>

#include "core/log/log.h"

namespace regolith {

Sprite SpriteAtlas::Register(std::string_view name, int width, int height, std::vector<uint8_t> pixels, int border) {
  // Widened before multiplying, so a large picture does not overflow int in this check.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("SpriteAtlas: picture \"" + std::string(name) + "\" of " + std::to_string(width) + " x " +
               std::to_string(height) + " needs " + std::to_string(std::max(width, 0) * std::max(height, 0) * 4) +
               " bytes, got " + std::to_string(pixels.size()));
    return {};
  }
  // The two borders must fit the smaller side: a 16 x 10 picture allows at most 5.
  if (border < 0 || 2 * border > std::min(width, height)) {
    Log::Error("SpriteAtlas: picture \"" + std::string(name) + "\" of " + std::to_string(width) + " x " +
               std::to_string(height) + " cannot keep a border of " + std::to_string(border) + " pixels");
    return {};
  }
  if (Sprite existing = Find(name)) {
    SpritePicture& p = pictures_[static_cast<size_t>(existing.id - 1)];
    p.width = width;
    p.height = height;
    p.pixels = std::move(pixels);
    p.border = border;
    return existing;
  }
  pictures_.push_back({std::string(name), width, height, std::move(pixels), border});
  return Sprite{static_cast<int>(pictures_.size())};
}

Sprite SpriteAtlas::Find(std::string_view name) {
  for (size_t i = 0; i < pictures_.size(); ++i)
    if (pictures_[i].name == name) return Sprite{static_cast<int>(i + 1)};
  return {};
}

// The pointer leads into the list's storage, so a later Register that adds a picture may
// invalidate it.
const SpritePicture* SpriteAtlas::Get(Sprite sprite) {
  if (sprite.id <= 0 || static_cast<size_t>(sprite.id) > pictures_.size()) return nullptr;
  return &pictures_[static_cast<size_t>(sprite.id - 1)];
}

}  // namespace regolith
