// The player's movement on the astronaut's real controller, in a small headless scene: open
// ground with the navigation mesh, a camera looking along +z (so the stick's forward is +z and
// its right +x), the on-screen joystick, and the player as the game builds it (agent,
// controller, movement, the pick and the gun in the hand). Free walking writes the walk's
// parameters and turns only past its threshold; the keys override the stick; navigation
// arrives and runs onArrived, and the stick abandons it; the poses play and end; root motion
// moves the agent over the mesh at the clips' pace, and an obstacle stops it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "content/astronaut.h"
#include "core/animation/anim_controller.h"
#include "core/input/input_system.h"
#include "core/log/capture_sink.h"
#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_mesh_ground.h"
#include "core/navigation/nav_mesh_obstacle.h"
#include "core/navigation/nav_mesh_system.h"
#include "core/render/camera.h"
#include "core/scene/time.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/virtual_joystick.h"
#include "player/movement.h"

namespace regolith {

// gtest finds this printer by argument-dependent lookup, so it stands in the same namespace as the
// tests' vector type and outside the unnamed one. Being inline, it has to match any other
// definition of it linked into the same program.
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << ToString(v); }

namespace {

using namespace astronaut_anim;

// Each frame lasts exactly this long, so a duration in seconds is a fixed number of frames and the
// tests don't depend on the machine's speed.
constexpr float kDt = 1.0f / 60;

// Counts the hooks the player's clips send to the player object.
class HookLog : public Behaviour {
 public:
  std::vector<std::string> hooks;
  // The names registered here are the same strings the handlers push, because Count finds a hook
  // by its exact text.
  void Awake() override {
    onMessage("_AnimPickupAtStart", &HookLog::PickupAtStart);
    onMessage("_AnimPickupAtEnd", &HookLog::PickupAtEnd);
    onMessage("_AnimMineEnd", &HookLog::MineEnd);
  }
  // A name that was never pushed counts as 0, so a misspelt hook would pass a check that expects
  // none.
  int Count(const std::string& hook) const { return static_cast<int>(std::count(hooks.begin(), hooks.end(), hook)); }

 private:
  void PickupAtStart() { hooks.push_back("_AnimPickupAtStart"); }
  void PickupAtEnd() { hooks.push_back("_AnimPickupAtEnd"); }
  void MineEnd() { hooks.push_back("_AnimMineEnd"); }
};

// Kept at file scope because a plain function is what the tests add to onArrived, and that
// function has no fixture to write to. SetUp sets it back to 0, so arrivals of one test don't
// reach the next.
int arrivals = 0;
void Arrived() { ++arrivals; }

class MovementTest : public ::testing::Test {
 protected:
  // The capture opens first, so lines logged while the scene loads are kept. The systems go in
  // before Load, and the one Step at the end means every test starts from a scene that has already
  // run a frame.
  void SetUp() override {
    log = std::make_unique<ScopedLogCapture>(StderrDuringCapture::Silence);
    Time::Reset();
    arrivals = 0;
    scene.MakeActive();
    InstallEngineSystems(scene, Backend::Headless);
    scene.SetBuilder([this](Scene& s) { Build(s); });
    scene.Load();
    Step();
  }
  // The capture ends while the scene still exists, since the scene is a plain member and goes only
  // with the fixture.
  void TearDown() override { log.reset(); }

