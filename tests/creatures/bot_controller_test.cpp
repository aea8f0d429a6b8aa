// The scout bot's rounds on a flat patch of navigation mesh: walking to its waypoints in order,
// searching and finding at each, turning in place before it sets off at a wide angle, and
// waiting for the player. The bot is the game's own template (model, agent, animation, loot).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/engine_setup.h"
#include "content/bot_model.h"
#include "core/animation/anim_controller.h"
#include "core/log/capture_sink.h"
#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_mesh_ground.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "creatures/bot_controller.h"
#include "items/invent.h"
#include "player/interactable.h"

namespace regolith {
namespace {

// A test calls Load first and AddBot after it, then moves time on with Step, Seconds or Until. The
// scene owns the bot, the player and the waypoints, so pointers and references to them hold only
// until the next Load.
class BotControllerTest : public ::testing::Test {
 protected:
  // Loads a 40 x 40 patch of ground with the waypoints at `waypoints` and the player far away.
  void Load(std::vector<Vec3> waypoints) {
    Time::Reset();
    // Replaces the scene of an earlier Load, which destroys its objects. The `waypoints` member is
    // not emptied here, so a test that loads again has to clear it first.
    scene = std::make_unique<Scene>();
    scene->MakeActive();
    InstallEngineSystems(*scene, Backend::Headless);
    // The positions are captured by value because the scene keeps the builder beyond this call.
    // Inside the lambda that copy hides the member of the same name, hence `this->waypoints` for
    // the list of objects.
    scene->SetBuilder([this, waypoints](Scene& s) {
      SceneObject* ground = s.CreateObject("Ground");
      ground->SetPosition(Vec3(0, -0.5f, 0));
      ground->AddComponent<NavMeshGround>()->size = Vec3(40, 1, 40);
      for (const Vec3& w : waypoints) {
        SceneObject* o = s.CreateObject("Waypoint");
        // Nothing hands the list to the bot; the tag is what marks these objects as its waypoints.
        o->SetTag(kBotDestinationsTag);
        o->SetPosition(w);
        this->waypoints.push_back(o);
      }
      player = s.CreateObject("Player");
      player->SetTag("Player");
      // About 25 units from the origin yet still on the patch, which ends at 20 each way. The
      // tests put the player back here to make it leave a bot.
      player->SetPosition(Vec3(-18, 0, -18));
    });
    scene->Load();
  }
  // A bot at `at` facing `yaw` degrees; it starts on the next frame.
  BotController& AddBot(const Vec3& at = Vec3::zero(), float yaw = 0) {
    SceneObject* o = scene->Instantiate(BotTemplate(), at, Quat::Euler(0, yaw, 0));
    return *o->GetComponent<BotController>();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Step(1.0f / 60);
  }
  // The added half rounds to the nearest frame, so that a product just under a whole number does
  // not lose one: 4.9 s is 294 frames.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  // Steps until `done` holds, at most `seconds`; true if it held.
  template <class F>
  bool Until(F done, float seconds) {
    // Steps before it asks, so at least one frame passes even if `done` held already, and it stops
    // on the very frame where it first holds. Tests use that frame as the start of their timing.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Step();
      if (done()) return true;
    }
    return false;
  }
  // Counts units and not slots, so two pieces stacked in one slot make 2. Empty slots are null and
  // are passed over.
  static int LootUnits(const BotController& bot) {
    const Invent* invent = bot.GetComponent<LootInventory>()->invent.get();
    int n = 0;
    for (const ItemPtr& item : invent->items)
      if (item) n += item->countInSlot;
    return n;
  }
  // Distance on the ground plane: a difference in height between the agent and a waypoint does not
  // count.
  static float Flat(const Vec3& a, const Vec3& b) { return Vec3::Distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z)); }

  ScopedLogCapture log{StderrDuringCapture::Silence};
  std::unique_ptr<Scene> scene;
  std::vector<SceneObject*> waypoints;
  SceneObject* player = nullptr;
};

