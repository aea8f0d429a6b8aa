// Pointer events: which widget hears what, in which order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ui/button.h"
#include "core/ui/text.h"
#include "core/ui/widget_group.h"
#include "ui/ui_fixture.h"

namespace regolith {
namespace {

using testing::Recorder;
using testing::UiTest;
using Log = std::vector<std::string>;

// A slot-like widget: transparent to hits while dragged, so the drop reaches what is under it.
class DraggedSlot : public Recorder {
 public:
  using Recorder::Recorder;
  void OnBeginDrag(PointerEventData& e) override {
    Recorder::OnBeginDrag(e);
    // From here a hit test at the pointer finds what lies under this widget. The object must carry
    // a WidgetGroup, since the result is used without a null check.
    GetComponent<WidgetGroup>()->blocksRaycasts = false;
  }
  void OnEndDrag(PointerEventData& e) override {
    Recorder::OnEndDrag(e);
    // Blocking hits again is left to the end of the drag, which comes after the drop, so the drop
    // can still find its target below.
    GetComponent<WidgetGroup>()->blocksRaycasts = true;
  }
};

class Counter : public Behaviour {
 public:
  int clicks = 0, presses = 0, releases = 0;
  void Click() { ++clicks; }
  void Press() { ++presses; }
  void Release() { ++releases; }
};

class EventSystemTest : public UiTest {
 protected:
  // A button whose picture is a child, so its events bubble up to it.
  Button* MakeButton(const std::string& name, Vec2 centre, Counter*& counter) {
    // This object has no picture of its own, so a hit must land on the child and bubble up. The
    // tests count on the picture reaching 50 units to each side of the centre: a button at x 200
    // is hit from 150 to 250.
    SceneObject* o = scene.CreateObject(name, &canvas->gameObject());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = Vec2(0, 0);
    rt->SetAnchoredPosition(centre);
    Widget(name + " picture", {50, 50}, {100, 100}, o);
    auto* b = o->AddComponent<Button>();
    counter = o->AddComponent<Counter>();
    b->onClick.Add(counter, &Counter::Click);
    b->onPress.Add(counter, &Counter::Press);
    b->onRelease.Add(counter, &Counter::Release);
    return b;
  }
};

TEST_F(EventSystemTest, DragAndDropSendsItsEventsInOrderToTheRightWidgets) {
  Log log;
  SceneObject* a = Widget("A", {200, 200});
  a->AddComponent<WidgetGroup>();
  a->AddComponent<DraggedSlot>(&log);
  SceneObject* b = Widget("B", {600, 200});
  auto* target = b->AddComponent<Recorder>(&log);

  Down({200, 200});
  MoveTo({209, 200});  // inside the threshold: no drag yet
  EXPECT_EQ(log, (Log{"A.Down"}));
  // 15 pixels from the press passes the threshold that 9 did not. This one move gives both
  // BeginDrag and the first Drag; the move to B gives the second.
  MoveTo({215, 200});
  MoveTo({600, 200});
  EXPECT_TRUE(EventSystem::IsPointerOverUI());  // over B, through the dragged A
  Up({600, 200});
  // Up goes to A, where the press began, although the pointer is over B. B hears only the drop,
  // before A's EndDrag, and the drag leaves no Click.
  EXPECT_EQ(log, (Log{"A.Down", "A.BeginDrag", "A.Drag", "A.Drag", "A.Up", "B.Drop", "A.EndDrag"}));
  EXPECT_EQ(target->droppedObject.get(), a);
  EXPECT_EQ(events->pointerData().pointerDrag, nullptr);

  // Released before passing the threshold: a click, no drag events.
  log.clear();
  Down({200, 200});
  // About 5.8 pixels from the press, so still below the threshold. A is where it was, because
  // DraggedSlot does not move itself.
  MoveTo({205, 203});
  Up({205, 203});
  EXPECT_EQ(log, (Log{"A.Down", "A.Up", "A.Click"}));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedWidget) {
  Counter* one = nullptr;
  Counter* two = nullptr;
  MakeButton("One", {200, 200}, one);
  MakeButton("Two", {600, 200}, two);

  Tap({200, 200});
  EXPECT_EQ(one->presses, 1);
  EXPECT_EQ(one->clicks, 1);
  EXPECT_EQ(one->releases, 1);

  // Press and release belong to the widget pressed first: One hears the release made over Two, and
  // Two hears nothing.
  Down({200, 200});
  MoveTo({600, 200});
  Up({600, 200});
  EXPECT_EQ(one->clicks, 1);
  EXPECT_EQ(one->releases, 2);  // the press still ends
  EXPECT_EQ(two->clicks, 0);
  EXPECT_EQ(two->presses, 0);

  // Leaving the button during the press does not cancel the click; only where the release happens
  // counts.
  Down({200, 200});
  MoveTo({600, 200});
  MoveTo({210, 190});
  Up({210, 190});
  EXPECT_EQ(one->clicks, 2);
}

TEST_F(EventSystemTest, HiddenDisabledAndTransparentWidgetsGetNothing) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& button, SceneObject& picture)> setUp;
    // Kept apart from clicks because a button that is not interactable still catches the pointer:
    // it gives a hit but no click.
    bool hit;
    int clicks;
  };
  const Case cases[] = {
      {"plain", [](SceneObject&, SceneObject&) {}, true, 1},
      {"inactive button", [](SceneObject& b, SceneObject&) { b.SetActive(false); }, false, 0},
      {"inactive picture", [](SceneObject&, SceneObject& p) { p.SetActive(false); }, false, 0},
      {"disabled picture", [](SceneObject&, SceneObject& p) { p.GetComponent<Image>()->SetEnabled(false); }, false, 0},
      {"not a hit target", [](SceneObject&, SceneObject& p) { p.GetComponent<Image>()->raycastTarget = false; }, false,
       0},
      {"group lets hits through",
       [](SceneObject& b, SceneObject&) { b.AddComponent<WidgetGroup>()->blocksRaycasts = false; }, false, 0},
      {"disabled group has no effect",
       [](SceneObject& b, SceneObject&) {
         // Same setting as the case before, but on a disabled group, so the picture is hit as
         // usual.
         auto* g = b.AddComponent<WidgetGroup>();
         g->blocksRaycasts = false;
         g->SetEnabled(false);
       },
       true, 1},
      {"caption only",
       [](SceneObject&, SceneObject& p) {
         // With the picture off, the text is the only graphic left under the pointer.
         p.GetComponent<Image>()->SetEnabled(false);
         p.AddComponent<Text>()->text = "label";  // labels are not hit targets
       },
       false, 0},
      {"not interactable", [](SceneObject& b, SceneObject&) { b.GetComponent<Button>()->interactable = false; }, true,
       0},
      {"group not interactable",
       [](SceneObject& b, SceneObject&) { b.AddComponent<WidgetGroup>()->interactable = false; }, true, 0},
  };
  for (const Case& c : cases) {
    Counter* counter = nullptr;
    Button* button = MakeButton("Button", {300, 300}, counter);
    // Child 0 is the picture, the only child MakeButton creates.
    c.setUp(button->gameObject(), *button->gameObject().GetChild(0));
    MoveTo({300, 300});
    EXPECT_EQ(EventSystem::IsPointerOverUI(), c.hit) << c.name;
    Down({300, 300});
    Up({300, 300});
    EXPECT_EQ(counter->clicks, c.clicks) << c.name;
    // Destroyed at once, so this button cannot catch the next case's events at the same spot. The
    // move away then checks that no hover on the dead widget remains.
    scene.DestroyImmediate(&button->gameObject());
    MoveTo({1000, 1000});
    EXPECT_FALSE(EventSystem::IsPointerOverUI()) << c.name;
  }
}

