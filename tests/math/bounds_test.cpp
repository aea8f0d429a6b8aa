/*
 * Checks boxes built from two corners or from a centre and a size: what they contain, touch, grow
 * to and are hit by. Coordinates are small whole numbers or halves, so most results can be
 * compared exactly. Faces, edges and corners count as part of the box throughout, for points,
 * other boxes and rays alike.
 */
#include "core/math/bounds.h"

#include <gtest/gtest.h>

namespace regolith {
namespace {

TEST(Bounds, ContainsAndIntersectsAreInclusive) {
  const Bounds unit = Bounds::FromMinMax(Vec3::zero(), Vec3::one());
  EXPECT_EQ(unit.center, Vec3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(unit.size(), Vec3::one());
  EXPECT_TRUE(unit.Contains(Vec3(1, 0.5f, 0)));
  EXPECT_FALSE(unit.Contains(Vec3(1.001f, 0.5f, 0.5f)));

  EXPECT_TRUE(unit.Intersects(Bounds::FromMinMax(Vec3(1, 0, 0), Vec3(2, 1, 1))));  // shares a face
  EXPECT_TRUE(unit.Intersects(Bounds::FromMinMax(Vec3(1, 1, 1), Vec3(2, 2, 2))));  // shares a corner
  EXPECT_FALSE(unit.Intersects(Bounds::FromMinMax(Vec3(1.01f, 0, 0), Vec3(2, 1, 1))));
  EXPECT_FALSE(unit.Intersects(Bounds::FromMinMax(Vec3(0, 0, 2), Vec3(1, 1, 3))));
}

TEST(Bounds, GrowsAndClamps) {
  Bounds b = Bounds::FromCenterSize(Vec3::zero(), Vec3(2, 2, 2));
  // Only the side that falls short moves: x now runs from -1 to 3, so the centre shifts to 1.
  b.Encapsulate(Vec3(3, 0, 0));
  EXPECT_EQ(b.min(), Vec3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vec3(3, 1, 1));
  b.Encapsulate(Bounds::FromMinMax(Vec3(0, -5, 0), Vec3(1, 0, 1)));
  EXPECT_EQ(b.min(), Vec3(-1, -5, -1));
  // The amount is added to the whole size, half on each side, so the maximum goes from (3, 1, 1)
  // to (4, 2, 2).
  b.Expand(2);
  EXPECT_EQ(b.max(), Vec3(4, 2, 2));
  EXPECT_EQ(b.ClosestPoint(Vec3(10, 0, -10)), Vec3(4, 0, -2));
  EXPECT_EQ(b.ClosestPoint(Vec3(1, 1, 1)), Vec3(1, 1, 1));
}

TEST(Bounds, IntersectRay) {
  const Bounds b = Bounds::FromMinMax(Vec3(-1, -1, 4), Vec3(1, 1, 6));
  float dist = -1;
  EXPECT_TRUE(b.IntersectRay(Ray(Vec3::zero(), Vec3(0, 0, 3)), dist));  // direction gets normalised
  EXPECT_NEAR(dist, 4.0f, 1e-5f);
  EXPECT_TRUE(b.IntersectRay(Ray(Vec3(0, 0, 5), Vec3::left()), dist));  // starts inside
  EXPECT_EQ(dist, 0.0f);
  EXPECT_FALSE(b.IntersectRay(Ray(Vec3::zero(), Vec3::back())));      // points away
  EXPECT_FALSE(b.IntersectRay(Ray(Vec3(2, 0, 0), Vec3::forward())));  // parallel, outside the slab
  EXPECT_TRUE(b.IntersectRay(Ray(Vec3(1, 0, 0), Vec3::forward())));   // grazes a face
  // The direction's length of 2 is dropped, so 3 means three units along the ray.
  EXPECT_EQ(Ray(Vec3(1, 0, 0), Vec3(0, 2, 0)).GetPoint(3), Vec3(1, 3, 0));
}

}  // namespace
}  // namespace regolith
