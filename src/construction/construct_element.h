#pragma once
// ConstructElement: sits on the root of every piece model and links the model back to the piece
// that owns it, so a ray hit on one of the model's colliders finds its piece. Corner models carry
// one with no link. The link is a Ref: it reads as absent once the piece is gone.
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class ConstructObject;

class ConstructElement : public Behaviour {
 public:
  Ref<ConstructObject> construct;

  // The link on the parent of `colliderObject`, else on its grandparent; null when neither
  // carries one. This is how taps and the stair triggers go from a hit collider to its piece.
  static ConstructElement* FromCollider(const SceneObject& colliderObject);
};

}  // namespace regolith
