// Trigger contacts: who hears enter and exit, how often, and when a collider leaves the world.
#include <functional>

#include "core/physics/character_controller.h"
#include "core/physics/rigidbody.h"
#include "physics_fixture.h"

namespace regolith {
namespace {

class ContactLog : public Behaviour {
 public:
  explicit ContactLog(std::vector<std::string>* log) : log_(log) {}
  std::function<void(Collider&)> onEnter;
  void OnTriggerEnter(Collider& other) override {
    log_->push_back(gameObject().name + " enter " + other.gameObject().name);
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    log_->push_back(gameObject().name + " exit " + other.gameObject().name);
  }

 private:
  std::vector<std::string>* log_;
};

using Log = std::vector<std::string>;

class TriggerTest : public PhysicsTest {
 protected:
  // A trigger volume at the origin, 2 units wide.
  BoxCollider* Gate() {
    BoxCollider* gate = Box("gate", {0, 0, 0}, {2, 2, 2}, 0, true);
    gate->gameObject().AddComponent<ContactLog>(&log);
    return gate;
  }
  // A kinematic crate, half a unit wide, at x.
  SceneObject* Crate(float x) {
    BoxCollider* box = Box("crate", {x, 0, 0}, {0.5f, 0.5f, 0.5f});
    box->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
    box->gameObject().AddComponent<ContactLog>(&log);
    return &box->gameObject();
  }
  // Moves the object by dx every frame for the given number of frames.
  void Slide(SceneObject* o, float dx, int frames) {
    for (int i = 0; i < frames; ++i) {
      o->Translate({dx, 0, 0}, true);
      Frames(1);
    }
  }

  Log log;
};

TEST_F(TriggerTest, AKinematicBodyCrossingATriggerEntersAndExitsOncePerCrossing) {
  Gate();
  SceneObject* crate = Crate(-3);
  Frames(1);
  EXPECT_TRUE(log.empty());
  Slide(crate, 0.1f, 60);  // through to x = 3
  EXPECT_EQ(log, (Log{"gate enter crate", "crate enter gate", "gate exit crate", "crate exit gate"}));
  log.clear();
  Slide(crate, -0.1f, 60);  // and back
  EXPECT_EQ(log, (Log{"gate enter crate", "crate enter gate", "gate exit crate", "crate exit gate"}));
  log.clear();
  Frames(10);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, ContactsAreReportedTheFrameTheyStartAndEnd) {
  Gate();
  SceneObject* crate = Crate(-1.3f);  // its face 0.05 short of the gate's
  Frames(1);
  EXPECT_TRUE(log.empty());
  crate->Translate({0.1f, 0, 0}, true);
  Frames(1);
  EXPECT_EQ(log.size(), 2u);
  crate->SetPosition({1.2f, 0, 0});
  Frames(1);
  EXPECT_EQ(log.size(), 2u);  // still inside at the far edge
  crate->Translate({0.1f, 0, 0}, true);
  Frames(1);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerTest, AQueriesOnlyTriggerReportsNothingButStillCatchesRays) {
  BoxCollider* gate = Gate();
  gate->SetQueriesOnly(true);
  SceneObject* crate = Crate(-3);
  Slide(crate, 0.1f, 30);  // into the middle
  EXPECT_TRUE(log.empty());
  crate->SetPosition({0, 0, 10});
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit, 10));
  EXPECT_EQ(hit.collider, gate);
  // Back to an ordinary trigger: a body inside it is told at once.
  crate->SetPosition({0, 0, 0});
  gate->SetQueriesOnly(false);
  Frames(1);
  EXPECT_EQ(log, (Log{"gate enter crate", "crate enter gate"}));
}

