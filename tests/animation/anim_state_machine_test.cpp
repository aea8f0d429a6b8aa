// The state machine: triggers, exit times, any-state transitions, cross-fades, damped
// parameters, state hooks, and what bad names do.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "animation/anim_test_support.h"
#include "core/log/capture_sink.h"

namespace regolith {
namespace {

// Idle and Shoot switch with no fade: a trigger starts the shot and the end of its clip leads
// back. No transition leads to or from Attack, so tests request it by name; its path makes the
// full name "Base.Combat.Attack".
std::shared_ptr<const AnimControllerDef> CombatDef() {
  return AnimControllerDef::Finalize({
      .name = "combat",
      .parameters = {{"Shoot", AnimParamType::Trigger}, {"Go", AnimParamType::Bool}, {"X", AnimParamType::Float}},
      .clips = {Clip("Idle", 1, true), Clip("Shoot", 0.5f, false), Clip("Walk", 1, true), Clip("Attack", 2, false)},
      .layers = {{
          .name = "Base",
          .defaultState = "Idle",
          .states = {{.name = "Idle", .motion = "Idle"},
                     {.name = "Shoot", .motion = "Shoot"},
                     {.name = "Walk", .motion = "Walk"},
                     {.name = "Attack", .path = "Combat", .motion = "Attack"}},
          .transitions =
              {
                  {.from = "Idle", .to = "Shoot", .conditions = {AnimCondition::Trigger("Shoot")}, .duration = 0},
                  {.from = "Shoot", .to = "Idle", .hasExitTime = true, .exitTime = 1, .duration = 0},
                  // A looping state with an exit time inside the loop leaves only at that point of a loop.
                  {.from = "Idle",
                   .to = "Walk",
                   .conditions = {AnimCondition::If("Go")},
                   .hasExitTime = true,
                   .exitTime = 0.5f,
                   .duration = 0},
              },
      }},
  });
}

using StateMachine = AnimTest;

TEST_F(StateMachine, TriggerFiresOneTransitionAndWaitsUntilConsumed) {
  AnimController* a = Animated(CombatDef());
  StateLog shots;
  a->AddStateHook("Shoot", &shots);

  a->SetTrigger("Shoot");
  // One frame is enough, because the transition has a duration of 0.
  Frames(1);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Shoot"));
  EXPECT_FALSE(a->GetBool("Shoot")) << "the transition consumed the trigger";
  // A trigger that was not consumed would start a second shot on the return to Idle, and the log
  // below would show it.
  Frames(60);  // the shot ends after 0.5 s and does not repeat
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_EQ(shots.seen, (std::vector<std::string>{"enter Shoot", "exit Shoot"}));

  // Set while no transition of the current state tests it, a trigger waits.
  a->Play("Shoot");
  Frames(1);
  a->SetTrigger("Shoot");
  Frames(10);
  // The only way out of Shoot is by exit time, with no condition, so nothing there reads or clears
  // the trigger.
  EXPECT_TRUE(a->GetBool("Shoot"));
  Frames(30);  // back in Idle, which takes the waiting trigger at once
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Shoot"));
  EXPECT_FALSE(a->GetBool("Shoot"));
  // The three entries are the first trigger, the Play call and the trigger that waited.
  EXPECT_EQ(shots.Count("enter Shoot"), 3);
}

TEST_F(StateMachine, ExitTimeTransitions) {
  AnimController* a = Animated(CombatDef());
  const float dt = 0.125f;  // exact in binary: no rounding at the boundaries
  a->Play("Shoot");
  // Play takes effect at the start of the next frame and that frame already counts, so three
  // frames give 0.375 s, or 0.75 of the clip.
  Frames(3, dt);  // 0.375 of 0.5 s
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Shoot"));
  EXPECT_FLOAT_EQ(a->GetCurrentStateInfo(0).normalizedTime, 0.75f);
  // The fourth frame reaches 0.5 s, which is the exit time of 1.
  Frames(1, dt);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));

  // Idle loops with an exit time of 0.5: "Go" set at 0.75 of the first loop waits for 1.5.
  Frames(6, dt);
  a->SetBool("Go", true);
  // Eleven frames in Idle make 1.375 loops, still short of 1.5. The twelfth lands on 1.5 exactly
  // and the transition is taken.
  Frames(5, dt);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_FLOAT_EQ(a->GetCurrentStateInfo(0).normalizedTime, 1.375f) << "normalised time grows past 1 when looping";
  Frames(1, dt);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Walk"));
}

