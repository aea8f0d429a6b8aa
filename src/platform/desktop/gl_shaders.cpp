#include "platform/desktop/gl_shaders.h"

namespace regolith::shaders {

// Per-instance attributes 4..13 follow InstanceData (draw_queue.h).
#define REGOLITH_INSTANCE_INPUTS                                   \
  "layout(location = 4) in vec4 iModel0;\n"                        \
  "layout(location = 5) in vec4 iModel1;\n"                        \
  "layout(location = 6) in vec4 iModel2;\n"                        \
  "layout(location = 7) in vec4 iModel3;\n"                        \
  "layout(location = 8) in vec3 iNormal0;\n"                       \
  "layout(location = 9) in vec3 iNormal1;\n"                       \
  "layout(location = 10) in vec3 iNormal2;\n"                      \
  "layout(location = 11) in vec4 iColor;\n"                        \
  "layout(location = 12) in vec4 iEmission;\n"                     \
  "layout(location = 13) in vec4 iUvTransform;\n"

const char* const kLitVertex =
    "#version 330 core\n"
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "layout(location = 3) in vec4 aColor;\n" REGOLITH_INSTANCE_INPUTS
    "uniform mat4 uViewProjection;\n"
    "uniform mat4 uLightViewProjection;\n"
    "uniform float uNormalBias;\n"
    "out vec3 vWorld;\n"
    "out vec3 vNormal;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out vec4 vEmission;\n"
    "out vec4 vLight;\n"
    "void main() {\n"
    "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "  vec4 world = model * vec4(aPosition, 1.0);\n"
    "  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);\n"
    "  vWorld = world.xyz;\n"
    "  vNormal = n;\n"
    "  vUv = aUv * iUvTransform.xy + iUvTransform.zw;\n"
    "  vColor = aColor * iColor;\n"
    "  vEmission = iEmission;\n"
    "  vLight = uLightViewProjection * vec4(world.xyz + n * uNormalBias, 1.0);\n"
    "  gl_Position = uViewProjection * world;\n"
    "}\n";

const char* const kLitFragment =
    "#version 330 core\n"
    "in vec3 vWorld;\n"
    "in vec3 vNormal;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in vec4 vEmission;\n"
    "in vec4 vLight;\n"
    "uniform vec3 uLightDirection;\n"  // the way the light travels
    "uniform vec3 uLightColor;\n"
    "uniform vec3 uAmbient;\n"
    "uniform vec3 uCameraPosition;\n"
    "uniform int uFog;\n"
    "uniform vec3 uFogColor;\n"
    "uniform float uFogDensity;\n"
    "uniform int uShadows;\n"
    "uniform float uShadowTexel;\n"
    "uniform sampler2DShadow uShadowMap;\n"
    "uniform int uTextured;\n"
    "uniform sampler2D uTexture;\n"
    "out vec4 fragColor;\n"
    "float Lit() {\n"
    "  if (uShadows == 0 || vEmission.w < 0.5) return 1.0;\n"
    "  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;\n"
    "  if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;\n"
    // Four filtered compares half a texel off centre: each blends 2x2 texels, together a
    // 3x3-texel PCF with tent weights, at under half the lookups of nine taps.
    "  vec2 o = vec2(0.5 * uShadowTexel);\n"
    "  float sum = texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z))\n"
    "            + texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z))\n"
    "            + texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z))\n"
    "            + texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z));\n"
    "  return sum * 0.25;\n"
    "}\n"
    "void main() {\n"
    "  vec4 base = vColor;\n"
    "  if (uTextured != 0) base *= texture(uTexture, vUv);\n"
    "  vec3 n = normalize(vNormal);\n"
    "  if (!gl_FrontFacing) n = -n;\n"
    "  float diffuse = max(dot(n, -uLightDirection), 0.0);\n"
    "  float lit = diffuse > 0.0 ? Lit() : 1.0;\n"
    "  vec3 c = base.rgb * (uAmbient + uLightColor * diffuse * lit) + vEmission.rgb;\n"
    "  if (uFog != 0) {\n"
    "    float f = exp(-uFogDensity * length(vWorld - uCameraPosition));\n"
    "    c = mix(uFogColor, c, f);\n"
    "  }\n"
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

const char* const kSkyVertex =
    "#version 330 core\n"
    "out vec2 vNdc;\n"
    "void main() {\n"
    "  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
    "  vNdc = p;\n"
    "  gl_Position = vec4(p, 0.0, 1.0);\n"
    "}\n";

const char* const kSkyFragment =
    "#version 330 core\n"
    "in vec2 vNdc;\n"
    "uniform mat4 uInverseViewProjection;\n"
    "uniform vec3 uCameraPosition;\n"
    "uniform vec3 uTop;\n"
    "uniform vec3 uHorizon;\n"
    "uniform vec3 uBottom;\n"
    "uniform int uFog;\n"
    "uniform vec3 uFogColor;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);\n"
    "  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);\n"
    "  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6))\n"
    "                        : mix(uHorizon, uBottom, pow(-dir.y, 0.4));\n"
    // With fog the horizon melts into it, so fogged far ground meets the sky without a seam.
    "  if (uFog != 0) c = mix(c, uFogColor, pow(1.0 - abs(dir.y), 6.0));\n"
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

}  // namespace regolith::shaders
