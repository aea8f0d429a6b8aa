#pragma once
// GameSettings: the player's choices from the settings screen, kept in the preference store
// ("prefs.json") so they survive a restart. Each value has a default that applies while its key is
// missing or unreadable (a value out of range is clamped, text that is not a value is ignored).
//
// Read once where a value is used (a consumer takes `Load()` on its first frame) and hand a change
// to the consumers through their own operations: the settings screen stores a new set with
// `Store()` and then applies it. Nothing here is read per frame.
#include <string_view>

namespace regolith {

struct SettingsValues {
  float masterVolume = 1;     // 0..1: every sound is mixed by it
  bool fullscreen = false;    // the window fills the screen
  float interfaceScale = 1;   // kMinInterfaceScale..kMaxInterfaceScale: size of the 2D interface
  bool tapToMove = false;     // the older tap-to-move controller instead of the joystick
  bool survivalDrain = true;  // oxygen and energy fall outside a finished room
  bool keepCarried = false;   // inventories, equipment and survival values kept between runs

  bool operator==(const SettingsValues&) const = default;
};

class GameSettings {
 public:
  // Preference keys (the tap-to-move key is the controller's own, kept for stored files).
  static constexpr std::string_view kMasterVolumeKey = "masterVolume";
  static constexpr std::string_view kFullscreenKey = "fullscreen";
  static constexpr std::string_view kInterfaceScaleKey = "interfaceScale";
  static constexpr std::string_view kTapToMoveKey = "tapToMove";
  static constexpr std::string_view kSurvivalDrainKey = "survivalDrain";
  static constexpr std::string_view kKeepCarriedKey = "keepCarried";

  static constexpr float kMinInterfaceScale = 0.75F;
  static constexpr float kMaxInterfaceScale = 1.5F;

  // The stored settings, defaults for what is missing.
  static SettingsValues Load();
  // Writes every value and queues the preference file for saving.
  static void Store(const SettingsValues& values);
};

}  // namespace regolith
