// Callback lists, messages, routines, templates and transforms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/capture_sink.h"
#include "core/scene/callback_list.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"

namespace regolith {
namespace {

// Exercises the scene's services through one small behaviour that writes its calls into a list
// owned by the test or keeps the last value it was sent. The callback tests compare that list
// after each Invoke, the message test reads the value, and the routine test counts steps over
// fixed 1/60 s frames. The template and transform tests place objects with simple numbers, so that
// world positions can be worked out by hand. The list and slot pointers start null and must be set
// before the methods that use them are called.
class Counter : public Behaviour {
 public:
  std::vector<std::string>* out = nullptr;
  void A() { out->push_back("A"); }
  void B() { out->push_back("B"); }
  CallbackList* slot = nullptr;
  void ReplaceSlot() {
    out->push_back("replace");
    slot->Set(this, &Counter::B);
  }
  float got = -1;
  void Hit(float v) { got = v; }
};

TEST(CallbackList, AddRemoveInvokeSemantics) {
  Scene scene;
  scene.Load();
  std::vector<std::string> out;
  auto* c = scene.CreateObject("c")->AddComponent<Counter>();
  c->out = &out;

  CallbackList list;
  list.Invoke();  // empty: nothing happens
  list.Add(c, &Counter::A);
  list.Add(c, &Counter::B);
  list.Add(c, &Counter::A);  // twice runs twice
  list.Invoke();
  EXPECT_EQ(out, (std::vector<std::string>{"A", "B", "A"}));

  out.clear();
  list.Remove(c, &Counter::A);  // takes out the last occurrence
  list.Invoke();
  EXPECT_EQ(out, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(list.Contains(c, &Counter::B));

  out.clear();
  // The list holds A, B here, so the first removal leaves A and the second finds no B to take out.
  list.Remove(c, &Counter::B);
  list.Remove(c, &Counter::B);  // removing what is not there is harmless
  list.Invoke();
  EXPECT_EQ(out, (std::vector<std::string>{"A"}));

  // A removed target is skipped, not called through a dangling pointer.
  scene.DestroyImmediate(&c->gameObject());
  list.Invoke();
  // The list of calls was not cleared after the last check, so a size of 1 means the single A from
  // before and nothing new.
  EXPECT_EQ(out.size(), 1u);
}

TEST(CallbackList, ReplacingTheListDuringInvokeAffectsOnlyTheNextCall) {
  Scene scene;
  scene.Load();
  std::vector<std::string> out;
  auto* c = scene.CreateObject("c")->AddComponent<Counter>();
  c->out = &out;
  CallbackList slot;
  c->slot = &slot;
  slot.Add(c, &Counter::ReplaceSlot);
  slot.Add(c, &Counter::A);
  // The first call runs ReplaceSlot, which sets the slot to B alone, but still goes on to the old
  // list's A. The second call sees only B, giving replace, A, B.
  slot.Invoke();
  slot.Invoke();
  EXPECT_EQ(out, (std::vector<std::string>{"replace", "A", "B"}));
}

TEST(Messages, ReachEveryHandlerAndNeedNoReceiver) {
  Scene scene;
  scene.Load();
  auto* obj = scene.CreateObject("door");
  auto* c = obj->AddComponent<Counter>();
  // Handlers are bound by name on the component, while messages are sent to its object.
  c->onMessage("Hit", &Counter::Hit);
  obj->SendMessage("Nobody listens");  // not an error
  obj->SendMessage("Hit", 3);          // ints reach float handlers
  EXPECT_FLOAT_EQ(c->got, 3.0f);
  obj->SendMessage("Hit", 2.5f);
  EXPECT_FLOAT_EQ(c->got, 2.5f);
}

TEST(Routines, WaitRunEveryFrameAndEndWithTheirOwner) {
  Time::Reset();
  Scene scene;
  scene.Load();
  auto* a = scene.CreateObject("a")->AddComponent<Counter>();
  auto* b = scene.CreateObject("b")->AddComponent<Counter>();
  auto* d = scene.CreateObject("d")->AddComponent<Counter>();

  int invokedAtFrame = -1;
  a->Invoke(1.0f, [&] { invokedAtFrame = static_cast<int>(Time::frameCount()); });

  int everyFrame = 0;
  // The counter goes up before the comparison: steps 1 to 4 ask for another frame and step 5 ends
  // the routine. The count therefore stays at 5 however many frames follow.
  b->StartRoutine([&] { return ++everyFrame < 5 ? Wait::NextFrame() : Wait::Done(); });
  EXPECT_EQ(everyFrame, 1) << "the first step runs at once";

  int ownedByRemoved = 0;
  d->StartRoutine([&] {
    ++ownedByRemoved;
    // The next step would be due after 0.1 s, or 6 frames. The owner is removed after 3, so the
    // count must stay at the 1 from the immediate first step.
    return Wait::Seconds(0.1f);
  });
  int ownedByDeactivated = 0;
  a->StartRoutine([&] {
    ++ownedByDeactivated;
    return Wait::NextFrame();
  });

  for (int i = 0; i < 3; ++i) scene.Step(1.0f / 60);
  scene.Destroy(&d->gameObject());
  // Stops two things of the same owner: the routine that would run each frame and the delayed
  // call, which is only 3 frames into its 60.
  a->gameObject().SetActive(false);
  int deactivatedCount = ownedByDeactivated;
  // With the 3 frames before, this makes 73, well past the 60 that the delayed call needed, so it
  // would have shown by now.
  for (int i = 0; i < 70; ++i) scene.Step(1.0f / 60);

  EXPECT_EQ(everyFrame, 5);
  EXPECT_EQ(ownedByRemoved, 1) << "a removed owner's routine must not run again";
  EXPECT_EQ(ownedByDeactivated, deactivatedCount);
  EXPECT_EQ(invokedAtFrame, -1) << "deactivating the owner stops its delayed call too";

  a->gameObject().SetActive(true);
  int before = static_cast<int>(Time::frameCount());
  a->Invoke(1.0f, [&] { invokedAtFrame = static_cast<int>(Time::frameCount()); });
  for (int i = 0; i < 70; ++i) scene.Step(1.0f / 60);
  // 1 second at 1/60 s a frame is 60 frames, which also shows that an owner made active again can
  // schedule new calls.
  EXPECT_EQ(invokedAtFrame, before + 60);
}

const TemplateId kDoor = TemplateRegistry::Register({"Door", [](SceneObject& root) {
                                                       auto* leaf = root.scene().CreateObject("Leaf", &root);
                                                       leaf->SetLocalPosition(Vec3(1, 0, 0));
                                                       leaf->AddComponent<Counter>();
                                                     }});

TEST(Templates, InstantiateBuildsTheTreeAndCopiesRerunTheTemplate) {
  Scene scene;
  scene.Load();
  // A turn of 90 degrees about y takes +x to -z, so the leaf's local (1, 0, 0) ends up at (10, 0,
  // -1).
  SceneObject* door = scene.Instantiate(kDoor, Vec3(10, 0, 0), Quat::Euler(0, 90, 0));
  ASSERT_EQ(door->childCount(), 1);
  EXPECT_EQ(door->sourceTemplate(), kDoor);
  EXPECT_EQ(door->GetChild(0)->position(), Vec3(10, 0, -1));
  EXPECT_NE(door->GetComponentInChildren<Counter>(), nullptr);

  door->SetLocalScale(Vec3(2, 2, 2));
  // The copy takes over position, rotation and the changed scale: the leaf's offset of 1 along -z
  // is doubled, giving z = -2. One child, not two, shows that the tree was built only once.
  SceneObject* copy = scene.Instantiate(*door);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->childCount(), 1);
  EXPECT_EQ(copy->position(), door->position());
  EXPECT_EQ(copy->GetChild(0)->position(), Vec3(10, 0, -2));

  // An id the registry never gave makes nothing, and says so; so does copying a hand-made object.
  ScopedLogCapture log(StderrDuringCapture::Silence);
  EXPECT_EQ(scene.Instantiate(TemplateId{}), nullptr);
  EXPECT_EQ(scene.Instantiate(TemplateId{kDoor.value + 100000}), nullptr);
  EXPECT_EQ(scene.Instantiate(*scene.CreateObject("by hand")), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error, "Instantiate"), 3);
}

TEST(Transforms, WorldFollowsTheParentChainAndSetParentCanKeepIt) {
  Scene scene;
  scene.Load();
  auto* parent = scene.CreateObject("parent");
  parent->SetPosition(Vec3(0, 0, -24));
  parent->SetLocalScale(Vec3(2, 2, 2));
  auto* child = scene.CreateObject("child", parent);
  child->SetLocalPosition(Vec3(1, 0, 0));
  // The parent's scale doubles the local offset: 1 * 2 along x, added to (0, 0, -24). After the
  // turn below, the same 2 units point along -z, giving -26.
  EXPECT_EQ(child->position(), Vec3(2, 0, -24));
  uint64_t stamp = child->transformStamp();
  parent->SetRotation(Quat::Euler(0, 90, 0));
  EXPECT_NE(child->transformStamp(), stamp) << "moving a parent moves its children";
  EXPECT_EQ(child->position(), Vec3(0, 0, -26));
  EXPECT_EQ(child->forward(), Vec3(1, 0, 0));

  // With true the world placement is kept, so the parent's scale of 2 moves into the child's own
  // local scale.
  child->SetParent(nullptr, true);
  EXPECT_EQ(child->position(), Vec3(0, 0, -26));
  EXPECT_EQ(child->localScale(), Vec3(2, 2, 2));
  child->SetPosition(Vec3(5, 5, 5));
  child->SetParent(parent, true);
  EXPECT_EQ(child->position(), Vec3(5, 5, 5));
  // The parent is itself a root, so this passes null. With false the local values stay as they
  // are, and without a parent they are also the world values.
  child->SetParent(parent->parent(), false);
  EXPECT_EQ(child->position(), child->localPosition());

  auto* first = scene.CreateObject("first", parent);
  child->SetParent(parent, false);
  child->SetSiblingIndex(0);
  EXPECT_EQ(parent->GetChild(0), child);
  EXPECT_EQ(parent->GetChild(1), first);
  EXPECT_EQ(parent->FindChild("first"), first);

  // Setting what is already there moves nothing; a move shows in every ancestor's subtree stamp.
  const uint64_t still = SceneObject::latestTransformStamp();
  child->SetLocalPosition(child->localPosition());
  child->SetLocalRotation(child->localRotation());
  child->SetLocalScale(child->localScale());
  EXPECT_EQ(SceneObject::latestTransformStamp(), still);
  auto* grandchild = scene.CreateObject("grandchild", child);
  grandchild->SetLocalPosition(Vec3(0, 1, 0));
  // The grandchild moved last, so its stamp is the newest in the subtree and shows through both
  // levels above it.
  EXPECT_EQ(child->subtreeStamp(), grandchild->transformStamp());
  EXPECT_EQ(parent->subtreeStamp(), grandchild->transformStamp());
  EXPECT_LE(first->subtreeStamp(), still) << "a sibling's subtree did not move";
  // A parent's own stamp stays put when only its descendants move; the subtree stamp is the one
  // that reports those.
  EXPECT_LE(parent->transformStamp(), still);
}

}  // namespace
}  // namespace regolith
