/*
 * Keeps textures in a growing vector whose index plus one is the handle. Create and Update check
 * the pixels against the size, then stamp the texture from one shared counter; lookups by handle
 * go through GetMutable.
 */
#include "core/render/texture_registry.h"

#include "core/log/log.h"

namespace regolith {

bool TextureRegistry::Valid(const std::string& name, int width, int height, size_t bytes) {
  // A 2 x 2 texture needs 16 bytes. The signs are tested before the casts, which would turn a
  // negative size into a huge one.
  if (width > 0 && height > 0 && bytes == static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return true;
  Log::Error("Texture \"" + name + "\": " + std::to_string(bytes) + " bytes do not make " + std::to_string(width) +
             " x " + std::to_string(height) + " RGBA pixels");
  return false;
}

int TextureRegistry::Create(std::string name, int width, int height, std::vector<uint8_t> rgba) {
  if (!Valid(name, width, height, rgba.size())) return 0;
  Slot slot;
  slot.used = true;
  slot.data.name = std::move(name);
  slot.data.width = width;
  slot.data.height = height;
  slot.data.rgba = std::move(rgba);
  // Clear leaves the counter running, so a handle number given out again afterwards still comes
  // with a new version.
  slot.data.version = nextVersion_++;
  slots_.push_back(std::move(slot));
  return static_cast<int>(slots_.size());  // handle = index + 1
}

bool TextureRegistry::Update(int handle, int width, int height, std::vector<uint8_t> rgba) {
  TextureData* t = GetMutable(handle);
  if (!t) {
    Log::Error("Texture handle " + std::to_string(handle) + " is unknown");
    return false;
  }
  if (!Valid(t->name, width, height, rgba.size())) return false;
  t->width = width;
  t->height = height;
  t->rgba = std::move(rgba);
  t->version = nextVersion_++;
  return true;
}

void TextureRegistry::Remove(int handle) {
  if (TextureData* t = GetMutable(handle)) {
    *t = TextureData{};
    // The emptied slot stays, so later handles keep their index.
    slots_[static_cast<size_t>(handle - 1)].used = false;
  }
}

const TextureData* TextureRegistry::Get(int handle) { return GetMutable(handle); }

// The pointer aims into slots_: a later Create may move it.
TextureData* TextureRegistry::GetMutable(int handle) {
  if (handle <= 0 || static_cast<size_t>(handle) > slots_.size()) return nullptr;
  Slot& s = slots_[static_cast<size_t>(handle - 1)];
  return s.used ? &s.data : nullptr;
}

void TextureRegistry::Touch(int handle) {
  if (TextureData* t = GetMutable(handle)) t->version = nextVersion_++;
}

void TextureRegistry::Clear() { slots_.clear(); }

}  // namespace regolith
