#include "content/creature_placement.h"

#include <string>

#include "content/creature_models.h"
#include "core/math/quat.h"
#include "creatures/creature_kinds.h"
#include "creatures/enemy_movement.h"

namespace regolith {

namespace {

namespace kinds = creature_kinds;

struct CreaturePlace {
  const char* name;
  std::string_view kind;
  float x, z;
  float turn;     // degrees about the vertical
  int group = 0;  // trashGroup: woken together by the digit key
};

// All on the flat ground (y 0), well away from where the player wakes (6.75, -29), the home's
// plot (x -2..16, z -26..-8) and the digger's site (10, 14), clear of the rocks, crates and
// pickups: 20 to 60 m out, where a player exploring comes upon them. Two packs share a group.
// clang-format off
const CreaturePlace kPlaces[] = {
    {"Walker 1",  kinds::kWalker,  -21, -31,  80},
    {"Walker 2",  kinds::kWalker,   33, -13, 250},
    {"Walker 3",  kinds::kWalker,  -25,   5, 120, 1},
    {"Walker 4",  kinds::kWalker,  -28,   8, 150, 1},
    {"Walker 5",  kinds::kWalker,  -23,  10, 100, 1},
    {"Roller 1",  kinds::kRoller,   22, -46, 330},
    {"Roller 2",  kinds::kRoller,  -30, -50,  30},
    {"Roller 3",  kinds::kRoller,   -6,  24, 200, 2},
    {"Spider 1",  kinds::kSpider,   36,  10, 270},
    {"Spider 2",  kinds::kSpider,  -14,  31, 160},
    {"Spider 3",  kinds::kSpider,   -2,  27, 190, 2},
    {"Serpent 1", kinds::kSerpent,  16,  40, 180},
    {"Serpent 2", kinds::kSerpent,  46, -42, 300},
};
// clang-format on

}  // namespace

SceneObject* BuildCreatures(Scene& scene) {
  SceneObject* root = scene.CreateObject("Creatures");
  for (const CreaturePlace& p : kPlaces) {
    SceneObject* creature =
        scene.Instantiate(CreatureTemplate(p.kind), Vec3(p.x, 0, p.z), Quat::Euler(0, p.turn, 0), root);
    if (!creature) continue;
    creature->name = p.name;
    if (auto* chase = creature->GetComponent<EnemyMovement>()) chase->trashGroup = p.group;
  }
  return root;
}

}  // namespace regolith