// All transitions start from any state and their order matters: Die, then Hit, then Aim. The
// starting values satisfy none of them: Damage is 0, and Weapon is -1, which blocks Aim even
// though the float is already below 0.5. Alive starts true, so a case that needs it false has to
// clear it.
std::shared_ptr<const AnimControllerDef> CreatureDef() {
  return AnimControllerDef::Finalize({
      .name = "creature",
      .parameters = {{"Die", AnimParamType::Trigger},
                     {"Damage", AnimParamType::Int},
                     {"Alive", AnimParamType::Bool, 1},
                     {"Weapon", AnimParamType::Int, -1},
                     {"Aim", AnimParamType::Float}},
      .clips = {Clip("Idle", 1, true), Clip("Hit", 1, false), Clip("Die", 1, false), Clip("Aim", 1, true)},
      .layers = {{
          .name = "Base",
          .states = {{.name = "Idle", .motion = "Idle"},
                     {.name = "Hit", .motion = "Hit"},
                     {.name = "Die", .motion = "Die"},
                     {.name = "Aim", .motion = "Aim"}},
          .transitions =
              {
                  {.from = kAnyState, .to = "Die", .conditions = {AnimCondition::Trigger("Die")}, .duration = 0},
                  {.from = kAnyState,
                   .to = "Hit",
                   .conditions = {AnimCondition::Greater("Damage", 0), AnimCondition::If("Alive")},
                   .duration = 0},
                  {.from = kAnyState,
                   .to = "Aim",
                   .conditions = {AnimCondition::Equals("Weapon", 3), AnimCondition::Less("Aim", 0.5f)},
                   .duration = 0},
              },
      }},
  });
}

// `set` prepares the parameters and `expected` names the state after one frame. GoogleTest calls
// PrintTo to show a case by its name in its messages.
struct AnyStateCase {
  const char* name;
  std::function<void(AnimController&)> set;
  const char* expected;
  friend void PrintTo(const AnyStateCase& c, std::ostream* os) { *os << c.name; }
};

class AnyState : public AnimTest, public ::testing::WithParamInterface<AnyStateCase> {};

TEST_P(AnyState, TakesTheFirstTransitionWhoseConditionsAllHold) {
  AnimController* a = Animated(CreatureDef());
  GetParam().set(*a);
  // The transitions have no duration, so the chosen state is current after a single frame.
  Frames(1);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName(GetParam().expected)) << "in " << a->GetCurrentStateInfo(0).name;
}

