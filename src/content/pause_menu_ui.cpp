#include "content/pause_menu_ui.h"

#include <string>

#include "content/widgets.h"
#include "core/ui/canvas.h"
#include "core/ui/slider.h"
#include "core/ui/toggle.h"
#include "inventory/canvas_controller.h"
#include "inventory/pause_menu.h"

namespace regolith {

namespace {

using namespace widgets;

// The layout, in reference pixels. Both screens fit the smallest canvas the game's layout is
// made for (kLayoutRoom), so they stay whole at every interface scale.
constexpr Vec2 kPauseButton{140, 140};
constexpr Vec2 kPauseButtonAt{-338, -18};  // left of the build and inventory buttons
constexpr Vec2 kMenuPanel{640, 760};
constexpr Vec2 kEntry{520, 120};
constexpr float kEntryStep = 144;
constexpr Vec2 kSettingsPanel{1040, 900};  // narrow enough for a portrait screen (1080 wide)
constexpr float kRowHeight = 100;
constexpr float kRowTop = 150;  // the first row's top, from the panel's
constexpr float kPad = 40;
constexpr Vec2 kSliderTrack{240, 28};
constexpr float kControlWidth = 400;  // the slider or switch and its value, at a row's right end
constexpr Vec2 kSwitch{150, 72};
constexpr float kTitleSize = 64;
constexpr float kEntrySize = 46;
constexpr float kRowTextSize = 40;

// The smallest canvas the game's screens are laid out for, and checked at (the HUD, the
// construction panel and the inventory screens): a 4:3 window's width and a phone-shaped
// 19.5:9 one's height at interface scale 1. A larger interface scale stops there.
constexpr Vec2 kLayoutRoom{1663, 978};
// The smallest interface scale in screen pixels per reference pixel: captions (kCaptionSize)
// stay 14 pixels tall, as the layout tests hold them at interface scale 1.
constexpr float kReadableScale = 14 / kCaptionSize;

const Color kBackdrop{0.02f, 0.03f, 0.05f, 0.68f};

// A wide button with a caption only.
SceneObject* TextButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                        std::string caption) {
  SceneObject* o = Box(parent, std::move(name), anchor, position, size);
  Picture(*o, "panel", kButton, true);
  o->AddComponent<Button>();
  Label(*o, "Text", std::move(caption), kEntrySize);
  return o;
}

// A full-screen grey backdrop that takes every tap, and a panel in its middle with a title.
SceneObject* PauseScreen(SceneObject& canvas, std::string name, Vec2 panelSize, std::string title) {
  SceneObject* backdrop = Fill(canvas, std::move(name));
  Picture(*backdrop, "", kBackdrop, true);
  SceneObject* panel = Box(*backdrop, "Panel", Vec2(0.5f, 0.5f), Vec2(0, 0), panelSize);
  Picture(*panel, "panel", kPanel, true);
  SceneObject* titleBox = Box(*panel, "Title", Vec2(0.5f, 1), Vec2(0, -kPad / 2), Vec2(panelSize.x - 2 * kPad, 90));
  Label(*titleBox, "Text", std::move(title), kTitleSize, TextAlignment::MiddleCenter, kHighlight);
  backdrop->SetActive(false);
  return backdrop;
}

SceneObject* BuildMenu(SceneObject& canvas, PauseMenu& menu) {
  SceneObject* screen = PauseScreen(canvas, "PauseMenu", kMenuPanel, "Paused");
  SceneObject& panel = *screen->FindChild("Panel");
  struct Entry {
    const char* name;
    const char* caption;
    void (PauseMenu::*action)();
  };
  const Entry entries[] = {{"Resume", "Resume", &PauseMenu::Resume},
                           {"Settings", "Settings", &PauseMenu::ShowSettings},
                           {"Builder", "Builder", &PauseMenu::OpenBuilder},
                           {"Quit", "Quit", &PauseMenu::Quit}};
  float y = -kRowTop;
  for (const Entry& e : entries) {
    SceneObject* b = TextButton(panel, e.name, Vec2(0.5f, 1), Vec2(0, y), kEntry, e.caption);
    OnClick(*b, &menu, e.action);
    y -= kEntryStep;
  }
  return screen;
}

// One row of the settings screen: its caption at the left, the control's place at the right.
SceneObject* Row(SceneObject& panel, std::string name, int index, std::string caption) {
  const float width = kSettingsPanel.x - 2 * kPad;
  SceneObject* row = Box(panel, std::move(name), Vec2(0.5f, 1),
                         Vec2(0, -kRowTop - kRowHeight * static_cast<float>(index)), Vec2(width, kRowHeight - 12));
  SceneObject* captionBox =
      Box(*row, "Caption", Vec2(0, 0.5f), Vec2(0, 0), Vec2(width - kControlWidth, kRowHeight - 12));
  Label(*captionBox, "Text", std::move(caption), kRowTextSize, TextAlignment::MiddleLeft);
  return row;
}

// A slider at the row's right end with its value's text after it.
Slider& SliderRow(SceneObject& row, Ref<Text>& valueText) {
  SceneObject* track = Box(row, "Slider", Vec2(1, 0.5f), Vec2(-170, 0), kSliderTrack);  // the handle overhangs it
  Picture(*track, "", kTrack, true);
  SceneObject* fill = Fill(*track, "Fill");
  Picture(*fill, "", kHighlight);
  SceneObject* handle = Box(*track, "Handle", Vec2(0, 0.5f), Vec2(0, 0), Vec2(52, 52));
  Picture(*handle, "circle", kText, true);
  auto* handleRect = handle->GetComponent<RectTransform>();
  handleRect->sizeDelta = Vec2(52, 52 - kSliderTrack.y);  // anchored top to bottom on the track
  auto* slider = track->AddComponent<Slider>();
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->handleRect = handleRect;
  SceneObject* valueBox = Box(row, "Value", Vec2(1, 0.5f), Vec2(0, 0), Vec2(110, kRowHeight - 12));
  valueText = Label(*valueBox, "Text", "", kRowTextSize, TextAlignment::MiddleRight);
  return *slider;
}

// An on/off switch at the row's right end.
Toggle& SwitchRow(SceneObject& row) {
  SceneObject* trackObject = Box(row, "Switch", Vec2(1, 0.5f), Vec2(0, 0), kSwitch);
  Image* track = Picture(*trackObject, "panel", Color::white(), true);
  SceneObject* knob = Box(*trackObject, "Knob", Vec2(0, 0.5f), Vec2(0, 0), Vec2(kSwitch.y - 8, kSwitch.y - 8));
  Picture(*knob, "circle", kText);
  auto* toggle = trackObject->AddComponent<Toggle>();
  toggle->track = track;
  toggle->knob = knob->GetComponent<RectTransform>();
  toggle->onColor = kHighlight;
  return *toggle;
}

SceneObject* BuildSettings(SceneObject& canvas, PauseMenu& menu) {
  SceneObject* screen = PauseScreen(canvas, "PauseSettings", kSettingsPanel, "Settings");
  SceneObject& panel = *screen->FindChild("Panel");

  Slider& volume = SliderRow(*Row(panel, "Volume", 0, "Master volume"), menu.volumeText);
  volume.onValueChanged.Add(&menu, &PauseMenu::OnVolumeSlider);
  menu.volumeSlider = &volume;
  Slider& scale = SliderRow(*Row(panel, "Scale", 1, "Interface scale"), menu.scaleText);
  scale.onValueChanged.Add(&menu, &PauseMenu::OnScaleSlider);
  menu.scaleSlider = &scale;

  struct SwitchEntry {
    const char* name;
    const char* caption;
    Ref<Toggle> PauseMenu::*field;
    void (PauseMenu::*set)(bool);
  };
  const SwitchEntry switches[] = {
      {"Fullscreen", "Full screen", &PauseMenu::fullscreenToggle, &PauseMenu::SetFullscreen},
      {"TapToMove", "Tap to move", &PauseMenu::tapToMoveToggle, &PauseMenu::SetTapToMove},
      {"SurvivalDrain", "Survival drain (oxygen, energy)", &PauseMenu::survivalDrainToggle,
       &PauseMenu::SetSurvivalDrain},
      {"KeepCarried", "Keep what I carry between runs", &PauseMenu::keepCarriedToggle, &PauseMenu::SetKeepCarried},
  };
  int index = 2;
  for (const SwitchEntry& s : switches) {
    Toggle& toggle = SwitchRow(*Row(panel, s.name, index++, s.caption));
    toggle.onValueChanged.Add(&menu, s.set);
    menu.*s.field = &toggle;
  }

  SceneObject* back = TextButton(panel, "Back", Vec2(0.5f, 0), Vec2(0, kPad / 2 + 10), kEntry, "Back");
  OnClick(*back, &menu, &PauseMenu::ShowMenu);
  return screen;
}

}  // namespace

PauseMenu& BuildPauseMenu(Scene& scene, CanvasController& canvas) {
  SceneObject& canvasObject = canvas.gameObject();
  auto* interfaceCanvas = canvasObject.GetComponent<Canvas>();
  interfaceCanvas->minimumSize = kLayoutRoom;
  interfaceCanvas->minimumScale = kReadableScale;

  SceneObject* menuObject = scene.CreateObject("PauseMenuControl");
  auto* menu = menuObject->AddComponent<PauseMenu>();
  menu->canvas = &canvas;
  menu->interfaceCanvas = interfaceCanvas;
  menu->menuPanel = BuildMenu(canvasObject, *menu);
  menu->settingsPanel = BuildSettings(canvasObject, *menu);

  // The HUD's way in, for touch: an icon button in the row of the top right corner's buttons.
  if (SceneObject* main = canvas.mainUI.get()) {
    SceneObject* button = IconButton(*main, "PauseButton", Vec2(1, 1), kPauseButtonAt, kPauseButton, "pause");
    OnClick(*button, menu, &PauseMenu::Pause);
  }
  return *menu;
}

}  // namespace regolith
