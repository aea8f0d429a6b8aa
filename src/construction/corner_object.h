#pragma once
// CornerObject: the corner model where two built walls meet, outside a building's corner (outer)
// or on two adjacent sides of one outside cell (inner). Corners belong to no building; the
// controller's corner tables keep them for visibility and reset. Owns its model.
#include "construction/temp_templates_array.h"
#include "core/math/vec3.h"
#include "core/scene/ref.h"
#include "core/scene/scene_object.h"

namespace regolith {

class HomeConstructor;

class CornerObject {
 public:
  // Creates the model at once: outer corners use corner mesh 0, inner ones mesh 1. The level
  // is the controller's current level.
  CornerObject(const Vec3& inKey, bool outer);
  virtual ~CornerObject() = default;

  Ref<HomeConstructor> home;
  TempTemplatesArray prefs;
  Vec3 key;
  int level = 0;
  Ref<SceneObject> obj;
  bool hided = false;  // the last value given to Hide
  int meshNum = -1;    // the mesh the model was made from (for state dumps)

  virtual void Hide(bool revert);
  void HideHalf(bool revert);
  void DestroyModel();
};

}  // namespace regolith
