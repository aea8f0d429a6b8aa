// The animation phase: root motion applied to the transform or handed to a handler, and the
// blended pose written onto child objects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "animation/anim_test_support.h"
#include "core/log/capture_sink.h"

namespace regolith {
namespace {

// Tests drive the controller in two ways: through scene steps when the whole animation phase must
// act on an object, and through direct Update calls when a pose must be read at an exact clip
// time. The clips are small enough that speed, time and blend weight give the expected values by
// hand. Root motion is read from the object's transform or from a handler's running total, and
// poses from the child objects the tracks name. Vectors are compared per component within a
// tolerance, because many small float steps add up rounding error.
void ExpectNear(const Vec3& got, const Vec3& want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol) << ToString(got);
  EXPECT_NEAR(got.y, want.y, tol) << ToString(got);
  EXPECT_NEAR(got.z, want.z, tol) << ToString(got);
}

// A walk at InputMagnitude x 2 m/s, turning `turn` degrees per second.
std::shared_ptr<const AnimControllerDef> WalkDef(float turn = 0) {
  // Walk loops, so it keeps moving past its length of 1 s; the turning test runs it for two
  // seconds.
  AnimClip walk = Clip("Walk", 1, true);
  walk.rootMotion = ScaledRootMotion({0, 0, 2}, turn, "InputMagnitude");
  AnimClip wave = Clip("Wave", 0.5f, false);
  // This motion does not depend on InputMagnitude: 4 m/s over the clip's 0.5 s gives 2 m.
  wave.rootMotion = ConstantRootMotion({0, 0, 4});
  // Tests that never call Play rely on Walk being the default state and on InputMagnitude starting
  // at 1, which together give 2 m/s.
  return AnimControllerDef::Finalize({
      .name = "walker",
      .parameters = {{"InputMagnitude", AnimParamType::Float, 1}},
      .clips = {walk, wave},
      .layers = {{.name = "Base", .states = {{.name = "Walk", .motion = "Walk"}, {.name = "Wave", .motion = "Wave"}}}},
  });
}

struct RootMotionCase {
  const char* name;
  float yaw;
  float inputMagnitude;
  float speed;
  bool apply;
  Vec3 expected;  // after one second
  // GoogleTest finds this through argument-dependent lookup and prints the case name where it
  // would otherwise dump the struct's bytes.
  friend void PrintTo(const RootMotionCase& c, std::ostream* os) { *os << c.name; }
};

class RootMotion : public AnimTest, public ::testing::WithParamInterface<RootMotionCase> {};

TEST_P(RootMotion, MovesTheObjectAtTheClipsSpeedAlongItsFacing) {
  const RootMotionCase& c = GetParam();
  AnimController* a = Animated(WalkDef());
  // A yaw of 90 turns the clip's forward +Z into world +X, so the 2 m end up in x.
  object->SetRotation(Quat::Euler(0, c.yaw, 0));
  a->SetFloat("InputMagnitude", c.inputMagnitude);
  // The controller's speed scales the motion on top of the input: 2 m/s at speed 2 gives 4 m in
  // the second, and speed 0 gives none.
  a->speed = c.speed;
  a->applyRootMotion = c.apply;
  Frames(60);
  ExpectNear(object->position(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RootMotion,
                         ::testing::Values(RootMotionCase{"forward", 0, 1, 1, true, {0, 0, 2}},
                                           RootMotionCase{"facing right", 90, 1, 1, true, {2, 0, 0}},
                                           RootMotionCase{"half input", 0, 0.5f, 1, true, {0, 0, 1}},
                                           RootMotionCase{"double speed", 0, 1, 2, true, {0, 0, 4}},
                                           RootMotionCase{"frozen", 0, 1, 0, true, {0, 0, 0}},
                                           RootMotionCase{"not applied", 0, 1, 1, false, {0, 0, 0}}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so "facing right" becomes "facing_right".
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST_F(AnimTest, TurningRootMotionFollowsTheArc) {
  AnimController* a = Animated(WalkDef(90));
  a->SetFloat("InputMagnitude", 0.5f);  // 1 m/s, 45 degrees per second
  Frames(120);                          // a quarter circle of radius 4 / pi
  // The input of 0.5 halves both the speed and the turn rate. Two seconds then cover 2 m and 90
  // degrees, and a quarter circle of length r * pi / 2 = 2 has r = 4 / pi, about 1.27.
  const float r = 4 / Mathf::kPI;
  // The object starts facing +Z and turns toward +X, so the circle's centre is (r, 0, 0) and the
  // quarter ends at (r, 0, r). The wider tolerance leaves room for following the arc in 120 steps
  // of 0.75 degrees.
  ExpectNear(object->position(), {r, 0, r}, 2e-3f);
  EXPECT_NEAR(Quat::Angle(object->rotation(), Quat::Euler(0, 90, 0)), 0, 0.05f);
}

TEST_F(AnimTest, FinishedClipStopsMoving) {
  AnimController* a = Animated(WalkDef());
  a->Play("Wave");
  Frames(60);  // 0.5 s of 4 m/s, then it holds its last pose
  ExpectNear(object->position(), {0, 0, 2});
}

// Takes root motion itself, as a character steered by navigation does.
class MotionTaker : public Behaviour {
 public:
  // Switched off in mid-test to hand the motion back to the controller.
  bool handles = true;
  Vec3 total;
  int calls = 0;
  bool HandlesRootMotion() const override { return handles; }
  void OnAnimatorMove() override {
    auto* a = GetComponent<AnimController>();
    // The delta is already in world space: with the object facing +X, the total grows in x without
    // any rotation here.
    total += a->deltaPosition();
    // Holds while the object has not yet been moved this frame, so a handler must read both before
    // it applies the delta itself.
    EXPECT_EQ(a->rootPosition(), gameObject().position() + a->deltaPosition());
    ++calls;
  }
};

TEST_F(AnimTest, RootMotionHandlerTakesTheMotionInstead) {
  AnimController* a = Animated(WalkDef());
  object->SetRotation(Quat::Euler(0, 90, 0));
  auto* taker = object->AddComponent<MotionTaker>();
  Frames(60);
  ExpectNear(taker->total, {2, 0, 0});
  EXPECT_EQ(taker->calls, 60);
  ExpectNear(object->position(), Vec3::zero());

  // The count stays at one call for each of the 60 frames that passed time.
  a->Update(0);
  EXPECT_EQ(taker->calls, 60) << "an evaluation without time hands nothing over";
  taker->handles = false;
  Frames(30);
  // Thirty frames at 2 m/s give 1 m from the origin; the second taken by the handler is not caught
  // up on.
  ExpectNear(object->position(), {1, 0, 0});
}

// --- pose

// An arm swinging about x: 0 degrees at 0 s, 60 degrees at 0.5 s, looping over 1 s.
std::shared_ptr<const AnimControllerDef> SwingDef() {
  AnimClip swing = Clip("Swing", 1, true);
  swing.tracks = {{"Body/ArmL", {{0, {0, 0, 0}}, {0.5f, {60, 0, 0}}}}};
  // Without tracks, this clip contributes the rest pose when it is blended with Swing.
  AnimClip still = Clip("Still", 1, true);
  return AnimControllerDef::Finalize({
      .name = "swing",
      .clips = {swing, still},
      .layers = {{.name = "Base",
                  .states = {{.name = "Swing", .motion = "Swing"}, {.name = "Still", .motion = "Still"}}}},
  });
}

// The angle from identity equals the pitch here because the arm turns about x alone.
float PitchOf(const SceneObject* o) { return Quat::Angle(o->localRotation(), Quat::identity()); }

TEST_F(AnimTest, PoseIsWrittenOntoChildrenByPath) {
  object = scene.CreateObject("hero");
  SceneObject* body = scene.CreateObject("Body", object);
  SceneObject* arm = scene.CreateObject("ArmL", body);
  arm->SetLocalPosition({0.3f, 1, 0});
  // A rest rotation other than identity lets the end of the test tell a return to rest from a
  // reset to zero.
  arm->SetLocalRotation(Quat::Euler(10, 0, 0));  // its rest pose
  AnimController* a = object->AddComponent<AnimController>(SwingDef());

  // Halfway between the keys at 0 s and 0.5 s, so 60 / 2 = 30 degrees.
  a->Update(0.25f);
  EXPECT_NEAR(PitchOf(arm), 30, 0.01f);
  a->Update(0.5f);  // 0.75: between the last key and the first, across the loop
  EXPECT_NEAR(PitchOf(arm), 30, 0.01f);
  a->Update(0.5f);  // 1.25: the second loop
  EXPECT_NEAR(PitchOf(arm), 30, 0.01f);
  // The track has rotation keys alone, so the arm's position must survive the pose writes.
  ExpectNear(arm->localPosition(), {0.3f, 1, 0});

  // Half-way through a cross-fade to a clip that leaves the arm alone, the arm is half-way
  // between the swing (60 at 1.5) and its rest pose (10); after it, at rest.
  a->CrossFadeInFixedTime("Still", 0.5f);
  // Takes up the fade without passing time, so that the next 0.25 s is exactly half of it: (60 +
  // 10) / 2 = 35.
  a->Update(0);
  a->Update(0.25f);
  EXPECT_NEAR(PitchOf(arm), 35, 0.05f);
  a->Update(0.5f);
  EXPECT_NEAR(Quat::Angle(arm->localRotation(), Quat::Euler(10, 0, 0)), 0, 0.01f);

  // A still pose is not written again.
  const uint64_t stamp = arm->transformStamp();
  a->Update(0.1f);
  // The stamp is compared because writing an equal rotation again would not show in the rotation
  // itself.
  EXPECT_EQ(arm->transformStamp(), stamp);
}

TEST_F(AnimTest, MissingPartIsReportedOnce) {
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  // The object has no children, so the track's path fails to resolve; ten frames must still give
  // one warning.
  Animated(SwingDef());
  Frames(10);
  EXPECT_EQ(capture->Count(LogLevel::Warning, "no child 'Body/ArmL'"), 1);
}

// --- blend trees: each child holds the part at one position, so the part shows the weights.

AnimClip Holding(std::string name, Vec3 at) {
  AnimClip c = Clip(std::move(name), 1, true);
  // A single key gives the same position at any clip time, which leaves the weights as the sole
  // influence on the part.
  c.tracks = {{.path = "Part", .position = {{0, at}}}};
  return c;
}

// The 1D test sets its parameter from x and does not read y.
struct BlendCase {
  float x, y;
  Vec3 expected;
  const char* heaviest;
};

class BlendTree : public AnimTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTree, Simple1DWeightsFollowThresholds) {
  const BlendCase& c = GetParam();
  auto def = AnimControllerDef::Finalize({
      .name = "blend1d",
      .parameters = {{"Speed", AnimParamType::Float}},
      .clips = {Holding("Idle", {0, 0, 0}), Holding("Walk", {1, 0, 0}), Holding("Run", {4, 0, 0})},
      .layers = {{.name = "Base",
                  .states = {{.name = "Move",
                              .motion = AnimBlendTree{.type = AnimBlendType::Simple1D,
                                                      .parameter = "Speed",
                                                      // out of order on purpose
                                                      .children = {{"Run", 2}, {"Idle", 0}, {"Walk", 1}}}}}}},
  });
  object = scene.CreateObject("hero");
  SceneObject* part = scene.CreateObject("Part", object);
  AnimController* a = object->AddComponent<AnimController>(def);
  a->SetFloat("Speed", c.x);
  a->Update(0);
  // Speed 1.75 lies between Walk at 1 and Run at 2, with weights 0.25 and 0.75: 0.25 * 1 + 0.75 *
  // 4 = 3.25. Values outside the thresholds, -1 and 5, take the nearest end child whole.
  ExpectNear(part->localPosition(), c.expected);
  EXPECT_EQ(a->GetCurrentClipName(0), c.heaviest);
}

INSTANTIATE_TEST_SUITE_P(Weights, BlendTree,
                         ::testing::Values(BlendCase{-1, 0, {0, 0, 0}, "Idle"}, BlendCase{0, 0, {0, 0, 0}, "Idle"},
                                           BlendCase{0.25f, 0, {0.25f, 0, 0}, "Idle"},
                                           BlendCase{1, 0, {1, 0, 0}, "Walk"},
                                           BlendCase{1.75f, 0, {3.25f, 0, 0}, "Run"},
                                           BlendCase{5, 0, {4, 0, 0}, "Run"}));

TEST_F(AnimTest, Freeform2DGivesAChildItsWholeWeightAtItsPosition) {
  auto def = AnimControllerDef::Finalize({
      .name = "blend2d",
      .parameters = {{"X", AnimParamType::Float}, {"Z", AnimParamType::Float}},
      .clips = {Holding("Idle", {0, 0, 0}), Holding("Fwd", {0, 0, 1}), Holding("Right", {1, 0, 0}),
                Holding("Left", {-1, 0, 0})},
      .layers = {{.name = "Base",
                  .states = {{.name = "Strafe",
                              .motion = AnimBlendTree{.type = AnimBlendType::Freeform2D,
                                                      .parameter = "X",
                                                      .parameterY = "Z",
                                                      .children = {{"Idle", 0, {0, 0}},
                                                                   {"Fwd", 0, {0, 1}},
                                                                   {"Right", 0, {1, 0}},
                                                                   {"Left", 0, {-1, 0}}}}}}}},
  });
  object = scene.CreateObject("hero");
  SceneObject* part = scene.CreateObject("Part", object);
  AnimController* a = object->AddComponent<AnimController>(def);
  struct Row {
    float x, z;
    Vec3 expected;
  };
  // The last row lies midway between Idle and Right; a share given to Fwd would show as a z other
  // than 0. One controller serves every row, so each pose must also replace the one before.
  for (const Row& r : {Row{0, 0, {0, 0, 0}}, Row{0, 1, {0, 0, 1}}, Row{1, 0, {1, 0, 0}}, Row{-1, 0, {-1, 0, 0}},
                       Row{0.5f, 0, {0.5f, 0, 0}}}) {
    a->SetFloat("X", r.x);
    a->SetFloat("Z", r.z);
    a->Update(0);
    SCOPED_TRACE(ToString(Vec3{r.x, 0, r.z}));
    ExpectNear(part->localPosition(), r.expected);
  }
}

TEST_F(AnimTest, DisabledControllerRestsAndRestartsWhenEnabledAgain) {
  AnimController* a = Animated(WalkDef());
  a->Play("Wave");
  // Ten frames are about 0.17 s, well inside Wave's 0.5 s, so the clip would still be moving the
  // object if it were not disabled.
  Frames(10);
  a->SetEnabled(false);
  const Vec3 at = object->position();
  Frames(10);
  ExpectNear(object->position(), at);
  a->SetEnabled(true);
  // Read before another frame runs, so the normalized time can be compared with exactly 0.
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Walk")) << "back in the default state";
  EXPECT_EQ(a->GetCurrentStateInfo(0).normalizedTime, 0);
}

}  // namespace
}  // namespace regolith
