/*
 * Draws one frame of a scene with OpenGL: the render-texture cameras first, then the shadow map,
 * then the main view off-screen and from there into the framebuffer bound on entry. A camera's
 * renderers are culled and ordered into a DrawQueue whose instances go to one shared buffer, so a
 * queue's draws must be issued before the next upload. DrawRuns serves both the shadow pass and
 * the lit passes. The passes hand GL state on to one another, so their order matters. Until Init
 * has succeeded, Render does no more than clear.
 */
#include "platform/desktop/gl_renderer.h"

#include <algorithm>

#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_renderer.h"
#include "core/render/particle_effect.h"
#include "core/render/render_settings.h"
#include "core/render/render_texture.h"
#include "core/render/render_world.h"
#include "core/scene/scene.h"
#include "platform/desktop/gl_shaders.h"

namespace regolith {

GlRenderer::~GlRenderer() {
  if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
  if (stillShadowFramebuffer_) glDeleteFramebuffers(1, &stillShadowFramebuffer_);
  if (stillShadowMap_) glDeleteTextures(1, &stillShadowMap_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (particleBuffer_) glDeleteBuffers(1, &particleBuffer_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
}

// Stops at the first failure with ready_ still false, which makes PrepareView refuse the frame and
// DrawTargetCameras return at once.
bool GlRenderer::Init(std::string& error) {
  if (!lit_.Init(error)) return false;
  if (!depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
  if (!sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
  if (!particle_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error)) return false;
  if (!sceneTarget_.Init(error)) return false;
  FindUniforms();
  glUseProgram(0);

  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleBuffer_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  // Two four-float attributes share a stride of 32 bytes: attribute 0 at byte 0 holds position and
  // size, attribute 1 at byte 16 holds colour and alpha. This must match the order in which
  // DrawParticles appends its floats. The divisor of 1 steps them per particle, so the four
  // corners of a quad read the same values.
  for (GLuint a = 0; a < 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<const void*>(a * 4 * sizeof(float)));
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

// Needs the three programs linked, so Init calls it after the last Build. A name that is not an
// active uniform gives -1, and setting that location does nothing.
void GlRenderer::FindUniforms() {
  depthUniforms_.lightViewProjection = depth_.Location("uLightViewProjection");
  skyUniforms_.inverseViewProjection = sky_.Location("uInverseViewProjection");
  skyUniforms_.cameraPosition = sky_.Location("uCameraPosition");
  skyUniforms_.top = sky_.Location("uTop");
  skyUniforms_.horizon = sky_.Location("uHorizon");
  skyUniforms_.bottom = sky_.Location("uBottom");
  skyUniforms_.fog = sky_.Location("uFog");
  skyUniforms_.fogColor = sky_.Location("uFogColor");
  particleUniforms_.viewProjection = particle_.Location("uViewProjection");
  particleUniforms_.cameraRight = particle_.Location("uCameraRight");
  particleUniforms_.cameraUp = particle_.Location("uCameraUp");
}

// Called by Init and again by PrepareView on frames that want shadows. It returns at once while
// shadowMapSize is unchanged; a new size gives the same texture names new storage.
bool GlRenderer::CreateShadowMap() {
  if (shadowMap_ && shadowMapBuilt_ == shadowMapSize) return true;
  // glCopyImageSubData is core from OpenGL 4.3 and an extension before that. Without it the
  // separate map for still casters is not made.
  copyImage_ = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image");
  // New storage holds no depths yet. If the remembered contents stayed, UpdateShadowMap could find
  // a match and skip the drawing that fills it.
  shadowContents_.Forget();
  stillContents_.Forget();
  const bool complete = CreateDepthTarget(shadowMap_, shadowFramebuffer_) &&
                        (!copyImage_ || CreateDepthTarget(stillShadowMap_, stillShadowFramebuffer_));
  // DrawOpaque binds this texture on frames without shadows too, so it names a real one before
  // UpdateShadowMap first chooses.
  sampledShadowMap_ = shadowMap_;
  shadowMapBuilt_ = shadowMapSize;
  return complete;
}

// Generates names only where they are still 0, so a later call resizes in place. It leaves
// framebuffer 0 bound; Render has noted its caller's framebuffer before PrepareView can lead here.
bool GlRenderer::CreateDepthTarget(GLuint& texture, GLuint& framebuffer) {
  if (!texture) glGenTextures(1, &texture);
  if (!framebuffer) glGenFramebuffers(1, &framebuffer);
  glBindTexture(GL_TEXTURE_2D, texture);
  // 16 bits are plenty over the volume's depth (a few hundred units: millimetre steps) and
  // half the memory of 24.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  // Read texel by texel in the lit program, which compares and filters itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  // There is no colour attachment. By the OpenGL 3.3 rules, a draw or read buffer that names a
  // missing attachment makes the framebuffer incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

Camera* GlRenderer::ViewCamera(const Scene& scene) {
  if (Camera* c = Camera::main(scene)) return c;
  const RenderWorld* world = scene.GetSystem<RenderWorld>();
  if (!world) return nullptr;
  for (Camera* c : world->cameras())
    if (!c->targetTexture()) return c;
  return nullptr;
}

// The light's shadows flag is not looked at here. PrepareView tests it on the light returned, so
// when the first match has it off, a later light does not cast in its place.
Light* GlRenderer::SunLight(const RenderWorld& world, LayerMask layers) {
  for (Light* l : world.lights())
    if (l->type == LightType::Directional && layers.Contains(l->gameObject().layer)) return l;
  return nullptr;
}

void GlRenderer::UploadInstances(const DrawQueue& queue) {
  const auto& instances = queue.instances();
  const size_t bytes = instances.size() * sizeof(InstanceData);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (bytes > instanceCapacity_) {
    // Grows at least twofold, so a slowly rising instance count does not resize the buffer each
    // frame: with 1000 bytes held, a need of 1200 gives 2000 and a need of 5000 gives 5000.
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// Rebinds the texture and lit variant only when the texture or the need for shadow lookups differs
// from the run before, so runs ordered by texture switch little. With `lit` null it leaves the
// caller's program in place and binds no textures.
void GlRenderer::DrawRuns(std::span<const DrawRun> runs, const LitFrameValues* lit, LitFeatures features) {
  int boundTexture = -1;
  bool boundShadows = false;
  bool usable = true;
  // Kept apart because features.shadows is overwritten below for the current run. Testing that
  // field instead would turn lookups off for the rest of the list after the first run that no
  // shadow reaches.
  const bool frameShadows = features.shadows;
  for (const DrawRun& run : runs) {
    GlMesh* mesh = meshes_.Get(run.sample->mesh, frame_);
    if (!mesh) continue;
    // Surfaces no shadow can reach are drawn by the variant without lookups.
    const bool shadows = frameShadows && run.reach == ShadowReach::Reached;
    if (lit && (run.texture != boundTexture || shadows != boundShadows)) {
      const GLuint tex = textures_.Get(run.texture);
      glActiveTexture(GL_TEXTURE0 + GlLitPrograms::kTextureUnit);
      glBindTexture(GL_TEXTURE_2D, tex);
      // A texture that yields no GL name is drawn with the untextured variant instead of sampling
      // nothing.
      features.textured = tex != 0;
      features.shadows = shadows;
      usable = lit_.Use(features, *lit, pass_);
      boundTexture = run.texture;
      boundShadows = shadows;
    }
    // The result of the last lit_.Use holds for the following runs with the same texture and
    // shadow need, so they are skipped too when that variant could not be used.
    if (!usable) continue;
    glBindVertexArray(mesh->vao);
    // OpenGL 3.3 has no base instance in its draw calls, so the run's start within the shared
    // buffer is given here, before the draw.
    GlMeshCache::BindInstances(instanceBuffer_, run.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(run.count));
    ++stats_.drawCalls;
  }
}

void GlRenderer::UpdateShadowMap(const Mat4& lightViewProjection) {
  const std::vector<DrawRun>& runs = queue_.shadow();
  // Counted before the early return, so the figure also covers frames that keep the old map.
  for (const DrawRun& run : runs) stats_.shadowCasters += static_cast<int>(run.count);
  // On a match sampledShadowMap_ stays as it was, still naming the map these contents were drawn
  // into.
  if (shadowContents_.Matches(queue_, lightViewProjection)) return;
  stats_.shadowMapDrawn = true;
  if (!copyImage_) {
    DrawShadowPass(shadowFramebuffer_, runs, lightViewProjection);
    shadowContents_.Remember(queue_, lightViewProjection);
    sampledShadowMap_ = shadowMap_;
    return;
  }
  // The queue puts the runs of still casters first. With 10 runs of which 7 are still, `still`
  // covers runs 0 to 6 and `moving` 7 to 9. Both spans point into queue_, which must not be
  // reordered while they are in use.
  const std::span<const DrawRun> still(runs.data(), queue_.shadowStillRuns());
  const std::span<const DrawRun> moving = std::span<const DrawRun>(runs).subspan(still.size());
  // The still casters are compared on their own, so a frame in which only moving ones changed
  // reuses their depths.
  if (!stillContents_.Matches(still, queue_.instances(), lightViewProjection)) {
    DrawShadowPass(stillShadowFramebuffer_, still, lightViewProjection);
    stillContents_.Remember(still, queue_.instances(), lightViewProjection);
    stats_.stillCastersDrawn = true;
  }
  if (moving.empty()) {
    // With nothing moving, the still map is already the whole picture, so it is sampled directly
    // and the copy is saved.
    sampledShadowMap_ = stillShadowMap_;
  } else {
    // The copy replaces every texel of the working map, including last frame's moving casters. It
    // has to come before the moving pass, which then draws without clearing. Both maps have the
    // same size and format, so the whole image can be copied.
    glCopyImageSubData(stillShadowMap_, GL_TEXTURE_2D, 0, 0, 0, 0, shadowMap_, GL_TEXTURE_2D, 0, 0, 0, 0, shadowMapSize,
                       shadowMapSize, 1);
    DrawShadowPass(shadowFramebuffer_, moving, lightViewProjection, true);
    for (const DrawRun& run : moving) stats_.movingCasters += static_cast<int>(run.count);
    sampledShadowMap_ = shadowMap_;
  }
  // Describes whichever map sampledShadowMap_ now names, even when that is the still one.
  shadowContents_.Remember(queue_, lightViewProjection);
}

void GlRenderer::DrawShadowPass(GLuint framebuffer, std::span<const DrawRun> runs, const Mat4& lightViewProjection,
                                bool over) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, shadowMapSize, shadowMapSize);
  glEnable(GL_DEPTH_TEST);  // without it nothing is written to the depth map
  glDepthFunc(GL_LEQUAL);
  // Must be on before the clear, because glClear leaves depths alone while depth writes are off,
  // and a target camera's DrawBlended leaves them off.
  glDepthMask(GL_TRUE);
  if (!over) glClear(GL_DEPTH_BUFFER_BIT);
  // Both sides: single-sided parts (planes, panels) still cast; the offset keeps lit faces
  // clear of their own shadow.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes depths back by twice the face's slope plus four of the smallest depth steps, so faces
  // steep to the light get more than those square to it.
  glPolygonOffset(2.0f, 4.0f);
  depth_.Use();
  GlProgram::SetAt(depthUniforms_.lightViewProjection, lightViewProjection);
  DrawRuns(runs, nullptr, {});
  // Left on, the offset would shift the depths of the camera passes as well.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Runs between the opaque and blended passes. Blended surfaces write no depth, so a sky drawn
// after them would paint over them, and one drawn before the opaque pass would shade pixels that
// are then covered.
void GlRenderer::DrawSky(const RenderSettings& look, const Mat4& viewProjection, const Vec3& cameraPosition) {
  // At the far plane behind everything the opaque pass drew (the depth buffer is cleared to
  // the far plane, and LEQUAL lets the sky through where it still is).
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  sky_.Use();
  GlProgram::SetAt(skyUniforms_.inverseViewProjection, viewProjection.inverse());
  GlProgram::SetAt(skyUniforms_.cameraPosition, cameraPosition);
  GlProgram::SetAt(skyUniforms_.top, look.skyTopColor);
  GlProgram::SetAt(skyUniforms_.horizon, look.skyHorizonColor);
  GlProgram::SetAt(skyUniforms_.bottom, look.skyBottomColor);
  GlProgram::SetAt(skyUniforms_.fog, look.fog ? 1 : 0);
  GlProgram::SetAt(skyUniforms_.fogColor, look.fogColor);
  // The core profile refuses to draw without a vertex array bound, even when no attribute is read.
  // The three vertices make a single triangle.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

// Gathers the particles of all effects into one instanced draw. It does not set the depth test
// itself: DrawBlended leaves it on with LEQUAL, and that hides particles behind opaque surfaces.
void GlRenderer::DrawParticles(const RenderWorld& world, const Mat4& viewProjection, const Camera& camera) {
  particleData_.clear();
  for (const ParticleEffect* e : world.particleEffects()) {
    for (const Particle& p : e->particles()) {
      // `life` is the share of lifetime left. At age 2.5 of 3 it is 1/6, so alpha is half the
      // effect's; at age 1 it is 2/3, which clamps to full alpha. A lifetime of 0 gives alpha 0
      // and avoids dividing by it.
      const float life = p.lifetime > 0 ? 1.0f - p.age / p.lifetime : 0.0f;
      const float alpha = e->color.a * std::clamp(life * 3.0f, 0.0f, 1.0f);  // fade out over the last third
      particleData_.insert(particleData_.end(), {p.position.x, p.position.y, p.position.z, e->startSize, e->color.r,
                                                 e->color.g, e->color.b, alpha});
    }
  }
  // Eight floats make one particle. With none, the method returns before it touches any GL state.
  const GLsizei count = static_cast<GLsizei>(particleData_.size() / 8);
  stats_.particles = count;
  if (count == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)), particleData_.data(),
               GL_STREAM_DRAW);
  particle_.Use();
  GlProgram::SetAt(particleUniforms_.viewProjection, viewProjection);
  GlProgram::SetAt(particleUniforms_.cameraRight, camera.transform().right());
  GlProgram::SetAt(particleUniforms_.cameraUp, camera.transform().up());
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glBindVertexArray(particleVao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
  ++stats_.drawCalls;
}

void GlRenderer::Render(const Scene& scene, int width, int height, std::span<const int> shownTextures) {
  stats_ = {};
  ++frame_;
  GLint target = 0;
  // Read before any pass binds a framebuffer of its own, since both ways out of Render need it.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  if (!shownTextures.empty()) DrawTargetCameras(scene, shownTextures);
  FrameView view;
  if (!PrepareView(scene, width, height, view) || !sceneTarget_.Prepare(width, height)) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    ClearToSkyBottom(RenderSettings::Of(scene));
    // The target cameras' passes have changed culling, blending and depth state by now, and the
    // normal path that puts it back is not reached.
    if (stats_.targetCameras > 0) RestoreInterfaceState();
    return;
  }
  BuildDrawQueue(view);
  glFrontFace(GL_CW);  // the engine winds front faces clockwise (see Mesh)
  if (view.shadows) UpdateShadowMap(view.shadow.viewProjection);
  BeginCameraPass();
  // lit_.Use gets this number along with the values. Target cameras draw in the same frame with
  // other values, so the frame number could not tell their passes apart.
  ++pass_;
  // Taken after BuildDrawQueue, which may still turn view.shadows off and is what fills
  // view.shadow.
  const LitFrameValues lit = LitValues(view);
  DrawOpaque(queue_, lit, Features(view));
  DrawSky(*view.look, view.viewProjection, view.cameraPosition);
  DrawBlended(queue_, lit, Features(view));
  DrawParticles(*view.world, view.viewProjection, *view.camera);
  sceneTarget_.Resolve(static_cast<GLuint>(target), antiAliasing);
  ++stats_.drawCalls;
  RestoreInterfaceState();
  CollectUnused();
}

// Runs before PrepareView, so it checks ready_ for itself. When two cameras share a texture, the
// later one in the list clears what the earlier drew.
void GlRenderer::DrawTargetCameras(const Scene& scene, std::span<const int> shownTextures) {
  const RenderWorld* world = scene.GetSystem<RenderWorld>();
  if (!ready_ || !world) return;
  for (const Camera* camera : world->cameras()) {
    const RenderTexturePtr& texture = camera->targetTexture();
    if (!texture || std::find(shownTextures.begin(), shownTextures.end(), texture->handle()) == shownTextures.end())
      continue;
    // A target the driver refused is skipped for this frame and tried again in the next.
    if (const GlRenderTarget* target = targets_.Prepare(texture, frame_))
      DrawTargetCamera(*world, RenderSettings::Of(scene), *camera, *target);
  }
}

void GlRenderer::DrawTargetCamera(const RenderWorld& world, const RenderSettings& look, const Camera& camera,
                                  const GlRenderTarget& target) {
  // A stage of its own (a preview far from the play area): no shadow map (fitted to the main
  // view, it would not hold the stage), no fog, no sky; its background is the camera's colour.
  FrameView view;
  // view.shadows keeps its default of false, so LitValues gives a normal bias of 0.
  view.world = &world;
  view.camera = &camera;
  view.look = &look;
  view.view = camera.viewMatrix();
  view.projection = camera.projectionMatrix();  // at the texture's aspect ratio
  view.viewProjection = view.projection * view.view;
  view.cameraPosition = camera.transform().position();
  view.sun = SunLight(world, camera.cullingMask);
  targetQueue_.Cull(world.renderers(), view.view, Frustum(view.viewProjection), camera.cullingMask);
  targetQueue_.Order(nullptr);
  UploadInstances(targetQueue_);

  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.width, target.height);
  // A clear obeys the scissor box and the depth mask, so both are reset before it. The mask may be
  // off from the target camera drawn just before.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  const Color& background = camera.backgroundColor;
  glClearColor(background.r, background.g, background.b, background.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glFrontFace(GL_CW);
  ++pass_;
  const LitFrameValues lit = LitValues(view);
  // All features start off. DrawRuns still switches texturing on for runs that have a texture.
  const LitFeatures plain{};
  DrawOpaque(targetQueue_, lit, plain);
  DrawBlended(targetQueue_, lit, plain);
  ++stats_.targetCameras;
}

// Fills the view with what does not depend on culling. Its `shadows` is provisional, since
// BuildDrawQueue clears it when nothing in view takes shadows.
bool GlRenderer::PrepareView(const Scene& scene, int width, int height, FrameView& out) {
  out.world = scene.GetSystem<RenderWorld>();
  out.look = &RenderSettings::Of(scene);
  out.camera = ready_ ? ViewCamera(scene) : nullptr;
  // Rejects an empty framebuffer before the aspect ratio divides by its height.
  if (!out.world || !out.camera || width <= 0 || height <= 0) return false;
  const Camera& camera = *out.camera;
  out.view = camera.viewMatrix();
  out.projection = Mat4::Perspective(camera.fieldOfView, static_cast<float>(width) / static_cast<float>(height),
                                     camera.nearClip, camera.farClip);
  out.viewProjection = out.projection * out.view;
  out.cameraPosition = camera.transform().position();
  out.sun = SunLight(*out.world, camera.cullingMask);
  // CreateShadowMap comes last, so it runs only when the sun casts shadows, and a changed
  // shadowMapSize takes effect here. A size of 0 or less turns shadows off.
  out.shadows = out.sun && out.sun->shadows && shadowMapSize > 0 && CreateShadowMap();
  return true;
}

void GlRenderer::ClearToSkyBottom(const RenderSettings& look) {
  const Color& c = look.skyBottomColor;
  glClearColor(c.r, c.g, c.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The order is fixed by what the steps feed each other: culling finds the surfaces that take
// shadows, the shadow volume is fitted to them, and ordering needs that volume's matrix to tell
// which runs a shadow can reach.
void GlRenderer::BuildDrawQueue(FrameView& view) {
  queue_.Cull(view.world->renderers(), view.view, Frustum(view.viewProjection), view.camera->cullingMask);
  // Nothing in view takes shadows: no shadow pass.
  if (view.shadows && !queue_.shadowReceivers()) view.shadows = false;
  if (view.shadows) {
    // shadowReceivers() can be dereferenced here because view.shadows has just been cleared for
    // the case where it is empty.
    view.shadow = ShadowFit::Compute(view.view, view.projection, view.sun->transform().forward(), shadowDistance,
                                     shadowMapSize, kShadowCasterMargin, &*queue_.shadowReceivers());
    // The lookup reaches 1.5 texels round its point, which the normal bias moves by up to
    // 1.5 texels more.
    queue_.Order(&view.shadow.viewProjection, 3.5f / static_cast<float>(shadowMapSize));
  } else {
    queue_.Order(nullptr);
  }
  stats_.items = queue_.stats().items;
  stats_.culled = queue_.stats().culled;
  stats_.shadowed = queue_.stats().shadowed;
  stats_.triangles = queue_.stats().triangles;
  UploadInstances(queue_);
}

// Resets what earlier passes may have left: a target camera's DrawBlended ends with blending on
// and depth writes off. With writes off, the clear below would keep the old depths.
void GlRenderer::BeginCameraPass() {
  sceneTarget_.Bind();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Only depth: the sky covers every pixel the opaque pass leaves.
  glClear(GL_DEPTH_BUFFER_BIT);
}

LitFrameValues GlRenderer::LitValues(const FrameView& view) const {
  LitFrameValues v;
  v.viewProjection = view.viewProjection;
  v.cameraPosition = view.cameraPosition;
  v.lightViewProjection = view.shadow.viewProjection;
  // Moves the lookup point by one and a half shadow texels: a texelWorld of 0.08 gives 0.12.
  // BuildDrawQueue's margin counts on this factor, so the two must change together.
  v.normalBias = view.shadows ? view.shadow.texelWorld * 1.5f : 0.0f;
  v.shadowMapSize = static_cast<float>(shadowMapSize);
  v.ambient = view.look->ambientColor;
  v.fogColor = view.look->fogColor;
  v.fogDensity = view.look->fogDensity;
  // Without a sun the light's direction and colour keep the defaults of LitFrameValues.
  if (view.sun) {
    v.lightDirection = view.sun->transform().forward().normalized();
    v.lightColor = view.sun->color * view.sun->intensity;
  }
  return v;
}

// The first value, `textured`, is a placeholder that DrawRuns sets from the run's texture.
LitFeatures GlRenderer::Features(const FrameView& view) { return {false, view.shadows, view.look->fog}; }

// Expects blending to be off already, as BeginCameraPass and DrawTargetCamera leave it.
void GlRenderer::DrawOpaque(const DrawQueue& queue, const LitFrameValues& lit, LitFeatures features) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The shadow map has a texture unit of its own, so the texture changes in DrawRuns do not
  // displace it. DrawBlended relies on this binding and has to follow DrawOpaque.
  glActiveTexture(GL_TEXTURE0 + GlLitPrograms::kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, sampledShadowMap_);
  glDepthFunc(GL_LEQUAL);
  DrawRuns(queue.opaque(), &lit, features);
}

void GlRenderer::DrawBlended(const DrawQueue& queue, const LitFrameValues& lit, LitFeatures features) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage stays right. Half-transparent glass
  // over an opaque pixel gives 0.5 + 1 × 0.5 = 1; with the colour factors it would give 0.25 + 0.5
  // = 0.75 and leave a hole in a render texture.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The depth test still hides blended surfaces behind opaque ones, but without writes they do not
  // hide each other and the back-to-front order decides.
  glDepthMask(GL_FALSE);
  DrawRuns(queue.blended(), &lit, features);
}

// Undoes the state changes the passes leave behind. A pass that alters further state has to put it
// back itself or have it added here.
void GlRenderer::RestoreInterfaceState() {
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glActiveTexture(GL_TEXTURE0);
  glUseProgram(0);
}

void GlRenderer::CollectUnused() {
  // A value of 0 or less turns collection off, and testing it first avoids a modulo by zero. With
  // 120 and 600, a render target last drawn in frame 100 is due from frame 701 and is freed in
  // frame 720. Frames that Render ends early do not collect.
  if (collectEveryFrames > 0 && frame_ % collectEveryFrames == 0) {
    meshes_.Collect(frame_, meshKeepFrames);
    textures_.Collect();
    targets_.Collect(frame_, meshKeepFrames);
  }
}

}  // namespace regolith
