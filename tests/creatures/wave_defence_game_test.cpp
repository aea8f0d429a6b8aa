// A wave against the home, end to end in the real game scene: the player builds a turret and a
// room with a door through the construction, finishing the room switches the waves on, the first
// wave crosses the plain from its western edge to the player waiting inside by the door, and the
// home's turret takes the wave's creatures as they come within its reach and kills one of them.
// Nothing here moves a creature or aims the turret: the only shortcut is where the player waits
// (the home's western room, the side the waves come from).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "construction/home_meshes.h"
#include "content/game_home_fixture.h"
#include "content/state_dump.h"
#include "creatures/spawners.h"
#include "creatures/turret.h"
#include "player/creature_stats.h"

namespace regolith {
namespace {

using game_home::CellCentre;

class WaveDefenceGameTest : public game_home::GameHomeTest {
 protected:
  bool Waves() const override { return true; }

  // Builds a turret on the plot's cell `cell` with the construction's turret tool; returns it.
  Turret* BuildTurret(const Vec2& cell) {
    home().currentLevel = 0;
    home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Turret);
    StairObject* position = nullptr;
    for (const auto& p : home().toBeDestroyedObjects)
      if (ExactEqual(p->key, Vec3(cell.x, cell.y, 0))) position = p.get();
    if (!position) return nullptr;
    position->Build(kTurretMesh);
    home().SetBuildType(BuildType::Floor, WallType::Wall, TileType::Floor);
    StairObject* built = home().builtTurrets[0].Get(cell);
    return built && built->obj ? built->obj->GetComponent<Turret>() : nullptr;
  }
};

TEST_F(WaveDefenceGameTest, TheFirstWaveWalksToTheHomeAndItsTurretKillsACreatureOfIt) {
  auto* spawner = scene->FindObjectOfType<TestEnemySpawner>();
  ASSERT_TRUE(spawner);
  std::set<SceneObject*> before;
  for (SceneObject* c : scene->FindGameObjectsWithTag(kEnemyTag)) before.insert(c);

  // The turret on the plot's south-west corner cell, then the room north of it with its door in
  // the west wall, toward the plain.
  Turret* turret = BuildTurret(Vec2(0, 0));
  ASSERT_TRUE(turret) << "the built turret defends the home";
  BuildRoom(0, {Vec2(0, 1)}, {{Vec3(-1, 1, 0), WallType::Door}});
  ASSERT_TRUE(home().fl[0].Get(Vec2(0, 1))->building->isolated());
  EXPECT_TRUE(spawner->active) << "finishing the room switches the waves on";
  ASSERT_EQ(spawner->wavesSpawned(), 1) << "the first wave comes at once";
  ShowWholeHouse();

  std::vector<Ref<SceneObject>> wave;
  for (SceneObject* c : scene->FindGameObjectsWithTag(kEnemyTag))
    if (!before.contains(c)) wave.push_back(c);
  ASSERT_EQ(wave.size(), spawner->enemies.size());
  std::vector<Vec3> startedAt;
  for (const Ref<SceneObject>& c : wave) {
    EXPECT_LT(c->position().x, -50) << "the wave starts at the plain's western edge";
    startedAt.push_back(c->position());
  }

  // The player waits in the room, a step in from the door.
  Place(CellCentre(0, 1) + Vec3(-1, 0, 0));
  const float healthAtStart = player->GetComponent<CharacterStats>()->currentHealth;

  const auto isWave = [&wave](const SceneObject* c) {
    return std::any_of(wave.begin(), wave.end(), [c](const Ref<SceneObject>& w) { return w == c; });
  };
  nlohmann::ordered_json engagedDump;
  int shotsWhenEngaged = -1;
  SceneObject* killed = nullptr;
  for (int frame = 0; frame < 60 * 40 && !killed; ++frame) {
    Step();
    if (shotsWhenEngaged < 0 && turret->engaged() && isWave(turret->currentEnemy.get())) {
      shotsWhenEngaged = turret->shotsFired;
      // The home's turret in the state dump: the one standing where it stands.
      const nlohmann::ordered_json dump = DumpGameState(*scene);
      const Vec3 at = turret->transform().position();
      for (const auto& t : dump["turrets"]) {
        const auto& p = t["position"];
        if (Vec3::Distance(Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>()), at) < 1e-3f) engagedDump = t;
      }
    }
    for (const Ref<SceneObject>& c : wave) {
      ASSERT_TRUE(c) << "a creature of the wave went from the scene";
      if (c->GetComponent<EnemyStats>()->dead) killed = c.get();
    }
  }
  ASSERT_GE(shotsWhenEngaged, 0) << "the turret never took a creature of the wave";
  EXPECT_EQ(engagedDump["engaged"], true);
  EXPECT_TRUE(isWave(scene->Find(engagedDump["target"].get<std::string>()))) << engagedDump.dump();
  ASSERT_TRUE(killed) << "no creature of the wave died";
  EXPECT_EQ(turret->currentEnemy.get(), killed) << "the turret's shot killed it";
  const auto* stats = killed->GetComponent<EnemyStats>();
  EXPECT_GE(turret->shotsFired - shotsWhenEngaged, static_cast<int>(stats->maxHealth));
  const size_t index = std::find(wave.begin(), wave.end(), killed) - wave.begin();
  EXPECT_GT(Vec3::Distance(killed->position(), startedAt[index]), 40) << "it came across the plain";
  EXPECT_LT(Vec3::Distance(killed->position(), turret->transform().position()), turret->radius);
  EXPECT_LT(player->GetComponent<CharacterStats>()->currentHealth, healthAtStart) << "the wave came to strike";
}

}  // namespace
}  // namespace regolith
