#pragma once
// ConstructObject: a piece of the home (floor tile, wall, stair or turret position) on one cell
// of one level. The home's grid owns it (see home_grid.h); it owns its current model in the scene
// and replaces it whole when its look changes. It is an engine Object so that the
// ConstructElement on its model, its building and the marker list can refer to it with Refs.
//
// state: -1 red marker (not buildable), 0 empty position, 1 built, 2 stair exit.
#include <string>

#include "construction/temp_templates_array.h"
#include "core/math/vec3.h"
#include "core/scene/object.h"
#include "core/scene/ref.h"
#include "core/scene/scene_object.h"

namespace regolith {

class Building;
class HomeConstructor;
class HomeGrid;

class ConstructObject : public Object {
 public:
  // The grid that owns the piece; `home` is the grid's controller.
  ConstructObject(HomeGrid& grid, const Vec3& inKey, int inLevel);
  // The model is not touched: whoever removes a piece from the home removes its model first
  // (when the scene itself goes, the models go with it).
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
  // Whether the current model is drawn (false without one). Pieces the level view hides do not
  // catch taps.
  bool IsShown() const;
  // How the stored layout names this piece and its kind ("Floor"; "Wall" and "Door"; ...).
  virtual const char* PieceName() const = 0;
  virtual std::string KindName() const { return {}; }
  // Why a red marker is red, for the player; null when there is nothing to say.
  virtual const char* WhyBlocked() const { return nullptr; }

 protected:
  // Called by the common build when the door check reports that this build finished the building.
  virtual void OnBuildingFinished() {}
  // The common Show with the marker mesh of the piece's kind.
  void ShowAs(bool b, int markerMesh);
  // Turns the body (first child of the model) by the key's rotation about the vertical axis.
  void TurnBody();
  // The controller's template set `index` (empty when the scene data has none).
  TempTemplatesArray TemplateSet(int index) const;

  HomeGrid& grid;
};

}  // namespace regolith
