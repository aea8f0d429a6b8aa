#pragma once
// GlRenderTargets: the GPU side of the render textures (core/render/render_texture.h), by
// handle: for each one a colour texture of its size (what the interface shows), a depth buffer
// and the framebuffer that draws into them. A target is made when its texture is first drawn;
// Collect frees those whose texture is gone or that nothing drew for a while (the inventory
// closed for good), so a preview costs memory only while it is in use.
//
// The colour texture is filtered linearly without mipmaps: the interface draws it at about its
// own size. Owns its GL objects; needs the GL context current for its whole life.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "core/render/render_texture.h"

namespace regolith {

struct GlRenderTarget {
  GLuint framebuffer = 0;
  GLuint color = 0;  // texture
  GLuint depth = 0;  // renderbuffer
  int width = 0, height = 0;
  int64_t lastDrawnFrame = 0;
  std::weak_ptr<RenderTexture> owner;
};

class GlRenderTargets {
 public:
  GlRenderTargets() = default;
  ~GlRenderTargets();
  GlRenderTargets(const GlRenderTargets&) = delete;
  GlRenderTargets& operator=(const GlRenderTargets&) = delete;

  // The target to draw the texture into in `frame`, made now when it is new; nullptr when the
  // driver refused it.
  const GlRenderTarget* Prepare(const RenderTexturePtr& texture, int64_t frame);
  // The colour texture of a handle, 0 when it has not been drawn (or was collected).
  GLuint ColorOf(int handle) const;
  // Frees targets whose texture is gone or that were not drawn in the last `keepFrames` frames.
  void Collect(int64_t frame, int64_t keepFrames);
  size_t size() const { return targets_.size(); }

 private:
  static bool Make(int width, int height, GlRenderTarget& out);
  static void Release(GlRenderTarget& t);

  std::unordered_map<int, GlRenderTarget> targets_;
};

}  // namespace regolith
