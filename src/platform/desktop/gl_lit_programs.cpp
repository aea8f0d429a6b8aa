/*
 * Compiles lit shader variants on demand and keeps them in a table indexed by their feature bits.
 * Use picks the slot, builds it if needed, makes it current and uploads the frame's values once
 * per frame number; later calls in that frame only switch programs. Init settles how shadow texels
 * are read before it compiles the first variant.
 */
#include "platform/desktop/gl_lit_programs.h"

#include "core/log/log.h"
#include "platform/desktop/gl_shaders.h"

namespace regolith {

namespace {

std::string Source(const char* body, LitFeatures f, bool gather) {
  std::string s = "#version 330 core\n";
  // GLSL wants #version first and #extension before any ordinary code, so the body must come last.
  if (gather) s += "#extension GL_ARB_texture_gather : require\n#define GATHER\n";
  if (f.textured) s += "#define TEXTURED\n";
  if (f.shadows) s += "#define SHADOWS\n";
  if (f.fog) s += "#define FOG\n";
  return s + body;
}

std::string Name(LitFeatures f) {
  std::string name = "lit";
  if (f.textured) name += " textured";
  if (f.shadows) name += " shadowed";
  if (f.fog) name += " fogged";
  return name;
}

}  // namespace

bool GlLitPrograms::Init(std::string& error) {
  gather_ = epoxy_gl_version() >= 40 || epoxy_has_gl_extension("GL_ARB_texture_gather");
  const LitFeatures all{true, true, true};
  return Build(all, variants_[static_cast<size_t>(all.index())], error);
}

bool GlLitPrograms::Build(LitFeatures f, Variant& v, std::string& error) {
  // Set before compiling, so a variant that fails is neither retried nor logged again on every
  // draw.
  v.built = true;
  if (!v.program.Build(Name(f), Source(shaders::kLitVertex, f, gather_).c_str(),
                       Source(shaders::kLitFragment, f, gather_).c_str(), error)) {
    v.failed = true;
    return false;
  }
  GlProgram& p = v.program;
  v.viewProjection = p.Location("uViewProjection");
  v.cameraPosition = p.Location("uCameraPosition");
  v.lightViewProjection = p.Location("uLightViewProjection");
  v.normalBias = p.Location("uNormalBias");
  v.shadowMapSize = p.Location("uShadowMapSize");
  v.lightDirection = p.Location("uLightDirection");
  v.lightColor = p.Location("uLightColor");
  v.ambient = p.Location("uAmbient");
  v.fogColor = p.Location("uFogColor");
  v.fogDensity = p.Location("uFogDensity");
  p.Use();
  // The program itself stores its sampler units, so setting them once after linking is enough.
  p.Set("uTexture", kTextureUnit);
  p.Set("uShadowMap", kShadowUnit);
  return true;
}

void GlLitPrograms::GatherShadowTexels(bool on) {
  if (on == gather_) return;
  gather_ = on;
  for (Variant& v : variants_) {
    // Only marks the slots; each is recompiled at its next Use. Clearing `failed` gives broken
    // variants another try, and frameSet must go back to -1 because a newly linked program starts
    // with its uniforms at zero, even in the middle of a frame.
    v.built = v.failed = false;
    v.frameSet = -1;
  }
}

bool GlLitPrograms::Use(LitFeatures features, const LitFrameValues& values, int64_t frame) {
  // Textured with fog but no shadows, for example, is 1 + 4 = slot 5.
  Variant& v = variants_[static_cast<size_t>(features.index())];
  if (!v.built) {
    std::string error;
    if (!Build(features, v, error))
      Log::Error("The renderer cannot draw with the " + Name(features) + " program: " + error);
  }
  if (v.failed) return false;
  v.program.Use();
  if (v.frameSet != frame) {
    SetFrameValues(v, values);
    v.frameSet = frame;
  }
  return true;
}

void GlLitPrograms::SetFrameValues(Variant& v, const LitFrameValues& values) {
  GlProgram::SetAt(v.viewProjection, values.viewProjection);
  GlProgram::SetAt(v.cameraPosition, values.cameraPosition);
  GlProgram::SetAt(v.lightViewProjection, values.lightViewProjection);
  GlProgram::SetAt(v.normalBias, values.normalBias);
  GlProgram::SetAt(v.shadowMapSize, values.shadowMapSize);
  GlProgram::SetAt(v.lightDirection, values.lightDirection);
  GlProgram::SetAt(v.lightColor, values.lightColor);
  GlProgram::SetAt(v.ambient, values.ambient);
  GlProgram::SetAt(v.fogColor, values.fogColor);
  GlProgram::SetAt(v.fogDensity, values.fogDensity);
}

}  // namespace regolith
