/*
 * Holds the table of layer names, built on first use, and answers lookups in both directions by a
 * plain scan or index. Names that are not found go to a reporter that remembers them.
 */
#include "core/scene/layers.h"

#include <mutex>
#include <set>

#include "core/log/log.h"

namespace regolith {

namespace {

// Each unknown name is logged once: a name looked up every frame would fill the log.
void ReportUnknownLayer(std::string_view name) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> reported;
  {
    // The lock covers only the set; the log is written after it is released.
    std::lock_guard lock(mutex);
    if (reported.find(name) != reported.end()) return;
    reported.emplace(name);
  }
  Log::Error("Layers: unknown layer \"" + std::string(name) + "\"");
}

}  // namespace

std::array<std::string, Layers::kCount>& Layers::Names() {
  static std::array<std::string, kCount> names = [] {
    std::array<std::string, kCount> n{};
    n[kDefaultLayer] = "Default";
    n[kTransparentFXLayer] = "TransparentFX";
    n[kIgnoreRaycastLayer] = "Ignore Raycast";
    n[kWaterLayer] = "Water";
    n[kUILayer] = "UI";
    n[kHouseLayer] = "House";
    n[kCamCubeLayer] = "CamCube";
    n[kPlayerPreviewLayer] = "PlayerPreview";
    n[kGroundLayer] = "Ground";
    return n;
  }();
  return names;
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so an empty name would otherwise match layer 3, the first
  // without a name.
  if (!name.empty()) {
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
      if (names[i] == name) return i;
  }
  ReportUnknownLayer(name);
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  if (layer < 0 || layer >= kCount) return none;
  return Names()[layer];
}

void Layers::Define(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return;
  Names()[layer] = std::move(name);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask m;
  // An unknown name gives -1, which Of turns into no bits.
  for (auto n : names) m = m | Of(Layers::NameToLayer(n));
  return m;
}

}  // namespace regolith
