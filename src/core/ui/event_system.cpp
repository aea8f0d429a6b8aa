/*
 * Finds the widget under the pointer and turns button and movement state into enter, exit, press,
 * drag, click and drop calls. Each Step runs Process, which renews the hit test when its basis is
 * out of date and then runs Press, Drag and Release, in that order. Refs carry the hover and the
 * press between frames; Fill copies them into data_ before each handler call, so handlers see what
 * earlier ones changed. Drawing and hits both go through SortedCanvases, so they agree on which
 * widget is on top.
 */
#include "core/ui/event_system.h"

#include <algorithm>

#include "core/input/input_system.h"
#include "core/scene/screen.h"
#include "core/ui/canvas.h"
#include "core/ui/event_handlers.h"
#include "core/ui/graphic.h"
#include "core/ui/ui_layout.h"

namespace regolith {

namespace {

bool Hears(const Behaviour* b) { return b && b->isActiveAndEnabled(); }

// The nearest object from `o` upward with an enabled handler of kind H.
template <class H>
SceneObject* FindHandler(SceneObject* o) {
  for (; o; o = o->parent())
    for (H* h : o->GetComponents<H>())
      if (Hears(dynamic_cast<Behaviour*>(h))) return o;
  return nullptr;
}

bool IsHitTarget(const SceneObject& o) {
  const auto& behaviours = o.behaviours();
  for (size_t i = 0; i < behaviours.size(); ++i)
    if (auto* g = dynamic_cast<const Graphic*>(behaviours[i].get()); g && g->enabled() && g->raycastTarget) return true;
  return false;
}

// The search starts at the parent, so a canvas is not taken for its own ancestor.
bool IsNestedCanvas(const Canvas& c) {
  const SceneObject* parent = c.gameObject().parent();
  return parent && parent->GetComponentInParent<Canvas>() != nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
  Scene* scene = Scene::active();
  return scene ? scene->GetSystem<EventSystem>() : nullptr;
}

bool EventSystem::IsPointerOverUI() {
  const EventSystem* es = current();
  return es && es->pointerOverUI();
}

// --- canvases

void EventSystem::Register(Canvas& canvas) {
  // A canvas can arrive both from its OnEnable and from OnSceneLoaded; the second call changes
  // nothing, so it keeps its first place in the order.
  for (const Ref<Canvas>& c : canvases_)
    if (c.get() == &canvas) return;
  canvases_.push_back(Ref<Canvas>(&canvas));
}

void EventSystem::Unregister(Canvas& canvas) {
  // Entries whose canvas is gone are dropped along the way.
  std::erase_if(canvases_, [&canvas](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

void EventSystem::SortedCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (const Ref<Canvas>& c : canvases_)
    if (Canvas* canvas = c.get(); canvas && canvas->isActiveAndEnabled() && !IsNestedCanvas(*canvas))
      out.push_back(canvas);
  // Few canvases, and in place (stable_sort may take a buffer): equal orders keep their order.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

std::vector<Canvas*> EventSystem::canvases() const {
  std::vector<Canvas*> out;
  SortedCanvases(out);
  return out;
}

const std::vector<DrawItem>& EventSystem::CollectDrawList() {
  drawList_.clear();
  SortedCanvases(sorted_);
  for (Canvas* c : sorted_) c->AppendDrawList(drawList_);
  return drawList_;
}

SceneObject* EventSystem::Raycast(Vec2 p) {
  SceneObject* top = nullptr;
  SortedCanvases(sorted_);
  for (Canvas* c : sorted_)
    UiLayout::Walk(*c, [&top, p](SceneObject& o, const WidgetFrame& f) {
      if (f.hittable && f.screen.Contains(p) && IsHitTarget(o)) top = &o;  // later is on top
    });
  return top;
}

// --- dispatch

template <class H, class E>
bool EventSystem::Execute(SceneObject* target, void (H::*fn)(E&)) {
  if (!target) return false;
  // Handles, not pointers: a handler may remove its neighbours.
  std::vector<Ref<Behaviour>> handlers;
  for (H* h : target->GetComponents<H>())
    if (auto* b = dynamic_cast<Behaviour*>(h); Hears(b)) handlers.emplace_back(b);
  for (const Ref<Behaviour>& ref : handlers) {
    Behaviour* b = ref.get();
    // Asked again because a handler called earlier in this loop may have disabled or removed this
    // one.
    if (!Hears(b)) continue;
    Fill();
    (dynamic_cast<H*>(b)->*fn)(data_);
  }
  // True when the target had an enabled handler at the start, even if an earlier handler then kept
  // it from being called.
  return !handlers.empty();
}

template <class H, class E>
SceneObject* EventSystem::ExecuteUpward(SceneObject* target, void (H::*fn)(E&)) {
  SceneObject* handler = FindHandler<H>(target);
  Execute(handler, fn);
  return handler;
}

void EventSystem::Fill() {
  data_.pointerPress = press_.get();
  data_.rawPointerPress = rawPress_.get();
  data_.pointerDrag = drag_.get();
  data_.pointerEnter = enter_.get();
}

// --- the frame

void EventSystem::Step(Scene& scene) {
  const auto* input = scene.GetSystem<InputSystem>();
  if (!input) {
    hit_ = nullptr;
    return;
  }
  Process(scene, input->state());
}

bool EventSystem::HitTestIsCurrent(const Scene& scene) const {
  // A basis that was not made yet, as at the start or after a scene unloads, forces a test.
  if (!basis_.made || basis_.point.x != data_.position.x || basis_.point.y != data_.position.y ||
      basis_.screenWidth != Screen::width() || basis_.screenHeight != Screen::height() ||
      basis_.structure != scene.structureRevision())
    return false;
  for (const Ref<Canvas>& c : canvases_)
    if (const Canvas* canvas = c.get(); canvas && canvas->gameObject().subtreeStamp() > basis_.stamp) return false;
  return true;
}

void EventSystem::HitTest(const Scene& scene) {
  ++hitTests_;
  hit_ = Raycast(data_.position);
  Hover(hit_.get());
  // Taken after the walk: the layout's own writes are part of what this test saw.
  basis_ = {true,
            data_.position,
            Screen::width(),
            Screen::height(),
            scene.structureRevision(),
            SceneObject::latestTransformStamp()};
}

void EventSystem::Process(Scene& scene, const InputState& input) {
  data_.position = input.pointerPosition();
  data_.delta = input.pointerDelta();
  const bool down = input.buttonDown(0);
  const bool up = input.buttonUp(0);
  const bool held = input.button(0);
  if (down || up || !HitTestIsCurrent(scene)) HitTest(scene);

  // The old press must be released first, since Release clears press_ and drag_, which Press is
  // about to set. A press and release within one frame, with the button no longer held, skips this
  // branch and runs Press, Drag and Release below.
  if (down && up && held) {  // an earlier press ended and a new one began
    if (pressing_) Release(scene);
    Press();
    return;
  }
  if (down) Press();
  if (pressing_) Drag();
  if (up && pressing_) Release(scene);
}

void EventSystem::Hover(SceneObject* target) {
  // Leave every hovered object that is no longer the target or above it; the hierarchy may have
  // changed since they were entered (a dragged widget moves to another parent).
  leaving_.clear();
  size_t kept = 0;
  for (const Ref<SceneObject>& r : hovered_) {
    if (!r) continue;
    // Moving from one button to its sibling in the same panel keeps the panel in hovered_: only
    // the first button hears exit and only the second hears enter.
    if (target && target->IsChildOf(r.get()))
      hovered_[kept++] = r;
    else
      leaving_.push_back(r);
  }
  hovered_.resize(kept);
  // enter_ is not changed until these calls are done, so exit handlers still find the previous
  // target in pointerEnter.
  for (const Ref<SceneObject>& r : leaving_) Execute(r.get(), &PointerExitHandler::OnPointerExit);

  // Enter the target and those above it that are not hovered yet, the target first.
  enter_ = target;
  entering_.clear();
  for (SceneObject* a = target; a; a = a->parent()) {
    bool hovered = false;
    for (const Ref<SceneObject>& r : hovered_) hovered = hovered || r.get() == a;
    if (!hovered) entering_.emplace_back(a);
  }
  for (const Ref<SceneObject>& r : entering_) {
    hovered_.push_back(r);
    Execute(r.get(), &PointerEnterHandler::OnPointerEnter);
  }
}

void EventSystem::Press() {
  pressing_ = true;
  data_.pressPosition = data_.position;
  data_.eligibleForClick = true;
  data_.useDragThreshold = true;
  data_.dragging = false;
  rawPress_ = hit_;
  press_ = nullptr;
  drag_ = nullptr;

  SceneObject* pressed = ExecuteUpward(hit_.get(), &PointerDownHandler::OnPointerDown);
  // A widget that handles clicks but not downs still has to own the press, or Release would never
  // click it.
  if (!pressed) pressed = FindHandler<PointerClickHandler>(hit_.get());
  press_ = pressed;
  // Looked up apart from the press, so a button inside a draggable list can take the press while
  // the list becomes the drag candidate.
  drag_ = FindHandler<DragHandler>(hit_.get());
  Execute(drag_.get(), &InitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Drag() {
  if (!drag_ || data_.delta.sqrMagnitude() == 0) return;
  if (!data_.dragging) {
    const float moved = (data_.position - data_.pressPosition).sqrMagnitude();
    // Both sides are squared, which saves a root. With the threshold at 10, a move of (6, 7) gives
    // 85 and waits, while (6, 8) gives 100 and begins the drag.
    if (data_.useDragThreshold && moved < dragThreshold * dragThreshold) return;
    data_.dragging = true;
    Execute(drag_.get(), &BeginDragHandler::OnBeginDrag);
  }
  // When one widget has both the press and the drag, it keeps the press and can still be clicked
  // on release.
  if (press_.get() != drag_.get()) {  // the drag takes the press from the widget that had it
    Execute(press_.get(), &PointerUpHandler::OnPointerUp);
    data_.eligibleForClick = false;
    press_ = nullptr;
    rawPress_ = nullptr;
  }
  Execute(drag_.get(), &DragHandler::OnDrag);
}

void EventSystem::Release(const Scene& scene) {
  pressing_ = false;
  Execute(press_.get(), &PointerUpHandler::OnPointerUp);
  // The click handler is looked up again from the current target, so a press that ends over
  // another widget does not click. Click and drop exclude each other: a dragged widget that is
  // released over itself and still owns the press is clicked, and no drop is sent.
  SceneObject* clicked = FindHandler<PointerClickHandler>(hit_.get());
  if (press_ && press_.get() == clicked && data_.eligibleForClick)
    Execute(clicked, &PointerClickHandler::OnPointerClick);
  else if (drag_ && data_.dragging)
    ExecuteUpward(hit_.get(), &DropHandler::OnDrop);
  if (drag_ && data_.dragging) Execute(drag_.get(), &EndDragHandler::OnEndDrag);

  press_ = nullptr;
  rawPress_ = nullptr;
  drag_ = nullptr;
  data_.dragging = false;
  data_.eligibleForClick = false;
  // Clears the finished press out of data_ as well, before the hit test below sends enter and
  // exit.
  Fill();
  // The end of a drag changes what takes hits (the dragged widget takes them again).
  HitTest(scene);
}

void EventSystem::OnSceneLoaded(Scene& scene) {
  for (Canvas* c : scene.FindObjectsOfType<Canvas>())
    if (c->enabled()) Register(*c);
}

void EventSystem::OnSceneUnloading(Scene& /*scene*/) {
  // Forgets the press and the hover without sending up, exit or end drag. canvases_ is not touched
  // here; canvases leave it through Unregister.
  data_ = PointerEventData{};
  hit_ = enter_ = press_ = rawPress_ = drag_ = nullptr;
  hovered_.clear();
  basis_ = {};
  pressing_ = false;
}

}  // namespace regolith
