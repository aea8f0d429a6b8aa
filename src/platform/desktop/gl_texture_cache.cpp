/*
 * Mirrors registry textures into GL textures, uploading them on demand. Get compares the
 * registry's version with the one stored at the last upload and calls UploadRgba when they differ,
 * while Collect and Clear delete. The destructor deletes too, so the GL context must still be
 * current then.
 */
#include "platform/desktop/gl_texture_cache.h"

#include "core/render/texture_registry.h"

namespace regolith {

GlTextureCache::~GlTextureCache() { Clear(); }

void GlTextureCache::Clear() {
  for (auto& [handle, e] : textures_) glDeleteTextures(1, &e.texture);
  textures_.clear();
}

GLuint GlTextureCache::Get(int handle) {
  const TextureData* data = TextureRegistry::Get(handle);
  if (!data) return 0;
  // A new handle gets an Entry with texture 0 here, which forces the first upload whatever its
  // version.
  Entry& e = textures_[handle];
  if (!e.texture || e.version != data->version) {
    UploadRgba(e.texture, data->width, data->height, data->rgba.data(), data->repeat, data->smooth);
    e.version = data->version;
  }
  return e.texture;
}

void GlTextureCache::Collect() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!TextureRegistry::Get(it->first)) {
      glDeleteTextures(1, &it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlTextureCache::UploadRgba(GLuint& texture, int width, int height, const uint8_t* rgba, bool repeat, bool smooth) {
  if (!texture) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // Mipmaps are rebuilt after the base level is refilled, since the smaller levels would otherwise
  // still show the old image.
  if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
}

}  // namespace regolith
