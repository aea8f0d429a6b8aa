/*
 * Creates, looks up and frees the framebuffer, colour texture and depth buffer behind a render
 * texture, keyed by its handle. Prepare makes an entry on first use and stamps it with the frame,
 * ColorOf reads it, and Collect frees entries by that stamp or by their expired owner. A
 * framebuffer name of 0 marks an entry that holds no GL objects.
 */
#include "platform/desktop/gl_render_targets.h"

namespace regolith {

GlRenderTargets::~GlRenderTargets() {
  for (auto& [handle, t] : targets_) Release(t);
}

void GlRenderTargets::Release(GlRenderTarget& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t.framebuffer = t.color = t.depth = 0;
  t.width = t.height = 0;
}

// Notes the framebuffer and 2D texture bound on entry and puts both back, so Prepare can be called
// between passes. On an incomplete framebuffer, Release deletes what was generated and zeroes the
// names.
bool GlRenderTargets::Make(int width, int height, GlRenderTarget& t) {
  GLint boundFramebuffer = 0, boundTexture = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
  glGenFramebuffers(1, &t.framebuffer);
  glGenTextures(1, &t.color);
  glGenRenderbuffers(1, &t.depth);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));
  if (!complete) {
    Release(t);
    return false;
  }
  t.width = width;
  t.height = height;
  return true;
}

const GlRenderTarget* GlRenderTargets::Prepare(const RenderTexturePtr& texture, int64_t frame) {
  if (!texture) return nullptr;
  // The lookup inserts an empty entry for a new handle. If Make fails, that entry has to go again,
  // so size() counts real targets and the next Prepare retries.
  GlRenderTarget& t = targets_[texture->handle()];
  if (!t.framebuffer) {
    if (!Make(texture->width(), texture->height(), t)) {
      targets_.erase(texture->handle());
      return nullptr;
    }
  }
  t.owner = texture;
  t.lastDrawnFrame = frame;
  return &t;
}

GLuint GlRenderTargets::ColorOf(int handle) const {
  const auto it = targets_.find(handle);
  return it == targets_.end() ? 0 : it->second.color;
}

void GlRenderTargets::Collect(int64_t frame, int64_t keepFrames) {
  for (auto it = targets_.begin(); it != targets_.end();) {
    // With keepFrames 600, a target last drawn in frame 100 stays through frame 700 and goes at
    // 701.
    if (it->second.owner.expired() || frame - it->second.lastDrawnFrame > keepFrames) {
      Release(it->second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace regolith