  void Build(Scene& s) {
    SceneObject* ground = s.CreateObject("Ground");
    // The ground is 1 thick and centred at -0.5, which puts its top at y = 0. Targets and
    // distances in the tests are therefore measured at y = 0.
    ground->SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<NavMeshGround>()->size = Vec3(60, 1, 60);

    SceneObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    // As far above the origin as it is behind it, the camera looks down at 45 degrees while its
    // heading along the ground stays +z.
    cam->SetPosition(Vec3(0, 12, -12));
    cam->LookAt(Vec3(0, 0, 0));

    SceneObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* stick = s.CreateObject("Joystick", canvas);
    stick->AddComponent<RectTransform>()->sizeDelta = Vec2(200, 200);
    stick->AddComponent<Image>();
    SceneObject* knob = s.CreateObject("Knob", stick);
    auto* knobRect = knob->AddComponent<RectTransform>();
    knob->AddComponent<Image>();
    stick->AddComponent<VirtualJoystick>()->handle = knobRect;

    player = s.CreateObject("Player");
    player->SetTag("Player");
    agent = player->AddComponent<NavAgent>();
    agent->radius = 0.35f;
    agent->speed = 1;
    // This decides where navigation ends: the arrival test allows 0.6 from the target, which is
    // this distance and 0.1 of slack.
    agent->stoppingDistance = 0.5f;
    BuildAstronautModel(*player);
    anim = player->AddComponent<AnimController>(AstronautAnimation());
    // The controller doesn't move the object itself. The root motion test checks that the player
    // stays where the agent is.
    anim->applyRootMotion = false;
    movement = player->AddComponent<Movement>();
    // The pick and the gun are parts of the astronaut model, so they can be looked up only after
    // BuildAstronautModel has made them.
    movement->pick = player->FindChild(astronaut_parts::kPick);
    movement->pistol = player->FindChild(astronaut_parts::kGun);
    hooks = player->AddComponent<HookLog>();
    // Created but not given to the movement. A test that needs a target places it and calls
    // SetTarget, and the last pose test relies on there being none.
    target = s.CreateObject("Target");
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(kDt);
  }
  // Adding a half rounds to the nearest frame, so a product such as 0.6 * 60 that lands a hair
  // under 36 still gives 36 frames and not 35.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  // One push holds over the frames that follow until another direction is pushed, so a test lets
  // go of the stick by pushing a zero vector.
  void Stick(Vec2 direction) { scene.GetSystem<InputSystem>()->Push(InputEvent::Joystick(direction)); }
  void Keys(const std::vector<KeyCode>& keys, bool down) {
    for (KeyCode k : keys) scene.GetSystem<InputSystem>()->Push(down ? InputEvent::KeyDown(k) : InputEvent::KeyUp(k));
  }
  // The movement's current step is a handler in onUpdate. Asking for it there tells which step
  // will run next, which moveType alone does not: after an arrival the type stays and the step is
  // gone.
  bool StepIs(void (Movement::*step)()) const { return movement->onUpdate.Contains(movement, step); }
  float Yaw() const { return player->eulerAngles().y; }
  std::string State() const { return std::string(anim->GetCurrentStateInfo(0).name); }

