/*
 * Climbs from a collider to the link on its parent or grandparent, nearest first; the collider's
 * own object is not looked at.
 */
#include "construction/construct_element.h"

namespace regolith {

ConstructElement* ConstructElement::FromCollider(const SceneObject& colliderObject) {
  SceneObject* parent = colliderObject.parent();
  if (!parent) return nullptr;
  if (auto* link = parent->GetComponent<ConstructElement>()) return link;
  SceneObject* grandparent = parent->parent();
  if (!grandparent) return nullptr;
  return grandparent->GetComponent<ConstructElement>();
}

}  // namespace regolith
