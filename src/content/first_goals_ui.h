#pragma once
// The first goals on the HUD: the goals' tracker (creatures/first_goals, on its own object
// "FirstGoals", which also carries the source of the tick's sound) and its list on the main
// screen's left side ("GoalsPanel"), below the notice line and above the joystick, clear of
// every other part of the HUD. Each goal shows a box that ticks when it is done; "GoalsToggle"
// hides and shows the list, and once every goal is done the list says so and "GoalsDismiss"
// puts it away (a finished list that is hidden shows nothing, not even the toggle).
#include <array>

#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "creatures/first_goals.h"

namespace regolith {

class AudioSource;
class CanvasController;
class Text;

// The list's view: follows the tracker's notifications (never a frame's look) and plays the
// tick's sound. It sits on the panel's root, which stays active; what it hides are the
// panel's parts.
class FirstGoalsList : public Behaviour {
 public:
  Ref<FirstGoals> goals;
  Ref<AudioSource> sound;
  std::array<Ref<SceneObject>, kFirstGoalCount> ticks;  // each row's tick mark
  std::array<Ref<Text>, kFirstGoalCount> labels;
  Ref<SceneObject> toggle;  // the hide/show button
  Ref<Text> toggleCaption;
  Ref<SceneObject> dismiss;  // shown once every goal is done
  Ref<SceneObject> list;     // the rows' panel
  Ref<SceneObject> allDone;  // the line saying every goal is done
  float volume = 0.6f;

  void Start() override;
  void OnDestroy() override;
  void Refresh();
  void GoalDone(FirstGoal goal);
  void Toggle();
  void Dismiss();
};

// Makes the tracker and its list (under the canvas's main screen). The tracker follows the
// scene's wave spawner, if it has one.
FirstGoals& BuildFirstGoals(Scene& scene, CanvasController& canvas);

}  // namespace regolith
