#include "content/first_goals_ui.h"

#include <string>

#include "content/sounds.h"
#include "content/widgets.h"
#include "core/audio/audio_source.h"
#include "core/ui/text.h"
#include "creatures/spawners.h"
#include "inventory/canvas_controller.h"

namespace regolith {

namespace {

using namespace widgets;

// The layout, in reference pixels. The panel's top stays below the notice line (176 from the
// top, 72 tall) and its bottom above the joystick (370 from the bottom) on a phone-shaped screen,
// whose canvas is the lowest (978 reference pixels at 19.5:9); it is narrower than the gap
// between the screen's left edge and the thumb's buttons everywhere.
constexpr float kEdge = 18;
constexpr float kTop = 262;  // from the screen's top edge
constexpr Vec2 kPanelSize{440, 328};
constexpr Vec2 kToggleSize{210, 56};
constexpr Vec2 kDismissSize{170, 56};
constexpr float kListTop = 66;  // from the panel's top
constexpr float kRowHeight = 40;
constexpr float kRowsTop = 12;  // the first row, from the list's top
constexpr float kRowInset = 14;
constexpr float kBoxSize = 32;

const Color kBoxEdge{1, 1, 1, 0.55f};
const Color kBoxInside{0.05f, 0.07f, 0.10f, 0.9f};
const Color kTick{0.45f, 0.90f, 0.42f, 1};
const Color kDoneText{0.94f, 0.95f, 0.97f, 0.6f};

const char* ToggleCaption(bool hidden) { return hidden ? "Show goals" : "Hide goals"; }

// A button of words only: the background panel and its caption.
SceneObject* TextButton(SceneObject& parent, std::string name, Vec2 position, Vec2 size, std::string caption,
                        Text** captionOut) {
  SceneObject* o = Box(parent, std::move(name), Vec2(0, 1), position, size);
  Picture(*o, "panel", kButton, true);
  o->AddComponent<Button>();
  Text* text = Label(*o, "Caption", std::move(caption), kCaptionSize);
  if (captionOut) *captionOut = text;
  return o;
}

// One goal's row: an empty box, the tick over it (hidden until done) and the goal's words.
void GoalRow(SceneObject& list, FirstGoalsList& view, const FirstGoalInfo& info, int row) {
  SceneObject* line = Box(list, "Goal" + std::to_string(row), Vec2(0, 1),
                          Vec2(kRowInset, -kRowsTop - kRowHeight * static_cast<float>(row)),
                          Vec2(kPanelSize.x - 2 * kRowInset, kRowHeight));
  SceneObject* box = Box(*line, "Box", Vec2(0, 0.5f), Vec2(4, 0), Vec2(kBoxSize, kBoxSize));
  Picture(*box, "", kBoxEdge);
  Picture(*Fill(*box, "Inside", 3), "", kBoxInside);
  SceneObject* tick = Box(*box, "Tick", Vec2(0.5f, 0.5f), Vec2(4, 4), Vec2(44, 44));
  Picture(*tick, "ok", kTick);
  tick->SetActive(false);
  SceneObject* words = Box(*line, "Words", Vec2(0, 0.5f), Vec2(kBoxSize + 22, 0),
                           Vec2(kPanelSize.x - 2 * kRowInset - kBoxSize - 22, kRowHeight));
  const int index = static_cast<int>(info.goal);
  view.labels[index] = Label(*words, "Text", std::string(info.text), kCaptionSize, TextAlignment::MiddleLeft);
  view.ticks[index] = tick;
}

}  // namespace

// --- the view

void FirstGoalsList::Start() {
  if (!goals) return;
  goals->onChanged.Add(this, &FirstGoalsList::Refresh);
  goals->onGoalDone.Add(this, &FirstGoalsList::GoalDone);
  Refresh();
}

void FirstGoalsList::OnDestroy() {
  if (!goals) return;
  goals->onChanged.Remove(this, &FirstGoalsList::Refresh);
  goals->onGoalDone.Remove(this, &FirstGoalsList::GoalDone);
}

void FirstGoalsList::Refresh() {
  if (!goals) return;
  const bool finished = goals->allDone();
  const bool hidden = goals->hidden();
  for (const FirstGoalInfo& info : FirstGoalList()) {
    const int i = static_cast<int>(info.goal);
    const bool done = goals->done(info.goal);
    if (ticks[i]) ticks[i]->SetActive(done);
    if (labels[i]) labels[i]->color = done ? kDoneText : kText;
  }
  if (list) list->SetActive(!hidden);
  if (allDone) allDone->SetActive(finished);
  if (dismiss) dismiss->SetActive(finished && !hidden);
  // A finished list put away is gone: there is nothing left to show again.
  if (toggle) toggle->SetActive(!(finished && hidden));
  if (toggleCaption) toggleCaption->text = ToggleCaption(hidden);
}

void FirstGoalsList::GoalDone(FirstGoal /*goal*/) {
  if (sound) sound->PlayOneShot(GoalTickSound(), volume);
}

void FirstGoalsList::Toggle() {
  if (goals) goals->ToggleHidden();
}

void FirstGoalsList::Dismiss() {
  if (goals) goals->Dismiss();
}

// --- the layout

FirstGoals& BuildFirstGoals(Scene& scene, CanvasController& canvas) {
  SceneObject* tracker = scene.CreateObject("FirstGoals");
  auto* goals = tracker->AddComponent<FirstGoals>();
  goals->waves = scene.FindObjectOfType<TestEnemySpawner>();
  auto* sound = tracker->AddComponent<AudioSource>();
  if (!canvas.mainUI) return *goals;

  SceneObject* panel = Box(*canvas.mainUI, "GoalsPanel", Vec2(0, 1), Vec2(kEdge, -kTop), kPanelSize);
  auto* view = panel->AddComponent<FirstGoalsList>();
  view->goals = goals;
  view->sound = sound;

  Text* toggleCaption = nullptr;
  SceneObject* toggle =
      TextButton(*panel, "GoalsToggle", Vec2(0, 0), kToggleSize, ToggleCaption(false), &toggleCaption);
  OnClick(*toggle, view, &FirstGoalsList::Toggle);
  view->toggle = toggle;
  view->toggleCaption = toggleCaption;
  SceneObject* dismiss =
      TextButton(*panel, "GoalsDismiss", Vec2(kToggleSize.x + 12, 0), kDismissSize, "Dismiss", nullptr);
  OnClick(*dismiss, view, &FirstGoalsList::Dismiss);
  dismiss->SetActive(false);
  view->dismiss = dismiss;

  SceneObject* list =
      Box(*panel, "GoalsList", Vec2(0, 1), Vec2(0, -kListTop), Vec2(kPanelSize.x, kPanelSize.y - kListTop));
  Picture(*list, "panel", kPanel);
  for (const FirstGoalInfo& info : FirstGoalList()) GoalRow(*list, *view, info, static_cast<int>(info.goal));
  SceneObject* doneLine = Box(*list, "AllDone", Vec2(0, 1), Vec2(kRowInset, -kRowsTop - kRowHeight * kFirstGoalCount),
                              Vec2(kPanelSize.x - 2 * kRowInset, kRowHeight));
  Label(*doneLine, "Text", "All done. Well played!", kCaptionSize, TextAlignment::MiddleLeft, kHighlight);
  doneLine->SetActive(false);
  view->list = list;
  view->allDone = doneLine;
  return *goals;
}

}  // namespace regolith
