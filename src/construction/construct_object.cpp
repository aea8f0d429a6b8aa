#include "construction/construct_object.h"

#include "analytics/trackers.h"
#include "construction/building.h"
#include "construction/construct_element.h"
#include "construction/grid_keys.h"
#include "construction/home_constructor.h"
#include "construction/home_meshes.h"
#include "construction/model_parts.h"
#include "construction/wall_object.h"
#include "core/math/quat.h"

namespace regolith {

ConstructObject::ConstructObject(const Vec3& inKey, int inLevel, SceneObject* inObj)
    : home(HomeConstructor::instance), key(inKey), level(inLevel), obj(inObj) {}

bool ConstructObject::IsEmpty() const { return state <= piece_state::kEmpty; }

void ConstructObject::Show(bool b) { ShowAs(b, kAvailableMarker); }

void ConstructObject::ShowAs(bool b, int markerMesh) {
  if (state > piece_state::kEmpty) return;
  state = piece_state::kEmpty;
  if (b) {
    UpdateMesh(markerMesh);
    if (auto self = Self()) home->tempObjects.push_back(self);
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
  state = piece_state::kBuilt;
  if (building) {
    const bool finished = building->CheckDoors();
    if (finished) {
      if (auto* wall = dynamic_cast<WallObject*>(this)) wall->goToNextFloor = true;
    }
  }
  Trackers::SendEvent("baseBuild", EventPairs{{"element", obj ? obj->name : std::string()}});
}

void ConstructObject::UpdateMesh(int n) {
  home->RemoveFromTempObjects(this);
  DestroyModel();
  SceneObject* model = home->CreateModel(prefs, n, WorldPosition());
  if (!model) return;
  obj = model;
  meshNum = n;
  if (auto* link = model->GetComponent<ConstructElement>()) link->construct = this;
}

void ConstructObject::SetRed() {
  UpdateMesh(kBlockedMarker);
  state = piece_state::kBlocked;
  if (auto self = Self()) home->tempObjects.push_back(self);
}

void ConstructObject::Hide(bool revert) {
  if (!obj) return;
  model_parts::SetEnabled(model_parts::RendererBelow(model_parts::Body(obj.get())), !revert);
}

void ConstructObject::HideHalf(bool revert) {
  if (!obj) return;
  obj->SetActive(true);
  SceneObject* body = model_parts::Body(obj.get());
  SceneObject* full = model_parts::Child(body, 0);
  if (full) model_parts::SetEnabled(model_parts::RendererBelow(full), !revert);
  if (SceneObject* half = model_parts::Child(body, 1)) model_parts::SetEnabled(model_parts::RendererBelow(half), revert);
}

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
