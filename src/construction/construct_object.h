#pragma once
// ConstructObject: a piece of the home (floor tile, wall, stair or turret position) on one cell
// of one level. A piece is a plain object owned by the home controller's tables and lists
// (std::shared_ptr, so a piece listed as a marker and stored in a table is the same object);
// it owns its current model in the scene and replaces it whole when its look changes. It is an
// engine Object so that the ConstructElement on its model can link back to it with a Ref.
//
// state: -1 red marker (not buildable), 0 empty position, 1 built, 2 stair exit.
#include <memory>

#include "construction/temp_templates_array.h"
#include "core/math/vec3.h"
#include "core/scene/object.h"
#include "core/scene/ref.h"
#include "core/scene/scene_object.h"

namespace regolith {

class Building;
class HomeConstructor;

class ConstructObject : public Object, public std::enable_shared_from_this<ConstructObject> {
 public:
  // Takes the controller's instance as `home`; `inObj` is the initial model (none in practice).
  ConstructObject(const Vec3& inKey, int inLevel, SceneObject* inObj = nullptr);
  ~ConstructObject() override = default;

  Ref<HomeConstructor> home;
  TempTemplatesArray prefs;
  Vec3 key;
  int state = 0;
  int level = 0;
  Ref<SceneObject> obj;
  Ref<Building> building;
  // The mesh number the current model was made from (for state dumps); -1 before any.
  int meshNum = -1;

  virtual bool IsEmpty() const;
  virtual void Show(bool b);
  virtual void Build(int meshNUm);
  virtual void UpdateMesh(int n);
  virtual void Hide(bool revert);
  virtual void HideHalf(bool revert);

  bool InBuilding() const { return static_cast<bool>(building); }
  void SetBuilding(Building* b) { building = b; }
  bool Select(bool b);
  void SetRed();
  static int RotateBy90(int angle, int dir);

  // World position of the piece: home origin + scaleFactor * (6x, 4 level, 6y).
  Vec3 WorldPosition() const;
  // Destroys the current model (end of frame) and forgets it.
  void DestroyModel();
  // The owning pointer to this piece (pieces live in std::shared_ptr); empty for a piece that
  // is not owned that way.
  std::shared_ptr<ConstructObject> Self() { return weak_from_this().lock(); }

 protected:
  // The common Show with the marker mesh of the piece's kind.
  void ShowAs(bool b, int markerMesh);
  // Turns the body (first child of the model) by the key's rotation about the vertical axis.
  void TurnBody();
  // The controller's template set `index` (empty when the scene data has none).
  TempTemplatesArray TemplateSet(int index) const;
};

}  // namespace regolith
