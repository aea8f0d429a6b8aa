#pragma once
// HomeConstructor: the single controller of the player's home and of construction mode.
// It owns the home's grid (every piece, building and marker; see home_grid.h) and shows its
// tables under their usual names (fl, wl, cr, st, buildings, tempObjects, ...) for reading. It
// chooses the tool, the rotation for stairs and the level being edited, shows the tool's markers,
// turns a short tap on a piece model into a build, keeps the visibility of the three levels, and
// stores every build in the home layout record, from which the home is rebuilt at start-up.
//
// Levels are 0..2; currentLevel 3 is the whole-house view (nothing edited, all shown). Every
// table access for the current level is guarded, so a current level of 3 or more reads nothing
// past the three levels.
//
// Views of construction mode (the panel, the camera) listen to onViewChanged, which runs after
// every visibility update and every change of the tool, its markers or the hint.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "construction/building.h"
#include "construction/construction_types.h"
#include "construction/corner_object.h"
#include "construction/grid_keys.h"
#include "construction/home_grid.h"
#include "construction/home_metrics.h"
#include "construction/saved_layout.h"
#include "construction/stair_object.h"
#include "construction/temp_templates_array.h"
#include "construction/tile_object.h"
#include "construction/wall_object.h"
#include "core/math/vec2.h"
#include "core/math/vec3.h"
#include "core/scene/callback_list.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class HomeConstructor : public Behaviour {
  // Declared first: the table views below refer into it.
  HomeGrid grid_{*this};

 public:
  using TileTable = HomeGrid::TileTable;
  using WallTable = HomeGrid::WallTable;
  using CornerTable = HomeGrid::CornerTable;
  using StairTable = HomeGrid::StairTable;
  using TurretTable = HomeGrid::TurretTable;

  static inline Ref<HomeConstructor> instance;

  // Template sets (scene data): [0] tiles, [1] walls, [2] stairs and turrets, [3] corners.
  std::vector<TempTemplatesArray> tempFabs;
  // --- the grid's tables and lists, read-only (the grid's operations change them)
  const HomeGrid::MarkerList& tempObjects = grid_.markers();  // pieces showing a marker (available or red)
  const HomeGrid::TemporaryList& toBeDestroyedObjects = grid_.temporaryTurrets();  // temporary turret positions
  const HomeGrid::PerLevel<TileTable>& fl = grid_.floors();
  const HomeGrid::PerLevel<WallTable>& wl = grid_.walls();
  const HomeGrid::PerLevel<CornerTable>& cr = grid_.corners();
  const HomeGrid::PerLevel<StairTable>& st = grid_.stairs();
  const HomeGrid::PerLevel<HomeGrid::BuildingList>& buildings = grid_.buildings();
  // Built turrets by level and cell: in no building; they take their cell.
  const HomeGrid::PerLevel<TurretTable>& builtTurrets = grid_.turrets();

  Ref<SceneObject> modifier;                              // navigation-area modifier volume, removed on the first frame
  float scaleFactor = home_metrics::kDefaultScaleFactor;  // setting: world size of one model unit
  int currentRotation = 0;                                // rotation chosen for stairs: 0, 90, 180 or 270
  BuildType buildType = BuildType::Floor;
  WallType wallType = WallType::Wall;
  TileType tileType = TileType::Floor;
  int currentLevel = 0;
  std::vector<Ref<SceneObject>> bb;  // tool highlights, by tool index
  std::vector<Ref<SceneObject>> pp;  // the two tool-group highlights
  Ref<SceneObject> digFake;          // the digger's placement marker
  Ref<SceneObject> digReal;          // the placed digger
  int oldLevel = 0;
  float buttonDownTime = 0;  // game time of the last pointer press
  Vec3 buttonDownPosition;   // screen pixels of the last pointer press
  bool diggerIsReady = false;
  bool loadSavedLayout = true;  // setting: rebuild the stored layout on the first frame

  // Runs after every visibility update and every change of the tool, the markers or the hint.
  CallbackList onViewChanged;
  // Runs whenever a build finishes a building (its last wall position built), the builds that
  // restore the stored home included.
  CallbackList onBuildingFinished;
  // Runs after every build the player makes (not the restore's), with what was built: "Floor",
  // a wall's kind ("Wall", "SmallWindow", "BigWindow", "Door"), "Stair", "Turret" or "Digger".
  // The build sounds follow it.
  Callbacks<std::string_view> onPieceBuilt;

  HomeGrid& grid() { return grid_; }
  const HomeGrid& grid() const { return grid_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // --- buildings
  // Founds a building on t, listed under t's level, with a random colour (or, while the home is
  // restored, the colour it had).
  Building* CreateBuilding(TileObject& t);
  void CreateStartPlot(int level);

  // --- placement in the world
  Vec3 GridPosition(const Vec3& key, int level) const;
  Vec3 RoofPosition(const Vec3& key, int level) const;
  // A model of `set`'s mesh n at a world position, as a child of the home's object; null (and
  // an error in the log) when the scene data has no such template.
  SceneObject* CreateModel(const TempTemplatesArray& set, int n, const Vec3& worldPosition);
  // Whether a world point (a character's feet) is inside a finished building of the home, on
  // whichever level its height is: over a built floor (or a stair's exit) of a finished room.
  bool IsInsideFinishedBuilding(const Vec3& worldPoint) const;
  // Whether any level of the home has a finished building.
  bool HasFinishedBuilding() const;

  // --- markers
  void RemoveAllPoints();
  void ShowAvailableFloors();
  void ShowAvailableWalls();
  void ShowAvailableDoors();
  void ShowAvailableStairs();
  void ShowAvailableTurrets();
  void ShowAvailableDiggers();
  // Why the markers on show are red or why the tool shows none; empty when there is nothing to say.
  const std::string& hint() const { return hint_; }

  // --- construction mode
  void StartConstructMode(bool atHome);
  void SetBuildType(BuildType _buildType, WallType _wallType, TileType _tyleType);
  void RotatePositive(bool plus);
  void ChangeFloor(bool up);
  void LevelUp();
  void Level0();
  void FinishConstruct();
  void actbb(int n);
  // The tool in use as a tool index (0 floor, 1-4 the wall kinds, 5 stair, 6 turret, 7 digger),
  // or -1 when the tool fields name none.
  int ToolIndex() const;

  // --- taps: recognition reads the input every frame; the steps are callable on their own
  void PointerDown(const Vec3& screenPosition);
  void PointerUp(const Vec3& screenPosition);
  // Casts from the main camera through the screen point and builds the piece hit.
  void GetCLickObject(const Vec3& screenPosition);
  // What a tap does with the collider object a ray hit; false when the hit is to be passed over
  // (a piece the level view hides, or one that cannot be tapped) so the ray may go on.
  bool ClickHit(SceneObject& colliderObject);
  // Places the digger on its site (the digger marker's tap).
  void PlaceDigger();
  void KeyboardShortcuts();

  // --- visibility
  void ChangeLevel();
  void ChangeLevelByPlayerPosition(const Vec3& pos);
  // The level under a player at height y, when the player stands on the home.
  static int LevelForHeight(float y);

  // --- stored layout and reset
  void AddFLoorToSave(const Vec3& vFloor);
  void AddWallToSave(const Vec3& vWall);
  // Rebuilds the home from the stored layout: by replaying its builds when it has them, else from
  // its floor and wall keys on the ground level. A restore is not a build: nothing is reported and
  // nothing is written.
  void LoadBuilding();
  void ResetBuilding();
  void ResetScene();
  // Every build reports here: "baseBuild" and an entry in the stored layout (not while restoring).
  void ReportBuild(const ConstructObject& piece);
  bool restoring() const { return restoring_; }
  // Writes the stored layout now if a build changed it (otherwise at the end of the frame).
  void SaveLayoutIfChanged();

  // A snapshot of the home for bug reports and tests: per level its floor, wall, stair, turret and
  // corner positions and its buildings, then the tool state.
  nlohmann::ordered_json DumpState() const;

 private:
  void ShowToolMarkers();
  void ShowWallToolMarkers();
  // Marker walks share one shape: clear, offer, then say why nothing or something red is shown.
  void FinishMarkers(int offered);
  std::string NothingOfferedHint() const;
  // The hint for the markers on show: why one is red, or why there are none.
  void RefreshHint();
  void SetHint(std::string text);
  void NotifyView() { onViewChanged.Invoke(); }
  // The stored home is rebuilt at start-up, then shown whole with no markers.
  void RestoreSavedHome();
  // One stored build, made as its tap made it; false when the home has no such position free.
  bool ReplayBuild(const HomeBuild& build);
  void ReplayLegacyLayout(const std::vector<Vec3>& floors, const std::vector<Vec3>& walls);

  SavedLayout layout_;
  bool restoring_ = false;
  bool recordRestoredBuilds_ = false;  // restoring from keys only: the builds are recorded as made
  size_t restoredColor_ = 0;           // the next stored colour to hand out while restoring
  bool markersShown_ = false;          // a tool's markers are on show (a level step shows them again)
  std::string hint_;
};

}  // namespace regolith
