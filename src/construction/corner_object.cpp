/*
 * Creates a corner's model on construction and afterwards only switches which of its two posts is
 * drawn, the full-height child 0 or the half-height child 1. Without a model the corner still
 * exists, and the visibility calls leave the scene alone.
 */
#include "construction/corner_object.h"

#include "construction/grid_keys.h"
#include "construction/home_constructor.h"
#include "construction/home_grid.h"
#include "construction/home_meshes.h"
#include "construction/model_parts.h"
#include "core/math/quat.h"

namespace regolith {

CornerObject::CornerObject(HomeGrid& grid, const Vec3& inKey, bool outer, int inLevel)
    : home(&grid.home()), key(inKey), level(inLevel) {
  // With too few template sets in the scene data, prefs stays empty.
  if (static_cast<int>(home->tempFabs.size()) > kCornerSet) prefs = home->tempFabs[kCornerSet];
  const int mesh = outer ? kOuterCornerMesh : kInnerCornerMesh;
  SceneObject* model = home->CreateModel(prefs, mesh, home->GridPosition(key, level));
  if (!model) return;
  obj = model;
  meshNum = mesh;
  if (SceneObject* body = model_parts::Body(model)) {
    body->SetLocalRotation(Quat::Euler(0, static_cast<float>(RotationOf(key)), 0));
  }
}

void CornerObject::Hide(bool revert) {
  // Recorded even without a model; HideHalf does not change it.
  hided = revert;
  if (!obj) return;
  SceneObject* body = model_parts::Body(obj.get());
  // Showing brings back the full-height post only: the half-height one is HideHalf's to show.
  // Both at once would draw the short post's cap as a collar around the tall one.
  model_parts::SetEnabled(model_parts::RendererBelow(model_parts::Child(body, 0)), !revert);
  if (revert) model_parts::SetEnabled(model_parts::RendererBelow(model_parts::Child(body, 1)), false);
}

void CornerObject::HideHalf(bool revert) {
  // Only corners turned to 270 degrees swap to the short post; at other rotations the call changes
  // nothing.
  if (RotationOf(key) != 270 || !obj) return;
  SceneObject* body = model_parts::Body(obj.get());
  model_parts::SetEnabled(model_parts::RendererBelow(model_parts::Child(body, 0)), !revert);
  model_parts::SetEnabled(model_parts::RendererBelow(model_parts::Child(body, 1)), revert);
}

void CornerObject::DestroyModel() {
  if (obj) Destroy(obj.get());
  // Forgotten at once, so later visibility calls skip the model being destroyed.
  obj.Reset();
  meshNum = -1;
}

}  // namespace regolith
