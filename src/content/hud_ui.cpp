#include "content/hud_ui.h"

#include "content/icons.h"
#include "content/widgets.h"
#include "core/ui/slider.h"
#include "core/ui/widget_group.h"
#include "inventory/canvas_controller.h"
#include "player/attack_button.h"
#include "player/fast_button.h"
#include "player/hp_bar.h"
#include "player/menu_script.h"
#include "player/player_stats_bars.h"

namespace regolith {

namespace {

using namespace widgets;

// The layout, in reference pixels. The survival bars stay above the notice line (176 from the
// top) and left of the creature's bar, which stays left of the top right buttons, down to a 4:3
// screen (1663 reference pixels wide). The thumb buttons stay right of the hint, which starts
// right of the joystick (370).
constexpr float kEdge = 18;            // the HUD's gap to the screen's edges
constexpr Vec2 kSurvivalBar{390, 38};  // one survival bar
constexpr float kSurvivalRow = 46;     // from one survival bar to the next
constexpr float kSignSize = 46;        // the sign before a bar
constexpr float kSurvivalRowWidth = kSignSize + 10 + kSurvivalBar.x;
constexpr float kSurvivalPad = 10;  // the bars' backing panel around them
constexpr Vec2 kEnemyFrame{600, 62};
constexpr Vec2 kCornerButton{140, 140};  // inventory and build
constexpr Vec2 kAttackSize{240, 240};
constexpr Vec2 kUseSize{200, 200};
constexpr Vec2 kFastSize{150, 150};

const Color kHealthColour{0.90f, 0.26f, 0.24f, 1};
const Color kOxygenColour{0.32f, 0.76f, 0.96f, 1};
const Color kEnergyColour{0.98f, 0.78f, 0.22f, 1};
const Color kEnemyColour{0.92f, 0.42f, 0.16f, 1};

// A bar's slider that only shows a value: a health bar is read, not set.
Slider& ReadOnlySlider(SceneObject& track) {
  auto* slider = track.AddComponent<Slider>();
  slider->interactable = false;
  return *slider;
}

// A health caption ("75/100") over a bar, and the bar's HPBar showing it.
HPBar& CaptionedHealth(SceneObject& track) {
  Text* caption = Label(track, "Caption", "", kCaptionSize, TextAlignment::MiddleCenter, kText);
  auto* bar = track.AddComponent<HPBar>();
  bar->text = caption;
  return *bar;
}

// One survival bar with its sign before it; returns the bar's fill.
Image* SurvivalBar(SceneObject& bars, std::string name, int row, std::string_view sign, const Color& colour) {
  SceneObject* line =
      Box(bars, std::move(name), Vec2(0, 1), Vec2(kSurvivalPad, -kSurvivalPad - kSurvivalRow * static_cast<float>(row)),
          Vec2(kSurvivalRowWidth, kSurvivalBar.y));
  SceneObject* signObject = Box(*line, "Sign", Vec2(0, 0.5f), Vec2(0, 0), Vec2(kSignSize, kSignSize));
  Picture(*signObject, sign, colour);
  return FillBar(*line, "Bar", Vec2(1, 0.5f), Vec2(0, 0), kSurvivalBar, colour);
}

// Health, oxygen and energy in the top left corner. The health bar carries the player's
// caption: the canvas's player bar is that caption, its slider only holds the value.
void BuildSurvivalBars(SceneObject& main, CanvasController& canvas) {
  SceneObject* bars = Box(main, "SurvivalBars", Vec2(0, 1), Vec2(kEdge, -kEdge),
                          Vec2(kSurvivalRowWidth, 2 * kSurvivalRow + kSurvivalBar.y) + Vec2(2, 2) * kSurvivalPad);
  Picture(*bars, "panel", kPanel);
  auto* view = bars->AddComponent<PlayerStatsBars>();
  view->hpBar = SurvivalBar(*bars, "Health", 0, "heart", kHealthColour);
  view->oxygenBar = SurvivalBar(*bars, "Oxygen", 1, "oxygen", kOxygenColour);
  view->energyBar = SurvivalBar(*bars, "Energy", 2, "energy", kEnergyColour);
  SceneObject& healthTrack = *view->hpBar->gameObject().parent();
  ReadOnlySlider(healthTrack);
  canvas.bar1 = &CaptionedHealth(healthTrack);
}

// The creature's health in a frame at the top middle, hidden until one is tracked.
void BuildEnemyBar(SceneObject& main, CanvasController& canvas) {
  SceneObject* frame = Box(main, "EnemyBar", Vec2(0.5f, 1), Vec2(0, -kEdge), kEnemyFrame);
  Picture(*frame, "panel", kPanel);
  SceneObject* signObject = Box(*frame, "Sign", Vec2(0, 0.5f), Vec2(14, 0), Vec2(kSignSize, kSignSize));
  Picture(*signObject, "creature", kEnemyColour);
  const Vec2 trackSize(kEnemyFrame.x - kSignSize - 46, 38);
  SceneObject* track = Box(*frame, "Bar", Vec2(1, 0.5f), Vec2(-14, 0), trackSize);
  Picture(*track, "", kTrack);
  SceneObject* fill = Fill(*track, "Fill");
  Picture(*fill, "", kEnemyColour);
  ReadOnlySlider(*track).fillRect = fill->GetComponent<RectTransform>();
  canvas.bar2 = &CaptionedHealth(*track);
}

// The attack button: a round button with the pistol's picture (first child) and the picture of
// every other weapon (second child), and its caption.
AttackButton& BuildAttackButton(SceneObject& main, MenuScript& menu) {
  SceneObject* o = Box(main, "AttackButton", Vec2(1, 0), Vec2(-2 * kEdge, 3 * kEdge), kAttackSize);
  Picture(*o, "circle", kButton, true);
  auto* button = o->AddComponent<Button>();
  button->onClick.Add(&menu, &MenuScript::AttackButton);
  button->onPress.Add(&menu, &MenuScript::AttackStart);
  button->onRelease.Add(&menu, &MenuScript::AttackStop);
  const Vec2 pictureSize(120, 120);
  const Vec2 pictureCentre(0, 22);
  SceneObject* pistolPicture = Box(*o, "Pistol", Vec2(0.5f, 0.5f), pictureCentre, pictureSize);
  Picture(*pistolPicture, "attack_pistol");
  SceneObject* weaponPicture = Box(*o, "Weapon", Vec2(0.5f, 0.5f), pictureCentre, pictureSize);
  Picture(*weaponPicture, "attack_hand");
  SceneObject* captionBox = Box(*o, "Caption", Vec2(0.5f, 0), Vec2(0, 38), Vec2(kAttackSize.x - 40, 40));
  Label(*captionBox, "Text", "Attack", kCaptionSize);
  auto* attack = o->AddComponent<AttackButton>();
  attack->hand = Icon("attack_hand");
  attack->sword = Icon("attack_sword");
  attack->pistol = Icon("attack_pistol");
  attack->auto_ = Icon("attack_auto");
  return *attack;
}

}  // namespace

void BuildHud(SceneObject& main, CanvasController& canvas) {
  auto* menu = main.AddComponent<MenuScript>();
  BuildSurvivalBars(main, canvas);
  BuildEnemyBar(main, canvas);

  menu->attack = &BuildAttackButton(main, *menu);

  // Use: large, beside the attack button at the right thumb, shown while something is in reach.
  SceneObject* use = IconButton(main, "UseButton", Vec2(1, 0), Vec2(-2 * kEdge - kAttackSize.x - 30, 2 * kEdge),
                                kUseSize, "use", "Use");
  OnClick(*use, menu, &MenuScript::ClickUse);
  use->SetActive(false);
  menu->use = use;

  // The quick weapon, above the attack button; its picture is the weapon in the quick slot.
  SceneObject* fastObject =
      IconButton(main, "FastButton", Vec2(1, 0),
                 Vec2(-2 * kEdge - (kAttackSize.x - kFastSize.x) / 2, 3 * kEdge + kAttackSize.y + 24), kFastSize,
                 "attack_sword", "Swap");
  OnClick(*fastObject, menu, &MenuScript::UseFast);
  fastObject->AddComponent<WidgetGroup>();
  auto* fast = fastObject->AddComponent<FastButton>();
  fast->sword = Icon("attack_sword");
  fast->pistol = Icon("attack_pistol");
  fast->auto_ = Icon("attack_auto");
  menu->fast = fast;

  SceneObject* bag = IconButton(main, "InventoryButton", Vec2(1, 1), Vec2(-kEdge, -kEdge), kCornerButton, "bag", "Bag");
  OnClick(*bag, &canvas, &CanvasController::ShowInventory);
}

}  // namespace regolith
