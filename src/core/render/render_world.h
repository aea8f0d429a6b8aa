#pragma once
// RenderWorld: the scene's rendering model, the state a backend draws from (the headless
// backend draws nothing). It keeps contiguous lists of the mesh renderers, cameras, lights and
// particle effects that are enabled on active objects (each registers itself in OnEnable and
// leaves in OnDisable), and in the Render phase simulates the particles on game time.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/scene/scene.h"

namespace regolith {

class Camera;
class Light;
class MeshRenderer;
class ParticleEffect;

// What there is to draw.
struct RenderStats {
  int renderers = 0;         // registered mesh renderers
  int drawItems = 0;         // of those, with a mesh with triangles and a material
  int transparentItems = 0;  // draw items blended (transparent material or faded)
  int shadowCasters = 0;     // draw items that cast shadows
  size_t triangles = 0;      // in the draw items
  int particleEffects = 0;
  int particles = 0;  // live particles in all effects
};

class RenderWorld : public System {
 public:
  ~RenderWorld() override;

  // In no particular order (removal moves the last entry into the gap).
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<ParticleEffect*>& particleEffects() const { return effects_; }
  // Grows whenever a mesh renderer joins or leaves the list.
  uint64_t rendererRevision() const { return rendererRevision_; }
  // Counted when asked (it walks every renderer), not every frame.
  RenderStats stats() const;

  static constexpr FramePhase kPhase = FramePhase::Render;
  void Step(Scene& scene) override;

 private:
  friend class MeshRenderer;
  friend class Camera;
  friend class Light;
  friend class ParticleEffect;

  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  template <class T>
  static void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }

  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleEffect*> effects_;
  uint64_t rendererRevision_ = 0;
};

}  // namespace regolith
