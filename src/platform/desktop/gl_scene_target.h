#pragma once
// GlSceneTarget: where the renderer draws a frame's 3D scene (a colour texture and a depth
// buffer of the frame's size), and the pass that puts the finished scene into the frame's
// framebuffer, with its edges smoothed or copied as drawn.
//
// The smoothing is a post filter, because it is what the software rasteriser affords:
// multisampling costs it four times the colour and depth memory and more than twice the frame
// time. Each pixel reads its four neighbours, finds across which of the two axes the luma
// changes most, and where that contrast is high for the neighbourhood blends toward the
// neighbour across the edge, by up to a half, so the steps of a slanted edge become a ramp.
// Flat areas and gentle gradients come out as they went in. The interface is drawn after it,
// so text and icons stay exactly as drawn.
//
// Owns its texture, renderbuffer, framebuffer and program; needs the GL context current for
// its whole life.
#include <epoxy/gl.h>

#include <string>

#include "platform/desktop/gl_program.h"

namespace regolith {

class GlSceneTarget {
 public:
  GlSceneTarget() = default;
  ~GlSceneTarget();
  GlSceneTarget(const GlSceneTarget&) = delete;
  GlSceneTarget& operator=(const GlSceneTarget&) = delete;

  bool Init(std::string& error);
  // The scene's buffers at width x height, made again when that changed; false when the
  // driver refused them.
  bool Prepare(int width, int height);
  void Bind() const;  // for drawing the scene, with the viewport set to the whole target
  // Draws the scene into `target` (a framebuffer name, 0 the window), smoothed or not, and
  // leaves `target` bound with depth test and blending off.
  void Resolve(GLuint target, bool smoothEdges);

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  bool Resize(int width, int height);
  void Release();

  GlProgram smoothing_;
  GLint lastTexel_ = -1;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;  // texture
  GLuint depth_ = 0;  // renderbuffer
  GLuint vao_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace regolith
