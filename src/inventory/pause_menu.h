#pragma once
// PauseMenu: the game's pause menu and its settings screen. Escape (or the HUD's pause button,
// which calls Pause) stops the game clock (`Time::SetTimeScale(0)`) and shows the menu over the
// game, greyed behind it: Resume (or Escape again), Settings, Builder (the older grid builder,
// through the canvas) and Quit (the program ends as when the window is closed). Escape on the
// settings screen goes back to the menu. Escape pauses only from the main screen: the screens
// over it (the inventory, a loot view, construction mode) keep Escape for closing themselves.
// While paused the menu holds the game's input (`InputSystem::HoldGameInput`): no key of the
// game acts, and a press made during the pause does not fire on resume; the menu reads its
// Escape through `Input::GetMenuKeyDown`.
//
// It owns the player's settings while the scene runs: they are loaded on its first frame and
// applied to their owners (the audio mix's master volume, the window's full screen, the game
// canvas's interface scale, the tap-to-move controller, the player's survival drain); each
// change from the settings screen is stored at once (`GameSettings::Store`) and applied at once.
// "Keep what I carry" is only stored here; whoever keeps the carried things reads it.
//
// `onPauseOrLeave` runs when the game is paused and when it is left: the Quit entry, and the
// scene going at the end of the run (not a reload after the player's death).
#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "persistence/game_settings.h"

namespace regolith {

class CanvasController;
class Canvas;
class Slider;
class Text;
class Toggle;

class PauseMenu : public Behaviour {
 public:
  static inline Ref<PauseMenu> instance;

  // Scene data: the two screens (hidden until paused), the canvas that switches the game's
  // panels, and the canvas whose scale the interface scale sets.
  Ref<SceneObject> menuPanel;
  Ref<SceneObject> settingsPanel;
  Ref<CanvasController> canvas;
  Ref<Canvas> interfaceCanvas;
  // Scene data: the settings screen's widgets and the values shown beside the sliders.
  Ref<Slider> volumeSlider;
  Ref<Slider> scaleSlider;
  Ref<Text> volumeText;
  Ref<Text> scaleText;
  Ref<Toggle> fullscreenToggle;
  Ref<Toggle> tapToMoveToggle;
  Ref<Toggle> survivalDrainToggle;
  Ref<Toggle> keepCarriedToggle;

  // Steps of the interface scale slider, between the settings' limits.
  static constexpr float kScaleStep = 0.05F;

  CallbackList onPauseOrLeave;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  bool paused() const { return paused_; }
  bool settingsShown() const;
  const SettingsValues& settings() const { return values_; }

  // The menu's entries.
  void Pause();
  void Resume();
  void ShowSettings();
  void ShowMenu();  // back from the settings screen
  void OpenBuilder();
  void Quit();

  // The settings screen's changes: each is stored and applied at once.
  void SetMasterVolume(float volume);
  void SetFullscreen(bool on);
  void SetInterfaceScale(float scale);
  void SetTapToMove(bool on);
  void SetSurvivalDrain(bool on);
  void SetKeepCarried(bool on);
  // The sliders' positions (0..1) as settings: the volume in whole percents, the scale in
  // kScaleStep steps.
  void OnVolumeSlider(float position);
  void OnScaleSlider(float position);

 private:
  void Change(const SettingsValues& next);
  // Change with one value set.
  template <class T>
  void ChangeOne(T SettingsValues::*field, T value) {
    SettingsValues next = values_;
    next.*field = value;
    Change(next);
  }
  void Apply() const;
  void ShowValues();
  void Show(bool menu, bool settings);

  SettingsValues values_;
  bool paused_ = false;
  bool mainShown_ = false;  // the main screen showed at the end of the last frame
  bool left_ = false;       // onPauseOrLeave has run for leaving
};

}  // namespace regolith
