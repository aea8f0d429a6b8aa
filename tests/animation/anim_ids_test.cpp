// Parameters and states by id, and what looking names and ids up costs: the same parameters
// and states as their names, bad ids warned about once, and no allocation for any lookup once
// its warning (if any) has been logged.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "animation/anim_test_support.h"
#include "core/log/capture_sink.h"

// Counts every allocation of the test program, so a test can tell that a stretch of code made
// none.
namespace {
std::atomic<long> allocations{0};
}  // namespace

// Every form that frees with free() is replaced, so all memory they see came from malloc().
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
  if (void* p = operator new(size, std::nothrow)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace regolith {
namespace {

constexpr int Id(std::string_view name) { return AnimController::StringToHash(name); }

std::shared_ptr<const AnimControllerDef> WalkerDef() {
  return AnimControllerDef::Finalize({
      .name = "walker",
      .parameters = {{"Speed", AnimParamType::Float}, {"Jump", AnimParamType::Trigger}, {"Armed", AnimParamType::Bool}},
      .clips = {Clip("Idle", 1, true), Clip("Walk", 1, true), Clip("Attack", 2, false)},
      .layers = {{
          .name = "Base",
          .defaultState = "Idle",
          .states = {{.name = "Idle", .motion = "Idle"},
                     {.name = "Walk", .motion = "Walk"},
                     {.name = "Attack", .path = "Combat", .motion = "Attack"}},
      }},
  });
}

using AnimIds = AnimTest;

TEST_F(AnimIds, IdsReachTheSameParametersAndStatesAsTheirNames) {
  static_assert(Id("Speed") == AnimNameHash("Speed"), "ids are known when the program is built");
  AnimController* a = Animated(WalkerDef());

  a->SetFloat(Id("Speed"), 0.5f);
  EXPECT_EQ(a->GetFloat("Speed"), 0.5f);
  a->SetFloat("Speed", 0.25f);
  EXPECT_EQ(a->GetFloat(Id("Speed")), 0.25f);
  a->SetTrigger(Id("Jump"));
  EXPECT_TRUE(a->GetBool("Jump"));
  EXPECT_TRUE(a->GetBool(Id("Jump"))) << "reading a trigger as a bool, by id";
  a->ResetTrigger(Id("Jump"));
  EXPECT_FALSE(a->GetBool("Jump"));

  // A state's id is the id of its short name or of its full path.
  a->Play(Id("Walk"));
  a->Update(0);
  AnimStateInfo cur = a->GetCurrentStateInfo(0);
  EXPECT_TRUE(cur.IsName("Walk"));
  EXPECT_TRUE(cur.IsName(Id("Walk")));
  EXPECT_TRUE(cur.IsName(Id("Base.Walk")));
  EXPECT_FALSE(cur.IsName(Id("Idle")));

  a->CrossFadeInFixedTime(Id("Base.Combat.Attack"), 0.2f, 0, 0.5f);
  a->Update(0);
  cur = a->GetCurrentStateInfo(0);
  EXPECT_EQ(cur.nameId, Id("Attack"));
  EXPECT_EQ(cur.fullPathId, Id("Base.Combat.Attack"));
  EXPECT_FLOAT_EQ(cur.normalizedTime, 0.25f) << "0.5 s into a 2 s clip";
  EXPECT_TRUE(a->GetPreviousStateInfo(0).IsName(Id("Walk")));

  a->CrossFade(Id("Idle"), 0.5f);
  a->Update(0.5f);
  EXPECT_TRUE(a->IsInTransition(0)) << "half of Attack's 2 s";
  a->Update(0.6f);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_FALSE(a->IsInTransition(0));
}

TEST_F(AnimIds, UnknownIdsWarnOnceAndChangeNothing) {
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  AnimController* a = Animated(WalkerDef());
  for (int i = 0; i < 3; ++i) {
    a->SetFloat(Id("Sped"), 1);
    a->SetBool(Id("Speed"), true);  // a float
    a->Play(Id("Run"));
    a->Play(Id("Walk"), 4);
  }
  a->Update(0);

  EXPECT_EQ(capture->Count(LogLevel::Warning, "SetFloat: no parameter with id " + std::to_string(Id("Sped"))), 1);
  EXPECT_EQ(capture->Count(LogLevel::Warning, "SetBool: parameter 'Speed' is a float, not a bool"), 1);
  EXPECT_EQ(capture->Count(LogLevel::Warning, "Play: no state with id " + std::to_string(Id("Run"))), 1);
  EXPECT_EQ(capture->Count(LogLevel::Warning, "Play: no layer 4"), 1);
  EXPECT_EQ(capture->Count(LogLevel::Warning, ""), 4);
  EXPECT_EQ(a->GetFloat("Speed"), 0);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(AnimIds, LookingUpNamesAndIdsDoesNotAllocate) {
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  AnimController* a = Animated(WalkerDef());
  // Every call a frame might make, good and bad; the first round logs the warnings.
  auto calls = [a] {
    a->SetFloat("Speed", 0.5f, 0.1f, 1.0f / 60);
    a->SetFloat(Id("Speed"), 0.5f, 0.1f, 1.0f / 60);
    a->SetTrigger("Jump");
    a->SetBool(Id("Armed"), a->GetBool("Jump"));
    a->SetFloat("WalkingSpeedMultiplier", 1);
    a->SetFloat(Id("WalkingSpeedMultiplier"), 1);
    a->SetInteger("Speed", 1);
    a->Play("Walk");
    a->Play(Id("Base.Walk"));
    a->CrossFade("SomewhereFarAwayFromHere", 0.1f);
    a->CrossFade(Id("SomewhereFarAwayFromHere"), 0.1f);
    a->Play("Walk", 9);
    (void)a->GetCurrentStateInfo(9);
    (void)a->HasParameter("Armed");
    (void)a->GetLayerIndex("Base");
  };
  calls();
  const int warnings = capture->Count(LogLevel::Warning, "");
  EXPECT_EQ(warnings, 6);

  const long before = allocations.load();
  for (int i = 0; i < 10; ++i) calls();
  const long made = allocations.load() - before;

  EXPECT_EQ(made, 0);
  EXPECT_EQ(capture->Count(LogLevel::Warning, ""), warnings) << "each warning once";
}

}  // namespace
}  // namespace regolith
