// Turrets in the real game scene: a turret built in the home through the construction shoots a
// creature that comes within its reach until it is dead, and the showcase turrets by the wake-up
// point fire at their targets once their keys are pressed.
#include <gtest/gtest.h>

#include <string>

#include "construction/home_meshes.h"
#include "content/creature_models.h"
#include "content/game_home_fixture.h"
#include "content/state_dump.h"
#include "core/audio/audio_system.h"
#include "core/audio/recording_audio_device.h"
#include "creatures/creature_kinds.h"
#include "creatures/turret.h"
#include "player/creature_stats.h"

namespace regolith {
namespace {

using game_home::CellCentre;

class TurretGameTest : public game_home::GameHomeTest {
 protected:
  // How many times the clip called `name` has started playing in this run.
  int Played(const std::string& name) const {
    auto* device = dynamic_cast<RecordingAudioDevice*>(scene->GetSystem<AudioSystem>()->device());
    int n = 0;
    for (const auto& r : device->records()) n += r.clip == name ? 1 : 0;
    return n;
  }
  // The first turret of the state dump called `name`.
  nlohmann::ordered_json DumpedTurret(const std::string& name) const {
    const nlohmann::ordered_json state = DumpGameState(*scene);
    for (const auto& t : state["turrets"])
      if (t["name"] == name) return t;
    return {};
  }
};

TEST_F(TurretGameTest, ATurretBuiltInTheHomeKillsACreatureInItsReach) {
  // The construction's turret tool offers the start plot's cells; build the one at the corner.
  home().currentLevel = 0;
  home().SetBuildType(BuildType::OnFloor, WallType::Wall, TileType::Turret);
  StairObject* position = nullptr;
  for (const auto& p : home().toBeDestroyedObjects)
    if (ExactEqual(p->key, Vec3(0, 0, 0))) position = p.get();
  ASSERT_TRUE(position) << "no turret position on the start plot's corner cell";
  position->Build(kTurretMesh);
  ShowWholeHouse();
  StairObject* built = home().builtTurrets[0].Get(Vec2(0, 0));
  ASSERT_TRUE(built && built->obj);
  auto* turret = built->obj->GetComponent<Turret>();
  ASSERT_TRUE(turret) << "the built turret defends the home";

  // The player stands on the next cell and a creature just off the plot's west edge, five
  // metres from the turret: a creature that wakes and chases the player stays within its reach.
  Place(CellCentre(1, 0));
  SceneObject* creature = scene->Instantiate(CreatureTemplate(creature_kinds::kWalker),
                                             CellCentre(0, 0) + Vec3(-5, 0, 0), Quat::identity());
  auto* stats = creature->GetComponent<EnemyStats>();
  ASSERT_TRUE(stats);
  Step(10);
  EXPECT_TRUE(turret->engaged());
  EXPECT_EQ(turret->currentEnemy.get(), creature);
  const auto engaged = DumpedTurret("Turret");
  EXPECT_EQ(engaged["target"], creature->name);
  EXPECT_EQ(engaged["engaged"], true);

  for (int frame = 0; frame < 60 * 20 && !stats->dead; ++frame) Step();
  ASSERT_TRUE(stats->dead) << "health left " << stats->currentHealth;
  EXPECT_GE(turret->shotsFired, static_cast<int>(stats->maxHealth));
  EXPECT_EQ(Played("TurretShot"), turret->shotsFired);
  EXPECT_GE((*log)->Count("Damage number: -1"), static_cast<int>(stats->maxHealth));
  Step(2);
  EXPECT_FALSE(turret->engaged()) << "a dead creature leaves its range list";
  const auto idle = DumpedTurret("Turret");
  EXPECT_EQ(idle["engaged"], false);
  EXPECT_EQ(idle["shots"], turret->shotsFired);
}

TEST_F(TurretGameTest, TheShowcaseTurretsFireAtTheirTargetsOnceTheirKeysArePressed) {
  Seconds(1);
  EXPECT_EQ(DumpedTurret("ShowcaseTurret")["engaged"], false);
  EXPECT_EQ(Played("CannonShot"), 0);
  auto* input = scene->GetSystem<InputSystem>();
  for (KeyCode key : {KeyCode::F, KeyCode::K}) input->Push(InputEvent::KeyDown(key));
  Step();
  for (KeyCode key : {KeyCode::F, KeyCode::K}) input->Push(InputEvent::KeyUp(key));
  Seconds(4);
  const auto first = DumpedTurret("ShowcaseTurret");
  const auto second = DumpedTurret("ShowcaseTurret2");
  EXPECT_EQ(first["engaged"], true);
  EXPECT_EQ(first["target"], "TurretTarget");
  EXPECT_GE(first["shots"].get<int>(), 2);
  EXPECT_EQ(second["target"], "TurretTarget2");
  EXPECT_EQ(second["shots"], 4) << "one volley";
  EXPECT_EQ(Played("CannonShot"), first["shots"].get<int>() + 4);
  EXPECT_GE(Played("ShellBurst"), 1) << "shots burst on arrival";
}

}  // namespace
}  // namespace regolith
