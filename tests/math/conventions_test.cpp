// The engine-wide math conventions every other module relies on (axes, rotation order, angle
// ranges, rounding, float text, random ranges, vector comparison).
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/math/float_text.h"
#include "core/math/mathf.h"
#include "core/math/quat.h"
#include "core/math/rng.h"
#include "core/math/vec2.h"
#include "core/math/vec3.h"

namespace regolith {
namespace {

using Values = std::vector<float>;
// The V overloads turn every kind of result into a list of floats, so one table can hold vectors,
// rotations, numbers and yes-or-no answers. A bool becomes 1 or 0, which the small tolerances in
// the table can never confuse.
Values V(const Vec3& v) { return {v.x, v.y, v.z}; }
Values V(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Values V(float f) { return {f}; }
Values V(bool b) { return {b ? 1.0f : 0.0f}; }

// Tolerance applies to each component separately. Rows that must hit a value exactly set it to 0,
// and rows measuring angles in degrees often loosen it.
struct Check {
  const char* name;
  Values actual;
  Values expected;
  float tolerance = 1e-4f;
};

TEST(MathConventions, TableOfChecks) {
  const Quat yaw90 = Quat::Euler(0, 90, 0);
  const Quat id = Quat::identity();
  // These two are neither unit length nor at right angles (their dot product is 1), so
  // LookRotation has to normalise the forward direction and bend up to fit. Forward wins: it is
  // met exactly, while up is only projected onto the plane across it.
  const Vec3 oddFwd{1, 0, 1};
  const Vec3 oddUp{1, 1, 0};
  const Quat look = Quat::LookRotation(oddFwd, oddUp);
  // SmoothDamp takes the velocity by reference and updates it, so it needs a variable. The row
  // that uses it first sets it to 50: from 9.99 at that speed, a step of 0.1 would fly far past
  // 10, yet the result must be exactly 10.
  float dampVelocity = 0.0f;

  // Some rows fix choices that are easy to break. LerpAngle from 350 to 10 gives 360 at halfway,
  // not 0, because the result is not wrapped. DeltaAngle keeps a half turn at +180. PingPong(3, 2)
  // climbs to 2 and comes back to 1. Lengths of about 1e-6 normalise to zero, while 2e-5 still
  // gives a unit vector, so the limit lies between them.
  const std::vector<Check> checks = {
      // Rotation order and axis handedness.
      {"Euler(0,90,0) turns forward to right", V(Quat::Euler(0, 90, 0) * Vec3::forward()), V(Vec3::right())},
      {"Euler(90,0,0) pitches forward down", V(Quat::Euler(90, 0, 0) * Vec3::forward()), V(Vec3::down())},
      {"Euler(0,0,90) turns right to up", V(Quat::Euler(0, 0, 90) * Vec3::right()), V(Vec3::up())},
      {"Euler(30,45,60) components", V(Quat::Euler(30, 45, 60)), {0.3919f, 0.2006f, 0.3604f, 0.8224f}, 1e-4f},
      {"Euler applies z, then x, then y", V(Quat::Euler(30, 45, 60) * Vec3(1, 2, 3)),
       V(Quat::Euler(0, 45, 0) * (Quat::Euler(30, 0, 0) * (Quat::Euler(0, 0, 60) * Vec3(1, 2, 3))))},
      {"Euler(Vec3) matches Euler(x,y,z)", V(Quat::Euler(Vec3(10, 20, 30)) == Quat::Euler(10, 20, 30)), V(true)},
      {"AngleAxis(90, up) == Euler(0,90,0)", V(Quat::AngleAxis(90, Vec3::up()) == yaw90), V(true)},
      {"(a*b)*v applies b first", V((yaw90 * Quat::Euler(90, 0, 0)) * Vec3::forward()), V(Vec3::down())},
      {"Cross(right, up) = forward", V(Vec3::Cross(Vec3::right(), Vec3::up())), V(Vec3::forward())},
      // LookRotation.
      {"LookRotation(right) == Euler(0,90,0)", V(Quat::LookRotation(Vec3::right()) == yaw90), V(true)},
      {"LookRotation(zero) is identity", V(Quat::LookRotation(Vec3::zero()) == id), V(true)},
      {"LookRotation faces forward", V(look * Vec3::forward()), V(oddFwd.normalized())},
      {"LookRotation keeps up as close as possible", V(look * Vec3::up()),
       V(Vec3::ProjectOnPlane(oddUp, oddFwd).normalized())},
      {"LookRotation straight up still faces up", V(Quat::LookRotation(Vec3::up()) * Vec3::forward()), V(Vec3::up())},
      {"LookRotation straight down still faces down", V(Quat::LookRotation(Vec3::down()) * Vec3::forward()),
       V(Vec3::down())},
      {"FromToRotation opposite directions", V(Quat::FromToRotation(Vec3::forward(), Vec3::back()) * Vec3::forward()),
       V(Vec3::back())},
      // Rotation angles, RotateTowards, Slerp.
      {"Quat::Angle identity to yaw 90", V(Quat::Angle(id, yaw90)), V(90.0f), 1e-3f},
      {"Quat::Angle takes the short way (270 -> 90)", V(Quat::Angle(id, Quat::Euler(0, 270, 0))), V(90.0f), 1e-3f},
      {"Quat::Angle of q and -q is 0", V(Quat::Angle(yaw90, Quat{-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w})), V(0.0f)},
      {"RotateTowards steps by maxDeg", V(Quat::Angle(id, Quat::RotateTowards(id, yaw90, 30))), V(30.0f), 1e-2f},
      {"RotateTowards never overshoots", V(Quat::Angle(yaw90, Quat::RotateTowards(id, yaw90, 500))), V(0.0f)},
      {"Slerp clamps t above 1", V(Quat::Slerp(id, yaw90, 2.0f) == yaw90), V(true)},
      {"Slerp clamps t below 0", V(Quat::Slerp(id, yaw90, -1.0f) == id), V(true)},
      {"Slerp halfway", V(Quat::Slerp(id, yaw90, 0.5f) == Quat::Euler(0, 45, 0)), V(true)},
      {"SlerpUnclamped extrapolates", V(Quat::SlerpUnclamped(id, Quat::Euler(0, 40, 0), 2.0f) == Quat::Euler(0, 80, 0)),
       V(true)},
      {"Inverse undoes", V(Quat::Inverse(Quat::Euler(30, 45, 60)) * (Quat::Euler(30, 45, 60) * Vec3(1, 2, 3))),
       V(Vec3(1, 2, 3))},
      // Vector angles and steps.
      {"Vec3::Angle is unsigned", V(Vec3::Angle(Vec3::forward(), Vec3::left())), V(90.0f), 1e-3f},
      {"Vec3::Angle opposite", V(Vec3::Angle(Vec3::forward(), Vec3::back())), V(180.0f), 1e-3f},
      {"Vec3::Angle with a zero vector is 0", V(Vec3::Angle(Vec3::zero(), Vec3::forward())), V(0.0f)},
      {"SignedAngle forward to right about up", V(Vec3::SignedAngle(Vec3::forward(), Vec3::right(), Vec3::up())),
       V(90.0f), 1e-3f},
      {"SignedAngle forward to left about up", V(Vec3::SignedAngle(Vec3::forward(), Vec3::left(), Vec3::up())),
       V(-90.0f), 1e-3f},
      {"normalized of a tiny vector is zero", V(Vec3(1e-6f, 0, 0).normalized()), V(Vec3::zero()), 0.0f},
      {"normalized just above the limit", V(Vec3(0, 2e-5f, 0).normalized()), V(Vec3::up())},
      {"Vec2 normalized of a tiny vector is zero", V(Vec2(1e-6f, 1e-6f).normalized() == Vec2::zero()), V(true)},
      {"Vec3::MoveTowards steps", V(Vec3::MoveTowards(Vec3::zero(), Vec3(10, 0, 0), 3)), V(Vec3(3, 0, 0))},
      {"Vec3::MoveTowards never overshoots", V(Vec3::MoveTowards(Vec3(9, 0, 0), Vec3(10, 0, 0), 3)), V(Vec3(10, 0, 0)),
       0.0f},
      {"Vec3::Lerp clamps t", V(Vec3::Lerp(Vec3::zero(), Vec3::one(), 3)), V(Vec3::one())},
      {"Vec3::ClampMagnitude", V(Vec3::ClampMagnitude(Vec3(3, 4, 0), 1)), V(Vec3(0.6f, 0.8f, 0))},
      {"Vec3::Reflect", V(Vec3::Reflect(Vec3(1, -1, 0), Vec3::up())), V(Vec3(1, 1, 0))},
      // Scalar angles and steps.
      {"DeltaAngle wraps forwards", V(Mathf::DeltaAngle(350, 10)), V(20.0f)},
      {"DeltaAngle wraps backwards", V(Mathf::DeltaAngle(10, 350)), V(-20.0f)},
      {"DeltaAngle of 180 stays 180", V(Mathf::DeltaAngle(0, 180)), V(180.0f)},
      {"MoveTowardsAngle goes the short way", V(Mathf::MoveTowardsAngle(350, 10, 5)), V(355.0f)},
      {"MoveTowardsAngle never overshoots", V(Mathf::MoveTowardsAngle(350, 10, 100)), V(10.0f)},
      {"LerpAngle goes the short way", V(Mathf::LerpAngle(350, 10, 0.5f)), V(360.0f)},
      {"Mathf::MoveTowards never overshoots", V(Mathf::MoveTowards(9, 10, 3)), V(10.0f), 0.0f},
      {"Mathf::MoveTowards downwards", V(Mathf::MoveTowards(10, 0, 3)), V(7.0f), 0.0f},
      {"Lerp clamps t", V(Mathf::Lerp(0, 10, 2)), V(10.0f)},
      {"LerpUnclamped does not", V(Mathf::LerpUnclamped(0, 10, 2)), V(20.0f)},
      {"InverseLerp clamps", V(Mathf::InverseLerp(10, 20, 25)), V(1.0f)},
      {"InverseLerp of an empty range", V(Mathf::InverseLerp(5, 5, 5)), V(0.0f)},
      {"Repeat of a negative", V(Mathf::Repeat(-1, 360)), V(359.0f)},
      {"PingPong comes back", V(Mathf::PingPong(3, 2)), V(1.0f)},
      {"Sign of zero is +1", V(Mathf::Sign(0.0f)), V(1.0f), 0.0f},
      {"Sign of a negative", V(Mathf::Sign(-0.1f)), V(-1.0f), 0.0f},
      {"SmoothDamp lands on target without passing",
       V(Mathf::SmoothDamp(9.99f, 10.0f, dampVelocity = 50.0f, 0.1f, 0.1f)), V(10.0f), 0.0f},
      {"Approximately", V(Mathf::Approximately(1.0f, 1.0f + 1e-7f)), V(true)},
      {"Approximately rejects", V(Mathf::Approximately(1.0f, 1.001f)), V(false)},
  };

  for (const Check& c : checks) {
    // The trace adds the row's name to a failure, which would otherwise show only numbers from a
    // shared loop. The size check comes before the components are read by index.
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.actual.size(), c.expected.size());
    for (size_t i = 0; i < c.actual.size(); ++i) EXPECT_NEAR(c.actual[i], c.expected[i], c.tolerance) << "index " << i;
  }
}

// Runs 300 frames of 1/60, which is 5 seconds or more than 16 times the smoothing time of 0.3. The
// velocity must be carried from frame to frame, and the value is checked on each one because a
// brief overshoot would not show at the end.
TEST(MathConventions, SmoothDampConvergesWithoutOvershoot) {
  float value = 0.0f;
  float velocity = 0.0f;
  for (int frame = 0; frame < 300; ++frame) {
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    ASSERT_LE(value, 10.0f) << "frame " << frame;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(MathConventions, FloatText) {
  // FloatText keeps at most seven significant digits, so 123456789 becomes 123456800, and it drops
  // trailing zeros and the sign of a negative zero. Very large and very small values switch to an
  // exponent of at least two digits: 0.00001 is still written out, 1.5E-07 is not. The literal
  // 9999999.5f is already 10000000 as a float, because floats of that size are whole numbers and
  // the tie goes to the even one.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {20.0f, "20"},
      {12.5f, "12.5"},
      {0.5f, "0.5"},
      {-3.25f, "-3.25"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {1.0f / 3.0f, "0.3333333"},
      {100000.0f, "100000"},
      {0.1f, "0.1"},
      {2.0f / 3.0f, "0.6666667"},
      {123456789.0f, "123456800"},
      {9999999.5f, "10000000"},
      {0.0001f, "0.0001"},
      {1e-5f, "0.00001"},
      {1.5e-7f, "1.5E-07"},
      {1e15f, "1E+15"},
      {3.4028235e38f, "3.402823E+38"},
      {Mathf::Infinity, "Infinity"},
      {-Mathf::Infinity, "-Infinity"},
  };
  // The message uses RoundTripFloat because seven digits may not be enough to tell which float
  // failed.
  for (const auto& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << "for " << RoundTripFloat(c.value);

  // RoundTripFloat keeps as many digits as it takes to read the same float back, even for the
  // largest finite one.
  for (float v : {0.1f, 1.0f / 3.0f, 3.4028235e38f, -1.17549435e-38f, 1e20f, 123.456f}) {
    EXPECT_EQ(std::stof(RoundTripFloat(v)), v) << RoundTripFloat(v);
  }
  // Being exact must not make the text longer than needed: 0.1f gives "0.1" and not the digits of
  // its binary value.
  EXPECT_EQ(RoundTripFloat(0.1f), "0.1");
  // Vectors are written with two decimals per component, rounded: -0.126 becomes -0.13 and
  // 1234.5678 becomes 1234.57.
  EXPECT_EQ(ToString(Vec3(1, 2, 3)), "(1.00, 2.00, 3.00)");
  EXPECT_EQ(ToString(Vec3(-0.126f, 2.5f, 1234.5678f)), "(-0.13, 2.50, 1234.57)");
  EXPECT_EQ(ToString(Vec2(1, 2)), "(1.00, 2.00)");
}

TEST(MathConventions, RoundingSendsHalvesToEven) {
  // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The value 8388609 guards
  // against rounding by adding a half: 8388609.5 does not exist as a float, and the sum would
  // become 8388610.
  const struct {
    float value;
    int rounded;
  } cases[] = {
      {0.5f, 0},  {1.5f, 2},  {2.5f, 2}, {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
      {0.49f, 0}, {0.51f, 1}, {2.6f, 3}, {-2.6f, -3}, {7.0f, 7},  {-7.0f, -7}, {8388609.0f, 8388609},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
    EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded)) << c.value;
  }
  // Floor goes towards minus infinity and ceil towards plus infinity. A plain cast to int would
  // cut off the fraction and give 0 for all three.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
}

TEST(MathConventions, RandomRanges) {
  // Float ranges include both ends: the extreme 24-bit draws map exactly onto them.
  EXPECT_EQ(Rng::UnitFromBits(0), 0.0f);
  // The largest 24-bit draw must give exactly 1, and the one below it must stay under 1, so only a
  // single draw reaches the upper end.
  EXPECT_EQ(Rng::UnitFromBits(0xFFFFFFu), 1.0f);
  EXPECT_LT(Rng::UnitFromBits(0xFFFFFEu), 1.0f);
  EXPECT_EQ(Rng::RangeFromUnit(2.0f, 5.0f, 0.0f), 2.0f);
  EXPECT_EQ(Rng::RangeFromUnit(2.0f, 5.0f, 1.0f), 5.0f);
  // The upper end must come out exactly. Computing min + (max - min) * 1 in floats can in general
  // miss max by a rounding step.
  EXPECT_EQ(Rng::RangeFromUnit(0.1f, 0.7f, 1.0f), 0.7f);
  EXPECT_EQ(Rng::RangeFromUnit(5.0f, 2.0f, 1.0f), 2.0f);

  Rng rng(42);
  std::set<int> seen;
  // Float ranges include both ends and may be given in reverse, while integer ranges leave out the
  // upper bound: Range(3, 7) gives 3 to 6.
  for (int i = 0; i < 5000; ++i) {
    const float f = rng.Range(2.0f, 5.0f);
    ASSERT_TRUE(f >= 2.0f && f <= 5.0f) << f;
    const float reversed = rng.Range(5.0f, 2.0f);
    ASSERT_TRUE(reversed >= 2.0f && reversed <= 5.0f) << reversed;
    const float unit = rng.Value();
    ASSERT_TRUE(unit >= 0.0f && unit <= 1.0f) << unit;
    const int n = rng.Range(3, 7);
    ASSERT_TRUE(n >= 3 && n < 7) << n;
    seen.insert(n);
    const int negative = rng.Range(-2, 1);
    ASSERT_TRUE(negative >= -2 && negative < 1) << negative;
    // The width of this range is 4294967295, which does not fit in an int, so the width cannot be
    // worked out in plain int arithmetic.
    const int wide = rng.Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
    // Points inside the circle or sphere may exceed a length of 1 only by rounding, while
    // OnUnitSphere must return a length of 1 each time.
    ASSERT_LE(rng.InsideUnitCircle().magnitude(), 1.0f + 1e-6f);
    ASSERT_LE(rng.InsideUnitSphere().magnitude(), 1.0f + 1e-6f);
    ASSERT_NEAR(rng.OnUnitSphere().magnitude(), 1.0f, 1e-5f);
  }
  // All four values must have turned up, so a range that never reaches one of its ends is noticed.
  // The fixed seed makes the outcome the same on each run.
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  // An empty or reversed integer range gives its first argument, unlike the float version, which
  // draws between reversed ends.
  EXPECT_EQ(rng.Range(5, 5), 5);
  EXPECT_EQ(rng.Range(5, 2), 5);

  // Same seed, same sequence; Seed restarts it.
  Rng a(7), b(7);
  // The draws are kept so the same generator can be compared with its own past after Seed. Drawing
  // from a and b in turn also shows that the two share no state.
  std::vector<float> first;
  for (int i = 0; i < 20; ++i) {
    first.push_back(a.Range(0.0f, 100.0f));
    EXPECT_EQ(first.back(), b.Range(0.0f, 100.0f));
  }
  a.Seed(7);
  for (float f : first) EXPECT_EQ(a.Range(0.0f, 100.0f), f);
  Rng c(8);
  EXPECT_NE(c.Range(0.0f, 100.0f), first[0]);
}

TEST(MathConventions, ApproximateVersusExactVec3) {
  const Vec3 a{1, 2, 3};
  // Near differs from a by about 0.000001, enough to be a different float but within the tolerance
  // of ==. A difference of 0.001 is outside it.
  const Vec3 near{1, 2, 3.000001f};
  EXPECT_TRUE(a == near);
  EXPECT_FALSE(a != near);
  EXPECT_FALSE(ExactEqual(a, near));
  EXPECT_TRUE(a != Vec3(1, 2, 3.001f));
  EXPECT_TRUE(ExactEqual(Vec3(0.0f, -0.0f, 1), Vec3(-0.0f, 0.0f, 1)));
  // Keys that compare equal must have equal hashes. Since 0 and -0 are equal but differ in their
  // bits, hashing the raw bits would break lookups.
  EXPECT_EQ(Vec3ExactHash{}(Vec3(0.0f, -0.0f, 1)), Vec3ExactHash{}(Vec3(-0.0f, 0.0f, 1)));

  std::unordered_map<Vec3, int, Vec3ExactHash, Vec3ExactEq> grid;
  grid[a] = 1;
  grid[near] = 2;
  grid[Vec3(0, 0, 0)] = 3;
  grid[Vec3(-0.0f, 0, -0.0f)] = 4;
  // Four writes leave three keys: a and near stay apart, while the vector with negative zeros
  // finds the zero entry and replaces 3 with 4.
  EXPECT_EQ(grid.size(), 3u);
  EXPECT_EQ(grid[a], 1);
  EXPECT_EQ(grid[near], 2);
  EXPECT_EQ(grid[Vec3::zero()], 4);
}

}  // namespace
}  // namespace regolith
