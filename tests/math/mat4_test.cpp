/*
 * Checks the matrices that carry a point from an object through the camera to the screen. Object
 * matrices are compared with the same steps done by hand using rotations and vectors, view
 * matrices with the inverse of the camera's own placement, and projections with the edges of the
 * volume they should map. Inverses are tested by multiplying back to the identity.
 */
#include "core/math/mat4.h"

#include <gtest/gtest.h>

namespace regolith {
namespace {

void ExpectVecNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Mat4, TrsTimesInverseIsIdentity) {
  const Mat4 trs = Mat4::TRS(Vec3(3, -2, 7), Quat::Euler(30, 45, 60), Vec3(2, 0.5f, 3));
  EXPECT_EQ(trs * trs.inverse(), Mat4::identity());
  EXPECT_EQ(trs.inverse() * trs, Mat4::identity());
  // Scale first, then rotate, then move.
  const Vec3 p{1, 2, 3};
  // The scale turns (1, 2, 3) into (2, 1, 9) before it is rotated and moved. MultiplyVector below
  // leaves out the move.
  ExpectVecNear(trs.MultiplyPoint3x4(p), Vec3(3, -2, 7) + Quat::Euler(30, 45, 60) * Vec3(2, 1, 9));
  ExpectVecNear(trs.MultiplyVector(p), Quat::Euler(30, 45, 60) * Vec3(2, 1, 9));
  EXPECT_EQ(Mat4::TRS(Vec3(1, 2, 3), Quat::Euler(0, 90, 0), Vec3::one()),
            Mat4::Translate(Vec3(1, 2, 3)) * Mat4::Rotate(Quat::Euler(0, 90, 0)));
  EXPECT_EQ(Mat4::Scale(Vec3::zero()).inverse(), Mat4::zero());  // singular
}

TEST(Mat4, WorldToCameraPutsTheViewAlongPlusZ) {
  const Vec3 eye{0, 1, -10};
  const Quat rot = Quat::Euler(20, 90, 0);
  const Mat4 view = Mat4::WorldToCamera(eye, rot);
  EXPECT_EQ(view, Mat4::TRS(eye, rot, Vec3::one()).inverse());
  ExpectVecNear(view.MultiplyPoint3x4(eye + rot * Vec3(0, 0, 5)), Vec3(0, 0, 5));
  ExpectVecNear(view.MultiplyPoint3x4(eye + rot * Vec3::right()), Vec3::right());

  // The target is 5 units to the right of the eye, so in view space it lies 5 units straight
  // ahead.
  const Mat4 look = Mat4::LookAt(Vec3(0, 0, -5), Vec3(5, 0, -5));
  ExpectVecNear(look.MultiplyPoint3x4(Vec3(5, 0, -5)), Vec3(0, 0, 5));
  ExpectVecNear(look.MultiplyPoint3x4(Vec3(0, 2, -5)), Vec3(0, 2, 0));
}

TEST(Mat4, PerspectiveMapsNearAndFarToMinusOneAndOne) {
  const float nearZ = 0.3f, farZ = 1000.0f, fov = 60.0f, aspect = 16.0f / 9.0f;
  const Mat4 proj = Mat4::PerspectiveLH(fov, aspect, nearZ, farZ);
  EXPECT_NEAR(proj.MultiplyPoint(Vec3(0, 0, nearZ)).z, -1.0f, 1e-4f);
  EXPECT_NEAR(proj.MultiplyPoint(Vec3(0, 0, farZ)).z, 1.0f, 1e-4f);
  // The edges of the field of view land on the edges of the screen.
  const float d = 10.0f;
  // At distance 10 with 60 degrees, half the height is 10 * tan(30°), about 5.77, and the aspect
  // widens that to about 10.26.
  const float halfHeight = d * std::tan(fov * 0.5f * Mathf::Deg2Rad);
  ExpectVecNear(proj.MultiplyPoint(Vec3(halfHeight * aspect, halfHeight, d)),
                Vec3(1, 1, proj.MultiplyPoint(Vec3(0, 0, d)).z));
  EXPECT_EQ(proj * proj.inverse(), Mat4::identity());

  const Mat4 ortho = Mat4::OrthoLH(-4, 4, -3, 3, 1, 11);
  ExpectVecNear(ortho.MultiplyPoint(Vec3(-4, -3, 1)), Vec3(-1, -1, -1));
  ExpectVecNear(ortho.MultiplyPoint(Vec3(4, 3, 11)), Vec3(1, 1, 1));
}

}  // namespace
}  // namespace regolith