TEST_F(BotControllerTest, AtItsOnlyWaypointItSearchesFindsAndSearchesAgain) {
  Load({Vec3(5, 0, 0)});
  BotController& bot = AddBot();
  ASSERT_TRUE(Until([&] { return bot.state() == BotController::State::Searching; }, 10));
  EXPECT_LT(Flat(bot.transform().position(), waypoints[0]->position()), 0.5f);
  EXPECT_TRUE(bot.anim->GetBool("Discover"));
  EXPECT_FALSE(bot.anim->GetBool("Forward"));
  // Until stopped on the first frame of the search, so this 4.9 s and the 0.2 s below fall on
  // either side of its five seconds.
  Seconds(4.9f);
  EXPECT_EQ(LootUnits(bot), 0) << "the search lasts its five seconds";
  Seconds(0.2f);
  EXPECT_EQ(LootUnits(bot), 1);
  EXPECT_EQ(bot.GetComponent<LootInventory>()->invent->slot(0)->name, "Metall");
  // It sets out for the same waypoint, is there at once and searches again.
  Step(2);
  EXPECT_EQ(bot.state(), BotController::State::Searching);
  Seconds(5.1f);
  EXPECT_EQ(LootUnits(bot), 2);
  // Compares addresses. Were they the same object, a count changed in the loot would change the
  // bot's setting too.
  EXPECT_NE(bot.foundItem.get(), bot.GetComponent<LootInventory>()->invent->slot(0).get())
      << "the loot holds a copy, never the setting itself";
}

TEST_F(BotControllerTest, VisitsItsWaypointsInOrderAndWrapsToTheFirst) {
  Load({Vec3(4, 0, 0), Vec3(4, 0, 4), Vec3(0, 0, 4)});
  BotController& bot = AddBot();
  // Shortened so that five visits fit into the 40 s below. It is set before the first step, when
  // the bot has not started yet.
  bot.discoverTime = 0.5f;
  std::vector<int> visits;
  auto nearest = [&] {
    for (size_t i = 0; i < waypoints.size(); ++i)
      if (Flat(bot.transform().position(), waypoints[i]->position()) < 0.5f) return static_cast<int>(i);
    // No waypoint within half a unit. The -1 goes into `visits` and fails the comparison, so a
    // search begun in the wrong place shows up.
    return -1;
  };
  BotController::State was = BotController::State::Idle;
  for (int frame = 0; frame < 60 * 40 && visits.size() < 5; ++frame) {
    Step();
    // Records only the change into Searching, since one search lasts many frames and would
    // otherwise be counted on each of them.
    if (bot.state() == BotController::State::Searching && was != BotController::State::Searching)
      visits.push_back(nearest());
    was = bot.state();
  }
  EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1}));
  // The loop ends as the fifth search begins, so four are complete, with a find from each.
  EXPECT_GE(LootUnits(bot), 4);
}

TEST_F(BotControllerTest, WalksUpToFortyFiveDegreesOffItsHeadingAndTurnsInPlaceBeyond) {
  struct Case {
    float degrees;  // of the waypoint, clockwise from the bot's forward (+z)
    bool walks;
  };
  // Both 45 and -45 still walk, so the limit itself belongs to the walking side. The negative
  // angles check that the size of the error decides, not its sign.
  for (const Case c : {Case{0, true}, Case{30, true}, Case{45, true}, Case{-45, true}, Case{50, false},
                       Case{-90, false}, Case{170, false}}) {
    waypoints.clear();
    // Turns a point 8 units ahead about the vertical axis: 0 degrees gives (0, 0, 8) and -90 gives
    // (-8, 0, 0).
    const Vec3 way = Quat::Euler(0, c.degrees, 0) * Vec3(0, 0, 8);
    Load({way});
    BotController& bot = AddBot();
    Step();
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(bot.anim->GetBool("canWalk"), c.walks);
    EXPECT_TRUE(bot.anim->GetBool("Forward"));
    // A bot that may walk reports an angle of 0 even when it is 30 degrees off; only one that must
    // turn reports its real error.
    EXPECT_NEAR(bot.anim->GetFloat("Angle"), c.walks ? 0 : c.degrees, 0.5f) << "the signed heading error";
    const Vec3 from = bot.transform().position();
    if (c.walks) {
      Seconds(0.2f);
      EXPECT_GT(Flat(bot.transform().position(), from), 0.05f) << "it drives off";
    } else {
      // Keeps the largest distance over all frames of the turn, so a bot that drifts off and comes
      // back is caught as well.
      float strayed = 0;
      EXPECT_TRUE(Until(
          [&] {
            strayed = std::max(strayed, Flat(bot.transform().position(), from));
            return bot.anim->GetBool("canWalk");
          },
          3))
          << "the turn brings it round";
      EXPECT_LT(strayed, 0.01f) << "it turns where it stands";
      // The 45 degree limit with one degree of slack, measured on the frame when `canWalk` first
      // came true.
      EXPECT_LT(std::fabs(Vec3::SignedAngle(bot.transform().forward(), way, Vec3::up())), 46.0f);
    }
    EXPECT_TRUE(Until([&] { return bot.state() == BotController::State::Searching; }, 10)) << "and it gets there";
  }
}

