// The behaviour lifecycle: which hooks run, in which order, for objects loaded with the scene,
// created inactive, created mid-frame, disabled, and removed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/log/capture_sink.h"
#include "core/scene/scene.h"
#include "core/scene/time.h"

namespace regolith {
namespace {

// Records the hooks that behaviours receive as text in one shared list and compares the whole list
// with the expected order. Each table case builds a scene through its builder, runs one frame,
// optionally changes something, then runs further frames. The later tests use small behaviours of
// their own to check which types get per-frame calls, when removal takes effect, what searches
// return and how a reload replaces objects. The list is global and outlives a scene, so a test
// that compares it has to clear it first.
std::vector<std::string> g_events;

// Logs each hook as "id.Hook" before it runs the optional callback, so whatever the callback
// causes appears after the hook's own entry. With id "a", an onAwake that pushes "a.sawB" gives
// "a.Awake", "a.sawB".
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  // The callbacks receive the recorder itself, so a case can reach its scene and object without
  // capturing pointers to them. An empty one is skipped.
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onAwake;
  std::function<void(Recorder&)> onStart;

  void Awake() override {
    Log("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override {
    Log("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Log("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* hook) { g_events.push_back(id_ + "." + hook); }
  std::string id_;
};

struct LifecycleCase {
  const char* name;
  std::function<void(Scene&)> build;    // runs as the scene's builder
  std::function<void(Scene&)> between;  // runs after the first frame
  // Counted on top of the first frame, which the test body always runs: 0 means one frame in
  // total, 2 means three.
  int framesAfter;
  std::vector<std::string> expected;
  friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }
};

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTest, HooksRunInOrder) {
  const LifecycleCase& c = GetParam();
  // Has to come before Load, because Awake and OnEnable already log while the scene loads.
  g_events.clear();
  Time::Reset();
  Scene scene;
  // The builder must be in place before Load, which runs it.
  scene.SetBuilder(c.build);
  scene.Load();
  scene.Step(1.0f / 60);
  // Cases that need no change between frames pass nullptr, which makes an empty std::function;
  // calling that would throw.
  if (c.between) c.between(scene);
  for (int i = 0; i < c.framesAfter; ++i) scene.Step(1.0f / 60);
  EXPECT_EQ(g_events, c.expected) << c.name;
}

// Registered during static initialisation, so the id exists before any test runs and the case
// lambdas can use it without capturing it.
const TemplateId kChildTemplate =
    TemplateRegistry::Register({"Child", [](SceneObject& root) { root.AddComponent<Recorder>("child"); }});

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleTest,
    ::testing::Values(
        LifecycleCase{"every creation step of a load runs before any first-frame step",
                      [](Scene& s) {
                        auto* a = s.CreateObject("A")->AddComponent<Recorder>("a");
                        // a looks for b in Awake: b exists already, the whole scene was built first.
                        a->onAwake = [](Recorder& r) { g_events.push_back(r.scene().Find("B") ? "a.sawB" : "a.noB"); };
                        s.CreateObject("B")->AddComponent<Recorder>("b");
                      },
                      nullptr,
                      0,
                      {"a.Awake", "a.sawB", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update",
                       "b.Update", "a.LateUpdate", "b.LateUpdate"}},
        LifecycleCase{"an object created inactive wakes on first activation",
                      [](Scene& s) { s.CreateObject("A", nullptr, false)->AddComponent<Recorder>("a"); },
                      [](Scene& s) {
                        // A marker in the list shows that nothing was logged for the object before
                        // this point, neither during the load nor in the first frame.
                        g_events.push_back("activate");
                        s.roots()[0]->SetActive(true);
                      },
                      1,
                      {"activate", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"an inactive parent keeps its child asleep",
                      [](Scene& s) {
                        auto* parent = s.CreateObject("P", nullptr, false);
                        // The child itself is created active; only the parent's state holds it
                        // back, and the expected list stays empty through two frames.
                        s.CreateObject("C", parent)->AddComponent<Recorder>("c");
                      },
                      nullptr,
                      1,
                      {}},
        LifecycleCase{"an object created during Update starts next frame, before its first Update",
                      [](Scene& s) {
                        auto* a = s.CreateObject("A")->AddComponent<Recorder>("a");
                        a->onUpdate = [](Recorder& r) {
                          // The search keeps this to one child: the second frame's Update finds
                          // "Child" and creates nothing. Awake and OnEnable run inside
                          // Instantiate, so they land between a.Update and a.LateUpdate.
                          if (!r.scene().Find("Child")) r.scene().Instantiate(kChildTemplate);
                        };
                      },
                      nullptr,
                      1,
                      {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "child.Awake", "child.OnEnable", "a.LateUpdate",
                       "child.Start", "a.Update", "child.Update", "a.LateUpdate", "child.LateUpdate"}},
        LifecycleCase{"a disabled behaviour wakes but neither starts nor updates until enabled",
                      [](Scene& s) { s.CreateObject("A")->AddComponent<Recorder>("a")->SetEnabled(false); },
                      [](Scene& s) {
                        g_events.push_back("enable");
                        s.roots()[0]->GetComponent<Recorder>()->SetEnabled(true);
                      },
                      1,
                      {"a.Awake", "enable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"Start runs in creation order, whatever order behaviours became ready in",
                      [](Scene& s) {
                        s.CreateObject("A")->AddComponent<Recorder>("a")->SetEnabled(false);
                        s.CreateObject("B")->AddComponent<Recorder>("b")->SetEnabled(false);
                      },
                      [](Scene& s) {
                        g_events.push_back("enable");
                        // Enabled in reverse on purpose: OnEnable follows the calls (b, then a),
                        // while Start in the next frame follows creation (a, then b).
                        s.roots()[1]->GetComponent<Recorder>()->SetEnabled(true);
                        s.roots()[0]->GetComponent<Recorder>()->SetEnabled(true);
                      },
                      1,
                      {"a.Awake", "b.Awake", "enable", "b.OnEnable", "a.OnEnable", "a.Start", "b.Start", "a.Update",
                       "b.Update", "a.LateUpdate", "b.LateUpdate"}},
        LifecycleCase{"a behaviour made ready by a Start joins the pass unless the pass has gone past it",
                      [](Scene& s) {
                        // Creation order is p, a, n, with only a enabled at first. When a.Start
                        // enables the other two, both get OnEnable at once. The pass has already
                        // gone past p, so p starts in the second frame; n is still ahead and
                        // starts and updates in the first.
                        auto* before = s.CreateObject("P")->AddComponent<Recorder>("p");
                        before->SetEnabled(false);
                        auto* a = s.CreateObject("A")->AddComponent<Recorder>("a");
                        auto* after = s.CreateObject("N")->AddComponent<Recorder>("n");
                        after->SetEnabled(false);
                        a->onStart = [before, after](Recorder&) {
                          before->SetEnabled(true);
                          after->SetEnabled(true);
                        };
                      },
                      nullptr,
                      1,
                      {"p.Awake", "a.Awake", "a.OnEnable", "n.Awake", "a.Start", "p.OnEnable", "n.OnEnable", "n.Start",
                       "a.Update", "n.Update", "a.LateUpdate", "n.LateUpdate", "p.Start", "p.Update", "a.Update",
                       "n.Update", "p.LateUpdate", "a.LateUpdate", "n.LateUpdate"}},
        LifecycleCase{"removal takes effect at the end of the frame, children with their parent",
                      [](Scene& s) {
                        auto* p = s.CreateObject("P");
                        p->AddComponent<Recorder>("p");
                        s.CreateObject("C", p)->AddComponent<Recorder>("c");
                      },
                      [](Scene& s) {
                        // Drops everything logged by the load and the first frame, so the expected
                        // list begins with the frame that asks for the removal.
                        g_events.clear();
                        s.roots()[0]->GetComponent<Recorder>()->onUpdate = [](Recorder& r) {
                          // The request leaves the current frame whole: c.Update and both
                          // LateUpdates still run after it. At the end of the frame both objects
                          // get OnDisable before either gets OnDestroy. The second extra frame
                          // shows that nothing is called afterwards.
                          Destroy(&r.gameObject());
                          g_events.push_back("requested");
                        };
                      },
                      2,
                      {"p.Update", "requested", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                       "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& info) { return "case" + std::to_string(info.index); });

// Only behaviours with an Update (LateUpdate) of their own are in the scene's per-frame lists.
class NoHooks : public Behaviour {};
class OwnUpdate : public Behaviour {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};
class InheritedUpdate : public OwnUpdate {};
class OwnLateUpdate : public Behaviour {
 public:
  void LateUpdate() override {}
};
// Another Update hides the inherited one by name: it must still count (its base may have one).
class HiddenUpdate : public OwnUpdate {
 public:
  void Update(float) {}
};
// The override is private here, so code outside the class cannot name it, yet a virtual call
// through the base still reaches it. It has to be counted all the same.
class PrivateUpdate : public Behaviour {
  void Update() override {}
};

TEST(FrameHooks, ComeFromTheTypeAndNeverMissAnOverride) {
  // These are checked while compiling, so a wrong answer stops the build rather than failing a
  // test run.
  static_assert(!FrameHooks::Of<NoHooks>().update && !FrameHooks::Of<NoHooks>().lateUpdate);
  static_assert(FrameHooks::Of<OwnUpdate>().update && !FrameHooks::Of<OwnUpdate>().lateUpdate);
  static_assert(FrameHooks::Of<InheritedUpdate>().update);
  static_assert(!FrameHooks::Of<OwnLateUpdate>().update && FrameHooks::Of<OwnLateUpdate>().lateUpdate);
  static_assert(FrameHooks::Of<HiddenUpdate>().update);
  static_assert(FrameHooks::Of<PrivateUpdate>().update);

  Scene scene;
  scene.Load();
  // The types whose Update() comes only from a base are also run for real: two frames must give
  // two calls each, which shows that the flags lead to actual calls.
  auto* inherited = scene.CreateObject("inherited")->AddComponent<InheritedUpdate>();
  auto* hidden = scene.CreateObject("hidden")->AddComponent<HiddenUpdate>();
  scene.Step(1.0f / 60);
  scene.Step(1.0f / 60);
  EXPECT_EQ(inherited->updates, 2);
  EXPECT_EQ(hidden->updates, 2);
}

TEST(SceneObjects, RefReadsAbsentOnceRemovedAndDelayedRemovalWaits) {
  Time::Reset();
  Scene scene;
  scene.Load();
  SceneObject* obj = scene.CreateObject("Crate");
  Ref<SceneObject> ref = obj;
  Ref<Recorder> rec = obj->AddComponent<Recorder>("r");
  // At 1/60 s a frame, 0.5 s is 30 frames. After 29 frames about 0.483 s have passed and both
  // references must still hold; two more frames go past the limit with one to spare for rounding.
  scene.Destroy(obj, 0.5f);
  for (int i = 0; i < 29; ++i) scene.Step(1.0f / 60);
  EXPECT_TRUE(ref) << "removed too early";
  EXPECT_TRUE(rec);
  scene.Step(1.0f / 60);
  scene.Step(1.0f / 60);
  EXPECT_FALSE(ref);
  // A reference to a component goes absent together with the object that owns it.
  EXPECT_FALSE(rec);
  EXPECT_EQ(ref.get(), nullptr);

  SceneObject* other = scene.CreateObject("Other");
  Ref<SceneObject> otherRef = other;
  // Called between frames, so the removal happens on the spot: the reference is absent without
  // another step. The count of 0 below also confirms that the crate is gone.
  scene.DestroyImmediate(other);
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(scene.objectCount(), 0u);
}

// Removes `victim` at once from its hook: on its own Update, or when its object is deactivated.
class Remover : public Behaviour {
 public:
  SceneObject* victim = nullptr;
  bool onDisable = false;
  void Update() override {
    if (!onDisable) Remove();
  }
  void OnDisable() override {
    if (onDisable) Remove();
  }

 private:
  void Remove() {
    if (!victim) return;
    // The field is cleared before the call, so each remover asks only once. When a refused case
    // steps another frame, Update runs again, finds null and does nothing.
    SceneObject* v = std::exchange(victim, nullptr);
    v->scene().DestroyImmediate(v);
  }
};

TEST(SceneObjects, DestroyImmediateRefusesWhatTheSceneIsIteratingOver) {
  struct Case {
    const char* name;
    const char* victim;  // by name; "Other" stands aside
    bool onDisable;      // from OnDisable while the parent is deactivated, else from Update
    bool refused;
  };
  const Case cases[] = {
      {"its own object during Update", "Child", false, true},
      {"the parent of its object during Update", "Parent", false, true},
      {"a sibling while the parent's children are walked", "Sibling", true, true},
      {"the parent while its children are walked", "Parent", true, true},
      {"an object aside during Update", "Other", false, false},
  };
  for (const Case& c : cases) {
    Time::Reset();
    Scene scene;
    scene.Load();
    SceneObject* parent = scene.CreateObject("Parent");
    SceneObject* child = scene.CreateObject("Child", parent);
    scene.CreateObject("Sibling", parent);
    scene.CreateObject("Other");
    auto* remover = child->AddComponent<Remover>();
    remover->onDisable = c.onDisable;
    // One side is a std::string so that the text is compared; two const char* would compare
    // addresses.
    remover->victim = c.victim == std::string("Parent") ? parent : scene.Find(c.victim);
    // Taken before the hook runs, because Remove() empties the remover's own field. This reference
    // is what later tells whether the object survived.
    Ref<SceneObject> victim = remover->victim;
    ScopedLogCapture log(StderrDuringCapture::Silence);
    if (c.onDisable)
      parent->SetActive(false);
    else
      scene.Step(1.0f / 60);
    // A refusal must show in two ways, the victim still present and a warning logged; an accepted
    // removal must show neither.
    EXPECT_EQ(static_cast<bool>(victim), c.refused) << c.name;
    EXPECT_EQ(log->Contains(LogLevel::Warning, "DestroyImmediate"), c.refused) << c.name;
    if (c.refused) {
      Destroy(victim.get());  // the way to remove it from there
      // Destroy only queues the removal, so a frame has to end before the reference goes absent.
      scene.Step(1.0f / 60);
      EXPECT_FALSE(victim) << c.name;
    }
  }
}

TEST(SceneObjects, FindingSeesOnlyActiveObjects) {
  Scene scene;
  scene.Load();
  auto* a = scene.CreateObject("A");
  a->SetTag("Enemy");
  auto* b = scene.CreateObject("B");
  b->SetTag("Enemy");
  b->AddComponent<Recorder>("b");
  // Deactivating the object hides it from the search by tag and from the search by component type;
  // activating it again brings back both.
  b->SetActive(false);
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), std::vector<SceneObject*>{a});
  EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
  b->SetActive(true);
  // GetComponent on the object in hand gives the expected pointer, so this compares the scene-wide
  // search with a direct lookup.
  EXPECT_EQ(scene.FindObjectOfType<Recorder>(), b->GetComponent<Recorder>());
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy").size(), 2u);
}

class Singleton : public Behaviour {
 public:
  // Shared by the whole class and not owned by a scene, so it lasts through a reload; the Awake of
  // the newly built object then overwrites it.
  static inline Ref<Singleton> instance;
  void Awake() override { instance = this; }
};

TEST(SceneObjects, ReloadRebuildsAtEndOfFrameAndOverwritesInstances) {
  Time::Reset();
  Scene scene;
  int builds = 0;
  scene.SetBuilder([&](Scene& s) {
    ++builds;
    s.CreateObject("Controller")->AddComponent<Singleton>();
  });
  scene.Load();
  // A separate copy keeps pointing at the first object after the reload has overwritten the shared
  // one, so old and new can be checked apart.
  Ref<Singleton> first = Singleton::instance;
  ASSERT_TRUE(first);
  scene.RequestReload();
  EXPECT_TRUE(first) << "reload must wait for the end of the frame";
  scene.Step(1.0f / 60);
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(first);
  EXPECT_TRUE(Singleton::instance);
  // Still one object: the rebuild replaced the old controller instead of adding a second beside
  // it.
  EXPECT_EQ(scene.objectCount(), 1u);
  EXPECT_EQ(scene.loadCount(), 2);
}

}  // namespace
}  // namespace regolith
