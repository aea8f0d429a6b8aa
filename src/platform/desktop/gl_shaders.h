#pragma once
// The GLSL sources of the renderer's programs (GLSL 3.30 core).
//   lit       instanced part-based models: material colour x vertex colour (x texture), one
//             directional light with a PCF-filtered shadow map, ambient, emission, distance fog
//             (without a #version line: GlLitPrograms builds its variants from it)
//   depth     instanced shadow casters into the light's depth map
//   sky       a gradient from the view direction (bottom, horizon, top colours) over what the
//             opaque pass left uncovered
//   particle  camera-facing quads, one instance per live particle
namespace regolith::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kSceneResolveVertex;
extern const char* const kEdgeSmoothingFragment;

}  // namespace regolith::shaders