  std::unique_ptr<ScopedLogCapture> log;
  Scene scene;
  SceneObject* player = nullptr;
  NavAgent* agent = nullptr;
  AnimController* anim = nullptr;
  Movement* movement = nullptr;
  HookLog* hooks = nullptr;
  SceneObject* target = nullptr;
};

// Compares around the circle, so a yaw read as 270 and an expected -90 differ by 0, and 350 and 10
// differ by 20.
float AngleDiff(float a, float b) { return std::fabs(Mathf::DeltaAngle(a, b)); }

// --- free walking

TEST_F(MovementTest, FreeWalkingWritesTheWalkAndTurnsOnlyPastItsThreshold) {
  // The angle is written even when the character doesn't turn: the light touch gives 90 degrees
  // but leaves the yaw at 0. Two keys together are not scaled back to length 1, so W and D give a
  // magnitude of sqrt(2), about 1.414.
  struct Case {
    const char* what;
    Vec2 stick;
    std::vector<KeyCode> keys;
    float magnitude;
    float angle;  // RawInputAngle, from facing +z
    float yaw;    // facing afterwards
  };
  // clang-format off
  const Case cases[] = {
      {"nothing",            {0, 0},     {},                         0,     0,    0},
      {"a touch",            {0.05f, 0}, {},                         0.05f, 90,   0},
      {"right",              {1, 0},     {},                         1,     90,   90},
      {"left",               {-1, 0},    {},                         1,     -90,  270},
      {"back",               {0, -1},    {},                         1,     180,  180},
      {"keys over the stick",{1, 0},     {KeyCode::W},               1,     0,    0},
      {"keys, diagonal",     {0, 0},     {KeyCode::W, KeyCode::D},   std::sqrt(2.0f), 45, 45},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The angle is measured from the current facing, so each case starts again from +z. Otherwise
    // "left" after "right" would read as a half turn.
    player->SetRotation(Quat::identity());
    Stick(c.stick);
    Keys(c.keys, true);
    // A single frame has to write both parameters and finish the turn, as the yaw is checked right
    // after it.
    Step();
    EXPECT_NEAR(anim->GetFloat(kInputMagnitudeId), c.magnitude, 1e-3f);
    EXPECT_NEAR(anim->GetFloat(kRawInputAngleId), c.angle, 0.5f);
    EXPECT_LT(AngleDiff(Yaw(), c.yaw), 0.5f) << Yaw();
    // Keys win over the stick, so a key still held would decide the next case. The Step below lets
    // the releases take effect first.
    Keys(c.keys, false);
    Stick(Vec2());
    Step();
  }
}

// --- navigation

TEST_F(MovementTest, NavigationArrivesAndRunsOnArrived) {
  // About 8.5 m from the origin and off both axes, so the walk has to turn as well as go forward.
  target->SetPosition(Vec3(3, 0, 8));
  movement->onArrived.Add(&Arrived);
  movement->SetTarget(target);
  movement->ChangeMoveType(MoveTypes::navigation);
  EXPECT_TRUE(log->sink().Contains("Start navigation"));
  EXPECT_TRUE(StepIs(&Movement::MoveNavigation));

  // Stops on the very frame of the arrival, or after 10 seconds, so a walk that never arrives
  // fails the next line instead of hanging.
  for (int i = 0; i < 600 && arrivals == 0; ++i) Step();
  ASSERT_EQ(arrivals, 1);
  const Vec3 p = player->position();
  EXPECT_LT(Vec3::Distance(Vec3(p.x, 0, p.z), target->position()), 0.6f) << ToString(p);
  EXPECT_TRUE(movement->onUpdate.empty()) << "no step after arriving";
  // Arriving leaves isLoot set and the walk's magnitude at 0, which is the state the loot pose
  // starts from.
  EXPECT_TRUE(anim->GetBool(kIsLootId));
  EXPECT_EQ(anim->GetFloat(kInputMagnitudeId), 0);
  EXPECT_EQ(movement->moveType, MoveTypes::navigation);
  // Half a second more shows that the handler ran once only and that nothing pushes the character
  // on.
  Step(30);
  EXPECT_EQ(arrivals, 1);
  EXPECT_LT(Vec3::Distance(player->position(), p), 0.05f) << "it stands";
}

TEST_F(MovementTest, TheStickAbandonsANavigationWalkAndOnArrivedStaysArmed) {
  // Far enough that half a second of walking can't reach it, so the stick interrupts a walk that
  // is still going.
  target->SetPosition(Vec3(0, 0, 20));
  movement->onArrived.Add(&Arrived);
  movement->SetTarget(target);
  movement->ChangeMoveType(MoveTypes::navigation);
  Seconds(0.5f);
  Stick(Vec2(1, 0));
  Step();
  EXPECT_TRUE(log->sink().Contains("JDIR >>>> "));
  EXPECT_EQ(movement->moveType, MoveTypes::joystickForward);
  EXPECT_TRUE(StepIs(&Movement::MoveDefault));
  Seconds(1);
  Stick(Vec2());
  Seconds(1);
  EXPECT_EQ(arrivals, 0);
  // Abandoning the walk neither runs the handler nor removes it: it stays in the list with no
  // arrival counted.
  EXPECT_EQ(movement->onArrived.size(), 1u);
  EXPECT_GT(player->position().x, 2.0f) << "walked where the stick said";
  EXPECT_LT(player->position().z, 10.0f) << "and not on to the target";
}

// --- root motion

TEST_F(MovementTest, RootMotionMovesTheAgentAtTheClipsPace) {
  struct Case {
    const char* what;
    Vec2 stick;
    float speed;
  };
  const Case cases[] = {{"full stick runs", {0, 1}, kRunSpeed}, {"half stick walks", {0, 0.5f}, kWalkSpeed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The agent is warped, not the player object, because the agent carries the player. Starting
    // at z = -10 also leaves room on the mesh for the run along +z.
    agent->Warp(Vec3(0, 0, -10));
    Stick(c.stick);
    Seconds(0.5f);  // into its stride
    const Vec3 from = player->position();
    Seconds(2);
    const Vec3 moved = player->position() - from;
    // The expected distance is two seconds at the clip's speed, give or take 5 percent: a clip at
    // 4 m/s would have to cover 8 m within 0.4.
    EXPECT_NEAR(moved.z, c.speed * 2, c.speed * 0.1f) << ToString(moved);
    EXPECT_NEAR(moved.x, 0, 0.05f);
    EXPECT_LT(Vec3::Distance(player->position(), agent->nextPosition()), 0.01f) << "the agent carries it";
    Stick(Vec2());
    Seconds(0.5f);
  }
}

// Walking should look like walking: the foot on the ground stays where it stands while the
// body passes over it, and no foot sinks into the ground.
TEST_F(MovementTest, TheStandingFootStaysPutAsTheBodyPassesOverIt) {
  SceneObject* feet[2] = {player->FindChild(astronaut_parts::kFootLeft),
                          player->FindChild(astronaut_parts::kFootRight)};
  // The lambda below follows both pointers unchecked, so the test has to stop here if the model
  // lacks a foot.
  ASSERT_TRUE(feet[0] && feet[1]);
  // The point under the foot is given in the foot's own frame, 0.11 down and 0.04 forward, and
  // turned with it. When the foot pitches, the point swings along instead of hanging straight
  // below the pivot.
  auto sole = [&](int i) { return feet[i]->position() + feet[i]->rotation() * Vec3(0, -0.11f, 0.04f); };
  auto flat = [](Vec3 v) { return Vec3(v.x, 0, v.z); };
  // Half stick walks and full stick runs, and the middle value tries the pace between them, where
  // the feet must hold their ground as well.
  for (const float stick : {0.5f, 0.75f, 1.0f}) {
    SCOPED_TRACE("stick " + std::to_string(stick));
    agent->Warp(Vec3(0, 0, -10));
    Stick(Vec2(0, stick));
    Seconds(1);
    Vec3 before[2] = {sole(0), sole(1)};
    Vec3 body = player->position();
    // The lowest height starts at 1, well above a sole near the ground, so the first frame's soles
    // replace it.
    float slid = 0, passed = 0, lowest = 1;
    for (int frame = 0; frame < 120; ++frame) {
      Step();
      const Vec3 now[2] = {sole(0), sole(1)};
      for (int i = 0; i < 2; ++i) {
        // Clearly the lower foot, this frame and the last: the one standing.
        if (now[i].y + 0.03f < now[1 - i].y && before[i].y + 0.03f < before[1 - i].y) {
          slid += Vec3::Distance(flat(now[i]), flat(before[i]));
          passed += Vec3::Distance(flat(player->position()), flat(body));
        }
        lowest = std::min(lowest, now[i].y);
        before[i] = now[i];
      }
      // Moves on every frame, counted or not, so a counted frame adds one frame's travel and never
      // a stretch of skipped ones.
      body = player->position();
    }
    // Keeps the division below away from zero, and fails the case if hardly any frames were
    // counted.
    ASSERT_GT(passed, 0.5f);
    // The limit is relative to the distance the body covered: over 4 m of counted travel the foot
    // may slide less than 1 m in all.
    EXPECT_LT(slid / passed, 0.25f) << "the standing foot slid " << slid << " m while the body went " << passed;
    EXPECT_GT(lowest, -0.03f) << "a sole went into the ground";
    Stick(Vec2());
    Seconds(0.5f);
  }
}

TEST_F(MovementTest, AnObstacleOnTheMeshStopsTheWalk) {
  SceneObject* wall = scene.CreateObject("Wall");
  wall->SetPosition(Vec3(0, 1.5f, 4));
  // The wall reaches 5 m to each side of the character's straight path, so walking along +z can
  // only run into it.
  wall->AddComponent<NavMeshObstacle>()->size = Vec3(10, 3, 0.3f);
  auto* nav = scene.GetSystem<NavMeshSystem>();
  // The body runs before the first check, so the new obstacle gets a frame in the scene even if no
  // rebuild is pending yet. Walking sooner could meet a mesh without the wall.
  do {
    nav->WaitForRebuilds();
    Step();
  } while (nav->rebuildPending());

  Stick(Vec2(0, 1));
  Seconds(3);
  // The wall's near face is at 4 - 0.15 = 3.85. The centre of an agent of radius 0.35 should stop
  // about 3.5, and the bound of 3.55 leaves a little slack.
  EXPECT_LT(player->position().z, 4 - 0.15f - 0.3f) << ToString(player->position());
  EXPECT_GT(player->position().z, 2.5f) << "it walked up to the wall";
}

// --- poses

TEST_F(MovementTest, ThePickupPoseTakesAtItsStartEndsAndReturnsToWalking) {
  // Ahead and to the left in equal parts, which puts the target at a yaw of -45 degrees.
  target->SetPosition(Vec3(-2, 0, 2));
  movement->SetTarget(target);
  movement->StartPickUp();
  EXPECT_EQ(State(), kPickUpState) << "at once";
  EXPECT_TRUE(StepIs(&Movement::LookAtTarget));
  // These 36 frames must fall after the start hook and before the end hook, so a clip with other
  // event times needs another duration here.
  Seconds(0.6f);
  EXPECT_EQ(hooks->Count("_AnimPickupAtStart"), 1);
  EXPECT_EQ(hooks->Count("_AnimPickupAtEnd"), 0);
  EXPECT_LT(AngleDiff(Yaw(), -45), 6.0f) << "turned toward the target";
  Seconds(1);
  EXPECT_EQ(hooks->Count("_AnimPickupAtEnd"), 1);
  EXPECT_NE(State(), kPickUpState);
}

TEST_F(MovementTest, TheLootPoseHoldsUntilStopped) {
  target->SetPosition(Vec3(0, 0, 2));
  movement->SetTarget(target);
  anim->SetBool(kIsLootId, true);  // as arriving sets it
  movement->StartLoot();
  EXPECT_EQ(State(), kLootState);
  Seconds(3);
  EXPECT_EQ(State(), kLootState) << "it loops while isLoot holds";
  EXPECT_EQ(anim->GetCurrentClipName(0), kLootClip);
  // Does more than clear the flag: it also puts the free walking step back, so the stick works
  // again without a ChangeMoveType.
  movement->StopNavigateMotions();
  EXPECT_FALSE(anim->GetBool(kIsLootId));
  EXPECT_TRUE(StepIs(&Movement::MoveDefault));
  Seconds(0.5f);
  EXPECT_NE(State(), kLootState);
}

TEST_F(MovementTest, MiningSwingsWithThePickUntilItEnds) {
  target->SetPosition(Vec3(0, 0, 2));
  movement->SetTarget(target);
  ASSERT_TRUE(movement->pick && movement->pistol);
  EXPECT_FALSE(movement->pick->activeSelf());
  // EndMine brings back a gun that was in the hand, so one has to be showing before the swings
  // start.
  movement->pistol->SetActive(true);  // a gun in the hand
  movement->StartMine();
  EXPECT_TRUE(movement->pick->activeSelf());
  EXPECT_FALSE(movement->pistol->activeSelf()) << "the gun makes room for the pick";
  EXPECT_TRUE(StepIs(&Movement::LookAtTarget));
  // Long enough for two swings to end and too short for a third, so the count depends on the
  // clip's length.
  Seconds(2.4f);
  EXPECT_EQ(anim->GetCurrentClipName(0), kMiningClip);
  EXPECT_EQ(hooks->Count("_AnimMineEnd"), 2) << "one at the end of each swing";
  // Swaps pick and gun back but leaves LookAtTarget installed, whereas StopNavigateMotions, tried
  // further down, also resets the mine parameter and the move type.
  movement->EndMine();
  EXPECT_FALSE(movement->pick->activeSelf());
  EXPECT_TRUE(movement->pistol->activeSelf()) << "and comes back";
  Seconds(0.5f);
  EXPECT_NE(anim->GetCurrentClipName(0), kMiningClip);
  EXPECT_TRUE(StepIs(&Movement::LookAtTarget)) << "ending the swings leaves the step";

  // Stopping mid-swing puts the pick away too.
  movement->StartMine();
  Seconds(0.5f);
  movement->StopNavigateMotions();
  EXPECT_FALSE(movement->pick->activeSelf());
  EXPECT_TRUE(movement->pistol->activeSelf());
  EXPECT_EQ(anim->GetInteger(kMineId), 0);
  EXPECT_EQ(movement->moveType, MoveTypes::joystickForward);
}

TEST_F(MovementTest, TheLookAtStepEndsWithoutATarget) {
  // No SetTarget comes before this. The step is installed all the same, and takes itself out of
  // onUpdate on its first frame.
  movement->StartPickUp();
  Step();
  EXPECT_TRUE(movement->onUpdate.empty());
}

// --- combat

TEST_F(MovementTest, CombatStrafingTurnsToTheTargetAndStepsInItsOwnFrame) {
  movement->ChangeMoveType(MoveTypes::joysetickLocomotion);
  Step();
  EXPECT_TRUE(anim->GetBool(kShootingId)) << "no target: always on aim";

  // A target to the left: turning there takes 90 / 450 s; then aimed. (The aim test is signed:
  // turning the other way counts as aimed all along.)
  target->SetPosition(Vec3(-10, 0, 0));
  movement->SetTarget(target);
  Step();
  EXPECT_FALSE(anim->GetBool(kShootingId)) << "still turning";
  // At 450 degrees a second a frame turns 7.5, so the quarter turn takes 12 frames. These 18 leave
  // some to spare.
  Seconds(0.3f);
  EXPECT_LT(AngleDiff(Yaw(), -90), 1.0f);
  EXPECT_TRUE(anim->GetBool(kShootingId));
  Step(10);
  EXPECT_EQ(State(), kStrafeState);

  // The stick's forward (+z) is the character's right.
  Stick(Vec2(0, 1));
  Step();
  // Facing -x, the character has +z on its right, so a world direction of +z becomes X = 1 and Z =
  // 0 in its own frame.
  EXPECT_NEAR(anim->GetFloat(kXId), 1, 1e-3f);
  EXPECT_NEAR(anim->GetFloat(kZId), 0, 1e-3f);
  const Vec3 from = player->position();
  Seconds(1);
  EXPECT_GT(player->position().z - from.z, 0.5f) << "stepping sideways, still facing the target";
  // Stepping sideways shifts the bearing: from z = 1 the target lies at about -96 degrees. The
  // tolerance is wider than before because the facing follows it.
  EXPECT_LT(AngleDiff(Yaw(), -90), 10.0f);

  movement->ChangeMoveType(MoveTypes::joystickForward);
  Stick(Vec2());
  Seconds(0.5f);
  EXPECT_NE(State(), kStrafeState) << "leaving combat lowers the gun";
}

}  // namespace
}  // namespace regolith