TEST_F(EventSystemTest, TopmostBySiblingOrderWins) {
  Counter* first = nullptr;
  Counter* second = nullptr;
  Button* a = MakeButton("First", {200, 200}, first);
  MakeButton("Second", {250, 200}, second);
  // First covers x 150 to 250 and Second 200 to 300, so 225 hits both, and the later sibling lies
  // on top.
  Tap({225, 200});  // where they overlap
  EXPECT_EQ(second->clicks, 1);
  EXPECT_EQ(first->clicks, 0);

  a->gameObject().SetAsLastSibling();
  Tap({225, 200});
  EXPECT_EQ(first->clicks, 1);
  EXPECT_EQ(second->clicks, 1);

  // A canvas with a higher sorting order covers this one.
  SceneObject* overlay = scene.CreateObject("Overlay");
  overlay->AddComponent<Canvas>()->sortingOrder = 1;
  Counter* top = nullptr;
  Button* covering = MakeButton("Covering", {225, 200}, top);
  // MakeButton always builds under the fixture's canvas, so the button is moved afterwards.
  // Passing false keeps its placement relative to the parent instead of its world position.
  covering->gameObject().SetParent(overlay, false);
  Tap({225, 200});
  EXPECT_EQ(top->clicks, 1);
  EXPECT_EQ(first->clicks, 1);
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointerThroughTheHierarchy) {
  Log log;
  SceneObject* panel = Widget("Panel", {400, 400}, {600, 400});
  panel->AddComponent<Recorder>(&log, true);
  Widget("A", {150, 200}, {100, 100}, panel)->AddComponent<Recorder>(&log, true);
  Widget("B", {450, 200}, {100, 100}, panel)->AddComponent<Recorder>(&log, true);

  MoveTo({250, 400});  // A, inside the panel that starts at (100, 200)
  // The innermost widget is entered first, then its ancestors.
  EXPECT_EQ(log, (Log{"A.Enter", "Panel.Enter"}));
  log.clear();
  MoveTo({550, 400});
  // The panel contains both A and B, so crossing from one to the other sends it neither an exit
  // nor an enter.
  EXPECT_EQ(log, (Log{"A.Exit", "B.Enter"}));
  log.clear();
  // This point lies below A and B but inside the panel, so B is left and the panel, never left,
  // gets no second Enter. The next move leaves the panel.
  MoveTo({400, 300});  // the panel only
  MoveTo({1500, 900});
  EXPECT_EQ(log, (Log{"B.Exit", "Panel.Exit"}));
}

