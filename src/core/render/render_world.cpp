/*
 * Keeps the renderer list and each member's back-link in step: for a renderer in the list,
 * renderers_[slot_] is that renderer. This lets Add and Remove work without a search.
 */
#include "core/render/render_world.h"

#include "core/render/mesh_renderer.h"
#include "core/render/particle_effect.h"
#include "core/scene/time.h"

namespace regolith {

RenderWorld::~RenderWorld() {
  // Renderers that outlive the world must not keep a pointer to it.
  for (MeshRenderer* r : renderers_) {
    r->world_ = nullptr;
    r->slot_ = MeshRenderer::kNoSlot;
  }
}

void RenderWorld::Add(MeshRenderer& r) {
  if (r.world_ == this) return;
  r.world_ = this;
  r.slot_ = renderers_.size();
  renderers_.push_back(&r);
  ++rendererRevision_;
}

void RenderWorld::Remove(MeshRenderer& r) {
  if (r.world_ != this || r.slot_ >= renderers_.size()) return;
  // Removing A from A, B, C puts C in slot 0. If r is itself the last entry, last->slot_ writes to
  // r, so its slot must be reset afterwards.
  MeshRenderer* last = renderers_.back();
  renderers_[r.slot_] = last;
  last->slot_ = r.slot_;
  renderers_.pop_back();
  r.slot_ = MeshRenderer::kNoSlot;
  r.world_ = nullptr;
  ++rendererRevision_;
}

void RenderWorld::Step(Scene& /*scene*/) {
  const float dt = Time::deltaTime();
  for (ParticleEffect* e : effects_) e->Simulate(dt);
}

RenderStats RenderWorld::stats() const {
  RenderStats s;
  for (const ParticleEffect* e : effects_) s.particles += e->particleCount();
  s.particleEffects = static_cast<int>(effects_.size());
  s.renderers = static_cast<int>(renderers_.size());
  for (const MeshRenderer* r : renderers_) {
    // Comes first because the lines below dereference the mesh and the material.
    if (!r->drawable()) continue;
    ++s.drawItems;
    if (r->sharedMaterial()->transparent || r->fadeAlpha() < 1.0f) ++s.transparentItems;
    if (r->shadowCasting) ++s.shadowCasters;
    s.triangles += r->mesh->triangleCount();
  }
  return s;
}

}  // namespace regolith
