// Sliding doors and the value tween that moves them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/o_tween.h"
#include "construction/sliding_door.h"
#include "core/physics/box_collider.h"
#include "core/physics/character_controller.h"
#include "core/physics/physics_world.h"
#include "core/physics/rigidbody.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"

namespace regolith {
namespace {

// Drives sliding door leaves, the doorway triggers that open them and the value tween behind timed
// movement, all by stepping a scene in frames of 1/60 second. Leaf tests start by running one
// frame, in which the leaf records its closed position, and then open it directly or move a
// visitor into a trigger box. With the fixture's settings a leaf takes one second to open, one to
// wait and one to close, and the checks are placed around those moments. The tween tests use this
// listener to record the order of messages and the values sent.
class MessageLog : public Behaviour {
 public:
  std::vector<std::string> seen;
  std::vector<float> values;
  void Awake() override {
    // The names must match the strings handed to OTween::ValueTo, which addresses its target's
    // handlers by name.
    onMessage("Began", &MessageLog::Began);
    onMessage("Moved", &MessageLog::Moved);
    onMessage("Ended", &MessageLog::Ended);
  }
  void Began() { seen.push_back("Began"); }
  void Moved(float v) {
    seen.push_back("Moved");
    values.push_back(v);
  }
  void Ended() { seen.push_back("Ended"); }
};

class SlidingDoorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the clock left by an earlier test before the scene loads.
    Time::Reset();
    // The doorway tests depend on this system, as their leaves open through trigger contacts.
    scene.AddSystem<PhysicsWorld>();
    scene.Load();
  }
  void Seconds(float s) {
    // Rounds to the nearest frame, so 0.5 s gives 30 steps; plain truncation could lose a frame
    // when the product falls just under a whole number.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) scene.Step(1.0f / 60);
  }
  // Makes a leaf that slides 2 units towards its negative x at constant speed. Starting at x = 5
  // it is open at x = 3 and passes x = 4 after half a second.
  DoorHori* Leaf(const char* name, Vec3 at) {
    SceneObject* o = scene.CreateObject(name);
    o->SetLocalPosition(at);
    auto* leaf = o->AddComponent<DoorHori>();
    leaf->translateValue = 2;
    leaf->easeTime = 1;
    leaf->ease = OTweenEase::Linear;
    leaf->waitTime = 1;
    return leaf;
  }
  Scene scene;
};

TEST_F(SlidingDoorTest, ALeafOpensClosesAndComesBackToItsStartOnTime) {
  DoorHori* leaf = Leaf("leaf", Vec3(5, 0, 0));
  scene.Step(1.0f / 60);  // the leaf records its closed position on its first frame
  leaf->OpenDoor();
  Seconds(0.5f);
  // A frame moves the leaf 2 / 60, about 0.033, so the tolerance allows for two frames of delay.
  EXPECT_NEAR(leaf->transform().localPosition().x, 4.0f, 0.07f) << "half-way open after half the ease time";
  Seconds(0.6f);
  EXPECT_NEAR(leaf->transform().localPosition().x, 3.0f, 1e-4f) << "fully open";
  // 2.0 s after the call: one second of opening and one of waiting are just used up.
  Seconds(0.9f);
  EXPECT_NEAR(leaf->transform().localPosition().x, 3.0f, 1e-4f) << "still waiting";
  Seconds(1.2f);
  // Exact, at 3.2 s: the leaf must land on its recorded start and not on a sum of small steps.
  EXPECT_EQ(leaf->transform().localPosition(), Vec3(5, 0, 0));
  EXPECT_TRUE(OTween::Unfinished(scene).empty());
  EXPECT_EQ(leaf->GetComponent<OTween>(), nullptr) << "finished tweens remove themselves";
}

TEST_F(SlidingDoorTest, ALeafTurnedInItsParentSlidesAlongItsOwnAxisThere) {
  SceneObject* wall = scene.CreateObject("wall");
  wall->SetRotation(Quat::Euler(0, 90, 0));
  DoorHori* leaf = Leaf("leaf", Vec3::zero());
  // Passing false keeps the local values, so the leaf stays at the wall's origin and the turn
  // below is relative to the wall.
  leaf->transform().SetParent(wall, false);
  leaf->transform().SetLocalRotation(Quat::Euler(0, -90, 0));  // its x runs along the wall's z
  scene.Step(1.0f / 60);
  leaf->OpenDoor();
  Seconds(1.2f);
  // Sliding along the wall's x instead of the leaf's own would end at (-2, 0, 0).
  EXPECT_EQ(leaf->transform().localPosition(), Vec3(0, 0, -2));
}

