/*
 * Keeps an off-screen colour texture and depth renderbuffer, and moves the finished colour into
 * another framebuffer. Init comes first, then Prepare, Bind, the scene's draws and Resolve. Bind
 * and Resolve take their size from width_ and height_, which Resize sets only once the framebuffer
 * is complete.
 */
#include "platform/desktop/gl_scene_target.h"

#include "platform/desktop/gl_shaders.h"

namespace regolith {

GlSceneTarget::~GlSceneTarget() {
  Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlSceneTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool GlSceneTarget::Init(std::string& error) {
  if (!smoothing_.Build("edge smoothing", shaders::kSceneResolveVertex, shaders::kEdgeSmoothingFragment, error))
    return false;
  lastTexel_ = smoothing_.Location("uLastTexel");
  smoothing_.Use();
  smoothing_.Set("uScene", 0);
  glUseProgram(0);
  glGenVertexArrays(1, &vao_);
  return true;
}

bool GlSceneTarget::Resize(int width, int height) {
  if (framebuffer_ && width == width_ && height == height_) return true;
  Release();
  glGenFramebuffers(1, &framebuffer_);
  glGenTextures(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has a single level, and GL's default minifying filter expects mipmaps, so without
  // this it would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

// A zero or negative size stops here, before Resize, so the buffers already made stay as they are.
bool GlSceneTarget::Prepare(int width, int height) { return width > 0 && height > 0 && Resize(width, height); }

void GlSceneTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

void GlSceneTarget::Resolve(GLuint target, bool smoothEdges) {
  if (!smoothEdges) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  // Depth writes and face culling stay off after this path, so a later pass that needs them, a
  // depth clear included, must turn them on.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  smoothing_.Use();
  // The highest texel index on each axis: 1280 x 720 gives (1279, 719), where the shader clamps
  // its neighbour reads.
  GlProgram::SetAt(lastTexel_, width_ - 1, height_ - 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  // The vertex shader makes its three corners from gl_VertexID, but a core profile still needs a
  // vertex array bound to draw.
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace regolith
