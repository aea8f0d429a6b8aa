/*
 * Fades whatever stands between the main camera and the registered targets. Step turns the targets
 * into lines of sight, then tests either every renderer or, if the view is the one tested last,
 * just those that moved. Test records the outcome in fading_, and the end of Step moves each
 * recorded alpha towards its goal and drops entries that are opaque again. The tested members are
 * a snapshot of the last test and must be updated together, or a change of view would go
 * unnoticed.
 */
#include "core/render/obstruction_fader.h"

#include <algorithm>

#include "core/log/log.h"
#include "core/math/ray.h"
#include "core/render/camera.h"
#include "core/render/mesh_renderer.h"
#include "core/render/render_world.h"
#include "core/scene/time.h"

namespace regolith {

void ObstructionFader::Register(SceneObject& object) {
  if (auto* f = object.scene().GetSystem<ObstructionFader>())
    f->Add(object);
  else
    Log::Warning("ObstructionFader: the scene has no fader; '" + object.name + "' is not kept in view");
}

void ObstructionFader::Unregister(SceneObject& object) {
  if (auto* f = object.scene().GetSystem<ObstructionFader>()) f->Remove(object);
}

void ObstructionFader::Add(SceneObject& object) {
  for (const auto& t : targets_)
    if (t == &object) return;
  targets_.emplace_back(&object);
}

void ObstructionFader::Remove(SceneObject& object) {
  targets_.erase(
      std::remove_if(targets_.begin(), targets_.end(), [&](const Ref<SceneObject>& t) { return t == &object; }),
      targets_.end());
}

// The pointer leads into fading_, so it is good only until that vector grows or shrinks.
ObstructionFader::Fading* ObstructionFader::FindFading(const MeshRenderer* r) {
  for (Fading& f : fading_)
    if (f.renderer == r) return &f;
  return nullptr;
}

bool ObstructionFader::Obstructs(MeshRenderer& r) const {
  if (!r.fadeWhenObstructing || !r.mesh || !layers.Contains(r.gameObject().layer)) return false;
  for (const Sight& sight : sights_) {
    if (r.gameObject().IsChildOf(sight.target)) continue;
    const Vec3 to = sight.to - sight.eye;
    const float length = to.magnitude();
    float hit = 0;
    // A box entered beyond the target does not count: with the target 10 away, a hit at 12 is
    // behind it.
    if (r.worldBounds().IntersectRay(Ray(sight.eye, to), hit) && hit <= length) return true;
  }
  return false;
}

void ObstructionFader::Test(MeshRenderer& r) {
  ++tested_;
  const bool obstructing = Obstructs(r);
  // A known renderer is updated even when clear, which starts its way back; a new one is recorded
  // only when it obstructs.
  if (Fading* f = FindFading(&r))
    f->obstructing = obstructing;
  else if (obstructing)
    fading_.push_back({Ref<MeshRenderer>(&r), true});
}

void ObstructionFader::TestMoved(const RenderWorld& world) {
  // One pass over the renderers, each asked only for its object's stamp: cheaper than walking the
  // moved subtrees and asking every behaviour there whether it is a renderer, once crowds move.
  for (MeshRenderer* r : world.renderers()) {
    const SceneObject& o = r->gameObject();
    if (o.transformStamp() <= testedStamp_ || !r->isActiveAndEnabled()) continue;
    bool own = false;  // a target's own renderers never fade
    for (const Sight& sight : sights_) own = own || o.IsChildOf(sight.target);
    if (!own) Test(*r);
  }
}

void ObstructionFader::Step(Scene& scene) {
  // Must come first: the loop over targets_ below dereferences each one unchecked.
  std::erase_if(targets_, [](const Ref<SceneObject>& t) { return !t; });
  tested_ = 0;

  const RenderWorld* world = scene.GetSystem<RenderWorld>();
  const Camera* camera = Camera::main(scene);
  sights_.clear();
  if (world && camera) {
    const Vec3 eye = camera->transform().position();
    for (const Ref<SceneObject>& target : targets_) {
      if (!target->activeInHierarchy()) continue;
      const Vec3 to = target->position() + targetOffset;
      // With the eye on the target's point the segment has no direction to test along.
      if ((to - eye).magnitude() < 1e-4f) continue;
      sights_.push_back({target.get(), eye, to});
    }
    const bool sameView = testedAll_ && camera == testedCamera_ && sights_ == testedSights_ &&
                          world->rendererRevision() == testedRenderers_ && layers == testedLayers_;
    if (sameView) {
      // Only what moved since can have come into (or left) a line of sight.
      TestMoved(*world);
    } else {
      // Cleared before the full pass because a renderer that has left the list is not tested again
      // and would otherwise stay marked as obstructing.
      for (Fading& f : fading_) f.obstructing = false;
      for (MeshRenderer* r : world->renderers()) Test(*r);
    }
    testedAll_ = true;
    testedCamera_ = camera;
    testedSights_ = sights_;
    testedRenderers_ = world->rendererRevision();
    testedLayers_ = layers;
  } else {
    // With nothing to look from, everything faded returns to opaque, and the next frame with a
    // camera tests all renderers.
    for (Fading& f : fading_) f.obstructing = false;
    testedAll_ = false;
  }
  testedStamp_ = SceneObject::latestTransformStamp();

  // The tiny value stands in for zero or less, so the fade completes at once without a division by
  // zero. With the default 0.25 s and fadedAlpha 0.3, a frame of 0.05 s steps 0.14, five frames in
  // all. The 0.05 minimum keeps half-faded renderers moving when fadedAlpha is 1.
  const float seconds = fadeSeconds > 0 ? fadeSeconds : 1e-6f;
  // One fade covers the way between opaque and fadedAlpha in fadeSeconds.
  const float step = Time::unscaledDeltaTime() / seconds * Mathf::Max(1.0f - fadedAlpha, 0.05f);
  for (Fading& f : fading_) {
    if (!f.renderer) continue;
    MeshRenderer& r = *f.renderer;
    r.SetFadeAlpha(Mathf::MoveTowards(r.fadeAlpha(), f.obstructing ? fadedAlpha : 1.0f, step));
  }
  std::erase_if(fading_,
                [](const Fading& f) { return !f.renderer || (!f.obstructing && f.renderer->fadeAlpha() >= 1.0f); });
}

void ObstructionFader::OnSceneUnloading(Scene& /*scene*/) {
  targets_.clear();
  fading_.clear();
  sights_.clear();
  testedSights_.clear();
  testedCamera_ = nullptr;
  testedAll_ = false;
}

}  // namespace regolith