INSTANTIATE_TEST_SUITE_P(Conditions, AnyState,
                         ::testing::Values(AnyStateCase{"nothing set", [](AnimController&) {}, "Idle"},
                                           AnyStateCase{"trigger", [](AnimController& a) { a.SetTrigger("Die"); },
                                                        "Die"},
                                           AnyStateCase{"int above and bool true",
                                                        [](AnimController& a) { a.SetInteger("Damage", 2); }, "Hit"},
                                           AnyStateCase{"bool false blocks",
                                                        [](AnimController& a) {
                                                          // Damage alone would lead to Hit; clearing Alive
                                                          // shows that one failed condition is enough to stop
                                                          // the transition.
                                                          a.SetInteger("Damage", 2);
                                                          a.SetBool("Alive", false);
                                                        },
                                                        "Idle"},
                                           AnyStateCase{"earlier transition wins",
                                                        [](AnimController& a) {
                                                          // Both Die and Hit could be taken now. Die wins by
                                                          // its place in the list, not by the order of these
                                                          // calls.
                                                          a.SetInteger("Damage", 2);
                                                          a.SetTrigger("Die");
                                                        },
                                                        "Die"},
                                           AnyStateCase{"int equals and float below",
                                                        [](AnimController& a) { a.SetInteger("Weapon", 3); }, "Aim"},
                                           AnyStateCase{"float not below",
                                                        [](AnimController& a) {
                                                          // 0.5 is not below 0.5: the comparison is strict, so
                                                          // the limit itself does not pass.
                                                          a.SetInteger("Weapon", 3);
                                                          a.SetFloat("Aim", 0.5f);
                                                        },
                                                        "Idle"}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in such
                           // names, so "bool false blocks" becomes "bool_false_blocks". The cast
                           // is needed because isalnum is undefined for negative char values.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(StateMachine, AnyStateDoesNotRestartTheCurrentStateUnlessAllowed) {
  AnimController* a = Animated(CreatureDef());
  StateLog states;
  a->AddStateHook("Die", &states);
  a->SetTrigger("Die");
  Frames(1);
  // The second trigger arrives when Die is already current. Taking the transition again would add
  // an exit and another enter to the log.
  a->SetTrigger("Die");
  Frames(5);
  EXPECT_EQ(states.seen, (std::vector<std::string>{"enter Die"}));
  EXPECT_TRUE(a->GetBool("Die")) << "not taken, so not consumed";
}

TEST_F(StateMachine, UpdateZeroAfterCrossFadeMakesTheNewStateCurrent) {
  AnimController* a = Animated(CombatDef());
  // Makes Idle the current state first, so the cross-fade has a source to leave.
  Frames(1);
  // A fade of 0.2 s on layer 0, entering the clip at 0.5 s.
  a->CrossFadeInFixedTime("Attack", 0.2f, 0, 0.5f);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle")) << "a request waits for the next evaluation";

  // Evaluates the pending request without moving time on, so the start offset can be checked
  // exactly.
  a->Update(0);
  const AnimStateInfo cur = a->GetCurrentStateInfo(0);
  EXPECT_TRUE(cur.IsName("Attack"));
  // A state answers to its short name or its full path. "Base.Attack" is neither, as it leaves out
  // "Combat".
  EXPECT_TRUE(cur.IsName("Base.Combat.Attack"));
  EXPECT_FALSE(cur.IsName("Idle"));
  EXPECT_FALSE(cur.IsName("Base.Attack"));
  EXPECT_FLOAT_EQ(cur.normalizedTime, 0.25f) << "0.5 s into a 2 s clip";
  EXPECT_EQ(a->GetCurrentClipName(0), "Attack");
  EXPECT_TRUE(a->IsInTransition(0));
  // During a fade the target is reported both as the current and as the next state, and the source
  // as the previous one.
  EXPECT_TRUE(a->GetNextStateInfo(0).IsName("Attack"));
  EXPECT_TRUE(a->GetPreviousStateInfo(0).IsName("Base.Idle"));

  // 0.25 s is more than the 0.2 s fade, so the transition is over and there is no next state any
  // more.
  a->Update(0.25f);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_FALSE(a->GetNextStateInfo(0).valid());

  // A normalised duration is a share of the source state's length (2 s here).
  a->CrossFade("Idle", 0.5f);
  // Half of 2 s makes a 1 s fade: at 0.9 s it is still running, at 1.1 s it is over.
  a->Update(0.9f);
  EXPECT_TRUE(a->IsInTransition(0));
  a->Update(0.2f);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(StateMachine, DampedFloatConvergesAndHugeDampingBarelyMoves) {
  AnimController* a = Animated(CombatDef());
  const float dt = 1.0f / 60;

  a->SetFloat("X", 14);
  // These calls cover 10 s toward a goal 64 units away. Against a damping time of a million
  // seconds the value may move by less than 0.001.
  for (int i = 0; i < 600; ++i) a->SetFloat("X", -50, 1000000, dt);
  EXPECT_NEAR(a->GetFloat("X"), 14, 1e-3);

  a->SetFloat("X", 0);
  float previous = 0;
  // Two seconds at a damping time of 0.1 s, long enough to settle. Each step is checked, since the
  // end value alone would not reveal a swing past the goal or a step back.
  for (int i = 0; i < 120; ++i) {
    a->SetFloat("X", 1, 0.1f, dt);
    ASSERT_GE(a->GetFloat("X"), previous);
    ASSERT_LE(a->GetFloat("X"), 1.0f) << "never overshoots";
    previous = a->GetFloat("X");
  }
  EXPECT_NEAR(a->GetFloat("X"), 1, 1e-4);

  a->SetFloat("X", 7, 0, dt);
  EXPECT_EQ(a->GetFloat("X"), 7) << "no damping time sets at once";
}

// A behaviour used as a state hook, removed while the controller still lists it.
class HookBehaviour : public Behaviour, public AnimStateHook {
 public:
  // Points at a counter owned by the test, so it can be read after this behaviour is gone.
  int* exits = nullptr;
  void OnStateExit(AnimController&, const AnimStateInfo&, int) override { ++*exits; }
};

TEST_F(StateMachine, StateHooksSeeEnterAndExitIncludingCrossFades) {
  AnimController* a = Animated(CombatDef());
  StateLog all, walkOnly;
  // One log follows both Idle and Walk; the other is registered by full path and hears of Walk
  // alone.
  a->AddStateHook("", &all);
  a->AddStateHook("Base.Walk", &walkOnly);
  int removedHookExits = 0;
  auto* gone = scene.CreateObject("gone")->AddComponent<HookBehaviour>();
  gone->exits = &removedHookExits;
  a->AddStateHook("", gone);
  // Destroyed at once, before the first evaluation. The updates below enter and leave states, and
  // its counter must stay at 0 throughout.
  scene.DestroyImmediate(&gone->gameObject());

  a->Update(0);
  a->CrossFadeInFixedTime("Walk", 0.25f);
  // In a cross-fade the new state is entered when the fade begins, while the old one is left only
  // when it ends. So "enter Walk" comes before "exit Idle".
  a->Update(0);
  EXPECT_EQ(all.seen, (std::vector<std::string>{"enter Idle", "enter Walk"}));
  a->Update(0.1f);
  EXPECT_EQ(all.seen.size(), 2u) << "Idle still fades out";
  // 0.3 s in all, past the 0.25 s fade.
  a->Update(0.2f);
  EXPECT_EQ(all.seen.back(), "exit Idle");

  // Play has no fade, so the order turns round: Walk is left before Idle is entered, both in one
  // evaluation.
  a->Play("Idle");
  a->Update(0);
  EXPECT_EQ(all.seen, (std::vector<std::string>{"enter Idle", "enter Walk", "exit Idle", "exit Walk", "enter Idle"}));
  EXPECT_EQ(walkOnly.seen, (std::vector<std::string>{"enter Walk", "exit Walk"}));
  EXPECT_EQ(removedHookExits, 0);
}

TEST_F(StateMachine, BadNamesWarnOnceAndChangeNothing) {
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  AnimController* a = Animated(CombatDef());
  // The same wrong name is used twice to show that its warning is logged once. The read that
  // follows returns 0 and adds no warning of its own.
  a->SetFloat("Nope", 1);
  a->SetFloat("Nope", 2);
  EXPECT_EQ(a->GetFloat("Nope"), 0);
  a->SetBool("X", true);  // a float
  a->CrossFade("Nowhere", 0.1f);
  // A request that had been stored for the unknown state would take effect here.
  a->Update(0);
  // A layer that does not exist yields an info with an empty name.
  EXPECT_EQ(a->GetCurrentStateInfo(7).name, "");

  EXPECT_EQ(capture->Count(LogLevel::Warning, "no parameter 'Nope'"), 1);
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "parameter 'X' is a float, not a bool"));
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "no state 'Nowhere'"));
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "no layer 7"));
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_EQ(a->GetFloat("X"), 0);
}

