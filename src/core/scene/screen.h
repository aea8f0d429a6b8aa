#pragma once
// Screen: the size of the drawing surface in pixels, set by the backend (the headless
// backend's virtual screen is 1280 x 720 unless --size says otherwise).
namespace regolith {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static void SetSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
};

}  // namespace regolith
