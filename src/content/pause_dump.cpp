/*
 * Reads the pause menu's settings at three stages and reports them side by side as JSON: as the
 * menu stores them, as their owners apply them and as the widgets show them. DumpPauseMenu starts
 * from the PauseMenu instance and gathers the sections, so a value that differs between them shows
 * where a change stopped. The code only reads state, and the ordered JSON type keeps keys in the
 * order they are written.
 */
#include "content/pause_dump.h"

#include "core/audio/audio_system.h"
#include "core/scene/application.h"
#include "core/scene/time.h"
#include "core/ui/canvas.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "core/ui/toggle.h"
#include "inventory/pause_menu.h"
#include "player/character_stats.h"
#include "player/player_controller.h"

namespace regolith {

namespace {

// The braces become an object because each element is a pair that starts with a string; one
// element of another form would turn the whole into an array.
nlohmann::ordered_json Values(const SettingsValues& v) {
  return {{"masterVolume", v.masterVolume}, {"fullscreen", v.fullscreen},       {"interfaceScale", v.interfaceScale},
          {"tapToMove", v.tapToMove},       {"survivalDrain", v.survivalDrain}, {"keepCarried", v.keepCarried}};
}

// An owner that doesn't exist leaves its key out, so a missing key differs from a value of zero or
// false. There is no keepCarried entry here.
nlohmann::ordered_json Applied(const Scene& scene, const PauseMenu& menu) {
  nlohmann::ordered_json applied = nlohmann::ordered_json::object();
  if (const auto* audio = scene.GetSystem<AudioSystem>()) applied["masterVolume"] = audio->masterVolume();
  applied["fullscreen"] = Application::fullscreen();
  if (const Canvas* canvas = menu.interfaceCanvas.get()) {
    applied["interfaceScale"] = canvas->userScale;
    // Reported beside userScale because the canvas also has a minimum size and scale, so its final
    // factor need not follow the user's choice.
    applied["canvasScale"] = canvas->scaleFactor();
  }
  if (const PlayerController* c = PlayerController::instance.get()) applied["tapToMove"] = c->tapToMove;
  if (const PlayerManager* m = PlayerManager::instance.get()) applied["survivalDrain"] = m->survivalDrain;
  return applied;
}

// Sliders and their texts are read separately, so a caption that lags behind its slider shows up.
nlohmann::ordered_json Shown(const PauseMenu& menu) {
  nlohmann::ordered_json shown = nlohmann::ordered_json::object();
  if (const Slider* s = menu.volumeSlider.get()) shown["volumeSlider"] = s->value();
  if (const Text* t = menu.volumeText.get()) shown["volumeText"] = t->text;
  if (const Slider* s = menu.scaleSlider.get()) shown["scaleSlider"] = s->value();
  if (const Text* t = menu.scaleText.get()) shown["scaleText"] = t->text;
  if (const Toggle* t = menu.fullscreenToggle.get()) shown["fullscreen"] = t->isOn();
  if (const Toggle* t = menu.tapToMoveToggle.get()) shown["tapToMove"] = t->isOn();
  if (const Toggle* t = menu.survivalDrainToggle.get()) shown["survivalDrain"] = t->isOn();
  if (const Toggle* t = menu.keepCarriedToggle.get()) shown["keepCarried"] = t->isOn();
  return shown;
}

}  // namespace

nlohmann::ordered_json DumpPauseMenu(const Scene& scene) {
  const PauseMenu* menu = PauseMenu::instance.get();
  // The null pointer converts to a JSON null.
  if (!menu) return nullptr;
  const bool menuShown = menu->menuPanel && menu->menuPanel->activeSelf();
  nlohmann::ordered_json dump = nlohmann::ordered_json::object();
  dump["paused"] = menu->paused();
  // Settings are tested first, so they win if both panels are active.
  dump["screen"] = menu->settingsShown() ? "settings" : menuShown ? "menu" : "none";
  dump["timeScale"] = Time::timeScale();
  dump["settings"] = Values(menu->settings());
  dump["applied"] = Applied(scene, *menu);
  dump["shown"] = Shown(*menu);
  return dump;
}

}  // namespace regolith
