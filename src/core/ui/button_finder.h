#pragma once
// ButtonFinder: finds the interface's buttons by name, so input scripts (and tests) can press
// them without knowing where the layout puts them. A path is a button's object name, or names
// joined by '/' ("HomeConstrPanel/Close"): the last part names the button, the parts before it
// name objects it sits under, outermost first, not necessarily its direct parents.
//
// A part made of digits names a widget by its place instead of its name: "PlayerSlots/3" is the
// fourth shown (active) child of the object the part before it names, directly under it (the
// slots of a grid, in slot order).
//
// Only buttons a player could see count as active: enabled, on active objects under an enabled
// canvas of the scene's EventSystem. The lookup walks the widget trees, so it is for the moment
// a press is due, not for every frame. LocateWidget does the same for any shown widget, button
// or not (the ends of a scripted drag).
#include <string>
#include <string_view>
#include <vector>

#include "core/input/input_script_player.h"
#include "core/scene/scene_object.h"

namespace regolith {

class Button;

class ButtonFinder {
 public:
  // Where a tap presses the button `path` names in the active scene's interface: its on-screen
  // centre, and a note when the tap would not press it (covered there, not interactable) or
  // why there is nothing to tap (no active button matches, several do, it is off the screen).
  static ButtonLocation Locate(std::string_view path);
  // Where the shown widget `path` names is: its on-screen centre, and a note when something
  // else takes a touch there, or why there is nothing to touch.
  static ButtonLocation LocateWidget(std::string_view path);

  // The active buttons matching `path`, in draw order.
  static std::vector<Button*> FindActive(std::string_view path);

  // Whether `object` is what `path` names.
  static bool Matches(const SceneObject& object, std::string_view path);
  // The object's names from its root down, joined by '/'.
  static std::string PathOf(const SceneObject& object);
};

}  // namespace regolith