TEST_F(BotControllerTest, APlayerByABotThatHasSearchedKeepsItThereUntilLeaving) {
  Load({Vec3(5, 0, 0), Vec3(5, 0, 8)});
  BotController& bot = AddBot();
  ASSERT_TRUE(Until([&] { return bot.state() == BotController::State::Searching; }, 10));
  // About 1.4 units from the waypoint where the bot is searching.
  player->SetPosition(Vec3(6, 0, 1));
  Step();
  EXPECT_EQ(bot.state(), BotController::State::Searching) << "a search is not cut short";
  Seconds(5.1f);
  EXPECT_EQ(LootUnits(bot), 1);
  EXPECT_EQ(bot.state(), BotController::State::Waiting);
  const Vec3 at = bot.transform().position();
  Seconds(3);
  EXPECT_LT(Flat(bot.transform().position(), at), 0.01f);
  EXPECT_EQ(LootUnits(bot), 1) << "no new search while it waits";

  player->SetPosition(Vec3(-18, 0, -18));
  Step();
  EXPECT_EQ(bot.state(), BotController::State::Walking);
  EXPECT_TRUE(Until([&] { return bot.state() == BotController::State::Searching; }, 10));
  EXPECT_LT(Flat(bot.transform().position(), waypoints[1]->position()), 0.5f) << "on to the next waypoint";
}

TEST_F(BotControllerTest, NearAWalkingBotItsAgentHaltsAndGoesOnWhenThePlayerLeaves) {
  Load({Vec3(0, 0, 15)});
  // The waypoint is 20 units off, so after two seconds the bot is still under way when the player
  // steps up to it.
  BotController& bot = AddBot(Vec3(0, 0, -5));
  Seconds(2);
  ASSERT_EQ(bot.state(), BotController::State::Walking);
  player->SetPosition(bot.transform().position() + Vec3(2, 0, 0));
  Step();
  EXPECT_FALSE(bot.anim->GetBool("Forward"));
  EXPECT_FALSE(bot.anim->GetBool("canWalk"));
  Seconds(1);  // it brakes
  // Taken only after the second of braking, so the stopping distance does not count as movement.
  const Vec3 at = bot.transform().position();
  Seconds(2);
  EXPECT_LT(Flat(bot.transform().position(), at), 0.01f) << "the agent halts, not only the animation";
  // Halting for a player on the way leaves the state as Walking; Waiting is what follows a
  // finished search. The bot thus keeps its waypoint and goes on to the same one afterwards.
  EXPECT_EQ(bot.state(), BotController::State::Walking);

  player->SetPosition(Vec3(-18, 0, -18));
  Step();
  EXPECT_TRUE(Until([&] { return bot.state() == BotController::State::Searching; }, 15));
  EXPECT_LT(Flat(bot.transform().position(), waypoints[0]->position()), 0.5f);
}

TEST_F(BotControllerTest, WithoutWaypointsItStandsAndSaysSoOnce) {
  Load({});
  BotController& bot = AddBot(Vec3(1, 0, 1));
  Seconds(3);
  EXPECT_EQ(bot.state(), BotController::State::Idle);
  EXPECT_LT(Flat(bot.transform().position(), Vec3(1, 0, 1)), 0.01f);
  // Three seconds are 180 frames, so a warning given on every frame would be counted many times
  // over.
  EXPECT_EQ(log->Count(LogLevel::Warning, "has no waypoints"), 1);
  // One unit from the bot. A player leaving sends a waiting bot off to walk, but this one has
  // nowhere to go and must stay Idle.
  player->SetPosition(Vec3(1, 0, 2));
  Seconds(1);
  player->SetPosition(Vec3(-18, 0, -18));
  Seconds(1);
  EXPECT_EQ(bot.state(), BotController::State::Idle) << "the player's coming and going changes nothing";
  EXPECT_EQ(LootUnits(bot), 0);
}

}  // namespace
}  // namespace regolith
