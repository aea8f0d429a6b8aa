/*
 * Builds transform and projection matrices, applies them to points and directions, and multiplies,
 * transposes and inverts them. Most builders start from the identity that a default Mat4 holds and
 * fill in only the entries that differ. The camera path runs from LookAt through WorldToCamera to
 * Rotate, while TRS also builds on Rotate.
 */
#include "core/math/mat4.h"

namespace regolith {

Mat4 Mat4::Translate(const Vec3& t) {
  Mat4 r;
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Mat4 Mat4::Scale(const Vec3& s) {
  Mat4 r;
  r(0, 0) = s.x;
  r(1, 1) = s.y;
  r(2, 2) = s.z;
  return r;
}

Mat4 Mat4::Rotate(const Quat& q) {
  // A quaternion that is not unit length would otherwise bring scale or skew into the matrix.
  const Quat n = q.normalized();
  // The columns of a rotation matrix are the images of the x, y and z axes.
  const Vec3 cols[3] = {n * Vec3::right(), n * Vec3::up(), n * Vec3::forward()};
  Mat4 r;
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) r(row, c) = cols[c][row];
  return r;
}

// Scaling column c by scale[c] equals multiplying by a scale matrix on the right, without a full
// matrix product.
Mat4 Mat4::TRS(const Vec3& pos, const Quat& rot, const Vec3& scale) {
  Mat4 r = Rotate(rot);
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) r(row, c) *= scale[c];
  r(0, 3) = pos.x;
  r(1, 3) = pos.y;
  r(2, 3) = pos.z;
  return r;
}

Mat4 Mat4::WorldToCamera(const Vec3& pos, const Quat& rot) {
  // Inverse of a rigid transform: transpose the rotation, rotate the negated position.
  const Mat4 rotation = Rotate(rot);
  // The translation is still zero here, so transposing the whole matrix leaves the last row and
  // column intact.
  const Mat4 r = rotation.transpose();
  Mat4 out = r;
  // The camera's own position must map to the view origin, hence the rotated -pos as translation.
  const Vec3 t = r.MultiplyVector(-pos);
  out(0, 3) = t.x;
  out(1, 3) = t.y;
  out(2, 3) = t.z;
  return out;
}

Mat4 Mat4::LookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
  return WorldToCamera(eye, Quat::LookRotation(target - eye, up));
}

// Needs a non-zero aspect and nearZ different from farZ. With near 1 and far 3, the z row is 2z -
// 3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
Mat4 Mat4::PerspectiveLH(float fovYDeg, float aspect, float nearZ, float farZ) {
  // The scale that puts the edge of the view at 1: a 90 degree field of view gives 1 / tan(45) =
  // 1.
  const float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
  // Starts from zero, not identity, because the bottom right entry must be 0 for w to equal
  // view-space z.
  Mat4 r = zero();
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  r(2, 2) = (farZ + nearZ) / (farZ - nearZ);
  r(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
  r(3, 2) = 1.0f;
  return r;
}

// Each axis is scaled to length 2 and then shifted: left 0 and right 4 give x * 0.5 - 1, so 0 maps
// to -1 and 4 to 1. Opposite planes must differ.
Mat4 Mat4::OrthoLH(float left, float right, float bottom, float top, float nearZ, float farZ) {
  Mat4 r;
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (farZ - nearZ);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
  return r;
}

Vec3 Mat4::MultiplyPoint(const Vec3& p) const {
  const Mat4& a = *this;
  const float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
  const float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
  const float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
  const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
  // A point with w = 0 has no finite projection; it is returned undivided instead of dividing by
  // zero.
  const float inv = w != 0.0f ? 1.0f / w : 1.0f;
  return {x * inv, y * inv, z * inv};
}

Vec3 Mat4::MultiplyPoint3x4(const Vec3& p) const {
  const Mat4& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vec3 Mat4::MultiplyVector(const Vec3& v) const {
  const Mat4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Mat4 Mat4::transpose() const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) r(row, c) = (*this)(c, row);
  return r;
}

Mat4 Mat4::inverse() const {
  // Cofactor expansion through 2x2 sub-determinants of the top and bottom row pairs.
  const Mat4& a = *this;
  // s0 to s5 come from rows 0 and 1, c0 to c5 from rows 2 and 3. Each s is paired in the
  // determinant with the c of the two remaining columns: s0 uses columns 0 and 1, c5 uses 2 and 3.
  const float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  const float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  const float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  const float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  const float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  const float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  const float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  const float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  const float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  const float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  const float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  const float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // An overflowed or NaN determinant gives the zero matrix too. The test is for exactly zero, so a
  // nearly singular matrix is still inverted, with very large entries.
  if (det == 0.0f || !std::isfinite(det)) return zero();
  const float k = 1.0f / det;
  Mat4 r;
  r(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * k;
  r(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * k;
  r(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * k;
  r(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * k;
  r(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * k;
  r(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * k;
  r(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * k;
  r(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * k;
  r(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * k;
  r(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * k;
  r(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * k;
  r(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * k;
  r(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * k;
  r(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * k;
  r(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * k;
  r(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * k;
  return r;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r = Mat4::zero();
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, c);
      r(row, c) = s;
    }
  return r;
}

// The tolerance is absolute, so it tightens for large entries: between 128 and 256 neighbouring
// floats are already about 1.5e-5 apart and must match exactly.
bool operator==(const Mat4& a, const Mat4& b) {
  for (int i = 0; i < 16; ++i)
    if (Mathf::Abs(a.m[i] - b.m[i]) > 1e-5f) return false;
  return true;
}

}  // namespace regolith
