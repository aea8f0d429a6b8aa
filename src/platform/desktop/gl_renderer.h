#pragma once
// GlRenderer: draws a scene's RenderWorld with OpenGL 3.3 core from its main camera (or the
// first camera in the world without a target texture when none is tagged "MainCamera"), into
// whatever framebuffer is bound when Render is called:
//   0. first, each enabled camera with a target texture that the interface shows this frame
//      (Render is told their handles), into that texture's own target (GlRenderTargets): the
//      opaque and blended renderers on its culling mask, lit by the first directional light on
//      a layer it draws, cleared to its background colour, without shadows, fog, sky, particles
//      or edge smoothing. A texture nobody shows costs nothing.
//   1. shadow map of the first directional light that has shadows on (1024 texels, 3x3 PCF,
//      fitted around the part of the camera's view out to `shadowDistance` where the visible
//      surfaces that take shadows are; none when there are none), drawn again only when the
//      light's volume or a caster changed (see ShadowMapContents)
//   2. opaque renderers, instanced: one draw per run of the same mesh and texture
//   3. sky gradient (RenderSettings top / horizon / bottom colours) where nothing opaque is
//   4. blended renderers (transparent materials, faded renderers), back to front
//   5. particles as soft camera-facing quads
//   6. the scene, drawn off-screen, into the bound framebuffer with its edges smoothed (see
//      GlSceneTarget), unless `antiAliasing` is off
// Lighting is the first directional light on a layer of the camera's culling mask plus
// RenderSettings' ambient colour, with emission and exponential distance fog. Only the
// RenderWorld's list is drawn, so disabled renderers and inactive objects never show, and only
// the renderers on the camera's culling mask.
//
// It owns its GL objects (programs, the shadow map, the scene target, mesh and texture caches) and needs the
// context current from Init until it is destroyed.
#include <epoxy/gl.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/math/mat4.h"
#include "core/scene/layers.h"
#include "platform/desktop/draw_queue.h"
#include "platform/desktop/gl_lit_programs.h"
#include "platform/desktop/gl_mesh_cache.h"
#include "platform/desktop/gl_program.h"
#include "platform/desktop/gl_render_targets.h"
#include "platform/desktop/gl_scene_target.h"
#include "platform/desktop/gl_texture_cache.h"
#include "platform/desktop/shadow_fit.h"
#include "platform/desktop/shadow_map_contents.h"

namespace regolith {

class Camera;
class Light;
class RenderWorld;
class Scene;
struct RenderSettings;

struct GlFrameStats {
  int drawCalls = 0;               // every draw call of the frame, shadow pass and sky included
  size_t triangles = 0;            // drawn by the camera passes
  int items = 0;                   // drawable renderers
  int culled = 0;                  // of those, outside the view
  int shadowed = 0;                // of those in view, drawn with shadow lookups (the rest need none)
  int shadowCasters = 0;           // instances the shadow map holds
  bool shadowMapDrawn = false;     // drawn this frame (else kept: nothing it holds changed)
  bool stillCastersDrawn = false;  // of that, the still casters' depths drawn again too
  int movingCasters = 0;           // instances drawn over the still casters' depths this frame
  int particles = 0;
  int targetCameras = 0;  // cameras drawn into render textures (their draw calls are in drawCalls)
};

class GlRenderer {
 public:
  static constexpr float kShadowCasterMargin = 50.0f;  // see ShadowFit

  int shadowMapSize = 1024;
  float shadowDistance = 60.0f;  // world units of the view that get shadows
  bool antiAliasing = true;
  int meshKeepFrames = 600;      // GPU meshes not drawn for this long are freed
  int collectEveryFrames = 120;  // how often freed meshes and removed textures are let go

  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds the programs and the shadow map; false with `error` set when the driver refuses.
  bool Init(std::string& error);
  // Draws the scene into the bound framebuffer, which is width x height pixels, after the
  // cameras whose target textures have a handle in `shownTextures` (what the interface shows)
  // have drawn into them.
  void Render(const Scene& scene, int width, int height, std::span<const int> shownTextures = {});

  const GlFrameStats& stats() const { return stats_; }
  GlTextureCache& textures() { return textures_; }
  const GlMeshCache& meshes() const { return meshes_; }
  GlLitPrograms& litPrograms() { return lit_; }
  // The render textures' pictures, for the interface to show.
  const GlRenderTargets& renderTargets() const { return targets_; }

  // The camera Render draws from: Camera::main(scene), else the world's first camera without a
  // target texture.
  static Camera* ViewCamera(const Scene& scene);
  // The first directional light of the world on one of `layers`, or nullptr.
  static Light* SunLight(const RenderWorld& world, LayerMask layers = LayerMask::Everything());

