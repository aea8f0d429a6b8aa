// Mat4: a 4x4 float matrix, column-major (m[col * 4 + row]), for transforms and cameras.
// Points are column vectors: M * p, so A * B applies B first.
//
// Camera convention (left-handed like the rest of the engine): view space has x right, y up and the
// camera looking along +z. WorldToCamera / LookAt produce that view space; PerspectiveLH and OrthoLH
// map view-space z in [near, far] to NDC z in [-1, 1] and x, y to [-1, 1]. That is OpenGL clip space
// (whose NDC is itself left-handed), so the renderer can use projection * view as is, no z flip.
// Perspective and Ortho are the same as the LH forms.
#pragma once

#include "core/math/quat.h"
#include "core/math/vec3.h"

namespace regolith {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
  constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

  static constexpr Mat4 identity() { return Mat4{}; }
  static constexpr Mat4 zero() {
    Mat4 r;
    for (float& v : r.m) v = 0.0f;
    return r;
  }
  static Mat4 Translate(const Vec3& t);
  static Mat4 Scale(const Vec3& s);
  static Mat4 Rotate(const Quat& q);
  // Translation * Rotation * Scale: scales, then rotates, then moves.
  static Mat4 TRS(const Vec3& pos, const Quat& rot, const Vec3& scale);
  // World to view space of a camera at pos with rotation rot: the inverse of TRS(pos, rot, one).
  static Mat4 WorldToCamera(const Vec3& pos, const Quat& rot);
  // World to view space of a camera at eye looking at target (up as close to `up` as possible).
  static Mat4 LookAt(const Vec3& eye, const Vec3& target, const Vec3& up = Vec3::up());
  // View space (looking along +z) to clip space; fovYDeg is the full vertical field of view.
  static Mat4 PerspectiveLH(float fovYDeg, float aspect, float nearZ, float farZ);
  static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    return PerspectiveLH(fovYDeg, aspect, nearZ, farZ);
  }
  // View-space box [left, right] x [bottom, top] x [near, far] to NDC [-1, 1]^3.
  static Mat4 OrthoLH(float left, float right, float bottom, float top, float nearZ, float farZ);
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
    return OrthoLH(left, right, bottom, top, nearZ, farZ);
  }

  // Full transform with the perspective divide (use for projection matrices).
  Vec3 MultiplyPoint(const Vec3& p) const;
  // Affine transform, ignores the bottom row (faster; use for TRS matrices).
  Vec3 MultiplyPoint3x4(const Vec3& p) const;
  // Direction transform: rotation and scale only, no translation.
  Vec3 MultiplyVector(const Vec3& v) const;
  Vec3 GetPosition() const { return {m[12], m[13], m[14]}; }

  // General inverse; the zero matrix when singular.
  Mat4 inverse() const;
  Mat4 transpose() const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);
// Component-wise comparison with a small tolerance (1e-5).
bool operator==(const Mat4& a, const Mat4& b);
inline bool operator!=(const Mat4& a, const Mat4& b) { return !(a == b); }

}  // namespace regolith
