// The stand-alone navigation walker on its real controller (content/walker_scene): the damping
// Locomotion chooses by the state layer 0 is in, a character already at its stopping distance
// feeding nothing from its first frame, and the walker scene's walk: a turn on the spot first
// (it starts facing away), then round the wall to stand at its stopping distance, under the
// marker it raised over the target.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "content/astronaut.h"
#include "content/walker_scene.h"
#include "core/animation/anim_controller.h"
#include "core/log/capture_sink.h"
#include "core/log/log.h"
#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_mesh_ground.h"
#include "core/render/camera.h"
#include "core/scene/time.h"
#include "player/nav_walker.h"

namespace regolith {
namespace {

using namespace walker_anim;

constexpr float kDt = 1.0f / 60;

// What a damped SetFloat does over one frame.
float Damped(float from, float to, float dampTime) {
  // The value covers 1 - exp(-dt / dampTime) of the gap: with 0.1 s that is about 0.154, so 1
  // heading for 2 reaches 1.154. expm1 keeps the result exact for a huge damp time, where 1 - exp
  // would round to 0 in float. A damp time of 0 jumps to the goal and avoids the division.
  return dampTime > 0 ? from + (to - from) * static_cast<float>(-std::expm1(-kDt / dampTime)) : to;
}

// Unlike a fixture with one fixed scene, this one leaves the building to each test, which passes
// its own builder to Load. The capture is declared before the scene and so outlives it.
class WalkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    scene.MakeActive();
    InstallEngineSystems(scene, Backend::Headless);
  }
  // Debug logging is a global switch that some tests turn on. Left on, it would make the next
  // test's feed lines appear where none are expected.
  void TearDown() override { Log::SetDebugEnabled(false); }

  // Runs no frame, so a test can look at the scene as built, or switch something, before the first
  // Step.
  void Load(std::function<void(Scene&)> builder) {
    scene.SetBuilder(std::move(builder));
    scene.Load();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(kDt);
  }
  // The " lll " lines logged so far.
  std::vector<std::string> FedLines() const {
    // The log is never emptied, so the list grows over the whole test and its size counts the
    // frames traced so far.
    std::vector<std::string> lines;
    for (const LogLine& line : log->lines())
      if (line.text.find(" lll ") != std::string::npos) lines.push_back(line.text);
    return lines;
  }

  ScopedLogCapture log{StderrDuringCapture::Silence};
  Scene scene;
};

TEST_F(WalkerTest, LocomotionDampsByTheStateOfLayerZero) {
  AnimController* anim = nullptr;
  Load([&](Scene& s) {
    SceneObject* character = s.CreateObject("Character");
    BuildAstronautModel(*character);
    anim = character->AddComponent<AnimController>(WalkerAnimation());
    anim->applyRootMotion = false;
  });
  Step();
  Locomotion locomotion(anim);

  // Over one frame this damp time closes less than two hundred-millionths of the gap, so the value
  // is in effect frozen.
  constexpr float kHeld = 1000000;
  // Speed is damped except when standing or entering it, angular speed while walking or blending,
  // and direction is held during turns and blends. In a blend it is the state being entered that
  // decides the speed's damping, so walking into standing gives 0.
  struct Case {
    const char* what;
    std::string_view state;    // played first...
    std::string_view blendTo;  // ...then cross-faded into, when given
    float z, angular;          // values that keep the state from leaving at once
    Locomotion::DampTimes damp;
  };
  // clang-format off
  const Case cases[] = {
      {"standing",                kIdle,            {},        0,    0,   {0,    0,     0}},
      {"walking",                 kWalkRun,         {},        1.5f, 0,   {0.1f, 0.25f, 0}},
      {"turning on the spot",     kTurnOnSpot,      {},        1.5f, 300, {0.1f, 0,     kHeld}},
      {"planting, turning left",  kPlantNTurnLeft,  {},        1.5f, 300, {0.1f, 0,     kHeld}},
      {"planting, turning right", kPlantNTurnRight, {},        1.5f, 300, {0.1f, 0,     kHeld}},
      {"blending into a walk",    kIdle,            kWalkRun,  0,    0,   {0.1f, 0.25f, kHeld}},
      {"blending into standing",  kWalkRun,         kIdle,     1.5f, 0,   {0,    0.25f, kHeld}},
      {"blending out of a turn",  kTurnOnSpot,      kWalkRun,  1.5f, 300, {0.1f, 0.25f, kHeld}},
  };
  // clang-format on
  constexpr float kSpeed = 2, kDirection = 30, kAngularBefore = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The parameters are set before the state is played, because stale values from the previous
    // case could trigger a transition out of it at once.
    anim->SetFloat(kSpeedId, c.z);
    anim->SetFloat(kAngularSpeedId, c.angular);
    anim->SetFloat(kDirectionId, 0);
    anim->Play(c.state, 0);
    // An update of zero seconds makes the Play take effect without moving time on.
    anim->Update(0);
    if (!c.blendTo.empty()) {
      // With no time passing, the fade stays at its very start, so the controller is in transition
      // when the damp times are read.
      anim->CrossFadeInFixedTime(c.blendTo, 0.5f, 0);
      anim->Update(0);
    }
    // During a blend the controller reports the state it is entering as the current one, so that
    // is the name to expect.
    const std::string_view current = c.blendTo.empty() ? c.state : c.blendTo;
    ASSERT_EQ(anim->GetCurrentStateInfo(0).fullPath, current);
    ASSERT_EQ(anim->IsInTransition(0), !c.blendTo.empty());

    // Compared exactly, since the damp times are picked from fixed values and not computed.
    const Locomotion::DampTimes damp = locomotion.DampTimesNow();
    EXPECT_EQ(damp.speed, c.damp.speed);
    EXPECT_EQ(damp.angularSpeed, c.damp.angularSpeed);
    EXPECT_EQ(damp.direction, c.damp.direction);

    // Gives the angular speed a known start, replacing the 0 or 300 that only served to hold the
    // state.
    anim->SetFloat(kAngularSpeedId, kAngularBefore);
    locomotion.Do(kSpeed, kDirection);
    // "Z" and "X" start the frame at 1 and 14; "AngularSpeed" goes on from where it was.
    EXPECT_NEAR(anim->GetFloat(kSpeedId), Damped(1, kSpeed, c.damp.speed), 1e-4f);
    // The goal is the direction over 0.2 s, here 30 / 0.2 = 150. Undamped it gets there at once.
    // With 0.25 s it goes from 50 to about 56.4 in the frame.
    EXPECT_NEAR(anim->GetFloat(kAngularSpeedId), Damped(kAngularBefore, kDirection / 0.2f, c.damp.angularSpeed), 1e-3f);
    // Direction is either undamped, giving 30, or held, leaving 14. The table has no case in
    // between, so two values are enough.
    EXPECT_NEAR(anim->GetFloat(kDirectionId), c.damp.direction > 0 ? 14.0f : kDirection, 1e-3f);
  }
}