 private:
  // What a frame is drawn from and with.
  struct FrameView {
    const RenderWorld* world = nullptr;
    const Camera* camera = nullptr;
    const Light* sun = nullptr;            // the first directional light, or none
    const RenderSettings* look = nullptr;  // the scene's environment
    Mat4 view, projection, viewProjection;
    Vec3 cameraPosition;
    bool shadows = false;  // the sun throws shadows this frame (and the map exists)
    ShadowFit shadow;      // valid when `shadows`, from BuildDrawQueue on
  };

  // The steps of Render, in order.
  void DrawTargetCameras(const Scene& scene, std::span<const int> shownTextures);
  void DrawTargetCamera(const RenderWorld& world, const RenderSettings& look, const Camera& camera,
                        const GlRenderTarget& target);
  bool PrepareView(const Scene& scene, int width, int height, FrameView& out);  // false: nothing to draw
  void ClearToSkyBottom(const RenderSettings& look);
  // Culls, fits the shadow volume to what is in view, sorts and uploads the instances.
  void BuildDrawQueue(FrameView& view);
  void BeginCameraPass();
  void DrawOpaque(const DrawQueue& queue, const LitFrameValues& lit, LitFeatures features);
  void DrawBlended(const DrawQueue& queue, const LitFrameValues& lit, LitFeatures features);
  void RestoreInterfaceState();  // the state the interface pass expects
  void CollectUnused();          // now and then: GPU meshes and textures nothing uses

  void FindUniforms();
  bool CreateShadowMap();
  bool CreateDepthTarget(GLuint& texture, GLuint& framebuffer);
  LitFrameValues LitValues(const FrameView& view) const;
  static LitFeatures Features(const FrameView& view);  // of the frame; runs add their texture
  // Draws the runs with the lit program (`lit` set; without shadow lookups where no shadow can
  // reach) or the bound one (the shadow pass).
  void DrawRuns(std::span<const DrawRun> runs, const LitFrameValues* lit, LitFeatures features);
  // Draws the map when what it holds changed. The still casters' depths are kept in a map of
  // their own, drawn again only when they change; a frame where something moves copies them
  // into the working map and draws only the moving casters over them.
  void UpdateShadowMap(const Mat4& lightViewProjection);
  // Clears the framebuffer's depths and draws the runs into it; `over` keeps what it holds.
  void DrawShadowPass(GLuint framebuffer, std::span<const DrawRun> runs, const Mat4& lightViewProjection,
                      bool over = false);
  void DrawSky(const RenderSettings& look, const Mat4& viewProjection, const Vec3& cameraPosition);
  void DrawParticles(const RenderWorld& world, const Mat4& viewProjection, const Camera& camera);
  void UploadInstances(const DrawQueue& queue);

  struct DepthUniforms {
    GLint lightViewProjection = -1;
  };
  struct SkyUniforms {
    GLint inverseViewProjection = -1, cameraPosition = -1, top = -1, horizon = -1, bottom = -1, fog = -1, fogColor = -1;
  };
  struct ParticleUniforms {
    GLint viewProjection = -1, cameraRight = -1, cameraUp = -1;
  };

  GlLitPrograms lit_;
  GlSceneTarget sceneTarget_;
  GlProgram depth_, sky_, particle_;
  DepthUniforms depthUniforms_;
  SkyUniforms skyUniforms_;
  ParticleUniforms particleUniforms_;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  DrawQueue queue_;        // the main camera's
  DrawQueue targetQueue_;  // a target camera's (so the main camera's keeps its lists and their size)
  GlRenderTargets targets_;
  ShadowMapContents shadowContents_;  // what the sampled map holds
  ShadowMapContents stillContents_;   // what the still casters' map holds
  GLuint shadowFramebuffer_ = 0;
  GLuint shadowMap_ = 0;  // the working map: the still casters' depths with the moving ones drawn over
  GLuint stillShadowFramebuffer_ = 0;
  GLuint stillShadowMap_ = 0;
  GLuint sampledShadowMap_ = 0;  // the one the lit passes read this frame
  bool copyImage_ = false;       // depths can be copied between textures (else every change draws all)
  int shadowMapBuilt_ = 0;
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  GLuint emptyVao_ = 0;
  GLuint particleVao_ = 0;
  GLuint particleBuffer_ = 0;
  std::vector<float> particleData_;
  int64_t frame_ = 0;
  int64_t pass_ = 0;  // camera passes drawn, so each sets the lit programs' values of its own
  GlFrameStats stats_;
  bool ready_ = false;
};

}  // namespace regolith
