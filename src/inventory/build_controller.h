#pragma once
// BuildController: the older, single-level grid builder. It places floor tiles, walls and boxes
// on a square grid (cells of `divider`) by pointing at the ground: one of three preview objects
// (tile, wall, box) follows the grid cell under the pointer, green where building is allowed
// and red where it is not, with a small action panel (delete, rotate, build) beside it through
// the main canvas. Building copies the preview into the scene with its final material and pays
// in "Metall" from the player's inventory.
//
// It is reached only through the canvas's `BuildUI` panel (CanvasController::ShowLegacyBuilder,
// the pause menu's "Builder" entry): its three buttons call buildFloor, buildWall and buildBox,
// which enter a mode here; the canvas's ShowMain turns the mode off. The game's own
// construction mode is the home constructor (construction/); the two share nothing.
//
// It owns no objects: the previews, the materials, the plot (`AvailableForBuild`), the action
// panel and the ray's layers are scene data (content/legacy_builder.cpp). What it builds is
// remembered only as positions (`tilesSetted`) and the copies in the scene, for the scene's life.
#include <vector>

#include "core/math/vec3.h"
#include "core/render/material.h"
#include "core/scene/layers.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class CanvasController;
class InvManager;
class RectTransform;

class BuildController : public Behaviour {
 public:
  static inline Ref<BuildController> instance;

  // A mode's step: re-run whenever the pointer may point at another cell.
  using OnBuidUpdate = void (BuildController::*)();

  Ref<CanvasController> canvas;  // taken on the first frame
  Ref<InvManager> manager;       // taken on the first frame
  Ref<RectTransform> panel;      // scene data: the action panel that follows the preview
  LayerMask layerMask;           // scene data: what the pointer ray tests (the ground)
  Ref<SceneObject> tile;         // scene data: the three previews
  Ref<SceneObject> wall;
  Ref<SceneObject> box;
  // Scene data: what the camera looks at while the builder's panel is open, and from where.
  Ref<SceneObject> viewPoint;
  Vec3 viewOffset{8, 14, -5};  // from the view point to the camera

  // Scene data: the previews' states, the hidden preview, and what built copies get.
  MaterialPtr green;
  MaterialPtr red;
  MaterialPtr invis;
  MaterialPtr finalFloor;
  MaterialPtr finalWall;
  MaterialPtr finalBox;
  MaterialPtr finalMaterial;  // the current mode's final material
  MaterialPtr current;        // the preview's state: green or red

  Vec3 currentV;                         // the last grid position the preview was moved to
  Vec3 wallCorrector{-2, 0, 1};          // a wall's offset from the tile it stands on; set by rotation
  OnBuidUpdate onBuildUpdate = nullptr;  // the current mode's step, none when off
  float divider = 2;                     // the grid's cell size
  Ref<SceneObject> currentTarget;        // the active preview, none when off
  std::vector<Vec3> tilesSetted;         // built floor tiles, in building order
  std::vector<Vec3> AvailableForBuild;   // scene data: where floor may be built

  void Awake() override { instance = this; }
  void Start() override;
  // While a mode is on, each press of the primary pointer and each pointer move re-runs the
  // mode's step, so the preview follows the pointer (the steps leave a pointer over the
  // interface alone).
  void Update() override;
  // The keyboard-and-mouse driver kept from the builder's first form: the step on each press of
  // the primary pointer. No frame calls it; Update does its work and more.
  void UpdateFake();

  void setFloorState();
  void setWallState();
  void setBoxState();
  void turnOffCurrent();

  void FloorState();
  void ShowFloor();
  void WallState();
  void BoxState();

  // The action panel's buttons.
  void BuildTarget();
  void RotateTarget();
  void removeTarget();

  void removeTile();
  void removeWall() {}
  void removeBox() {}

  void ShowPanel(bool act, bool buil, bool rot, bool del);

  // The grid indexes of a ray hit: x / divider + 0.5 and z / divider - 0.5, each rounded to the
  // nearest integer, halves to the even one.
  float SnapIndexX(float x) const;
  float SnapIndexZ(float z) const;

  // What building a piece costs in "Metall".
  static constexpr int kBoxCost = 5;
  static constexpr int kPieceCost = 1;

 private:
  // Entering a mode: off first, then the preview to its start, the step and the final material,
  // and the step once.
  void EnterMode(const Ref<SceneObject>& preview, OnBuidUpdate step, const MaterialPtr& material);
  // The ground under the pointer along the main camera's ray (up to 100 units, `layerMask`).
  bool PointerHit(Vec3& hitPoint) const;
  // Puts the action panel at a world point's screen point plus `offset` panels (in widths and
  // heights of the panel).
  void PlacePanel(const Vec3& world, float widths, float heights);
  void SetMaterial(SceneObject& object, const MaterialPtr& material);
  static bool Contains(const std::vector<Vec3>& list, const Vec3& p);

  Vec3 lastPointer_;  // where the pointer was when Update last looked
};

}  // namespace regolith
