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
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [&](const Ref<SceneObject>& t) { return t == &object; }),
                 targets_.end());
}

ObstructionFader::Fading& ObstructionFader::FadingEntry(MeshRenderer* r) {
  for (Fading& f : fading_)
    if (f.renderer == r) return f;
  fading_.push_back({Ref<MeshRenderer>(r), false});
  return fading_.back();
}

void ObstructionFader::Step(Scene& scene) {
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [](const Ref<SceneObject>& t) { return !t; }),
                 targets_.end());
  for (Fading& f : fading_) f.obstructing = false;

  const RenderWorld* world = scene.GetSystem<RenderWorld>();
  const Camera* camera = Camera::main(scene);
  if (world && camera) {
    const Vec3 eye = camera->transform().position();
    for (const Ref<SceneObject>& target : targets_) {
      if (!target->activeInHierarchy()) continue;
      const Vec3 to = target->position() + targetOffset - eye;
      const float length = to.magnitude();
      if (length < 1e-4f) continue;
      const Ray ray(eye, to);
      for (MeshRenderer* r : world->renderers()) {
        if (!r->fadeWhenObstructing || !r->mesh || !layers.Contains(r->gameObject().layer)) continue;
        if (r->gameObject().IsChildOf(target.get())) continue;
        float hit = 0;
        if (r->worldBounds().IntersectRay(ray, hit) && hit <= length) FadingEntry(r).obstructing = true;
      }
    }
  }

  const float seconds = fadeSeconds > 0 ? fadeSeconds : 1e-6f;
  // One fade covers the way between opaque and fadedAlpha in fadeSeconds.
  const float step = Time::unscaledDeltaTime() / seconds * Mathf::Max(1.0f - fadedAlpha, 0.05f);
  for (Fading& f : fading_) {
    if (!f.renderer) continue;
    MeshRenderer& r = *f.renderer;
    r.SetFadeAlpha(Mathf::MoveTowards(r.fadeAlpha(), f.obstructing ? fadedAlpha : 1.0f, step));
  }
  fading_.erase(std::remove_if(fading_.begin(), fading_.end(),
                               [](const Fading& f) { return !f.renderer || (!f.obstructing && f.renderer->fadeAlpha() >= 1.0f); }),
                fading_.end());
}

void ObstructionFader::OnSceneUnloading(Scene& /*scene*/) {
  targets_.clear();
  fading_.clear();
}

}  // namespace regolith
