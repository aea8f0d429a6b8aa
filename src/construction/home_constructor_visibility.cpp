// Visibility of the three levels: the current level with its near walls cut to half height,
// the levels below in full, the levels above hidden; and the level under the player.
#include "construction/construct_element.h"
#include "construction/home_constructor.h"
#include "core/physics/collider.h"
#include "core/physics/physics.h"
#include "core/scene/layers.h"

namespace regolith {

namespace {
// The ray starts 0.2 above the given position, so a floor level with the feet lies below its
// origin; with length 4 it reaches 3.8 below that position.
constexpr float kPlayerRayLift = 0.2f;
constexpr float kPlayerRayLength = 4;
}  // namespace

// Applies currentLevel to the piece tables. With L = 1, level 0 is shown in full, level 1 is shown
// with walls and corners cut, and level 2 is hidden. An L above the last index hides and cuts
// nothing. Displaced corners are in no table, so they need their own loop or they would keep their
// old visibility.
void HomeConstructor::ChangeLevel() {
  const int L = currentLevel;
  oldLevel = L;
  for (int i = 0; i < kLevelCount; ++i) {
    const auto level = static_cast<size_t>(i);
    const auto& corners = cr[level];
    const auto& displaced = grid_.displacedCorners()[level];
    if (i <= L) {
      // Below: everything in full. Current: the near walls and corners cut to half height.
      const bool cut = i == L;
      for (const auto& [cell, tile] : fl[level]) tile->Hide(false);
      for (const auto& [key, wall] : wl[level]) {
        wall->Hide(false);
        wall->HideHalf(cut);
      }
      for (const auto& [key, corner] : corners) {
        corner->Hide(false);
        corner->HideHalf(cut);
      }
      for (const auto& corner : displaced) {
        corner->Hide(false);
        corner->HideHalf(cut);
      }
      for (const auto& [key, stair] : st[level]) stair->Hide(false);
      for (const auto& [cell, turret] : builtTurrets[level]) turret->Hide(false);
    } else {
      for (const auto& [cell, tile] : fl[level]) tile->Hide(true);
      for (const auto& [key, wall] : wl[level]) {
        wall->HideHalf(false);
        wall->Hide(true);
      }
      for (const auto& [key, corner] : corners) corner->Hide(true);
      for (const auto& corner : displaced) corner->Hide(true);
      for (const auto& [key, stair] : st[level]) stair->Hide(true);
      for (const auto& [cell, turret] : builtTurrets[level]) turret->Hide(true);
    }
  }
  NotifyView();
}

// Heights are world units. At the default scale a storey is 3 high, so in a home standing at
// height 0 the floors at 0, 3 and 6 give levels 0, 1 and 2.
int HomeConstructor::LevelForHeight(float y) {
  if (y < 2) return 0;
  if (y > 2 && y < 6) return 1;
  return 2;
}

// Height alone picks the level; the ray only tells whether a built piece lies below. All hits are
// examined, so an unbuilt position above a built floor does not hide it.
void HomeConstructor::ChangeLevelByPlayerPosition(const Vec3& pos) {
  const Ray down(pos + Vec3(0, kPlayerRayLift, 0), Vec3::down());
  const std::vector<RaycastHit> hits = Physics::RaycastAll(down, kPlayerRayLength, LayerMask::Of(kHouseLayer));
  const int a = LevelForHeight(pos.y);
  bool onHome = false;
  for (const RaycastHit& hit : hits) {
    if (!hit.collider) continue;
    ConstructElement* link = ConstructElement::FromCollider(hit.collider->gameObject());
    if (link && link->construct && link->construct->state == piece_state::kBuilt) onHome = true;
  }
  // With no built piece below, level 2 is chosen, which hides no level.
  currentLevel = onHome ? a : 2;
  ChangeLevel();
}

}  // namespace regolith
