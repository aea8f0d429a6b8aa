#pragma once
// EventSystem: the interface's pointer service. In the input phase, once the input is applied
// (FramePhase::InterfaceEvents), it finds the topmost hit target under the primary pointer and
// sends the widgets their pointer events (event_handlers.h): enter and exit as the target
// changes; down on press; begin drag, drag while the pressed pointer moves (the drag begins
// after `dragThreshold` pixels); on release up, then click (released over the widget that took
// the press) or drop (to the widget under the pointer, with the dragged one in pointerDrag),
// then end drag to the dragged widget.
//
// Hit targets are graphics with raycastTarget on, enabled, on active objects, under no enabled
// widget group with blocksRaycasts off, whose rectangle holds the point; the last one drawn
// (sibling order, then canvas order) is on top. It owns the registry of enabled canvases and
// the record of the current press.
//
// The hit test (a layout walk of every canvas) is done again only when its answer may differ:
// the pointer moved, pressed or released, the screen changed size, the scene's structure
// changed (objects, activity, enabled flags, parents, order) or a widget moved (a canvas's
// subtree stamp). A widget's fields changed in place under a pointer that stands still (its
// size, raycastTarget, a group's blocksRaycasts) count from the next of those.
#include <cstdint>
#include <vector>

#include "core/math/vec2.h"
#include "core/scene/ref.h"
#include "core/scene/scene.h"
#include "core/ui/draw_item.h"
#include "core/ui/pointer_event_data.h"

namespace regolith {

class Canvas;
class InputState;

class EventSystem : public System {
 public:
  float dragThreshold = 10;  // pixels

  // The EventSystem of the active scene, or nullptr.
  static EventSystem* current();
  // Whether a hit target was under the primary pointer in this frame's input phase (false
  // without an EventSystem). Game code asks it to leave presses on the interface alone.
  static bool IsPointerOverUI();

  bool pointerOverUI() const { return hit_.get() != nullptr; }
  SceneObject* hitObject() const { return hit_.get(); }
  const PointerEventData& pointerData() const { return data_; }

  // The topmost hit target at a screen point, laid out now; nullptr when there is none.
  SceneObject* Raycast(Vec2 screenPoint);
  // Enabled root canvases in draw order.
  std::vector<Canvas*> canvases() const;
  // Every canvas's draw list, in draw order: the system's own list, kept for its room, good
  // until the next call.
  const std::vector<DrawItem>& CollectDrawList();

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  static constexpr FramePhase kPhase = FramePhase::InterfaceEvents;
  void Step(Scene& scene) override;
  void OnSceneLoaded(Scene& scene) override;  // also takes canvases enabled before it was added
  void OnSceneUnloading(Scene& scene) override;

  // How many hit tests the event system has made (each walks the widget trees).
  uint64_t hitTestCount() const { return hitTests_; }

 private:
  // What the last hit test was made for.
  struct HitTestBasis {
    bool made = false;
    Vec2 point;
    int screenWidth = 0, screenHeight = 0;
    uint64_t structure = 0;  // the scene's structure revision
    uint64_t stamp = 0;      // the newest transform stamp
  };

  void Process(Scene& scene, const InputState& input);
  bool HitTestIsCurrent(const Scene& scene) const;
  void HitTest(const Scene& scene);  // the hit target under the pointer, then enter and exit
  void SortedCanvases(std::vector<Canvas*>& out) const;
  void Hover(SceneObject* target);
  void Press();
  void Drag();
  void Release(const Scene& scene);
  void Fill();  // copies the held Refs into data_
  template <class H, class E>
  bool Execute(SceneObject* target, void (H::*fn)(E&));
  template <class H, class E>
  SceneObject* ExecuteUpward(SceneObject* target, void (H::*fn)(E&));

  std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
  PointerEventData data_;
  Ref<SceneObject> hit_;
  Ref<SceneObject> enter_;
  std::vector<Ref<SceneObject>> hovered_;             // objects that heard enter and not yet exit
  std::vector<Ref<SceneObject>> leaving_, entering_;  // Hover's, kept for their room
  std::vector<Canvas*> sorted_;                       // Raycast's and CollectDrawList's
  std::vector<DrawItem> drawList_;
  HitTestBasis basis_;
  uint64_t hitTests_ = 0;
  Ref<SceneObject> press_;
  Ref<SceneObject> rawPress_;
  Ref<SceneObject> drag_;
  bool pressing_ = false;
};

}  // namespace regolith
