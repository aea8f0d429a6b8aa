#pragma once
// A scene with input, the event system and one canvas at the reference resolution (so canvas
// units are screen pixels), and helpers to build widgets and move the pointer frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/input_system.h"
#include "core/scene/scene.h"
#include "core/scene/screen.h"
#include "core/scene/time.h"
#include "core/ui/canvas.h"
#include "core/ui/event_handlers.h"
#include "core/ui/event_system.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"

namespace regolith::testing {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Screen::SetSize(1920, 1080);
    input = &scene.AddSystem<InputSystem>();
    events = &scene.AddSystem<EventSystem>();
    scene.Load();
    canvas = scene.CreateObject("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override { Screen::SetSize(1280, 720); }

  // A widget centred on `centre` (pixels from the parent's lower-left corner), with an image.
  SceneObject* Widget(const std::string& name, Vec2 centre, Vec2 size = {100, 100}, SceneObject* parent = nullptr) {
    SceneObject* o = scene.CreateObject(name, parent ? parent : &canvas->gameObject());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = Vec2(0, 0);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(centre);
    o->AddComponent<Image>();
    return o;
  }

  void Step() { scene.Step(1.0f / 60); }
  void Down(Vec2 p) {
    input->Push(InputEvent::PointerDown(p));
    Step();
  }
  void MoveTo(Vec2 p) {
    input->Push(InputEvent::PointerMove(p));
    Step();
  }
  void Up(Vec2 p) {
    input->Push(InputEvent::PointerUp(p));
    Step();
  }
  void Tap(Vec2 p) {
    MoveTo(p);
    Down(p);
    Up(p);
  }

  Scene scene;
  InputSystem* input = nullptr;
  EventSystem* events = nullptr;
  Canvas* canvas = nullptr;
};

// Writes "name.Event" for every pointer event its object hears.
class Recorder : public Behaviour,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public DropHandler {
 public:
  Recorder(std::vector<std::string>* log, bool hover = false) : log_(log), hover_(hover) {}

  Ref<SceneObject> droppedObject;  // pointerDrag of the last drop heard

  void OnPointerEnter(PointerEventData&) override {
    if (hover_) Note("Enter");
  }
  void OnPointerExit(PointerEventData&) override {
    if (hover_) Note("Exit");
  }
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(PointerEventData&) override { Note("Drag"); }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
  void OnDrop(PointerEventData& e) override {
    Note("Drop");
    droppedObject = e.pointerDrag;
  }

 private:
  void Note(const char* what) { log_->push_back(gameObject().name + "." + what); }
  std::vector<std::string>* log_;
  bool hover_;
};

}  // namespace regolith::testing
