/*
 * Builds, blends and takes apart rotation quaternions. Euler and AngleAxis start from half angles,
 * LookRotation goes through an orthonormal basis, and FromToRotation works straight from a dot and
 * a cross product. The blends first pick the sign of one input, because q and -q are the same
 * rotation, and renormalise their result. Degenerate input, such as a zero axis or direction,
 * falls back to identity instead of dividing by zero.
 */
#include "core/math/quat.h"

#include <cstdio>

namespace regolith {

namespace {

// Rotation from an orthonormal basis given as the images of right, up and forward.
Quat FromBasis(const Vec3& r, const Vec3& u, const Vec3& f) {
  // Matrix entries m<row><col>, columns r, u, f.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  // The component used as divisor must not be near zero, so each branch solves first for one that
  // is surely large: w when the trace is positive, otherwise the one matching the largest diagonal
  // entry. With the identity basis the trace is 3, s is 4 and w is 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

// Maps an angle in degrees into [0, 360), folding rounding leftovers like 359.99997 onto 0.
float WrapDegrees(float deg) {
  float r = Mathf::Repeat(deg, 360.0f);
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}

}  // namespace

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
  const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
  const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
  const Quat qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
  const Quat qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
  const Quat qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
  // The rightmost factor acts first, so this order is what eulerAngles undoes; swapping factors
  // would break that round trip.
  return qy * qx * qz;
}

Quat Quat::AngleAxis(float angleDeg, const Vec3& axis) {
  const Vec3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  const float h = angleDeg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vec3 r = Vec3::Cross(up, f);
  // An up that is parallel to f, or zero, leaves no right vector to normalise.
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vec3::forward(), f);
  r.Normalize();
  const Vec3 u = Vec3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = from.normalized();
  const Vec3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  const float d = Vec3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  if (d <= -1.0f + 1e-6f) {
    // Opposite directions: half a turn about any axis perpendicular to `from`.
    Vec3 axis = Vec3::Cross(Vec3::up(), a);
    // If a itself points along up, that cross product vanishes, so right serves as the second
    // candidate.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::right(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vec3 c = Vec3::Cross(a, b);
  // With d the cosine of the angle, (a x b, 1 + d) is the half-angle quaternion times a common
  // factor, so normalising replaces any trigonometry. For a 90 degree turn it is (c, 1), which
  // becomes (0.7071 c, 0.7071).
  return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quat::Angle(const Quat& a, const Quat& b) {
  // The absolute value treats q and -q as one rotation, which keeps the result at or below 180
  // degrees.
  const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  // Dots within 1e-6 of 1, meaning turns under about 0.16 degrees, count as no turn.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Snaps onto the target for such tiny turns and keeps the division below away from zero. For
  // rotations 90 degrees apart and a delta of 30, t is 1/3.
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat Quat::SlerpUnclamped(const Quat& a, const Quat& b, float t) {
  float d = Dot(a, b);
  Quat e = b;
  // A negative dot means b's sign leads the long way round; negating all four components keeps the
  // rotation but picks the short arc.
  if (d < 0.0f) {
    d = -d;
    e = {-b.x, -b.y, -b.z, -b.w};
  }
  float wa, wb;
  // For nearly equal inputs sin(theta) approaches zero, so linear weights replace the division by
  // it.
  if (d > 0.9995f) {
    wa = 1.0f - t;
    wb = t;
  } else {
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Quat{a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb, a.w * wa + e.w * wb}.normalized();
}

Quat Quat::Lerp(const Quat& a, const Quat& b, float t) {
  t = Mathf::Clamp01(t);
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float wa = 1.0f - t;
  const float wb = t * sign;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quat Quat::Inverse(const Quat& q) {
  // Dividing the conjugate by the squared length makes this a true inverse for a non-unit q as
  // well.
  const float n = Dot(q, q);
  if (n < 1e-20f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quat Quat::normalized() const {
  const float n = std::sqrt(Dot(*this, *this));
  if (n < 1e-10f) return identity();
  return {x / n, y / n, z / n, w / n};
}

Vec3 Quat::eulerAngles() const {
  const Quat q = normalized();
  // Entries of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  // Near x = 90 or -90 degrees cos(x) goes to zero, and with it the four entries the atan2 calls
  // read, so y and z can no longer be told apart.
  if (Mathf::Abs(sx) < 0.99999f) {
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ex = std::asin(sx);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: y and z turn about the same axis, so put it all in y.
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    ex = sx > 0.0f ? Mathf::kPI * 0.5f : -Mathf::kPI * 0.5f;
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

std::string ToString(const Quat& q) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%.5f, %.5f, %.5f, %.5f)", static_cast<double>(q.x), static_cast<double>(q.y),
                static_cast<double>(q.z), static_cast<double>(q.w));
  return buf;
}

}  // namespace regolith
