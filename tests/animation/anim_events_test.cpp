// Clip events: each fires exactly once per crossing, whatever the frame length, and never
// while playback is frozen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/anim_test_support.h"

namespace regolith {
namespace {

// One state playing `clip`.
std::shared_ptr<const AnimControllerDef> OneClip(AnimClip clip) {
  // Copied first because the clip is moved into `.clips`, which is initialised before `.layers`
  // reads the name.
  const std::string name = clip.name;
  return AnimControllerDef::Finalize({
      .name = "events",
      .clips = {std::move(clip)},
      .layers = {{.name = "Base", .states = {{.name = name, .motion = name}}}},
  });
}

using ClipEvents = AnimTest;

TEST_F(ClipEvents, FrameLongerThanAClipThatDoesNotLoopFiresEachEventOnce) {
  AnimController* a =
      Animated(OneClip(Clip("Pickup", 1, false, {{0, "A"}, {0.5f, "B"}, {1, "C", std::string("end")}})));
  // One 5 s frame runs over the whole 1 s clip, so the events at 0, 0.5 and 1 all fall inside it
  // and must come in time order.
  Frames(1, 5.0f);
  EXPECT_EQ(log->fired, (std::vector<std::string>{"A", "B", "C"}));
  // Only "C" carries a value, and it fires last.
  EXPECT_EQ(log->lastValue, MessageValue(std::string("end")));
  Frames(30);
  EXPECT_EQ(log->fired.size(), 3u) << "a finished clip fires nothing more";
  // The normalised time goes on counting after the clip has ended, although no more events fire.
  EXPECT_GT(a->GetCurrentStateInfo(0).normalizedTime, 5.0f);
}

// Describes a run of `frames` frames of `dt` seconds each over a looping clip of 1 s.
struct LoopCase {
  float dt;
  int frames;
  int a, b, c;  // expected counts of the events at 0.25, 0 and 1 (the end)
};

class LoopingEvents : public AnimTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopingEvents, FireOncePerLoopCrossed) {
  const LoopCase& c = GetParam();
  Animated(OneClip(Clip("Walk", 1, true, {{0.25f, "A"}, {0, "B"}, {1, "C"}})));
  Frames(c.frames, c.dt);
  EXPECT_EQ(log->Count("A"), c.a);
  EXPECT_EQ(log->Count("B"), c.b);
  EXPECT_EQ(log->Count("C"), c.c);
}

// In 3.5 s the event at 0.25 is passed at 0.25, 1.25, 2.25 and 3.25 (4 times), the one at 0 at 0,
// 1, 2 and 3 (4), the end at 1, 2 and 3 (3). In exactly 3 s the first is passed 3 times, but the
// one at 0 still 4 times, because reaching the boundary already starts the next loop.
INSTANTIATE_TEST_SUITE_P(FrameLengths, LoopingEvents,
                         ::testing::Values(LoopCase{1.0f / 60, 210, 4, 4, 3},  // 3.5 s in small frames
                                           LoopCase{3.5f, 1, 4, 4, 3},         // the same in one frame
                                           LoopCase{0.5f, 7, 4, 4, 3},
                                           LoopCase{3.0f, 1, 3, 4, 3},  // ends exactly on a loop boundary
                                           LoopCase{1.0f, 3, 3, 4, 3}));

TEST_F(ClipEvents, BoundaryEventsAreNotRepeatedByTheNextFrame) {
  Animated(OneClip(Clip("Walk", 1, true, {{0, "B"}, {1, "C"}})));
  // The frame ends exactly on the loop boundary: "B" at the start, "C" at the end, then "B" again
  // for the loop that begins there. The next half second passes no event.
  Frames(1, 1.0f);
  EXPECT_EQ(log->fired, (std::vector<std::string>{"B", "C", "B"}));
  Frames(1, 0.5f);
  EXPECT_EQ(log->fired.size(), 3u);
}

TEST_F(ClipEvents, SpeedZeroFreezesEventsUntilPlaybackMoves) {
  AnimController* a = Animated(OneClip(Clip("Show", 2, false, {{0, "A"}, {1, "B"}})));
  a->speed = 0;
  // Even the event at time 0 is held back while the speed is 0.
  Frames(120);
  EXPECT_TRUE(log->fired.empty());
  EXPECT_EQ(a->GetCurrentStateInfo(0).normalizedTime, 0);
  a->speed = 1;
  // The first frame that moves passes time 0 and fires "A"; "B" lies a second further on.
  Frames(1);
  EXPECT_EQ(log->fired, (std::vector<std::string>{"A"}));
}

// Removes another animated object at once from inside an event.
class Remover : public Behaviour {
 public:
  SceneObject* victim = nullptr;
  // Listens for the same "A" that the clip fires on this object.
  void Awake() override { onMessage("A", &Remover::Remove); }
  void Remove() { scene().DestroyImmediate(victim); }
};

TEST_F(ClipEvents, ReceiverMayRemoveAnotherAnimatedObjectDuringTheFrame) {
  auto def = OneClip(Clip("Strike", 1, false, {{0, "A"}, {0.5f, "B"}}));
  // Each call to Animated points `object` and `log` at the newest object, so the striker's remover
  // and log are kept before the victim is made.
  Animated(def, "striker");
  auto* remover = object->AddComponent<Remover>();
  EventLog* strikerLog = log;
  Animated(def, "victim");
  remover->victim = object;

  Frames(1);
  EXPECT_EQ(strikerLog->fired, (std::vector<std::string>{"A"}));
  EXPECT_EQ(scene.Find("victim"), nullptr);
  // The striker must play on to its event at 0.5 s after the removal, and the system must be left
  // with just its controller.
  Frames(60);
  EXPECT_EQ(strikerLog->fired, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(scene.GetSystem<AnimationSystem>()->controllerCount(), 1u);
}

}  // namespace
}  // namespace regolith
