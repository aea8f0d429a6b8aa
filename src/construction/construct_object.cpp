/*
 * Holds the behaviour common to the home's pieces: state, model and marker. Showing, selecting,
 * blocking and building all pass through UpdateMesh, which replaces the model and takes the piece
 * off the grid's markers, so callers that want a marker add it afterwards. Build goes on to the
 * room's door check and then tells the controller.
 */
#include "construction/construct_object.h"

#include "construction/building.h"
#include "construction/construct_element.h"
#include "construction/grid_keys.h"
#include "construction/home_constructor.h"
#include "construction/home_grid.h"
#include "construction/home_meshes.h"
#include "construction/model_parts.h"
#include "core/math/quat.h"
#include "core/render/mesh_renderer.h"

namespace regolith {

ConstructObject::ConstructObject(HomeGrid& inGrid, const Vec3& inKey, int inLevel)
    : home(&inGrid.home()), key(inKey), level(inLevel), grid(inGrid) {}

bool ConstructObject::IsEmpty() const { return state <= piece_state::kEmpty; }

void ConstructObject::Show(bool b) { ShowAs(b, kAvailableMarker); }

void ConstructObject::ShowAs(bool b, int markerMesh) {
  // Built pieces and stair exits ignore this; a red position falls back to empty, whether shown or
  // not.
  if (state > piece_state::kEmpty) return;
  state = piece_state::kEmpty;
  if (b) {
    UpdateMesh(markerMesh);
    grid.AddMarker(*this);
  } else {
    DestroyModel();
  }
}

bool ConstructObject::Select(bool /*b*/) {
  if (state != piece_state::kEmpty || !obj || !obj->activeInHierarchy()) return false;
  UpdateMesh(kSelectedMarker);
  return true;
}

void ConstructObject::Build(int meshNUm) {
  UpdateMesh(meshNUm);
  // Set before the door check, which counts this piece as open until its state is above empty.
  state = piece_state::kBuilt;
  const bool finished = building && building->CheckDoors();
  if (finished) OnBuildingFinished();
  home->ReportBuild(*this);
  // Comes last, so listeners run after the piece's own finishing step and the build report.
  if (finished) home->onBuildingFinished.Invoke();
}

void ConstructObject::UpdateMesh(int n) {
  grid.RemoveMarker(*this);
  DestroyModel();
  SceneObject* model = home->CreateModel(prefs, n, WorldPosition());
  // The old model is already given up here, so a failed creation leaves the piece with no model
  // and meshNum -1.
  if (!model) return;
  obj = model;
  meshNum = n;
  // Every new model needs its link set again, or a hit on its colliders would not lead to this
  // piece.
  if (auto* link = model->GetComponent<ConstructElement>()) link->construct = this;
}

void ConstructObject::SetRed() {
  UpdateMesh(kBlockedMarker);
  state = piece_state::kBlocked;
  grid.AddMarker(*this);
}

void ConstructObject::Hide(bool revert) {
  if (!obj) return;
  model_parts::SetEnabled(model_parts::RendererBelow(model_parts::Body(obj.get())), !revert);
}

// True swaps the full-height child 0 for the half-height child 1, false swaps them back; the model
// is made active in both cases.
void ConstructObject::HideHalf(bool revert) {
  if (!obj) return;
  obj->SetActive(true);
  SceneObject* body = model_parts::Body(obj.get());
  SceneObject* full = model_parts::Child(body, 0);
  if (full) model_parts::SetEnabled(model_parts::RendererBelow(full), !revert);
  if (SceneObject* half = model_parts::Child(body, 1))
    model_parts::SetEnabled(model_parts::RendererBelow(half), revert);
}

bool ConstructObject::IsShown() const {
  if (!obj || !obj->activeInHierarchy()) return false;
  const MeshRenderer* renderer = model_parts::RendererBelow(model_parts::Body(obj.get()));
  // A model without a renderer counts as shown.
  return !renderer || renderer->enabled();
}

// Meant for angles 0 to 270 and a dir of -1, 0 or 1: 270 + 90 = 360 wraps to 0, and 0 - 90 wraps
// to 270.
int ConstructObject::RotateBy90(int angle, int dir) {
  int result = angle + 90 * dir;
  if (result < 0) result = 270;
  if (result > 270) result = 0;
  return result;
}

Vec3 ConstructObject::WorldPosition() const { return home->GridPosition(key, level); }

void ConstructObject::TurnBody() {
  if (SceneObject* body = model_parts::Body(obj.get())) {
    body->SetLocalRotation(Quat::Euler(0, static_cast<float>(RotationOf(key)), 0));
  }
}

void ConstructObject::DestroyModel() {
  if (obj) Destroy(obj.get());
  obj.Reset();
  meshNum = -1;
}

TempTemplatesArray ConstructObject::TemplateSet(int index) const {
  if (!home || index < 0 || index >= static_cast<int>(home->tempFabs.size())) return {};
  return home->tempFabs[static_cast<size_t>(index)];
}

}  // namespace regolith
