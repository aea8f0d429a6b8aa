#pragma once
// WidgetGroup: settings for a whole subtree of widgets. `alpha` multiplies the alpha of every
// graphic below (nested groups multiply); `blocksRaycasts` false makes the subtree transparent
// to pointer hits (a dragged widget lets the drop reach what lies under it); `interactable`
// false turns off the buttons and sliders below. A disabled group has no effect.
#include "core/scene/behaviour.h"

namespace regolith {

class SceneObject;

class WidgetGroup : public Behaviour {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;

  // False when an enabled group on the object or above it is not interactable.
  static bool AllowsInteraction(const SceneObject& object);
};

}  // namespace regolith