TEST_F(SlidingDoorTest, AMovingBodyEnteringTheDoorwayOpensTheLeavesThatAreSet) {
  DoorHori* only = Leaf("leaf2", Vec3(0, 0, 0));
  SceneObject* doorway = scene.CreateObject("doorway");
  doorway->AddComponent<BoxCollider>(Vec3(2, 2, 2))->SetIsTrigger(true);
  auto* manager = doorway->AddComponent<HoriDoorManager>();
  manager->door2 = only;  // door1 absent
  SceneObject* walker = scene.CreateObject("walker");
  // Starts well outside the 2-unit box, so that moving it later is a real entry.
  walker->SetPosition(Vec3(0, 0, -5));
  walker->AddComponent<BoxCollider>();
  walker->AddComponent<Rigidbody>()->isKinematic = true;
  // Lets the leaf record its closed position before anything can open it.
  scene.Step(1.0f / 60);
  walker->SetPosition(Vec3(0, 0, 0));
  Seconds(0.6f);
  // In 0.6 s the leaf could travel about 1.2, so the bound leaves room for the delay until the
  // contact is noticed.
  EXPECT_LT(only->transform().localPosition().x, -0.5f);
}

TEST_F(SlidingDoorTest, OnlyCharactersAndMovingBodiesOpenADoorway) {
  struct Case {
    const char* visitor;
    bool opens;
  };
  const Case cases[] = {{"static box", false},
                        {"box with a kinematic body", true},
                        {"character capsule", true},
                        {"trigger with a body", false},
                        {"the door's own leaf", false}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.visitor);
    // The scene is shared by all cases, and visitors stay in their doorways; 10 units of spacing
    // keeps them out of each other's triggers.
    x += 10;  // each case at its own doorway
    DoorHori* leaf = Leaf("leaf", Vec3(x, 0, 5));
    SceneObject* doorway = scene.CreateObject("doorway");
    doorway->SetPosition(Vec3(x, 0, 0));
    doorway->AddComponent<BoxCollider>(Vec3(2, 2, 2))->SetIsTrigger(true);
    doorway->AddComponent<HoriDoorManager>()->door1 = leaf;
    const std::string name = c.visitor;
    // The leaf itself becomes the visitor and gets a box and a body below, so only belonging to
    // this doorway tells it apart from the box that does open it.
    SceneObject* visitor = name == "the door's own leaf" ? &leaf->gameObject() : scene.CreateObject("visitor");
    if (name == "character capsule") {
      visitor->AddComponent<CharacterController>();
    } else {
      auto* box = visitor->AddComponent<BoxCollider>(Vec3(0.5f, 0.5f, 0.5f));
      if (name == "trigger with a body") box->SetIsTrigger(true);
      // Only the static box goes without a body; the trigger gets one too, so being a trigger is
      // the sole reason it is ignored.
      if (name != "static box") visitor->AddComponent<Rigidbody>()->isKinematic = true;
    }
    visitor->SetPosition(Vec3(x, 0, 5));
    scene.Step(1.0f / 60);
    visitor->SetPosition(Vec3(x, 0, 0.2f));
    Seconds(1.5f);
    // By 1.5 s a leaf that was triggered has finished opening, and a leaf that was not must still
    // be closed.
    EXPECT_EQ(!leaf->isClosed(), c.opens);
  }
}

TEST_F(SlidingDoorTest, TheDoorwayHoldsItsLeavesOpenWhileSomeoneIsInsideAndThePauseStartsWhenTheyLeave) {
  DoorHori* left = Leaf("left", Vec3(0, 0, 0));
  DoorHori* right = Leaf("right", Vec3(0, 0, 0));
  SceneObject* doorway = scene.CreateObject("doorway");
  doorway->AddComponent<BoxCollider>(Vec3(2, 2, 2))->SetIsTrigger(true);
  auto* manager = doorway->AddComponent<HoriDoorManager>();
  manager->door1 = left;
  manager->door2 = right;
  SceneObject* walker = scene.CreateObject("walker");
  walker->SetPosition(Vec3(0, 0, -5));
  walker->AddComponent<BoxCollider>(Vec3(0.5f, 0.5f, 0.5f));
  walker->AddComponent<Rigidbody>()->isKinematic = true;
  scene.Step(1.0f / 60);
  walker->SetPosition(Vec3(0, 0, 0));
  // A full cycle takes 3 s, so without the hold both leaves would be shut again by now.
  Seconds(4);  // far longer than opening and waiting take
  EXPECT_EQ(manager->occupants(), 1u);
  EXPECT_TRUE(left->isOpen() && right->isOpen()) << "held open";
  walker->SetPosition(Vec3(0, 0, 5));
  // Just short of the 1 s wait. Had the pause counted from the moment of opening, the leaves would
  // already be moving.
  Seconds(0.9f);
  EXPECT_TRUE(left->isOpen() && right->isOpen()) << "waiting, counted from the leaving";
  // 2.2 s after leaving, which covers 1 s of waiting and 1 s of closing with a margin.
  Seconds(1.3f);
  EXPECT_TRUE(left->isClosed() && right->isClosed());
  EXPECT_EQ(left->transform().localPosition(), Vec3(0, 0, 0));
}

