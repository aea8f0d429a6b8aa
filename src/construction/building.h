#pragma once
// Building: one enclosed room of one level, made of built floor tiles that touch side by side.
// It lists its tiles, the wall positions around them and, once finished, its stair positions
// (Refs: the home's grid owns the pieces). It keeps one wall position free for its door, and when
// its last wall position is built it is isolated (finished): floor positions appear above it and
// stair positions in it. The grid's building lists own the buildings; pieces point at theirs with
// a Ref, which reads as absent once a merge has dropped a building or the home is reset.
#include <memory>
#include <vector>

#include "core/math/color.h"
#include "core/math/vec3.h"
#include "core/scene/object.h"
#include "core/scene/ref.h"

namespace regolith {

class Material;

class ConstructObject;
class HomeConstructor;
class HomeGrid;
class StairObject;
class TileObject;
class WallObject;

class Building : public Object {
 public:
  using Tiles = std::vector<Ref<TileObject>>;
  using Walls = std::vector<Ref<WallObject>>;
  using Stairs = std::vector<Ref<StairObject>>;

  // Founds a building on t's level with the given colour and adds t.
  Building(HomeGrid& grid, TileObject& t, const Color& color);

  Ref<HomeConstructor> home;
  int level = 0;

  bool isolated() const { return isolated_; }
  bool hasDoor() const { return hasDoor_; }
  const Ref<WallObject>& lastDoor() const { return lastDoor_; }
  const Color& color() const { return color_; }
  // Gives a built wall's model the building's colour, once the building is finished. The
  // colour tints the walls' material (half-way to white, so every colour stays readable).
  void PaintWall(const WallObject& wall) const;

  void Add(TileObject& t);
  void AddWall(WallObject& t);
  void AddStair(StairObject& t);
  // Takes t out of the wall list (the grid removes the position itself).
  void RemoveWall(const WallObject& t);
  const Tiles& GetTiles() const { return tiles_; }
  const Walls& GetWalls() const { return walls_; }
  const Stairs& GetStairs() const { return stairs_; }
  // Takes over every tile, wall and stair of b (not its flags).
  void Connect(const Building& b);
  // Door bookkeeping and finish test; true when this check finished the building.
  bool CheckDoors();
  // Index of the first piece in `list` whose key is `key`, else -1.
  template <class List>
  static int ContainsKey(const List& list, const Vec3& key) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] && ExactEqual(list[i]->key, key)) return static_cast<int>(i);
    return -1;
  }

 private:
  void Isolate();
  void MakeNextLevelFloors();
  void MakeStairsInside();
  void MakeStairsAlongWalls();
  bool HasBuiltTileAt(float x, float y) const;
  void ReleaseLastDoor();

  HomeGrid& grid_;
  bool isolated_ = false;
  bool hasDoor_ = false;
  Ref<WallObject> lastDoor_;
  Tiles tiles_;
  Walls walls_;
  Stairs stairs_;
  Color color_;
  mutable std::shared_ptr<Material> paint_;  // made on first use, shared by the building's walls
};

}  // namespace regolith
