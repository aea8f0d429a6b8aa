// Every action of the player has a sound, in the real game scene: each case does one thing the
// way play does it (a piece built through the home, the use key on a pickup, a crate and a rock,
// the attack with each weapon, a hit, a death, a wave) and the recording audio device shows the
// clip it started and the object whose source played it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "construction/home_meshes.h"
#include "content/creature_models.h"
#include "content/game_home_fixture.h"
#include "content/item_catalogue.h"
#include "content/sounds.h"
#include "core/audio/audio_system.h"
#include "core/audio/recording_audio_device.h"
#include "creatures/bot_controller.h"
#include "creatures/creature_kinds.h"
#include "creatures/spawners.h"
#include "items/inv_manager.h"
#include "player/character_stats.h"
#include "player/creature_stats.h"
#include "player/interactable.h"
#include "player/player_control.h"

namespace regolith::game_home {
namespace {

class ActionSoundsTest : public GameHomeTest {
 protected:
  void SetUp() override {
    GameHomeTest::SetUp();
    ClearTheStage();  // nothing else fights or drives about
    Step();
  }
  RecordingAudioDevice& Sounds() {
    return *static_cast<RecordingAudioDevice*>(scene->GetSystem<AudioSystem>()->device());
  }
  // The objects that played `clip` since the device was last cleared.
  std::vector<std::string> PlayedBy(const std::string& clip) {
    std::vector<std::string> sources;
    for (const PlayRecord& r : Sounds().records())
      if (r.clip == clip) sources.push_back(r.source);
    return sources;
  }
  // Stands the player two units short of the thing, on its side toward the player.
  void StandBy(const std::string& name) {
    const Interactable* thing = Thing<Interactable>(name);
    ASSERT_TRUE(thing) << name;
    const Vec3 at = thing->transform().position();
    const Vec3 back = Vec3(player->position().x - at.x, 0, player->position().z - at.z).normalized();
    Place(at + back * 2, 0.2f);
  }
  void Hold(std::string_view item) {
    Invent& equipment = *InvManager::instance->GetInvent(kEquipmentInventory);
    equipment.items[kWeaponSlot] = item.empty() ? nullptr : MakeItem(item);
    InvManager::instance->FireChanged();
    Step();
  }
  // A walker standing `distance` in front of the player, in place of the one before (so that
  // no crowd gathers round the player).
  void CreatureInFront(float distance) {
    if (creature) scene->Destroy(creature.get());
    creature = scene->Instantiate(CreatureTemplate(creature_kinds::kWalker), player->position() + Vec3(distance, 0, 0),
                                  Quat::identity());
    Step(2);
  }
  // The first position of `table` not built yet.
  template <class Table>
  static Vec3 FirstFree(const Table& table) {
    for (const auto& [key, piece] : table)
      if (piece && piece->state == piece_state::kEmpty) return piece->key;
    ADD_FAILURE() << "no free position";
    return Vec3();
  }
  Ref<SceneObject> creature;
  // Taps the attack as the button does until `clip` plays (a tap may go to turning toward the
  // target), for at most a few seconds.
  void AttackUntil(const std::string& clip) {
    for (int tap = 0; tap < 6 && PlayedBy(clip).empty(); ++tap) {
      PlayerControl::instance->Attack();
      StepUntil([&] { return !PlayedBy(clip).empty(); }, 1.2f);
    }
  }
  PlayerStats& Stats() { return *player->GetComponent<PlayerStats>(); }
};

TEST_F(ActionSoundsTest, EveryActionPlaysItsSound) {
  const Vec3 clearSpot(7, 0, -37);  // south of the home, out of use range of everything
  struct Case {
    const char* action;
    std::function<void()> act;
    std::vector<std::string> clips;       // every one of them plays
    std::function<std::string()> source;  // the object that plays them
  };
  const auto playerObject = [this] { return player->name; };
  const auto creatureObject = [this] { return creature ? creature->name : std::string(); };
  // clang-format off
  const std::vector<Case> cases = {
      {"a floor built", [&] { home().currentLevel = 0; home().fl[0].Get(Vec2(3, 3))->Build(3); },
       {"BuildFloor"}, playerObject},
      // A room at the other corner: its floors, its walls (and those round the floor above), a
      // window and a door.
      {"a room built", [&] { BuildRoom(0, {Vec2(0, 0), Vec2(1, 0)}, {{Vec3(-1, 0, 0), WallType::SmallWindow},
                                                                     {Vec3(1, -1, 270), WallType::Door}}); },
       {"BuildWall", "BuildWindow", "BuildDoor"}, playerObject},
      {"a stair built", [&] { BuildStair(0, FirstFree(home().st[0])); }, {"BuildStair"}, playerObject},
      {"a turret built", [&] {
         home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Turret);
         ASSERT_FALSE(home().toBeDestroyedObjects.empty()) << "no turret position";
         home().toBeDestroyedObjects.front()->Build(kTurretMesh);
         home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Floor);
       }, {"BuildTurret"}, playerObject},
      {"the digger placed", [&] { home().PlaceDigger(); }, {"BuildDigger"}, playerObject},
      {"a pickup taken", [&] {
         ShowWholeHouse();
         PressUse();  // the pick lies in use range of where the player wakes
         StepUntil([&] { return InvManager::instance->HasPickInBackpack(); }, 8);
       }, {"Pickup"}, playerObject},
      {"a crate opened", [&] {
         StandBy("Supply crate");
         PressUse();
         StepUntil([&] { return !PlayedBy("LootOpen").empty(); }, 8);
       }, {"LootOpen"}, playerObject},
      {"the crate emptied", [&] { InvManager::instance->GetAllLoot(); }, {"LootTake"}, playerObject},
      {"a swing at a rock", [&] {
         StandBy("Metall rock");
         PressUse();
         StepUntil([&] { return !PlayedBy("Mine").empty(); }, 8);
       }, {"Mine"}, playerObject},
      {"a kick", [&] {
         Place(clearSpot);
         Hold("");
         CreatureInFront(1);
         AttackUntil("Kick");
       }, {"Kick"}, playerObject},
      {"a creature hurt", [&] { CreatureInFront(6); creature->GetComponent<EnemyStats>()->TakeDamage(1); },
       {"CreatureHurt"}, creatureObject},
      {"a creature's death", [&] { creature->GetComponent<EnemyStats>()->TakeDamage(1000); }, {"CreatureDeath"},
       creatureObject},
      {"a sword blow", [&] {
         Hold(item_names::kSword);
         CreatureInFront(3);
         AttackUntil("SwordSwing");
       }, {"SwordSwing"}, playerObject},
      {"a pistol shot", [&] {
         Hold(item_names::kPistol);
         CreatureInFront(5);
         AttackUntil("PistolShot");
       }, {"PistolShot"}, playerObject},
      {"the automatic gun", [&] {
         Hold(item_names::kRifle);
         CreatureInFront(5);
         PlayerControl::instance->AttackStart();
         StepUntil([&] { return !PlayedBy("RifleShot").empty(); }, 3);
         PlayerControl::instance->AttackStop();
       }, {"RifleShot"}, playerObject},
      // Past the gap of a blow the creature may have landed.
      {"the player hurt", [&] { Seconds(0.3f); Stats().TakeDamage(10); }, {"PlayerHurt"}, playerObject},
      {"a wave setting out", [&] {
         auto* spawner = scene->FindObjectOfType<TestEnemySpawner>();
         ASSERT_TRUE(spawner);
         spawner->spawnInterval = 0.1f;
         spawner->ActivateSpawn(true);
         StepUntil([&] { return !PlayedBy("WaveHorn").empty(); }, 2);
       }, {"WaveHorn"}, playerObject},
      // Last: the scene restarts after it.
      {"the player's death", [&] { Stats().TakeDamage(1000); }, {"PlayerDeath"}, playerObject},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    Sounds().Clear();
    c.act();
    for (const std::string& clip : c.clips) {
      const std::vector<std::string> by = PlayedBy(clip);
      ASSERT_FALSE(by.empty()) << "no " << clip;
      EXPECT_EQ(by.front(), c.source()) << clip;
    }
  }
}