TEST_F(SlidingDoorTest, OpenedAgainALeafNeverJumpsShut) {
  DoorHori* leaf = Leaf("leaf", Vec3(5, 0, 0));
  scene.Step(1.0f / 60);
  leaf->OpenDoor();
  Seconds(1.5f);
  ASSERT_TRUE(leaf->isOpen());
  // Opened again while open: it stays where it is and waits its whole time again.
  leaf->OpenDoor();
  // 2.4 s after the first call. Under the first pause alone the leaf would have begun closing at
  // 2.0 s and stood near x = 3.8.
  Seconds(0.9f);
  EXPECT_NEAR(leaf->transform().localPosition().x, 3.0f, 1e-4f);
  // Closing: half-way back, opened again, it turns back from there and takes half the ease time.
  Seconds(0.6f);
  // The second pause ended 1 s after the second call, so half a second of closing has brought the
  // leaf near x = 4.
  const float closing = leaf->transform().localPosition().x;
  ASSERT_GT(closing, 3.5f);
  ASSERT_LT(closing, 4.5f);
  leaf->OpenDoor();
  scene.Step(1.0f / 60);
  // One frame moves it about 0.033; restarting from the closed position would put it near x = 5.
  EXPECT_NEAR(leaf->transform().localPosition().x, closing, 0.1f) << "no jump";
  // The remaining distance at 2 units per second: from x = 4 that is 0.5 s, plus 0.1 s of margin.
  // A full ease time of 1 s would not be over yet.
  Seconds((closing - 3.0f) / 2.0f + 0.1f);
  EXPECT_TRUE(leaf->isOpen());
  EXPECT_NEAR(leaf->transform().localPosition().x, 3.0f, 1e-4f);
}

TEST_F(SlidingDoorTest, TweensSendTheirMessagesAndLandOnTheEndValue) {
  SceneObject* target = scene.CreateObject("target");
  auto* log = target->AddComponent<MessageLog>();
  std::string id =
      OTween::ValueTo(*target, 99 /* out of range: linear */, 0.0f, 10.0f, 0.5f, 0.25f, "Began", "Moved", "Ended");
  EXPECT_EQ(id.size(), 36u);
  Seconds(0.2f);
  EXPECT_TRUE(log->seen.empty()) << "nothing before the delay has passed";
  // Delay and run together take 0.75 s, and 1.2 s have passed by the end of this call.
  Seconds(1);
  // The least possible run is one start, one value and one end message.
  ASSERT_GE(log->seen.size(), 3u);
  EXPECT_EQ(log->seen.front(), "Began");
  EXPECT_EQ(log->seen.back(), "Ended");
  EXPECT_FLOAT_EQ(log->values.back(), 10.0f);
  // Linear easing from 0 to 10 never goes back, so no value may be smaller than the one before it.
  for (size_t i = 1; i < log->values.size(); ++i) EXPECT_GE(log->values[i], log->values[i - 1]);

  // Without an end message the tween stays and keeps sending its end value.
  log->seen.clear();
  log->values.clear();
  OTween::ValueTo(*target, 0, 1.0f, 2.0f, 0.1f, 0, "", "Moved", "");
  Seconds(0.5f);
  EXPECT_NE(target->GetComponent<OTween>(), nullptr);
  EXPECT_FLOAT_EQ(log->values.back(), 2.0f);
  // Two equal values at the tail show that sending goes on after the end was reached, long past
  // the 0.1 s run.
  EXPECT_FLOAT_EQ(log->values[log->values.size() - 2], 2.0f);
}

TEST(OTweenEase, EndpointsAndKnownValues) {
  for (int k = 0; k <= 6; ++k) {
    auto kind = static_cast<OTweenEase>(k);
    // The arguments are elapsed time, start value, change and duration. The third number is a
    // change, not an end value, so the curve finishes at 3 + 4 = 7.
    EXPECT_FLOAT_EQ(OTween::Ease(kind, 0, 3, 4, 2), 3) << k;
    EXPECT_FLOAT_EQ(OTween::Ease(kind, 2, 3, 4, 2), 7) << k;
  }
  // Halfway lies in the second arc of the bounce, between 1 / 2.75 and 2 / 2.75: 7.5625 * (0.5 -
  // 1.5 / 2.75)^2 + 0.75 = 0.765625.
  EXPECT_NEAR(OTween::Ease(OTweenEase::BounceOut, 0.5f, 0, 1, 1), 0.765625f, 1e-5f);
  // 0.5 cubed is 0.125, and the outgoing curve mirrors it as 1 - 0.125 = 0.875.
  EXPECT_NEAR(OTween::Ease(OTweenEase::CubicIn, 0.5f, 0, 1, 1), 0.125f, 1e-6f);
  EXPECT_NEAR(OTween::Ease(OTweenEase::CubicOut, 0.5f, 0, 1, 1), 0.875f, 1e-6f);
}

}  // namespace
}  // namespace regolith
