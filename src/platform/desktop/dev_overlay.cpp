/*
 * Keeps a ring of recent frame times and draws the developer panel. The platform puts the ring's
 * average into an OverlayFigures, Lines turns that into text, and Draw sizes the panel to the
 * text, or does nothing while hidden.
 */
#include "platform/desktop/dev_overlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "platform/desktop/ui_drawer.h"

namespace regolith {

void FrameTimeAverage::Add(float seconds) {
  if (count_ < kWindow) ++count_;
  samples_[static_cast<size_t>(next_)] = seconds;
  next_ = (next_ + 1) % kWindow;
}

float FrameTimeAverage::average() const {
  // Summed afresh each time: a running sum would drift over a long session.
  double sum = 0;
  // The filled slots are 0 to count_ - 1 even after the ring wraps: 3 samples fill slots 0 to 2,
  // and the 61st overwrites slot 0.
  for (int i = 0; i < count_; ++i) sum += samples_[static_cast<size_t>(i)];
  return count_ ? static_cast<float>(sum / count_) : 0.0f;
}

std::vector<std::string> DevOverlay::Lines(const OverlayFigures& f) {
  char buffer[96];
  std::vector<std::string> lines;
  lines.push_back("Scene: " + f.sceneName);
  const float ms = f.frameSeconds * 1000.0f;
  // Without a positive average, as before the first sample, a dash avoids dividing by zero; 0.02 s
  // gives 20.00 ms and 50 fps.
  if (f.frameSeconds > 0)
    std::snprintf(buffer, sizeof buffer, "Frame: %.2f ms (%.0f fps)", ms, 1.0f / f.frameSeconds);
  else
    std::snprintf(buffer, sizeof buffer, "Frame: -");
  lines.emplace_back(buffer);
  lines.push_back("Draw calls: " + std::to_string(f.drawCalls));
  lines.push_back("Triangles: " + std::to_string(f.triangles));
  lines.push_back("Objects: " + std::to_string(f.objects));
  return lines;
}

void DevOverlay::Draw(UiDrawer& ui, const OverlayFigures& f) const {
  if (!visible) return;
  constexpr float kSize = 16.0f, kPad = 8.0f, kMargin = 10.0f;
  const auto lines = Lines(f);
  ImFont* font = ui.FontFor(kSize);
  float width = 0;
  for (const std::string& line : lines) width = std::max(width, font->CalcTextSizeA(kSize, 1e9f, 0, line.c_str()).x);
  const float height = kSize * static_cast<float>(lines.size());
  // Added before the labels so they lie on top; five lines make it 5 * 16 + 2 * 8 = 96 high.
  ui.drawList()->AddRectFilled(ImVec2(kMargin, kMargin),
                               ImVec2(kMargin + width + 2 * kPad, kMargin + height + 2 * kPad), IM_COL32(0, 0, 0, 170),
                               4.0f);
  float y = kMargin + kPad;
  for (const std::string& line : lines) {
    ui.DrawLabel(kMargin + kPad, y, kSize, IM_COL32(235, 240, 245, 255), line);
    y += kSize;
  }
}

}  // namespace regolith