// A bare plain with the navigation mesh, a camera, and the walker's character at the origin
// facing +z, walking to `target`.
void BuildPlainWith(Scene& s, const Vec3& target) {
  SceneObject* ground = s.CreateObject("Ground");
  ground->SetPosition(Vec3(0, -0.5f, 0));
  ground->AddComponent<NavMeshGround>()->size = Vec3(60, 1, 60);
  SceneObject* cam = s.CreateObject("Main Camera");
  // The walker finds its camera by itself, as one test checks. Nothing here looks through it, so
  // it gets no position.
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  SceneObject* goal = s.CreateObject("target");
  goal->SetPosition(target);
  SceneObject* character = s.CreateObject("Walker");
  character->AddComponent<NavAgent>()->radius = 0.35f;
  BuildAstronautModel(*character);
  character->AddComponent<AnimController>(WalkerAnimation())->applyRootMotion = false;
  auto* walk = character->AddComponent<Agent>();
  // Set while the scene is being built, so the walker has its goal before its first frame.
  walk->target = goal;
}

TEST_F(WalkerTest, ACharacterWithinItsStoppingDistanceFeedsNothingFromItsFirstFrame) {
  // Switched on before the load, so that the very first frame's line is in the log.
  Log::SetDebugEnabled(true);
  // The target is about 4.6 m off, and the test takes that to be inside the walker's stopping
  // distance. A shorter kStoppingDistance would need a nearer target.
  Load([](Scene& s) { BuildPlainWith(s, Vec3(3, 0, 3.5f)); });
  Step();
  Agent* walk = scene.FindObjectOfType<Agent>();
  ASSERT_NE(walk, nullptr);
  EXPECT_NE(walk->cam.get(), nullptr) << "it took the main camera";
  EXPECT_EQ(walk->agent->stoppingDistance, Agent::kStoppingDistance);
  ASSERT_EQ(FedLines(), std::vector<std::string>{"0 lll 0"});
  Step(60);
  const std::vector<std::string> fed = FedLines();
  // One line a frame: the first Step and the 60 after it.
  EXPECT_EQ(fed.size(), 61u);
  for (const std::string& line : fed) EXPECT_EQ(line, "0 lll 0");
  EXPECT_EQ(walk->animator->GetCurrentStateInfo(0).fullPath, kIdle);
  EXPECT_LT(Vec3::Distance(walk->transform().position(), Vec3()), 0.01f) << "it stays where it stands";
}

