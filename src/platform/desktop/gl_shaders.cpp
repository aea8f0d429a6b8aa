#include "platform/desktop/gl_shaders.h"

namespace regolith::shaders {

// Per-instance attributes 4..13 follow InstanceData (draw_queue.h).
#define REGOLITH_INSTANCE_INPUTS               \
  "layout(location = 4) in vec4 iModel0;\n"    \
  "layout(location = 5) in vec4 iModel1;\n"    \
  "layout(location = 6) in vec4 iModel2;\n"    \
  "layout(location = 7) in vec4 iModel3;\n"    \
  "layout(location = 8) in vec3 iNormal0;\n"   \
  "layout(location = 9) in vec3 iNormal1;\n"   \
  "layout(location = 10) in vec3 iNormal2;\n"  \
  "layout(location = 11) in vec4 iColor;\n"    \
  "layout(location = 12) in vec4 iEmission;\n" \
  "layout(location = 13) in vec4 iUvTransform;\n"

// The lit program's sources carry no #version line: GlLitPrograms puts it first, then the
// features a variant switches on (TEXTURED, SHADOWS, FOG), so a variant holds only the work it
// needs.
const char* const kLitVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "layout(location = 3) in vec4 aColor;\n" REGOLITH_INSTANCE_INPUTS
    "uniform mat4 uViewProjection;\n"
    "uniform vec3 uCameraPosition;\n"
    "uniform mat4 uLightViewProjection;\n"
    "uniform float uNormalBias;\n"
    "out vec3 vNormal;\n"
    "out vec4 vColor;\n"
    "flat out vec4 vEmission;\n"
    "#ifdef TEXTURED\n"
    "out vec2 vUv;\n"
    "#endif\n"
    "#ifdef SHADOWS\n"
    "out vec3 vShadowCoord;\n"
    "#endif\n"
    "#ifdef FOG\n"
    "out vec3 vFromCamera;\n"
    "#endif\n"
    "void main() {\n"
    "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "  vec4 world = model * vec4(aPosition, 1.0);\n"
    "  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);\n"
    "  vNormal = n;\n"
    "  vColor = aColor * iColor;\n"
    "  vEmission = iEmission;\n"
    "#ifdef TEXTURED\n"
    "  vUv = aUv * iUvTransform.xy + iUvTransform.zw;\n"
    "#endif\n"
    "#ifdef SHADOWS\n"
    // The light's projection is orthographic (w stays 1): the map coordinate is linear in the
    // world, so it is worked out here once and interpolated.
    "  vShadowCoord = (uLightViewProjection * vec4(world.xyz + n * uNormalBias, 1.0)).xyz * 0.5 + 0.5;\n"
    "#endif\n"
    "#ifdef FOG\n"
    "  vFromCamera = world.xyz - uCameraPosition;\n"
    "#endif\n"
    "  gl_Position = uViewProjection * world;\n"
    "}\n";

const char* const kLitFragment =
    "in vec3 vNormal;\n"
    "in vec4 vColor;\n"
    "flat in vec4 vEmission;\n"        // rgb emission, w: receives shadows (0 or 1)
    "uniform vec3 uLightDirection;\n"  // the way the light travels
    "uniform vec3 uLightColor;\n"
    "uniform vec3 uAmbient;\n"
    "out vec4 fragColor;\n"
    "#ifdef TEXTURED\n"
    "in vec2 vUv;\n"
    "uniform sampler2D uTexture;\n"
    "#endif\n"
    "#ifdef SHADOWS\n"
    "in vec3 vShadowCoord;\n"
    "uniform float uShadowMapSize;\n"  // texels along a side
    "uniform sampler2D uShadowMap;\n"  // the depths, read as they are (no hardware compare)
    "#ifndef GATHER\n"
    // 1 where the texel's caster is no nearer the light than the surface.
    "vec3 LitRow(ivec2 c, int y, float depth, int last) {\n"
    "  int ty = clamp(c.y + y, 0, last);\n"
    "  return step(vec3(depth), vec3(texelFetch(uShadowMap, ivec2(clamp(c.x - 1, 0, last), ty), 0).r,\n"
    "                                texelFetch(uShadowMap, ivec2(clamp(c.x, 0, last), ty), 0).r,\n"
    "                                texelFetch(uShadowMap, ivec2(clamp(c.x + 1, 0, last), ty), 0).r));\n"
    "}\n"
    "#endif\n"
    "float Lit() {\n"
    "  vec3 p = vShadowCoord;\n"
    "  if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;\n"
    // A 3x3-texel PCF with tent weights: the nine texels around the nearest texel centre
    // (c - 1 .. c + 1 on each axis), each compared and weighed as four bilinear compares half a
    // texel off the point would weigh them. Nine plain reads cost the software rasteriser far
    // less than those four filtered lookups (sixteen reads and their filtering).
    "  vec2 u = p.xy * uShadowMapSize - 0.5;\n"
    "  vec2 centre = floor(u + 0.5);\n"
    "  vec2 g = u - centre;\n"
    "  vec3 wx = vec3(0.5 - g.x, 1.0, 0.5 + g.x) * 0.5;\n"
    "  vec3 wy = vec3(0.5 - g.y, 1.0, 0.5 + g.y) * 0.5;\n"
    "#ifdef GATHER\n"
    // Four gathers of 2x2 texels, starting at c - 1 and c + 1 on each axis (a gather at a
    // texel corner reads the four texels around it, as (i0, j1), (i1, j1), (i1, j0), (i0, j0));
    // the texels at c + 2 they also read weigh nothing.
    "  float texel = 1.0 / uShadowMapSize;\n"
    "  vec4 low = step(vec4(p.z), textureGather(uShadowMap, centre * texel));\n"
    "  vec4 right = step(vec4(p.z), textureGather(uShadowMap, (centre + vec2(2.0, 0.0)) * texel));\n"
    "  vec4 up = step(vec4(p.z), textureGather(uShadowMap, (centre + vec2(0.0, 2.0)) * texel));\n"
    "  vec4 corner = step(vec4(p.z), textureGather(uShadowMap, (centre + vec2(2.0, 2.0)) * texel));\n"
    "  return dot(low, vec4(wx.x * wy.y, wx.y * wy.y, wx.y * wy.x, wx.x * wy.x))\n"
    "       + dot(vec2(right.x, right.w), vec2(wx.z * wy.y, wx.z * wy.x))\n"
    "       + dot(vec2(up.z, up.w), vec2(wx.y * wy.z, wx.x * wy.z)) + corner.w * wx.z * wy.z;\n"
    "#else\n"
    "  ivec2 c = ivec2(centre);\n"
    "  int last = int(uShadowMapSize) - 1;\n"
    "  return wy.x * dot(wx, LitRow(c, -1, p.z, last)) + wy.y * dot(wx, LitRow(c, 0, p.z, last))\n"
    "       + wy.z * dot(wx, LitRow(c, 1, p.z, last));\n"
    "#endif\n"
    "}\n"
    "#endif\n"
    "#ifdef FOG\n"
    "in vec3 vFromCamera;\n"
    "uniform vec3 uFogColor;\n"
    "uniform float uFogDensity;\n"
    "#endif\n"
    "void main() {\n"
    "  vec4 base = vColor;\n"
    "#ifdef TEXTURED\n"
    "  base *= texture(uTexture, vUv);\n"
    "#endif\n"
    "  vec3 n = normalize(vNormal);\n"
    "  if (!gl_FrontFacing) n = -n;\n"
    "  float light = max(dot(n, -uLightDirection), 0.0);\n"
    "#ifdef SHADOWS\n"
    // The software rasteriser runs both sides of a branch, so the lookups are not skipped
    // where the light does not reach: they are simply weighed by whether the surface takes
    // shadows.
    "  light *= mix(1.0, Lit(), vEmission.w);\n"
    "#endif\n"
    "  vec3 c = base.rgb * (uAmbient + uLightColor * light) + vEmission.rgb;\n"
    "#ifdef FOG\n"
    "  c = mix(uFogColor, c, exp(-uFogDensity * length(vFromCamera)));\n"
    "#endif\n"
    "  fragColor = vec4(c, base.a);\n"
    "}\n";

const char* const kDepthVertex =
    "#version 330 core\n"
    "layout(location = 0) in vec3 aPosition;\n" REGOLITH_INSTANCE_INPUTS
    "uniform mat4 uLightViewProjection;\n"
    "void main() {\n"
    "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "  gl_Position = uLightViewProjection * model * vec4(aPosition, 1.0);\n"
    "}\n";

const char* const kDepthFragment =
    "#version 330 core\n"
    "void main() {}\n";

// Drawn after the opaque pass at the far plane, so only the pixels nothing covers are shaded.
// The view direction through the far plane is linear across the screen (every far-plane point
// has the same clip w), so it is found at the corners and interpolated.
const char* const kSkyVertex =
    "#version 330 core\n"
    "uniform mat4 uInverseViewProjection;\n"
    "uniform vec3 uCameraPosition;\n"
    "out vec3 vDirection;\n"
    "void main() {\n"
    "  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
    "  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);\n"
    "  vDirection = far.xyz / far.w - uCameraPosition;\n"
    "  gl_Position = vec4(p, 1.0, 1.0);\n"
    "}\n";

const char* const kSkyFragment =
    "#version 330 core\n"
    "in vec3 vDirection;\n"
    "uniform vec3 uTop;\n"
    "uniform vec3 uHorizon;\n"
    "uniform vec3 uBottom;\n"
    "uniform int uFog;\n"
    "uniform vec3 uFogColor;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  float y = normalize(vDirection).y;\n"
    "  vec3 c = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.6))\n"
    "                    : mix(uHorizon, uBottom, pow(-y, 0.4));\n"
    // With fog the horizon melts into it, so fogged far ground meets the sky without a seam.
    "  if (uFog != 0) c = mix(c, uFogColor, pow(1.0 - abs(y), 6.0));\n"
    "  fragColor = vec4(c, 1.0);\n"
    "}\n";

const char* const kParticleVertex =
    "#version 330 core\n"
    "layout(location = 0) in vec4 iCentreSize;\n"
    "layout(location = 1) in vec4 iColor;\n"
    "uniform mat4 uViewProjection;\n"
    "uniform vec3 uCameraRight;\n"
    "uniform vec3 uCameraUp;\n"
    "out vec4 vColor;\n"
    "out vec2 vCorner;\n"
    "void main() {\n"
    "  vec2 corner = vec2((gl_VertexID & 1) != 0 ? 0.5 : -0.5, (gl_VertexID & 2) != 0 ? 0.5 : -0.5);\n"
    "  vec3 world = iCentreSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * iCentreSize.w;\n"
    "  vColor = iColor;\n"
    "  vCorner = corner * 2.0;\n"
    "  gl_Position = uViewProjection * vec4(world, 1.0);\n"
    "}\n";

const char* const kParticleFragment =
    "#version 330 core\n"
    "in vec4 vColor;\n"
    "in vec2 vCorner;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  float edge = 1.0 - smoothstep(0.6, 1.0, length(vCorner));\n"  // soft round dots
    "  fragColor = vec4(vColor.rgb, vColor.a * edge);\n"
    "}\n";

#undef REGOLITH_INSTANCE_INPUTS

// A full-screen triangle over the frame.
const char* const kSceneResolveVertex =
    "#version 330 core\n"
    "void main() {\n"
    "  gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);\n"
    "}\n";

// See GlSceneTarget. Plain reads of the pixel and its four neighbours (clamped at the border),
// which the software rasteriser does far faster than filtered lookups.
const char* const kEdgeSmoothingFragment =
    "#version 330 core\n"
    "uniform sampler2D uScene;\n"
    "uniform ivec2 uLastTexel;\n"
    "out vec4 fragColor;\n"
    "const vec3 kLuma = vec3(0.299, 0.587, 0.114);\n"
    "vec3 At(ivec2 p) { return texelFetch(uScene, clamp(p, ivec2(0), uLastTexel), 0).rgb; }\n"
    "void main() {\n"
    "  ivec2 p = ivec2(gl_FragCoord.xy);\n"
    "  vec3 c = texelFetch(uScene, p, 0).rgb;\n"
    "  vec3 n = At(p + ivec2(0, 1)), s = At(p - ivec2(0, 1));\n"
    "  vec3 e = At(p + ivec2(1, 0)), w = At(p - ivec2(1, 0));\n"
    "  float lc = dot(c, kLuma), ln = dot(n, kLuma), ls = dot(s, kLuma), le = dot(e, kLuma), lw = dot(w, kLuma);\n"
    "  float range = max(max(max(ln, ls), max(le, lw)), lc) - min(min(min(ln, ls), min(le, lw)), lc);\n"
    // An edge runs across the axis whose second difference is larger; the pixel blends toward
    // the neighbour on that axis that differs most from it.
    "  bool acrossY = abs(ln + ls - 2.0 * lc) >= abs(le + lw - 2.0 * lc);\n"
    "  vec3 a = acrossY ? n : e, b = acrossY ? s : w;\n"
    "  float la = acrossY ? ln : le, lb = acrossY ? ls : lw;\n"
    "  bool towardA = abs(la - lc) >= abs(lb - lc);\n"
    "  vec3 other = towardA ? a : b;\n"
    // How far the pixel stands out from its neighbourhood's mean, counted only where the
    // contrast is above what shading gradients make.
    "  float mean = (ln + ls + le + lw) * 0.25;\n"
    "  float strength = range > max(0.04, 0.12 * max(lc, mean)) ? clamp(abs(mean - lc) / range, 0.0, 1.0) : 0.0;\n"
    "  fragColor = vec4(mix(c, other, 0.5 * smoothstep(0.0, 1.0, strength * 2.0)), 1.0);\n"
    "}\n";

}  // namespace regolith::shaders
