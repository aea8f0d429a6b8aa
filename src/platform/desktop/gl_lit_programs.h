#pragma once
// GlLitPrograms: the lit program in the variants a frame needs: with or without a texture,
// shadows and fog. The software rasteriser runs every instruction of a shader on every pixel,
// both sides of a branch included, so a feature switched off by a uniform would still cost its
// full price; each variant is compiled from the same source with only its features switched
// on, the first time a frame asks for it.
//
// A variant's uniforms are set once per frame, when it is first made current in that frame.
// Owns the GL programs; needs the GL context current from Init until it is destroyed.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/math/color.h"
#include "core/math/mat4.h"
#include "core/math/vec3.h"
#include "platform/desktop/gl_program.h"

namespace regolith {

struct LitFeatures {
  bool textured = false;
  bool shadows = false;
  bool fog = false;

  int index() const { return (textured ? 1 : 0) | (shadows ? 2 : 0) | (fog ? 4 : 0); }
};

// Everything the lit program reads that stays the same for the whole frame.
struct LitFrameValues {
  Mat4 viewProjection;
  Vec3 cameraPosition;
  Mat4 lightViewProjection;            // orthographic
  float normalBias = 0;                // world units the shadow lookup moves along the normal
  float shadowMapSize = 0;             // texels along a side
  Vec3 lightDirection = Vec3::down();  // the way the light travels
  Color lightColor = Color::black();
  Color ambient = Color::black();
  Color fogColor = Color::black();
  float fogDensity = 0;
};

class GlLitPrograms {
 public:
  static constexpr GLint kTextureUnit = 0;
  static constexpr GLint kShadowUnit = 1;

  // Builds the variant with every feature, so a driver that refuses the program is found at
  // start; false with `error` set then.
  bool Init(std::string& error);
  // Makes the variant current with the frame's values (set when `frame` is new to it). False
  // when it does not compile (logged once; the caller skips what it would have drawn).
  bool Use(LitFeatures features, const LitFrameValues& values, int64_t frame);

  // Shadow lookups read the map four texels at a time (texture gathers, which the software
  // rasteriser does much faster than single reads) where the driver has them, else texel by
  // texel; both give the same shadows. Init chooses; switching rebuilds the variants.
  bool gathersShadowTexels() const { return gather_; }
  void GatherShadowTexels(bool on);

 private:
  struct Variant {
    GlProgram program;
    bool built = false;
    bool failed = false;
    int64_t frameSet = -1;
    GLint viewProjection = -1, cameraPosition = -1, lightViewProjection = -1, normalBias = -1, shadowMapSize = -1,
          lightDirection = -1, lightColor = -1, ambient = -1, fogColor = -1, fogDensity = -1;
  };
  bool Build(LitFeatures features, Variant& v, std::string& error);
  static void SetFrameValues(Variant& v, const LitFrameValues& values);

  std::array<Variant, 8> variants_;
  bool gather_ = false;
};

}  // namespace regolith
