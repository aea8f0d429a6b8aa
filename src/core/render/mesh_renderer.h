#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform. While it is enabled on
// an active object it sits in its scene's RenderWorld list (which the backend draws from).
//
// Materials: sharedMaterial() is the material as assigned, possibly shared with other
// renderers; material() gives this renderer a copy of its own on first use (later calls return
// the same copy), so recolouring one object leaves the others alone. After that,
// sharedMaterial() is that copy too. Assigning a shared material drops the copy.
//
// fadeAlpha is the obstruction fader's opacity factor (1 = as the material says); the backend
// multiplies the material's alpha by it and draws the renderer as transparent while it is
// below 1. fadeWhenObstructing = false keeps the fader away from this renderer (ground, sky).
#include <cstdint>
#include <limits>
#include <memory>

#include "core/math/bounds.h"
#include "core/math/color.h"
#include "core/render/material.h"
#include "core/render/mesh.h"
#include "core/scene/behaviour.h"

namespace regolith {

class RenderWorld;

class MeshRenderer : public Behaviour {
 public:
  MeshPtr mesh;
  bool shadowCasting = true;
  bool receiveShadows = true;
  bool fadeWhenObstructing = true;
  // Emissive colour this surface gives to the global illumination (see RenderSettings).
  Color giEmission = Color::black();

  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material_(std::move(mat)) {}
  ~MeshRenderer() override;
  MeshRenderer(const MeshRenderer&) = delete;
  MeshRenderer& operator=(const MeshRenderer&) = delete;

  const MaterialPtr& sharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialPtr m);
  Material& material();
  bool hasOwnMaterial() const { return ownsMaterial_; }

  // The mesh's local bounds carried through the object's transform (an axis-aligned box that
  // holds the turned, scaled box); an empty box at the object's position without a mesh.
  Bounds worldBounds() const;
  // Enabled on an active object, with a mesh that has triangles and a material.
  bool drawable() const;

  float fadeAlpha() const { return fadeAlpha_; }
  void SetFadeAlpha(float a) { fadeAlpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  static constexpr size_t kNoSlot = std::numeric_limits<size_t>::max();

  MaterialPtr material_;
  bool ownsMaterial_ = false;
  float fadeAlpha_ = 1.0f;
  size_t slot_ = kNoSlot;  // index in the RenderWorld list
  RenderWorld* world_ = nullptr;

  mutable Bounds cachedBounds_{};
  mutable uint64_t cachedStamp_ = 0;
  mutable uint64_t cachedMeshVersion_ = 0;
  mutable const Mesh* cachedMesh_ = nullptr;
};

}  // namespace regolith
