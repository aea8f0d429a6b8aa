#pragma once
// HomeGrid: the home's pieces and buildings, owned in one place. The home controller owns its grid
// and hands it to every piece and building it makes; they change the grid only through the
// operations here, so the per-level tables, the buildings' piece lists and the marker lists can
// never disagree about what exists.
//
// Ownership: each table owns its pieces (a wall position removed from its table is gone, with its
// model); the building lists own the buildings; the temporary turret positions are owned by their
// own list until one is built, when it moves into the turret table. Everything else (markers,
// a building's pieces, a piece's building, a model's piece link) holds Refs, which read as absent
// once their target is gone.
//
// Levels are 0..kLevelCount-1; every operation given another level does nothing and finds nothing.
#include <array>
#include <memory>
#include <vector>

#include "construction/building.h"
#include "construction/construction_types.h"
#include "construction/corner_object.h"
#include "construction/grid_keys.h"
#include "construction/piece_table.h"
#include "construction/stair_object.h"
#include "construction/tile_object.h"
#include "construction/wall_object.h"
#include "core/scene/ref.h"

namespace regolith {

class HomeConstructor;

class HomeGrid {
 public:
  using TileTable = PieceTable<Vec2, TileObject, Vec2ExactHash, Vec2ExactEq>;
  using WallTable = PieceTable<Vec3, WallObject, Vec3ExactHash, Vec3ExactEq>;
  using CornerTable = PieceTable<Vec3, CornerObject, Vec3ExactHash, Vec3ExactEq>;
  using StairTable = PieceTable<Vec3, StairObject, Vec3ExactHash, Vec3ExactEq>;
  using TurretTable = PieceTable<Vec2, StairObject, Vec2ExactHash, Vec2ExactEq>;
  using BuildingList = std::vector<std::unique_ptr<Building>>;
  using MarkerList = std::vector<Ref<ConstructObject>>;
  using TemporaryList = std::vector<std::unique_ptr<StairObject>>;
  template <class Table>
  using PerLevel = std::array<Table, kLevelCount>;

  explicit HomeGrid(HomeConstructor& home) : home_(&home) {}
  HomeGrid(const HomeGrid&) = delete;
  HomeGrid& operator=(const HomeGrid&) = delete;
  ~HomeGrid();

  HomeConstructor& home() const { return *home_; }

  // --- the tables, for reading (the pieces they hold may be used freely)
  const PerLevel<TileTable>& floors() const { return fl_; }
  const PerLevel<WallTable>& walls() const { return wl_; }
  const PerLevel<CornerTable>& corners() const { return cr_; }
  const PerLevel<StairTable>& stairs() const { return st_; }
  const PerLevel<TurretTable>& turrets() const { return tu_; }
  // Corners whose table key a later corner took (two inner corners can share one): still in the
  // scene, still shown and hidden with their level.
  const PerLevel<std::vector<std::unique_ptr<CornerObject>>>& displacedCorners() const { return displaced_; }
  const PerLevel<BuildingList>& buildings() const { return buildings_; }
  const MarkerList& markers() const { return markers_; }
  const TemporaryList& temporaryTurrets() const { return temporary_; }

  TileObject* Tile(int level, const Vec2& cell) const;
  WallObject* Wall(int level, const Vec3& key) const;
  StairObject* Stair(int level, const Vec3& key) const;
  StairObject* Turret(int level, const Vec2& cell) const;

  // --- positions
  // The floor position at `cell`, made if there is none.
  TileObject* AddTile(int level, const Vec2& cell);
  // A new wall position; null when `key` already has one (a side is made once).
  WallObject* AddWall(int level, const Vec3& key);
  // Removes the wall position `key` from its table, its building and the markers; it is gone.
  void RemoveWall(int level, const Vec3& key);
  // A new stair position; null when `key` already has one.
  StairObject* AddStair(int level, const Vec3& key, bool atWall);
  // Creates a corner model and stores it under `tableKey` (a corner already there is kept aside).
  void AddCorner(int level, const Vec3& tableKey, const Vec3& cornerKey, bool outer);
  // The floor positions beside which a built piece stands are taken for floors and turrets.
  void MarkBusy(int level, const Vec2& cell);

  // --- buildings
  Building* CreateBuilding(TileObject& founder, int listLevel, const Color& color);
  void RemoveBuilding(int level, const Building& b);

  // --- markers
  void AddMarker(ConstructObject& piece);
  // Takes the first listing of `piece` out of the markers.
  void RemoveMarker(const ConstructObject& piece);
  bool HasMarker(const ConstructObject& piece) const;
  MarkerList TakeMarkers();
  // A temporary turret position on a floor cell: in no building and no table.
  StairObject* AddTemporaryTurret(int level, const Vec2& cell);
  void DestroyTemporaryTurrets();
  // A temporary turret position that has been built moves into the turret table and its cell is
  // taken; true when `turret` was a temporary position.
  bool KeepBuiltTurret(StairObject& turret);

  // Every piece, model and building goes.
  void Clear();

 private:
  static bool Valid(int level) { return IsHomeLevel(level); }
  static size_t At(int level) { return static_cast<size_t>(level); }

  HomeConstructor* home_;
  PerLevel<TileTable> fl_;
  PerLevel<WallTable> wl_;
  PerLevel<CornerTable> cr_;
  PerLevel<StairTable> st_;
  PerLevel<TurretTable> tu_;
  PerLevel<std::vector<std::unique_ptr<CornerObject>>> displaced_;
  PerLevel<BuildingList> buildings_;
  MarkerList markers_;
  TemporaryList temporary_;
};

}  // namespace regolith
