#pragma once
// ObstructionFader: keeps registered objects (the player) in view. Every Render phase it looks
// along the segment from the main camera to each registered object (its position raised by
// `targetOffset`) and fades the mesh renderers whose world bounds the segment crosses to
// `fadedAlpha`; when the view is clear they fade back to opaque. A fade takes `fadeSeconds` of
// real time either way. It only sets MeshRenderer::fadeAlpha, so materials stay shared.
//
// Skipped: renderers with fadeWhenObstructing off, on layers outside `layers`, and those of the
// registered objects themselves (and their children). The test is a segment against boxes over
// the RenderWorld list: cheap, no physics. Without a RenderWorld or a main camera nothing fades.
#include <vector>

#include "core/math/vec3.h"
#include "core/scene/layers.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class MeshRenderer;

class ObstructionFader : public System {
 public:
  float fadedAlpha = 0.3f;
  float fadeSeconds = 0.25f;
  Vec3 targetOffset{0, 1, 0};
  LayerMask layers = LayerMask::Everything();

  // On the fader of the object's scene; a warning when that scene has none.
  static void Register(SceneObject& object);
  static void Unregister(SceneObject& object);

  void Add(SceneObject& object);  // twice counts once
  void Remove(SceneObject& object);
  size_t targetCount() const { return targets_.size(); }

  static constexpr FramePhase kPhase = FramePhase::Render;
  void Step(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;

 private:
  struct Fading {
    Ref<MeshRenderer> renderer;
    bool obstructing = false;
  };
  Fading& FadingEntry(MeshRenderer* r);

  std::vector<Ref<SceneObject>> targets_;
  std::vector<Fading> fading_;  // renderers faded, or on their way back
};

}  // namespace regolith
