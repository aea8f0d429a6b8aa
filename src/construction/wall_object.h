#pragma once
// WallObject: a wall position on one side of a built cell. Its key (x, y, r) names the cell
// outside the wall and the rotation that points back to the built cell. It carries the door
// flags its building's door bookkeeping works with, the kind it was built as, and the mask of
// built walls beside it on the same outside cell that picks its corner variant.
#include "construction/construct_object.h"
#include "construction/construction_types.h"
#include "core/math/vec2.h"

namespace regolith {

class WallObject : public ConstructObject {
 public:
  // Evaluates CheckCanBeDoor at once.
  WallObject(HomeGrid& grid, const Vec3& inKey, int inLevel);

  int wallScaler = 0;           // 1: built wall at (x, y, r+90); 2: at (x, y, r-90); 3: both
  bool canBeDoor = false;       // may hold a door now
  bool canBeDoorOnly = false;   // may hold only a door: the exit side of a stair
  bool neverCanBeDoor = false;  // the other sides of a stair exit
  bool isDoor = false;
  WallType wallType = WallType::Wall;
  bool goToNextFloor = false;  // building this wall finished its building

  const char* PieceName() const override { return "Wall"; }
  std::string KindName() const override { return ToString(wallType); }
  void Show(bool b) override;
  void Build(int meshNUm) override;
  void UpdateMesh(int n) override;
  void Hide(bool revert) override;
  void HideHalf(bool revert) override;

  void CheckCanBeDoor();
  // True if a wall position testKey exists on this wall's level; that wall may then no longer
  // be a door.
  bool CheckNear(const Vec3& testKey);
  // True if a wall position testKey exists on this wall's level and is built.
  bool CheckCompleted(const Vec3& testKey) const;
  void SetCanBeDoorOnly() { canBeDoorOnly = true; }
  void SetNeverCanBeDoor() { neverCanBeDoor = true; }

  // Whether the wall tools other than the door show this position red: the exit side of a stair
  // and the position its building keeps for the door take only a door.
  bool KeptForADoor() const;
  const char* WhyBlocked() const override;

  // After this wall is built: outer corners, then inner corners and the corner variants.
  void BuildCornersIn();
  void BuildCornersOut();

 protected:
  void OnBuildingFinished() override { goToNextFloor = true; }

 private:
  WallObject* BuiltWallAt(const Vec3& testKey) const;
};

}  // namespace regolith