TEST_F(EventSystemTest, HitTestsAgainOnlyWhenTheAnswerMayHaveChanged) {
  Log log;
  SceneObject* a = Widget("A", {200, 200});
  a->AddComponent<Recorder>(&log, true);
  MoveTo({200, 200});
  ASSERT_EQ(log, (Log{"A.Enter"}));
  // Taken once the pointer has settled, so any rise after this comes from the steps alone.
  const uint64_t tests = events->hitTestCount();
  Step();
  Step();
  EXPECT_EQ(events->hitTestCount(), tests) << "nothing changed";

  // A widget moving away under a still pointer is left, and coming back entered again.
  a->GetComponent<RectTransform>()->SetAnchoredPosition({600, 200});
  // No pointer event is sent here; the step alone must notice that the widget moved.
  Step();
  EXPECT_EQ(log, (Log{"A.Enter", "A.Exit"}));
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  a->GetComponent<RectTransform>()->SetAnchoredPosition({200, 200});
  Step();
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  // So does one going inactive, and the screen changing size.
  a->SetActive(false);
  Step();
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  a->SetActive(true);
  Step();
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  const uint64_t before = events->hitTestCount();
  Screen::SetSize(1920, 1000);
  Step();
  // A resize costs exactly one new hit test on the next step; the step after that must add none.
  EXPECT_EQ(events->hitTestCount(), before + 1);
  Step();
  EXPECT_EQ(events->hitTestCount(), before + 1);
}

}  // namespace
}  // namespace regolith
