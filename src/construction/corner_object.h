#pragma once
// CornerObject: the corner model where two built walls meet, outside a building's corner (outer)
// or on two adjacent sides of one outside cell (inner). Corners belong to no building; the
// home's grid keeps them for visibility and reset. Owns its model.
#include "construction/temp_templates_array.h"
#include "core/math/vec3.h"
#include "core/scene/ref.h"
#include "core/scene/scene_object.h"

namespace regolith {

class HomeConstructor;
class HomeGrid;

class CornerObject {
 public:
  // Creates the model at once on `inLevel`, the level of the walls that meet: outer corners use
  // corner mesh 0, inner ones mesh 1.
  CornerObject(HomeGrid& grid, const Vec3& inKey, bool outer, int inLevel);
  virtual ~CornerObject() = default;
  CornerObject(const CornerObject&) = delete;
  CornerObject& operator=(const CornerObject&) = delete;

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
