#pragma once
// Building: one enclosed room of one level, made of built floor tiles that touch side by side.
// It lists its tiles, the wall positions around them and, once finished, its stair positions
// (the pieces themselves are shared with the controller's tables). It keeps one wall position
// free for its door, and when its last wall position is built it is isolated (finished): floor
// positions appear above it and stair positions in it. The controller's building lists own the
// buildings; pieces point at theirs with a Ref, which reads as absent once a building is merged
// away or the home is reset.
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
class StairObject;
class TileObject;
class WallObject;

class Building : public Object {
 public:
  using Pieces = std::vector<std::shared_ptr<ConstructObject>>;

  // Founds a building on level t.level with a random colour and adds t.
  explicit Building(const std::shared_ptr<TileObject>& t);

  Ref<HomeConstructor> home;
  int level = 0;

  bool isolated() const { return isolated_; }
  bool hasDoor() const { return hasDoor_; }
  const Ref<WallObject>& lastDoor() const { return lastDoor_; }
  const Color& color() const { return color_; }
  // Gives a built wall's model the building's colour, once the building is finished. The
  // colour tints the walls' material (half-way to white, so every colour stays readable).
  void PaintWall(const WallObject& wall) const;

  void Add(const std::shared_ptr<ConstructObject>& t);
  void AddWall(const std::shared_ptr<WallObject>& t);
  void AddStair(const std::shared_ptr<StairObject>& t);
  void RemoveWall(const WallObject& t);
  const Pieces& GetTiles() const { return tiles_; }
  const Pieces& GetWalls() const { return walls_; }
  const Pieces& GetStairs() const { return stairs_; }
  // Takes over every tile, wall and stair of b (not its flags).
  void Connect(const Building& b);
  // Door bookkeeping and finish test; true when this check finished the building.
  bool CheckDoors();
  // Index of the first piece in `list` whose key is `key`, else -1.
  static int ContainsKey(const Pieces& list, const Vec3& key);

 private:
  void Isolate();
  void MakeNextLevelFloors();
  void MakeStairsInside();
  void MakeStairsAlongWalls();
  bool HasBuiltTileAt(float x, float y) const;

  bool isolated_ = false;
  bool hasDoor_ = false;
  Ref<WallObject> lastDoor_;
  Pieces tiles_;
  Pieces walls_;
  Pieces stairs_;
  Color color_;
  mutable std::shared_ptr<Material> paint_;  // made on first use, shared by the building's walls
};

}  // namespace regolith
