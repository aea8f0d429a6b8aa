/*
 * Reads and writes the player's settings as text, one preference key per value. Load falls back to
 * the defaults of SettingsValues key by key, so one bad entry doesn't affect the others. Store
 * limits the numbers to the same ranges that Load applies, so what is written reads back
 * unchanged.
 */
#include "persistence/game_settings.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/math/float_text.h"
#include "core/storage/preference_store.h"

namespace regolith {

namespace {

constexpr std::string_view kOn = "on";
constexpr std::string_view kOff = "off";

// Only the exact words "on" and "off" count; "On" or "1" gives the fallback.
bool ReadSwitch(std::string_view key, bool fallback) {
  const std::string text = PreferenceStore::GetString(key);
  if (text == kOn) return true;
  if (text == kOff) return false;
  return fallback;
}

float ReadNumber(std::string_view key, float fallback, float low, float high) {
  const std::string text = PreferenceStore::GetString(key);
  float value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be a number: "1.2x" stops early and gives the fallback, as does a number
  // too large for a float. The self-comparison is false only for NaN, which clamp would let
  // through. With the interface scale's limits, "2" parses and is then clamped to 1.5.
  if (text.empty() || error != std::errc() || stop != end || !(value == value)) return fallback;
  return std::clamp(value, low, high);
}

void WriteSwitch(std::string_view key, bool on) { PreferenceStore::SetString(key, on ? kOn : kOff); }

}  // namespace

SettingsValues GameSettings::Load() {
  const SettingsValues defaults;
  SettingsValues values;
  values.masterVolume = ReadNumber(kMasterVolumeKey, defaults.masterVolume, 0, 1);
  values.fullscreen = ReadSwitch(kFullscreenKey, defaults.fullscreen);
  values.interfaceScale =
      ReadNumber(kInterfaceScaleKey, defaults.interfaceScale, kMinInterfaceScale, kMaxInterfaceScale);
  values.tapToMove = ReadSwitch(kTapToMoveKey, defaults.tapToMove);
  values.survivalDrain = ReadSwitch(kSurvivalDrainKey, defaults.survivalDrain);
  values.keepCarried = ReadSwitch(kKeepCarriedKey, defaults.keepCarried);
  return values;
}

void GameSettings::Store(const SettingsValues& values) {
  PreferenceStore::SetString(kMasterVolumeKey, RoundTripFloat(std::clamp(values.masterVolume, 0.0F, 1.0F)));
  WriteSwitch(kFullscreenKey, values.fullscreen);
  PreferenceStore::SetString(kInterfaceScaleKey,
                             RoundTripFloat(std::clamp(values.interfaceScale, kMinInterfaceScale, kMaxInterfaceScale)));
  WriteSwitch(kTapToMoveKey, values.tapToMove);
  WriteSwitch(kSurvivalDrainKey, values.survivalDrain);
  WriteSwitch(kKeepCarriedKey, values.keepCarried);
  // Comes after all six values are set, so one save covers the whole set.
  PreferenceStore::Save();
}

}  // namespace regolith