TEST_F(WalkerTest, TheFeedIsTracedOnlyWhileDebugLinesAreOn) {
  Load([](Scene& s) { BuildPlainWith(s, Vec3(0, 0, 20)); });
  Step();
  EXPECT_TRUE(FedLines().empty());
  Log::SetDebugEnabled(true);
  Step();
  const std::vector<std::string> fed = FedLines();
  ASSERT_EQ(fed.size(), 1u);
  // rfind from position 0 tests only the start of the line, so the speed is fixed at 3.5 and the
  // number after the separator is left open.
  EXPECT_EQ(fed[0].rfind("3.5 lll ", 0), 0u) << fed[0] << ": the agent's speed, straight ahead";
}

// A walker sent back the way it came plants a foot and turns toward the side the new way lies,
// then walks on.
TEST_F(WalkerTest, AWalkerSentBackPlantsAndTurnsThenWalksOn) {
  struct Case {
    const char* what;
    Vec3 back;
    std::string_view plant;
  };
  const Case cases[] = {{"back on its right", Vec3(6, 0, -10), kPlantNTurnRight},
                        {"back on its left", Vec3(-6, 0, -10), kPlantNTurnLeft}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Time::Reset();
    // Each case walks in a scene of its own, so the second starts from the origin and not from
    // where the first one ended.
    Scene fresh;
    fresh.MakeActive();
    InstallEngineSystems(fresh, Backend::Headless);
    fresh.SetBuilder([](Scene& s) { BuildPlainWith(s, Vec3(0, 0, 25)); });
    fresh.Load();
    // A second and a half brings the walker out of standing and into its walk, which the next
    // check requires before it is sent back.
    for (int frame = 0; frame < 90; ++frame) fresh.Step(kDt);
    Agent* walk = fresh.FindObjectOfType<Agent>();
    ASSERT_EQ(walk->animator->GetCurrentStateInfo(0).fullPath, kWalkRun);
    // The agent gets the new way directly while the walker's target object stays ahead. Both
    // offsets lie about 149 degrees from straight ahead and differ only in the side.
    ASSERT_TRUE(walk->agent->SetDestination(walk->transform().position() + c.back));
    std::vector<std::string> visited;
    for (int frame = 0; frame < 180; ++frame) {
      fresh.Step(kDt);
      const std::string state(walk->animator->GetCurrentStateInfo(0).fullPath);
      if (visited.empty() || visited.back() != state) visited.push_back(state);
    }
    ASSERT_GE(visited.size(), 2u);
    // Recording starts after the first frame with the new way, so the plant has to be entered at
    // once. A frame still walking would be the first entry and fail here.
    EXPECT_EQ(visited[0], c.plant);
    EXPECT_EQ(visited[1], kWalkRun);
  }
}

TEST_F(WalkerTest, TheWalkerSceneTurnsOnTheSpotThenWalksRoundTheWallAndStands) {
  Load(BuildWalkerScene);
  Agent* walk = scene.FindObjectOfType<Agent>();
  ASSERT_NE(walk, nullptr);
  const AnimController* anim = walk->GetComponent<AnimController>();

  // The states layer 0 goes through, each once per visit.
  std::vector<std::string> visited;
  // Twenty seconds of frames. The state is read before each Step, so the first entry is what the
  // controller shows before any frame has run.
  for (int frame = 0; frame < 20 * 60; ++frame) {
    const std::string state(anim->GetCurrentStateInfo(0).fullPath);
    if (visited.empty() || visited.back() != state) visited.push_back(state);
    Step();
  }
  ASSERT_TRUE(walk->placedMarker());
  EXPECT_LT(Vec3::Distance(walk->placedMarker()->position(), kWalkerTarget + Vec3(0, Agent::kMarkerRise, 0)), 1e-4f);
  EXPECT_EQ(anim->GetInteger(kWeaponTypeId), kAutomaticGun);
  EXPECT_TRUE(anim->GetBool(kInCombatId));
  // Guards the indexing below. Only the first three states and the last are fixed, as the way
  // round the wall may bring further turns and walks.
  ASSERT_GE(visited.size(), 4u);
  EXPECT_EQ(visited[0], kIdle);
  EXPECT_EQ(visited[1], kTurnOnSpot) << "it starts facing away";
  EXPECT_EQ(visited[2], kWalkRun);
  EXPECT_EQ(visited.back(), kIdle);

  const Vec3 p = walk->transform().position();
  const float left = Vec3::Distance(Vec3(p.x, 0, p.z), kWalkerTarget);
  // Together with the next check this allows from 1.5 m inside the stopping distance to 0.5 m
  // outside it, measured along the ground.
  EXPECT_LE(left, Agent::kStoppingDistance + 0.5f) << ToString(p);
  EXPECT_GT(left, Agent::kStoppingDistance - 1.5f) << "it stops short, at its stopping distance";
  EXPECT_GT(p.z, 2.5f) << "past the wall";
  const Vec3 before = p;
  Step(60);
  EXPECT_LT(Vec3::Distance(walk->transform().position(), before), 0.01f) << "it stands";
}

}  // namespace
}  // namespace regolith
