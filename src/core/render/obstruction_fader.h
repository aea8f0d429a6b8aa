#pragma once
// ObstructionFader: keeps registered objects (the player) in view. Every Render phase it looks
// along the segment from the main camera to each registered object (its position raised by
// `targetOffset`) and fades the mesh renderers whose world bounds the segment crosses to
// `fadedAlpha`; when the view is clear they fade back to opaque. A fade takes `fadeSeconds` of
// real time either way. It only sets MeshRenderer::fadeAlpha, so materials stay shared.
//
// Skipped: renderers with fadeWhenObstructing off, on layers outside `layers`, and those of the
// registered objects themselves (and their children). The test is a segment against boxes:
// cheap, no physics. Without a RenderWorld or a main camera nothing fades.
//
// The work follows what changed. Every renderer of the RenderWorld list is tested again only
// when a line of sight moved (the camera or a target), renderers came or went, or the fader's
// settings changed; otherwise only the renderers on objects that moved since the last frame are,
// found by one pass over the renderer list reading each object's transform stamp (a frame where
// nothing but the player's own limbs moved tests nothing). A renderer's own settings changed in place (its mesh, layer
// or fadeWhenObstructing) count from the next such test.
#include <cstdint>
#include <vector>

#include "core/math/vec3.h"
#include "core/scene/layers.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"

namespace regolith {

class Camera;
class MeshRenderer;
class RenderWorld;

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

  // How many renderers the last Render phase tested against the lines of sight.
  size_t testedLastFrame() const { return tested_; }

 private:
  struct Fading {
    Ref<MeshRenderer> renderer;
    bool obstructing = false;
  };
  // From the camera to one target, as tested.
  struct Sight {
    const SceneObject* target = nullptr;
    Vec3 eye;
    Vec3 to;  // the target's point, raised by targetOffset
    friend bool operator==(const Sight&, const Sight&) = default;
  };

  Fading* FindFading(const MeshRenderer* r);
  bool Obstructs(MeshRenderer& r) const;
  void Test(MeshRenderer& r);
  void TestMoved(const RenderWorld& world);

  std::vector<Ref<SceneObject>> targets_;
  std::vector<Fading> fading_;       // renderers faded, or on their way back
  std::vector<Sight> sights_;        // this frame's lines of sight
  std::vector<Sight> testedSights_;  // the lines of sight of the last test
  const Camera* testedCamera_ = nullptr;
  uint64_t testedRenderers_ = 0;  // the RenderWorld's renderer revision then
  uint64_t testedStamp_ = 0;      // the newest transform stamp then
  LayerMask testedLayers_ = LayerMask::Nothing();
  bool testedAll_ = false;  // the last frame had a world and a camera to test with
  size_t tested_ = 0;
};

}  // namespace regolith