TEST_F(TriggerTest, StaticCollidersNeverReport) {
  Gate();
  BoxCollider* post = Box("post", {0.5f, 0, 0});
  post->gameObject().AddComponent<ContactLog>(&log);
  BoxCollider* other = Box("other", {-0.5f, 0, 0}, {1, 1, 1}, 0, true);
  other->gameObject().AddComponent<ContactLog>(&log);
  Frames(3);
  // Moving a static collider without a body does not make it report either.
  post->transform().SetPosition({3, 0, 0});
  Frames(1);
  post->transform().SetPosition({0, 0, 0});
  Frames(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, LeavingTheWorldInsideATriggerSendsExitToBothSides) {
  struct Case {
    const char* name;
    std::function<void(SceneObject* crate, BoxCollider* gate)> leave;
    std::function<void(SceneObject* crate, BoxCollider* gate)> back;  // nullptr: gone for good
  };
  const Case cases[] = {
      {"crate collider disabled",
       [](SceneObject* c, BoxCollider*) { c->GetComponent<BoxCollider>()->SetEnabled(false); },
       [](SceneObject* c, BoxCollider*) { c->GetComponent<BoxCollider>()->SetEnabled(true); }},
      {"gate disabled", [](SceneObject*, BoxCollider* g) { g->SetEnabled(false); },
       [](SceneObject*, BoxCollider* g) { g->SetEnabled(true); }},
      {"crate deactivated", [](SceneObject* c, BoxCollider*) { c->SetActive(false); },
       [](SceneObject* c, BoxCollider*) { c->SetActive(true); }},
      {"body removed", [](SceneObject* c, BoxCollider*) { c->scene().Destroy(c->GetComponent<Rigidbody>()); }, nullptr},
      {"crate destroyed", [](SceneObject* c, BoxCollider*) { Destroy(c); }, nullptr},
      {"gate stops being a trigger", [](SceneObject*, BoxCollider* g) { g->SetIsTrigger(false); },
       [](SceneObject*, BoxCollider* g) { g->SetIsTrigger(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    BoxCollider* gate = Gate();
    SceneObject* crate = Crate(0);
    Ref<SceneObject> crateRef(crate);
    Frames(1);
    ASSERT_EQ(log, (Log{"gate enter crate", "crate enter gate"}));
    log.clear();
    c.leave(crate, gate);
    Frames(2);
    EXPECT_EQ(log, (Log{"gate exit crate", "crate exit gate"}));
    if (c.back) {
      log.clear();
      c.back(crate, gate);
      Frames(1);
      EXPECT_EQ(log, (Log{"gate enter crate", "crate enter gate"}));
    }
    if (crateRef) scene.DestroyImmediate(crateRef.get());
    scene.DestroyImmediate(&gate->gameObject());
  }
}

TEST_F(TriggerTest, HooksMayRemoveEitherSide) {
  // A spawner that removes itself on the first entry, and one that removes what entered.
  BoxCollider* spawner = Gate();
  spawner->gameObject().GetComponent<ContactLog>()->onEnter = [&](Collider&) { Destroy(&spawner->gameObject()); };
  BoxCollider* trap = Box("trap", {10, 0, 0}, {2, 2, 2}, 0, true);
  trap->gameObject().AddComponent<ContactLog>(&log)->onEnter = [&](Collider& other) {
    scene.DestroyImmediate(&other.gameObject());
  };
  SceneObject* crate = Crate(0);
  Frames(2);
  EXPECT_EQ(log, (Log{"gate enter crate", "crate enter gate", "gate exit crate", "crate exit gate"}));
  log.clear();
  crate->SetPosition({10, 0, 0});
  Frames(2);
  // The crate went before it heard of the trap: the trap hears the exit, the crate nothing.
  EXPECT_EQ(log, (Log{"trap enter crate", "trap exit crate"}));
  EXPECT_EQ(world->colliderCount(), 1u);
}

TEST_F(TriggerTest, CharacterCapsulesAndTriggerBodiesMoveToo) {
  Box("gate", {0, 0, 0}, {2, 2, 2}, 0, true)->gameObject().AddComponent<ContactLog>(&log);
  SceneObject* walker = Object("walker", {-3, 0, 0});
  walker->AddComponent<CharacterController>();
  walker->AddComponent<ContactLog>(&log);
  // A moving trigger against a static solid: a sensor carried by a kinematic body.
  SceneObject* sensor = Object("sensor", {20, 0, 0});
  auto* sphere = sensor->AddComponent<SphereCollider>(0.5f);
  sphere->SetIsTrigger(true);
  sensor->AddComponent<Rigidbody>()->isKinematic = true;
  sensor->AddComponent<ContactLog>(&log);
  Box("rock", {23, 0, 0})->gameObject().AddComponent<ContactLog>(&log);
  Frames(1);
  for (int i = 0; i < 30; ++i) {
    walker->GetComponent<CharacterController>()->Move({0.1f, 0, 0});
    sensor->Translate({0.1f, 0, 0}, true);
    Frames(1);
  }
  EXPECT_EQ(log, (Log{"gate enter walker", "walker enter gate", "sensor enter rock", "rock enter sensor"}));
}

}  // namespace
}  // namespace regolith
