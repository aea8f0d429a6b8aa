// Creatures in the real game scene: the placed ones sleep until the player comes near, and a
// creature reaches the player inside a built room through its door, never through a wall, and
// strikes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "construction/sliding_door.h"
#include "content/creature_models.h"
#include "content/game_home_fixture.h"
#include "core/physics/character_controller.h"
#include "creatures/creature_identity.h"
#include "creatures/creature_kinds.h"
#include "creatures/enemy_movement.h"
#include "items/invent.h"
#include "player/character_stats.h"
#include "player/interactable.h"

namespace regolith::game_home {
namespace {

// Runs the creatures in the complete game scene, with its placed creatures, rooms and doors,
// instead of on bare ground. The tests find a creature by name or by type, move the player
// relative to it, let time pass and read the chase's state and the player's health. The last one
// builds a room of its own and follows a spawned walker frame by frame, gathering flags about its
// route that are judged only after the run.
class GameCreaturesTest : public GameHomeTest {
 protected:
  // Null both when no object has the name and when the object has no EnemyMovement, so callers
  // assert before using it.
  EnemyMovement* Creature(const std::string& name) {
    SceneObject* o = scene->Find(name);
    return o ? o->GetComponent<EnemyMovement>() : nullptr;
  }
  float Health() const { return player->GetComponent<PlayerStats>()->currentHealth; }
};

TEST_F(GameCreaturesTest, EveryKindIsPlacedAsleepAwayFromWhereThePlayerWakes) {
  std::set<std::string> kinds;
  for (const CreatureKind* c : scene->FindObjectsOfType<CreatureKind>()) {
    if (c->kind == creature_kinds::kWorm) continue;  // worms lie in the ground: their own tests
    const SceneObject& o = c->gameObject();
    kinds.insert(std::string(c->kind));
    EXPECT_TRUE(o.CompareTag(kEnemyTag)) << o.name;
    const auto* chase = o.GetComponent<ChaseMovement>();
    ASSERT_NE(chase, nullptr) << o.name;
    EXPECT_EQ(chase->state(), ChaseState::Idle) << o.name;
    const float sensor = o.GetComponent<EnemySample>()->radius;
    EXPECT_GT(Vec3::Distance(o.position(), player->position()), sensor + 10) << o.name;
    EXPECT_TRUE(chase->agent->isOnNavMesh()) << o.name;
  }
  // The loop would pass with no creatures at all; comparing the collected kinds also demands at
  // least one of each and no kind that is not listed.
  EXPECT_EQ(kinds, (std::set<std::string>{"walker", "roller", "spider", "serpent"}));
}

TEST_F(GameCreaturesTest, APlacedCreatureWakesWhenThePlayerWalksUpToIt) {
  EnemyMovement* walker = Creature("Walker 1");
  ASSERT_NE(walker, nullptr);
  const Vec3 at = walker->transform().position();
  const float sensor = walker->GetComponent<EnemySample>()->radius;
  Place(at + Vec3(sensor + 4, 0, 0));
  Seconds(1);
  EXPECT_EQ(walker->state(), ChaseState::Idle);
  // At 3.6 a second for 1.5 seconds the player covers 5.4, from sensor + 4 to sensor - 1.4, which
  // ends inside the sensor.
  Walk(Vec3(-3.6f, 0, 0), 1.5f);
  EXPECT_NE(walker->state(), ChaseState::Idle) << "awake: the player came within " << sensor;
}

TEST_F(GameCreaturesTest, AKilledCreatureLiesWhereItFellAndItsBodyCanBeLooted) {
  EnemyMovement* walker = Creature("Walker 2");
  ASSERT_NE(walker, nullptr);
  SceneObject& body = walker->gameObject();
  auto* loot = body.GetComponent<LootInventory>();
  ASSERT_FALSE(loot->enabled());
  Place(body.position() + Vec3(1.5f, 0, 0));
  Seconds(0.5f);
  body.GetComponent<EnemyStats>()->TakeDamage(1000);
  Seconds(2);
  // Read once the fall has had two seconds, so that the later comparison is about the body lying
  // still and not about the fall.
  const Vec3 at = body.position();
  EXPECT_EQ(body.GetComponent<AnimController>()->GetCurrentStateInfo().nameId, creature_states::kDeathId);
  EXPECT_TRUE(loot->enabled());
  EXPECT_FALSE(walker->agent->isActiveAndEnabled()) << "the body leaves the navigation";
  EXPECT_FALSE(body.GetComponent<CharacterController>()->enabled()) << "and no doorway notices it";
  const auto& usable = PlayerInteractions::instance->inters;
  EXPECT_NE(std::find(usable.begin(), usable.end(), Ref<Interactable>(loot)), usable.end())
      << "the body is in the player's list of things to use";
  Seconds(3);
  EXPECT_TRUE(body.position() == at) << "it stays where it fell";
  EXPECT_FALSE(loot->invent->items.empty());
}

TEST_F(GameCreaturesTest, ACreatureComesInThroughTheDoorNeverThroughAWallAndStrikes) {
  // A 2 x 1 room whose door is in the south wall of cell (1, 0); the player inside in cell (0, 0)
  // and a walker outside the north wall, near enough to wake: its straight way is through the wall.
  const std::vector<Vec2> room = {Vec2(0, 0), Vec2(1, 0)};
  const Vec3 doorKey(1, -1, 270);
  BuildRoom(0, room, {{doorKey, WallType::Door}});
  ShowWholeHouse();
  const WallPlace door = PlaceOf(doorKey);
  const std::vector<DoorHori*> leaves = home().wl[0].Get(doorKey)->obj->GetComponentsInChildren<DoorHori>();
  ASSERT_EQ(leaves.size(), 2u);
  Place(CellCentre(0, 0));
  SceneObject* o = scene->Instantiate(CreatureTemplate(creature_kinds::kWalker),
                                      CellCentre(0.5f, 0) + Vec3(0, 0, 5.75f), Quat::Euler(0, 180, 0));
  auto* walker = o->GetComponent<EnemyMovement>();

  // The room's outline: its walls stand on these edges.
  const Vec3 low = CellCentre(0, 0) - Vec3(kCell / 2, 0, kCell / 2),
             high = CellCentre(1, 0) + Vec3(kCell / 2, 0, kCell / 2);
  // A positive grow widens the room's rectangle on all four sides and a negative one shrinks it;
  // height is ignored. Being inside the widened one but not the shrunk one leaves a ring along the
  // walls.
  auto inside = [&](const Vec3& p, float grow) {
    return p.x > low.x - grow && p.x < high.x + grow && p.z > low.z - grow && p.z < high.z + grow;
  };
  bool cameIn = false;
  bool byTheDoor = false;
  // Starts true and can only turn false, so it would also hold for a walker that never reached the
  // doorway; byTheDoor rules that out.
  bool leavesOpen = true;  // whenever it was in the doorway
  bool throughWall = false;
  Vec3 where;
  const float health = Health();
  // Called on the spot, so that its return leaves the loop at the first blow; otherwise it gives
  // up after 2400 frames, 40 seconds.
  const bool struck = [&] {
    for (int frame = 0; frame < 60 * 40; ++frame) {
      Step();
      const Vec3 p = o->position();
      // Within a wall's thickness (and the body's clearance) of the room's outline: only in the
      // doorway.
      const bool inWallBand = inside(p, kWallHalf + 0.2f) && !inside(p, -kWallHalf - 0.2f);
      // Both heights are set to 0 so that only the distance over the floor counts.
      const bool inDoorway = Vec3::Distance(Vec3(p.x, 0, p.z), Vec3(door.centre.x, 0, door.centre.z)) < 1.0f;
      if (inWallBand && !inDoorway && !throughWall) {
        throughWall = true;
        where = p;
      }
      if (inWallBand && inDoorway) {
        byTheDoor = true;
        for (const DoorHori* leaf : leaves) leavesOpen = leavesOpen && !leaf->isClosed();
      }
      if (inside(p, -kWallHalf)) cameIn = true;
      if (Health() < health) return true;
    }
    return false;
  }();
  // The route is checked with EXPECT before the ASSERT on the blow, so a walker that never strikes
  // still reports how far it came.
  EXPECT_TRUE(walker->state() != ChaseState::Idle) << "the sensor woke it";
  EXPECT_TRUE(cameIn) << "it ended at " << ToString(o->position());
  EXPECT_TRUE(byTheDoor);
  EXPECT_TRUE(leavesOpen) << "the door opened for it";
  EXPECT_FALSE(throughWall) << "it crossed a wall at " << ToString(where);
  ASSERT_TRUE(struck) << "no blow in 40 s; it ended at " << ToString(o->position());
  EXPECT_EQ(walker->state(), ChaseState::Attack);
  // The tenth added is the same allowance a strike has beyond the striking distance.
  EXPECT_LE(Vec3::Distance(o->position(), player->position()), walker->attackDist + 0.1f);
  EXPECT_TRUE((*log)->Contains(LogLevel::Info, "Damage number: -"));
}

}  // namespace
}  // namespace regolith::game_home