// A hit plays the hurt sound once in its gap, so a stream of hits is not a din; the death plays
// once, and hits on a body already dead play nothing.
TEST_F(ActionSoundsTest, HurtSoundsKeepTheirGapAndTheDeadAreQuiet) {
  Place(Vec3(7, 0, -37));
  CreatureInFront(6);
  auto* stats = creature->GetComponent<EnemyStats>();
  Sounds().Clear();
  for (int hit = 0; hit < 10; ++hit) {
    stats->TakeDamage(1);
    Step();
  }
  EXPECT_EQ(Sounds().Count("CreatureHurt"), 1) << "ten hits within a quarter second";
  Seconds(0.3f);
  stats->TakeDamage(1);
  EXPECT_EQ(Sounds().Count("CreatureHurt"), 2);
  stats->TakeDamage(1000);
  stats->TakeDamage(1000);
  EXPECT_EQ(Sounds().Count("CreatureDeath"), 1);
  EXPECT_EQ(Sounds().Count("CreatureHurt"), 2);
}

// Each new sound is heard and stays in range: not silent, no value that is not a number, and
// its loudest sample within the mix's -1..1.
TEST(ActionSoundClips, EveryClipIsAudibleAndInRange) {
  const std::vector<AudioClipPtr> clips = {
      KickSound(),          PickupSound(),       LootOpenSound(),         LootTakeSound(),      MineSound(),
      PlayerHurtSound(),    PlayerDeathSound(),  CreatureHurtSound(),     CreatureDeathSound(), WaveSound(),
      BuildSound("Floor"),  BuildSound("Wall"),  BuildSound("BigWindow"), BuildSound("Door"),   BuildSound("Stair"),
      BuildSound("Turret"), BuildSound("Digger")};
  for (const AudioClipPtr& clip : clips) {
    ASSERT_TRUE(clip);
    SCOPED_TRACE(clip->name());
    float peak = 0;
    for (float sample : clip->samples()) {
      ASSERT_TRUE(std::isfinite(sample));
      peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(clip->length(), 0.1f);
    EXPECT_GT(peak, 0.1f) << "audible";
    EXPECT_LE(peak, 1.0f) << "not clipped";
  }
  EXPECT_FALSE(BuildSound("Corner")) << "only what is built by a tap has a sound";
}

}  // namespace
}  // namespace regolith::game_home
