// The spawners in the real game scene: the groups sleep until the player comes near or steps into
// a volume, and the home's first finished room switches the waves on, announced on the notice
// line; a stored home that is already finished switches them on at load.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/game_home_fixture.h"
#include "content/spawner_placement.h"
#include "content/state_dump.h"
#include "creatures/spawners.h"
#include "player/creature_stats.h"
#include "presentation/notice_board.h"

namespace regolith {
namespace {

using game_home::GameHomeTest;

class SpawnerWavesTest : public GameHomeTest {
 protected:
  bool Waves() const override { return true; }
  std::set<SceneObject*> roaming_;
  TestEnemySpawner& spawner() { return *scene->FindObjectOfType<TestEnemySpawner>(); }
  void SetUp() override {
    GameHomeTest::SetUp();
    // The creatures that roam the scene from the start (awake, if not yet chasing) are not the
    // spawners' doing.
    for (SceneObject* c : scene->FindGameObjectsWithTag(kEnemyTag)) roaming_.insert(c);
  }
  // The creature objects the spawners have woken or made so far.
  std::vector<SceneObject*> WokenCreatures() const {
    std::vector<SceneObject*> woken;
    for (SceneObject* c : scene->FindGameObjectsWithTag(kEnemyTag))
      if (!roaming_.contains(c)) woken.push_back(c);
    return woken;
  }
  // Counted against the scene's roamers (the same after a reload, which makes new objects).
  size_t AwakeCreatures() const { return scene->FindGameObjectsWithTag(kEnemyTag).size() - roaming_.size(); }
  nlohmann::ordered_json Spawners() const { return DumpGameState(*scene)["spawners"]; }
  void BuildFinishedRoom() {
    BuildRoom(0, {Vec2(1, 1)});
    ASSERT_TRUE(home().fl[0].Get(Vec2(1, 1))->building->isolated());
  }
};

TEST_F(SpawnerWavesTest, EverythingSleepsUntilSomethingWakesIt) {
  EXPECT_EQ(AwakeCreatures(), 0u);
  Seconds(2);
  EXPECT_EQ(AwakeCreatures(), 0u);
  const auto dump = Spawners();
  EXPECT_EQ(dump["wave"]["active"], false);
  EXPECT_EQ(dump["wave"]["wavesSpawned"], 0);
  EXPECT_EQ(dump["wave"]["interval"], 60.0);
  EXPECT_EQ(dump["armedTriggers"].size(), 3u);
  EXPECT_FALSE(spawner().enemies.empty());
  for (const Ref<SceneObject>& t : spawner().enemies) {
    ASSERT_TRUE(t);
    EXPECT_LT(t->position().x, -50) << "the waves start at the plain's western edge";
  }
}

TEST_F(SpawnerWavesTest, EveryCreatureWaitsOnTheGroundWithAWayToThePlayer) {
  auto* nav = scene->GetSystem<NavMeshSystem>();
  const Vec3 wake = player->position();
  std::vector<CreaturePlace> places = GameSpawnerLayout().wave;
  for (const CreatureGroupPlace& group : GameSpawnerLayout().groups)
    places.insert(places.end(), group.creatures.begin(), group.creatures.end());
  for (const CreaturePlace& place : places) {
    SCOPED_TRACE(std::string(place.kind) + " at " + ToString(place.position));
    NavMeshHit hit;
    ASSERT_TRUE(nav->SamplePosition(place.position, hit, 0.3f));
    std::vector<Vec3> corners;
    ASSERT_TRUE(nav->CalculatePath(hit.position, wake, corners));
    ASSERT_FALSE(corners.empty());
    EXPECT_LT(Vec3::Distance(corners.back(), wake), 0.5f) << "the way ends where the player stands";
  }
}

TEST_F(SpawnerWavesTest, FinishingARoomSwitchesTheWavesOnAndEachWaveIsAnnounced) {
  spawner().spawnInterval = 6;  // the scene's is a minute; a notice shows for four seconds
  const size_t perWave = spawner().enemies.size();
  BuildFinishedRoom();
  EXPECT_TRUE(spawner().active);
  EXPECT_EQ(spawner().wavesSpawned(), 1) << "the first wave comes at once";
  EXPECT_EQ(AwakeCreatures(), perWave);
  for (SceneObject* c : WokenCreatures()) EXPECT_LT(c->position().x, -50);
  Step();
  const std::string notice = "A wave of creatures is coming: " + std::to_string(perWave);
  EXPECT_EQ(NoticeBoard::instance->showing(), notice);
  EXPECT_TRUE((*log)->Contains("Notice: " + notice));

  // A second room finished later changes nothing: the interval runs on.
  Seconds(3);
  BuildRoom(0, {Vec2(3, 3)});
  ASSERT_TRUE(home().fl[0].Get(Vec2(3, 3))->building->isolated());
  Seconds(2.5f);
  EXPECT_EQ(spawner().wavesSpawned(), 1);
  Seconds(1);
  EXPECT_EQ(spawner().wavesSpawned(), 2) << "the next wave after the interval";
  EXPECT_EQ(AwakeCreatures(), 2 * perWave);
  EXPECT_EQ((*log)->Count("Notice: " + notice), 2);
  const auto dump = Spawners();
  EXPECT_EQ(dump["wave"]["active"], true);
  EXPECT_EQ(dump["wave"]["wavesSpawned"], 2);
  EXPECT_LT(dump["wave"]["timer"].get<float>(), 1.0f);
}

TEST_F(SpawnerWavesTest, AStoredFinishedHomeSwitchesTheWavesOnAtLoad) {
  BuildFinishedRoom();
  ASSERT_EQ(spawner().wavesSpawned(), 1);
  scene->RequestReload();
  Step(2);
  EXPECT_TRUE(home().fl[0].Get(Vec2(1, 1))->building->isolated()) << "the home came back whole";
  EXPECT_TRUE(spawner().active);
  EXPECT_EQ(spawner().wavesSpawned(), 1);
  EXPECT_EQ(AwakeCreatures(), spawner().enemies.size());
}

TEST_F(SpawnerWavesTest, ThePlayerWakesTheGroupsItComesNear) {
  const auto armed = [&] {
    std::vector<std::string> names;
    const auto dump = Spawners();
    for (const auto& t : dump["armedTriggers"]) names.push_back(t["name"]);
    return names;
  };
  const std::vector<std::string> all = armed();
  ASSERT_EQ(all.size(), 3u);

  // Beside the sword: its proximity group wakes.
  Place(Vec3(-7.5f, 0, -5));
  EXPECT_EQ(AwakeCreatures(), 2u);
  EXPECT_EQ(armed().size(), 2u);
  // Walking up to the weapons crate steps into its volume.
  Place(Vec3(20.5f, 0, -37));
  EXPECT_EQ(AwakeCreatures(), 4u);
  EXPECT_EQ(armed().size(), 1u);
  // The digger's site.
  Place(Vec3(10, 0, 9));
  EXPECT_EQ(AwakeCreatures(), 6u);
  EXPECT_TRUE(armed().empty());
  EXPECT_FALSE(spawner().active) << "only the home switches the waves on";
}

}  // namespace
}  // namespace regolith
