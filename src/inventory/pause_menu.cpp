#include "inventory/pause_menu.h"

#include <cmath>
#include <string>

#include "core/audio/audio_system.h"
#include "core/input/input.h"
#include "core/input/input_system.h"
#include "core/scene/application.h"
#include "core/scene/time.h"
#include "core/ui/canvas.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "core/ui/toggle.h"
#include "inventory/canvas_controller.h"
#include "player/character_stats.h"
#include "player/player_controller.h"

namespace regolith {

namespace {

// The slider's position (0..1) for an interface scale, and back, on the settings' range.
constexpr float kScaleRange = GameSettings::kMaxInterfaceScale - GameSettings::kMinInterfaceScale;

float ScalePosition(float scale) { return (scale - GameSettings::kMinInterfaceScale) / kScaleRange; }

float ScaleAt(float position) {
  const float scale = GameSettings::kMinInterfaceScale + position * kScaleRange;
  return std::round(scale / PauseMenu::kScaleStep) * PauseMenu::kScaleStep;
}

std::string Percent(float fraction) { return std::to_string(static_cast<int>(std::lround(fraction * 100))) + "%"; }

}  // namespace

void PauseMenu::Awake() { instance = this; }

void PauseMenu::Start() {
  values_ = GameSettings::Load();
  Apply();
  ShowValues();
  Show(false, false);
}

void PauseMenu::Update() {
  if (!Input::GetMenuKeyDown(KeyCode::Escape)) return;
  if (settingsShown())
    ShowMenu();
  else if (paused_)
    Resume();
  else if (mainShown_)
    Pause();
}

// Escape pauses from the main screen as it was before this frame: a screen that Escape closed
// earlier in the frame (the inventory) has just put the main screen back.
void PauseMenu::LateUpdate() {
  CanvasController* c = canvas.get();
  mainShown_ = c && c->mainUI && c->mainUI->activeSelf();
}

void PauseMenu::OnDestroy() {
  if (!left_ && !scene().reloadRequested()) {
    left_ = true;
    onPauseOrLeave.Invoke();
  }
  if (paused_) Time::SetTimeScale(1);  // the next scene starts on a running clock
}

bool PauseMenu::settingsShown() const { return settingsPanel && settingsPanel->activeSelf(); }

void PauseMenu::Show(bool menu, bool settings) {
  if (menuPanel) menuPanel->SetActive(menu);
  if (settingsPanel) settingsPanel->SetActive(settings);
}

void PauseMenu::Pause() {
  if (paused_) return;
  paused_ = true;
  Time::SetTimeScale(0);
  if (auto* input = scene().GetSystem<InputSystem>()) input->HoldGameInput();
  Show(true, false);
  onPauseOrLeave.Invoke();
}

void PauseMenu::Resume() {
  if (!paused_) return;
  paused_ = false;
  Time::SetTimeScale(1);
  if (auto* input = scene().GetSystem<InputSystem>()) input->ReleaseGameInput();
  Show(false, false);
}

void PauseMenu::ShowSettings() {
  if (!paused_) Pause();
  ShowValues();
  Show(false, true);
}

void PauseMenu::ShowMenu() {
  if (!paused_) Pause();
  Show(true, false);
}

// The builder is played, not looked at while paused: the clock runs again under it.
void PauseMenu::OpenBuilder() {
  Resume();
  if (CanvasController* c = canvas.get()) c->ShowLegacyBuilder();
}

void PauseMenu::Quit() {
  if (!left_) {
    left_ = true;
    onPauseOrLeave.Invoke();
  }
  Application::Quit();
}

void PauseMenu::SetMasterVolume(float volume) { ChangeOne(&SettingsValues::masterVolume, volume); }

void PauseMenu::OnVolumeSlider(float position) { SetMasterVolume(std::round(position * 100) / 100); }

void PauseMenu::SetFullscreen(bool on) { ChangeOne(&SettingsValues::fullscreen, on); }

void PauseMenu::SetInterfaceScale(float scale) { ChangeOne(&SettingsValues::interfaceScale, scale); }

void PauseMenu::OnScaleSlider(float position) { SetInterfaceScale(ScaleAt(position)); }

void PauseMenu::SetTapToMove(bool on) { ChangeOne(&SettingsValues::tapToMove, on); }

void PauseMenu::SetSurvivalDrain(bool on) { ChangeOne(&SettingsValues::survivalDrain, on); }

void PauseMenu::SetKeepCarried(bool on) { ChangeOne(&SettingsValues::keepCarried, on); }

// Stored as the store reads it back (clamped), so what applies is what the next run loads.
void PauseMenu::Change(const SettingsValues& next) {
  if (next == values_) return;
  GameSettings::Store(next);
  values_ = GameSettings::Load();
  Apply();
  ShowValues();
}

void PauseMenu::Apply() const {
  if (auto* audio = scene().GetSystem<AudioSystem>()) audio->SetMasterVolume(values_.masterVolume);
  Application::SetFullscreen(values_.fullscreen);
  if (Canvas* c = interfaceCanvas.get()) c->userScale = values_.interfaceScale;
  if (PlayerController* controller = PlayerController::instance.get()) controller->SetTapToMove(values_.tapToMove);
  if (PlayerManager* manager = PlayerManager::instance.get()) manager->survivalDrain = values_.survivalDrain;
}

// The widgets show the values without running their change handlers again.
void PauseMenu::ShowValues() {
  if (Slider* s = volumeSlider.get()) s->SetValueWithoutNotify(values_.masterVolume);
  if (Slider* s = scaleSlider.get()) s->SetValueWithoutNotify(ScalePosition(values_.interfaceScale));
  if (Text* t = volumeText.get()) t->text = Percent(values_.masterVolume);
  if (Text* t = scaleText.get()) t->text = Percent(values_.interfaceScale);
  if (Toggle* t = fullscreenToggle.get()) t->SetIsOnWithoutNotify(values_.fullscreen);
  if (Toggle* t = tapToMoveToggle.get()) t->SetIsOnWithoutNotify(values_.tapToMove);
  if (Toggle* t = survivalDrainToggle.get()) t->SetIsOnWithoutNotify(values_.survivalDrain);
  if (Toggle* t = keepCarriedToggle.get()) t->SetIsOnWithoutNotify(values_.keepCarried);
}

}  // namespace regolith
