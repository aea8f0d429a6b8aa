/*
 * Owns one framebuffer with a single colour renderbuffer. Resize must succeed before drawing; the
 * target is then bound, drawn into, marked as drawn, and finally copied to the window or read
 * back. Recreating the buffers discards the frame, so Read fails until the next one is marked.
 */
#include "platform/desktop/gl_frame_target.h"

namespace regolith {

GlFrameTarget::~GlFrameTarget() { Release(); }

void GlFrameTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  framebuffer_ = color_ = 0;
  width_ = height_ = 0;
  hasFrame_ = false;
}

bool GlFrameTarget::Resize(int width, int height) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  // An unchanged size keeps the buffers and the frame in them; a failed earlier attempt left
  // framebuffer_ at 0, so it is tried again.
  if (framebuffer_ && width == width_ && height == height_) return true;
  Release();
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

void GlFrameTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

void GlFrameTarget::BlitToWindow(int windowWidth, int windowHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Nearest copies pixels exactly when the sizes match; linear smooths a scaled copy, which GL
  // allows here because only colour is blitted.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    width_ == windowWidth && height_ == windowHeight ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlFrameTarget::Read(std::vector<uint8_t>& rgba) const {
  if (!framebuffer_ || !hasFrame_) return false;
  rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return true;
}

}  // namespace regolith
