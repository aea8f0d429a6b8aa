#pragma once
// HomeConstructor: the single controller of the player's home and of construction mode.
// It owns the per-level tables of pieces (floor, wall, corner and stair positions), the
// buildings of each level, the list of pieces that show a placement marker, and the built
// turrets. It chooses the tool, the rotation for stairs and the level being edited, shows the
// tool's markers, turns a short tap on a piece model into a build, keeps the visibility of the
// three levels, and stores the built floor and wall keys in the home layout record.
//
// Levels are 0..2; currentLevel 3 is the whole-house view (nothing edited, all shown). Every
// table access for the current level is guarded, so a current level of 3 or more reads nothing
// past the three levels.
#include <array>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "construction/building.h"
#include "construction/construction_types.h"
#include "construction/corner_object.h"
#include "construction/grid_keys.h"
#include "construction/home_metrics.h"
#include "construction/ordered_key_map.h"
#include "construction/stair_object.h"
#include "construction/temp_templates_array.h"
#include "construction/tile_object.h"
#include "construction/wall_object.h"
#include "core/math/vec2.h"
#include "core/math/vec3.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class HomeConstructor : public Behaviour {
 public:
  using TileTable = OrderedKeyMap<Vec2, std::shared_ptr<TileObject>, Vec2ExactHash, Vec2ExactEq>;
  using WallTable = OrderedKeyMap<Vec3, std::shared_ptr<WallObject>, Vec3ExactHash, Vec3ExactEq>;
  using CornerTable = OrderedKeyMap<Vec3, std::shared_ptr<CornerObject>, Vec3ExactHash, Vec3ExactEq>;
  using StairTable = OrderedKeyMap<Vec3, std::shared_ptr<StairObject>, Vec3ExactHash, Vec3ExactEq>;
  using PieceList = std::vector<std::shared_ptr<ConstructObject>>;

  static inline Ref<HomeConstructor> instance;

  // Template sets (scene data): [0] tiles, [1] walls, [2] stairs and turrets, [3] corners.
  std::vector<TempTemplatesArray> tempFabs;
  PieceList tempObjects;           // pieces showing a marker (available or red)
  PieceList toBeDestroyedObjects;  // temporary turret positions, their models go with the markers
  Ref<SceneObject> modifier;       // navigation-area modifier volume, removed on the first frame
  std::array<TileTable, kLevelCount> fl;
  std::array<WallTable, kLevelCount> wl;
  std::array<CornerTable, kLevelCount> cr;
  std::array<StairTable, kLevelCount> st;
  std::array<std::vector<std::unique_ptr<Building>>, kLevelCount> buildings;
  float scaleFactor = home_metrics::kDefaultScaleFactor;  // setting: world size of one model unit
  int currentRotation = 0;    // rotation chosen for stairs: 0, 90, 180 or 270
  BuildType buildType = BuildType::Floor;
  WallType wallType = WallType::Wall;
  TileType tileType = TileType::Floor;
  int currentLevel = 0;
  std::vector<Ref<SceneObject>> bb;  // tool highlights, by tool index
  std::vector<Ref<SceneObject>> pp;  // the two tool-group highlights
  Ref<SceneObject> digFake;          // the digger's placement marker
  Ref<SceneObject> digReal;          // the placed digger
  int oldLevel = 0;
  float buttonDownTime = 0;          // game time of the last pointer press
  Vec3 buttonDownPosition;           // screen pixels of the last pointer press
  bool diggerIsReady = false;
  bool loadSavedLayout = true;       // setting: rebuild the stored layout on the first frame
  // Built turrets. They are in no building table; a reset removes them.
  std::vector<std::shared_ptr<StairObject>> builtTurrets;

  void Awake() override;
  void Start() override;
  void Update() override;

  // --- buildings and tables
  Building* CreateBuilding(const std::shared_ptr<TileObject>& t);
  // Drops building b from the list of `level` (if it is there); b is gone afterwards.
  void RemoveBuilding(int level, const Building* b);
  void CreateStartPlot(int level);
  // Keeps a turret that has just been built, so clearing the markers does not remove it.
  void KeepBuiltTurret(const std::shared_ptr<StairObject>& turret);
  // Takes the first occurrence of piece out of tempObjects.
  void RemoveFromTempObjects(const ConstructObject* piece);

  // --- placement in the world
  Vec3 GridPosition(const Vec3& key, int level) const;
  Vec3 RoofPosition(const Vec3& key, int level) const;
  // A model of `set`'s mesh n at a world position, as a child of the home's object; null (and
  // an error in the log) when the scene data has no such template.
  SceneObject* CreateModel(const TempTemplatesArray& set, int n, const Vec3& worldPosition);

  // --- markers
  void RemoveAllPoints();
  void ShowAvailableFloors();
  void ShowAvailableWalls();
  void ShowAvailableDoors();
  void ShowAvailableStairs();
  void ShowAvailableTurrets();
  void ShowAvailableDiggers();

  // --- construction mode
  void StartConstructMode(bool atHome);
  void SetBuildType(BuildType _buildType, WallType _wallType, TileType _tyleType);
  void RotatePositive(bool plus);
  void ChangeFloor(bool up);
  void LevelUp();
  void Level0();
  void FinishConstruct();
  void actbb(int n);

  // --- taps: recognition reads the input every frame; the steps are callable on their own
  void PointerDown(const Vec3& screenPosition);
  void PointerUp(const Vec3& screenPosition);
  // Casts from the main camera through the screen point and builds the piece hit.
  void GetCLickObject(const Vec3& screenPosition);
  // What a tap does with the collider object a ray hit.
  void ClickHit(SceneObject& colliderObject);
  void KeyboardShortcuts();

  // --- visibility
  void ChangeLevel();
  void ChangeLevelByPlayerPosition(const Vec3& pos);
  // The level under a player at height y, when the player stands on the home.
  static int LevelForHeight(float y);

  // --- stored layout and reset
  void AddFLoorToSave(const Vec3& vFloor);
  void AddWallToSave(const Vec3& vWall);
  void LoadBuilding();
  void ResetBuilding();
  void ResetScene();

  // A snapshot of the home for bug reports and tests: per level its floor, wall, stair and corner
  // positions and its buildings, then the tool state.
  nlohmann::ordered_json DumpState() const;

 private:
  void ShowToolMarkers();
  void ShowWallToolMarkers();
  void DestroyAllPieces();
};

}  // namespace regolith
