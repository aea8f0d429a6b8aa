#pragma once
// GlTextureCache: GPU copies of the TextureRegistry's textures, by handle. A texture is
// uploaded the first time a material names it and again when its version changes; handles
// that were removed from the registry lose their GPU copy in Collect. UploadRgba is the shared
// helper for any RGBA8 image (the interface's sprites use it too).
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace regolith {

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture for a registry handle; 0 for no texture or an unknown handle.
  GLuint Get(int handle);
  void Collect();
  void Clear();

  // Creates (when *texture is 0) or refills a 2D texture from rows starting at the bottom.
  static void UploadRgba(GLuint& texture, int width, int height, const uint8_t* rgba, bool repeat, bool smooth);

 private:
  struct Entry {
    GLuint texture = 0;
    uint64_t version = 0;
  };
  std::unordered_map<int, Entry> textures_;
};

}  // namespace regolith
