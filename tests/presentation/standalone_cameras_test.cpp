// The stand-alone rigs: the two orbit cameras' angle limits, the older follow camera's two
// offsets, and the minimap follower.
#include <gtest/gtest.h>

#include <string>

#include "core/scene/scene.h"
#include "core/scene/time.h"
#include "presentation/standalone_cameras.h"

namespace regolith {
// Checks camera helpers in two ways: the angle limits through direct static calls, and the follow
// and minimap cameras by running a small live scene at a fixed 1/60 s per frame. In the scene, the
// camera components act only as frames are stepped, so each change is followed by a step before
// anything is read. That second test is one continuous run: the offset reached in one mode is the
// starting point of the next, so the order of its cases matters.
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << ToString(v); }

namespace {

TEST(OrbitCameras, AnglesBeyondAFullTurnAreDroppedByOneAndWrappedByTheOther) {
  struct Case {
    float angle, min, max;
    float dragged;  // CameraMouseDrag: beyond a full turn counts as 0
    float orbit;    // DragMouseOrbit: beyond a full turn is wrapped by one turn
  };
  // For -400 in [-20, 80], dropping gives 0, which is within the limits, while wrapping gives -40,
  // which clamps to -20. Exactly 360 is not beyond a full turn, so both return it unchanged when
  // the limits allow.
  const Case cases[] = {
      {50, -20, 80, 50, 50},     {-30, -20, 80, -20, -20},   {95, -20, 80, 80, 80},
      {-400, -20, 80, 0, -20},   {400, -20, 80, 0, 40},      {370, -360, 360, 0, 10},
      {-370, -360, 360, 0, -10}, {360, -360, 360, 360, 360}, {-360, -20, 80, -20, -20},
  };
  for (const Case& c : cases) {
    const std::string what =
        std::to_string(c.angle) + " in [" + std::to_string(c.min) + ", " + std::to_string(c.max) + "]";
    EXPECT_FLOAT_EQ(CameraMouseDrag::ClampAngle(c.angle, c.min, c.max), c.dragged) << what;
    EXPECT_FLOAT_EQ(DragMouseOrbit::ClampAngle(c.angle, c.min, c.max), c.orbit) << what;
  }
}

TEST(FollowCameras, TheOldFollowCameraEasesBetweenItsTwoOffsetsAndTheMinimapTakesThePlayersPlace) {
  Time::Reset();
  Scene scene;
  scene.Load();
  SceneObject* player = scene.CreateObject("Player");
  player->SetTag("Player");
  player->SetPosition(Vec3(4, 0, -7));
  SceneObject* camObject = scene.CreateObject("FollowCamera");
  auto* follow = camObject->AddComponent<CameraController>();
  follow->target = player;
  SceneObject* minimap = scene.CreateObject("Minimap");
  minimap->AddComponent<MinimapCamera>();
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) scene.Step(1.0f / 60);
  };
  step(1);
  EXPECT_NEAR(follow->offset.magnitude(), 10.0f / 60, 1e-5f) << "starts at no offset, eases at 10 units/s";
  EXPECT_EQ(follow->newOffset, follow->offsetPlayer);

  step(120);
  EXPECT_EQ(follow->offset, follow->offsetPlayer);

  // Other mode numbers change nothing.
  struct ModeCase {
    int mode;
    Vec3 offset;  // where the offset settles
  };
  // Each unknown mode number follows a known one that settles on the same offset, so 2 must stay
  // at the construct offset and -1 at the player offset. Reordering the rows would change what
  // they prove.
  const ModeCase modes[] = {{1, follow->offsetConstruct},
                            {2, follow->offsetConstruct},
                            {0, follow->offsetPlayer},
                            {-1, follow->offsetPlayer}};
  for (const ModeCase& m : modes) {
    const std::string what = "mode " + std::to_string(m.mode);
    const Vec3 before = follow->offset;
    follow->SetCameraMode(m.mode);
    step(1);
    // A mode that keeps the offset must not move it at all; otherwise one frame covers 10/60,
    // about 0.167 units.
    EXPECT_NEAR(Vec3::Distance(before, follow->offset), before == m.offset ? 0 : 10.0f / 60, 1e-5f) << what;
    step(120);
    EXPECT_EQ(follow->offset, m.offset) << what;
    EXPECT_EQ(camObject->position(), player->position() - m.offset) << what;
    EXPECT_EQ(camObject->forward(), (player->position() - Vec3(0, 1, 0) - camObject->position()).normalized()) << what;
  }

  player->SetPosition(Vec3(-2, 1, 9));
  // The follower picks up the new position when a frame runs, not when the player is moved.
  step(1);
  EXPECT_EQ(minimap->position(), player->position());
}

}  // namespace
}  // namespace regolith
