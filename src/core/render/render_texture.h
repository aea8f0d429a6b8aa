#pragma once
// RenderTexture: a picture that a camera draws into instead of the screen (Camera::targetTexture)
// and the interface shows in a rectangle (RawImage). It holds no pixels, only its size in
// pixels and a handle, unique for the run, by which the interface names it. The window backend
// keeps the pixels (a colour target and a depth buffer of this size) while the handle is drawn;
// the headless backend keeps none, so a headless run draws nothing into it, as it draws nothing
// on the screen.
//
// Shared by the camera that draws it and the widgets that show it (RenderTexturePtr); it lives
// as long as one of them holds it.
#include <memory>

namespace regolith {

class RenderTexture {
 public:
  static constexpr int kMaxSize = 4096;  // per side; a larger size is clamped

  // A size below one pixel (or above kMaxSize) is clamped into range.
  RenderTexture(int width, int height);
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
  // Never 0 (which the interface reads as "no render texture"), never given out twice.
  int handle() const { return handle_; }

 private:
  int width_;
  int height_;
  int handle_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

inline RenderTexturePtr MakeRenderTexture(int width, int height) {
  return std::make_shared<RenderTexture>(width, height);
}

}  // namespace regolith
