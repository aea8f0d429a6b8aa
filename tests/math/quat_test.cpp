/*
 * Checks that turning Euler degrees into a quaternion and back gives angles in [0, 360) that
 * describe the same rotation, for inputs outside one turn too.
 */
#include "core/math/quat.h"

#include <gtest/gtest.h>

namespace regolith {
namespace {

TEST(Quat, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0},   {10, 20, 30},  {-10, 0, 0},  {30, 45, 60},    {359, 1, 181},  {89, 200, 10},
                        {90, 30, 0}, {-90, 30, 40}, {270, 0, 15}, {720, -450, 30}, {45, 180, 180}, {-179, -179, -179}};
  for (const Vec3& deg : cases) {
    SCOPED_TRACE(ToString(deg));
    const Quat q = Quat::Euler(deg);
    const Vec3 e = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    // Compares rotations, not triples: (720, -450, 30) and (0, 270, 30) are the same rotation, so
    // e need not equal deg.
    EXPECT_LT(Quat::Angle(Quat::Euler(e), q), 0.05f);
  }
  const Vec3 plain = Quat::Euler(10, 20, 30).eulerAngles();
  EXPECT_NEAR(plain.x, 10, 1e-3f);
  EXPECT_NEAR(plain.y, 20, 1e-3f);
  EXPECT_NEAR(plain.z, 30, 1e-3f);
  EXPECT_NEAR(Quat::Euler(-10, 0, 0).eulerAngles().x, 350, 1e-3f);
  EXPECT_EQ(Quat::identity().eulerAngles(), Vec3::zero());
}

}  // namespace
}  // namespace regolith
