#pragma once
// Named layers 0..31 and layer masks. This is the project's layer table, in one place: the
// engine's own layers and the game's ("House" for the home's models, "CamCube" for the camera's
// catch plane, "PlayerPreview" for the stage of the inventory's turning player preview, "Ground"
// for the planet's flat ground). Code uses the constants; the names are there for logs, tools and
// name lookups.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace regolith {

// The project's layers. Anything that is not named here is free for tests.
enum Layer : int {
  kDefaultLayer = 0,
  kTransparentFXLayer = 1,
  kIgnoreRaycastLayer = 2,  // triggers that taps and picking rays should pass through
  kWaterLayer = 4,
  kUILayer = 5,
  kHouseLayer = 8,    // every model of the home: picked by taps, found under the player
  kCamCubeLayer = 9,  // the construction camera's drag catch plane
  // The player preview's stage (its model and light): drawn only by the preview's own camera,
  // which draws nothing else; the main camera leaves this layer out.
  kPlayerPreviewLayer = 10,
  kGroundLayer = 11,  // the planet's flat ground: what the older grid builder points at
};

class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 when no layer has that name; an unknown name is logged once (callers ask every frame).
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static void Define(int layer, std::string name);

 private:
  static std::array<std::string, kCount>& Names();
};

struct LayerMask {
  uint32_t bits = 0;

  static constexpr LayerMask Everything() { return LayerMask{0xffffffffu}; }
  static constexpr LayerMask Nothing() { return LayerMask{0}; }
  static constexpr LayerMask Of(int layer) { return LayerMask{layer >= 0 && layer < 32 ? (1u << layer) : 0u}; }
  static LayerMask GetMask(std::initializer_list<std::string_view> names);  // unknown names add nothing

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits & (1u << layer)) != 0; }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask{bits | o.bits}; }
  constexpr LayerMask operator~() const { return LayerMask{~bits}; }
  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace regolith