TEST_F(StateMachine, FinalizeReportsBadReferencesAndKeepsTheRest) {
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  // Finalize logs the faults as errors and still returns a definition that can be played. The four
  // transitions hold one unknown trigger, one bool test on an int, one unknown target and one that
  // is valid.
  auto def = AnimControllerDef::Finalize({
      .name = "broken",
      .parameters = {{"Go", AnimParamType::Bool}, {"Speed", AnimParamType::Int}},
      .clips = {Clip("Idle", 1, true)},
      .layers = {{
          .name = "Base",
          .states = {{.name = "Idle", .motion = "Idle"}, {.name = "Run", .motion = "Missing"}},
          .transitions =
              {
                  // Dropping only the bad condition would make these fire at once: they go whole.
                  {.from = "Idle", .to = "Run", .conditions = {AnimCondition::Trigger("Dye")}},
                  {.from = "Idle", .to = "Run", .conditions = {AnimCondition::If("Speed")}},
                  {.from = "Idle", .to = "Nowhere", .conditions = {AnimCondition::If("Go")}},
                  {.from = "Idle", .to = "Run", .conditions = {AnimCondition::If("Go")}, .duration = 0},
              },
      }},
  });
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "unknown clip 'Missing'"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "unknown parameter 'Dye'"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "int parameter 'Speed'"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "leads to an unknown state"));

  AnimController* a = Animated(def);
  // With "Go" still false nothing may move. A faulty transition kept without its condition would
  // lead to Run here.
  Frames(5);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
  a->SetBool("Go", true);
  // The valid transition still works, and Run exists as a state although its clip was not found.
  Frames(1);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Run"));
  EXPECT_EQ(a->GetCurrentClipName(0), "") << "a state without a clip plays nothing";
}

}  // namespace
}  // namespace regolith
