#include "platform/desktop/gl_renderer.h"

#include <algorithm>

#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_renderer.h"
#include "core/render/particle_effect.h"
#include "core/render/render_settings.h"
#include "core/render/render_world.h"
#include "core/scene/scene.h"
#include "platform/desktop/gl_shaders.h"
#include "platform/desktop/shadow_fit.h"

namespace regolith {

namespace {
constexpr GLint kTextureUnit = 0;
constexpr GLint kShadowUnit = 1;
}  // namespace

GlRenderer::~GlRenderer() {
  if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (particleBuffer_) glDeleteBuffers(1, &particleBuffer_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
}

bool GlRenderer::Init(std::string& error) {
  if (!lit_.Build("lit", shaders::kLitVertex, shaders::kLitFragment, error)) return false;
  if (!depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
  if (!sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
  if (!particle_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error)) return false;
  lit_.Use();
  lit_.Set("uTexture", kTextureUnit);
  lit_.Set("uShadowMap", kShadowUnit);
  glUseProgram(0);

  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleBuffer_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  for (GLuint a = 0; a < 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<const void*>(a * 4 * sizeof(float)));
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  if (!CreateShadowMap()) {
    error = "the shadow map framebuffer is not supported";
    return false;
  }
  ready_ = true;
  return true;
}

bool GlRenderer::CreateShadowMap() {
  if (shadowMap_ && shadowMapBuilt_ == shadowMapSize) return true;
  if (!shadowMap_) glGenTextures(1, &shadowMap_);
  if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowMapBuilt_ = shadowMapSize;
  return complete;
}

Camera* GlRenderer::ViewCamera(const Scene& scene) {
  if (Camera* c = Camera::main(scene)) return c;
  const RenderWorld* world = scene.GetSystem<RenderWorld>();
  return world && !world->cameras().empty() ? world->cameras().front() : nullptr;
}

Light* GlRenderer::SunLight(const RenderWorld& world) {
  for (Light* l : world.lights())
    if (l->type == LightType::Directional) return l;
  return nullptr;
}

void GlRenderer::UploadInstances() {
  const auto& instances = queue_.instances();
  const size_t bytes = instances.size() * sizeof(InstanceData);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void GlRenderer::DrawRuns(const std::vector<DrawRun>& runs, bool textured) {
  int boundTexture = -1;
  for (const DrawRun& run : runs) {
    GlMesh* mesh = meshes_.Get(run.sample->mesh, frame_);
    if (!mesh) continue;
    if (textured && run.texture != boundTexture) {
      const GLuint tex = textures_.Get(run.texture);
      glActiveTexture(GL_TEXTURE0 + kTextureUnit);
      glBindTexture(GL_TEXTURE_2D, tex);
      lit_.Set("uTextured", tex != 0 ? 1 : 0);
      boundTexture = run.texture;
    }
    glBindVertexArray(mesh->vao);
    GlMeshCache::BindInstances(instanceBuffer_, run.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(run.count));
    ++stats_.drawCalls;
  }
}

void GlRenderer::DrawShadowPass(const Mat4& lightViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, shadowMapSize, shadowMapSize);
  glEnable(GL_DEPTH_TEST);  // without it nothing is written to the depth map
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both sides: single-sided parts (planes, panels) still cast; the offset keeps lit faces
  // clear of their own shadow.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  depth_.Use();
  depth_.Set("uLightViewProjection", lightViewProjection);
  DrawRuns(queue_.shadow(), false);
  for (const DrawRun& run : queue_.shadow()) stats_.shadowCasters += static_cast<int>(run.count);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawSky(const RenderSettings& look, const Mat4& viewProjection, const Vec3& cameraPosition) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  sky_.Use();
  sky_.Set("uInverseViewProjection", viewProjection.inverse());
  sky_.Set("uCameraPosition", cameraPosition);
  sky_.Set("uTop", look.skyTopColor);
  sky_.Set("uHorizon", look.skyHorizonColor);
  sky_.Set("uBottom", look.skyBottomColor);
  sky_.Set("uFog", look.fog ? 1 : 0);
  sky_.Set("uFogColor", look.fogColor);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

void GlRenderer::DrawParticles(const RenderWorld& world, const Mat4& viewProjection, const Camera& camera) {
  particleData_.clear();
  for (const ParticleEffect* e : world.particleEffects()) {
    for (const Particle& p : e->particles()) {
      const float life = p.lifetime > 0 ? 1.0f - p.age / p.lifetime : 0.0f;
      const float alpha = e->color.a * std::clamp(life * 3.0f, 0.0f, 1.0f);  // fade out over the last third
      particleData_.insert(particleData_.end(), {p.position.x, p.position.y, p.position.z, e->startSize, e->color.r,
                                                 e->color.g, e->color.b, alpha});
    }
  }
  const GLsizei count = static_cast<GLsizei>(particleData_.size() / 8);
  stats_.particles = count;
  if (count == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)), particleData_.data(),
               GL_STREAM_DRAW);
  particle_.Use();
  particle_.Set("uViewProjection", viewProjection);
  particle_.Set("uCameraRight", camera.transform().right());
  particle_.Set("uCameraUp", camera.transform().up());
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glBindVertexArray(particleVao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
  ++stats_.drawCalls;
}

void GlRenderer::Render(const Scene& scene, int width, int height) {
  stats_ = {};
  ++frame_;
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  const RenderWorld* world = scene.GetSystem<RenderWorld>();
  Camera* camera = ready_ ? ViewCamera(scene) : nullptr;
  const RenderSettings& look = RenderSettings::Of(scene);
  if (!world || !camera || width <= 0 || height <= 0) {
    const Color& c = look.skyBottomColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }

  const Mat4 view = camera->viewMatrix();
  const Mat4 projection = Mat4::Perspective(camera->fieldOfView, static_cast<float>(width) / static_cast<float>(height),
                                            camera->nearClip, camera->farClip);
  const Mat4 viewProjection = projection * view;
  const Vec3 cameraPosition = camera->transform().position();

  const Light* sun = SunLight(*world);
  const bool shadows = sun && sun->shadows && shadowMapSize > 0 && CreateShadowMap();
  ShadowFit fit;
  Frustum lightFrustum;
  if (shadows) {
    fit = ShadowFit::Compute(view, projection, sun->transform().forward(), shadowDistance, shadowMapSize);
    lightFrustum = Frustum(fit.viewProjection);
  }
  queue_.Build(world->renderers(), view, Frustum(viewProjection), shadows ? &lightFrustum : nullptr);
  stats_.items = queue_.stats().items;
  stats_.culled = queue_.stats().culled;
  stats_.triangles = queue_.stats().triangles;
  UploadInstances();

  glFrontFace(GL_CW);  // the engine winds front faces clockwise (see Mesh)
  if (shadows) DrawShadowPass(fit.viewProjection);

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawSky(look, viewProjection, cameraPosition);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  lit_.Use();
  lit_.Set("uViewProjection", viewProjection);
  lit_.Set("uLightViewProjection", fit.viewProjection);
  lit_.Set("uNormalBias", shadows ? fit.texelWorld * 1.5f : 0.0f);
  lit_.Set("uShadowTexel", 1.0f / static_cast<float>(std::max(shadowMapSize, 1)));
  lit_.Set("uShadows", shadows ? 1 : 0);
  lit_.Set("uCameraPosition", cameraPosition);
  lit_.Set("uAmbient", look.ambientColor);
  lit_.Set("uFog", look.fog ? 1 : 0);
  lit_.Set("uFogColor", look.fogColor);
  lit_.Set("uFogDensity", look.fogDensity);
  if (sun) {
    lit_.Set("uLightDirection", sun->transform().forward().normalized());
    lit_.Set("uLightColor", sun->color * sun->intensity);
  } else {
    lit_.Set("uLightDirection", Vec3::down());
    lit_.Set("uLightColor", Color::black());
  }
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  DrawRuns(queue_.opaque(), true);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawRuns(queue_.blended(), true);

  DrawParticles(*world, viewProjection, *camera);

  // Leave the state the interface pass expects.
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glActiveTexture(GL_TEXTURE0);
  glUseProgram(0);

  if (collectEveryFrames > 0 && frame_ % collectEveryFrames == 0) {
    meshes_.Collect(frame_, meshKeepFrames);
    textures_.Collect();
  }
}

}  // namespace regolith
