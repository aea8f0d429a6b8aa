/*
 * Walks from the object up to the root and stops at the first enabled group that refuses
 * interaction.
 */
#include "core/ui/widget_group.h"

#include "core/scene/scene_object.h"

namespace regolith {

bool WidgetGroup::AllowsInteraction(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent())
    for (const WidgetGroup* g : o->GetComponents<WidgetGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

}  // namespace regolith
