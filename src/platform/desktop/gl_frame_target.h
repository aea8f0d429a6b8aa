#pragma once
// GlFrameTarget: the off-screen framebuffer a kept frame is drawn into (see
// DesktopOptions::keepFrames): colour RGBA8 at the drawable size, no depth (the renderer draws
// the 3D scene with its own and resolves it in here; the interface on top needs none). The
// finished frame is copied to the window's back buffer for presenting and stays readable
// afterwards, so a screenshot can be taken of the last frame at any time (the window's own back
// buffer is undefined after a swap).
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace regolith {

class GlFrameTarget {
 public:
  GlFrameTarget() = default;
  ~GlFrameTarget();
  GlFrameTarget(const GlFrameTarget&) = delete;
  GlFrameTarget& operator=(const GlFrameTarget&) = delete;

  // (Re)creates the buffers when the size changed; false when the driver refused them.
  bool Resize(int width, int height);
  void Bind() const;  // for drawing, with the viewport set to the whole target
  void BlitToWindow(int windowFramebufferWidth, int windowFramebufferHeight) const;
  // RGBA8 pixels of the target, rows from the bottom up as GL keeps them; false when empty.
  bool Read(std::vector<uint8_t>& rgba) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool hasFrame() const { return hasFrame_; }
  void MarkDrawn() { hasFrame_ = true; }

 private:
  void Release();

  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool hasFrame_ = false;
};

}  // namespace regolith
