#pragma once
// DevOverlay: the developer overlay toggled with F1: the scene's name, the frame time
// (averaged over the last `kWindow` frames) with the rate it gives, the draw calls and
// triangles of the last frame and the number of objects in the scene, as text on a dark
// panel in the top-left corner. It owns only the frame-time history.
#include <array>
#include <string>
#include <vector>

namespace regolith {

class UiDrawer;

// A moving average of the last kWindow samples (fewer at the start).
class FrameTimeAverage {
 public:
  static constexpr int kWindow = 60;
  void Add(float seconds);
  float average() const;
  int count() const { return count_; }

 private:
  std::array<float, kWindow> samples_{};
  int next_ = 0;
  int count_ = 0;
};

struct OverlayFigures {
  std::string sceneName;
  float frameSeconds = 0;  // averaged
  int drawCalls = 0;
  size_t triangles = 0;
  size_t objects = 0;
};

class DevOverlay {
 public:
  bool visible = false;

  void Toggle() { visible = !visible; }
  void AddFrameTime(float seconds) { frameTimes_.Add(seconds); }
  float averageFrameSeconds() const { return frameTimes_.average(); }

  // The overlay's lines of text.
  static std::vector<std::string> Lines(const OverlayFigures& f);
  void Draw(UiDrawer& ui, const OverlayFigures& f) const;

 private:
  FrameTimeAverage frameTimes_;
};

}  // namespace regolith
