/*
 * Computes each widget's frame from its parent's, in two ways: Walk covers a canvas's active tree,
 * while SyncChain lays out one object and its ancestors. Both use LayoutNode, and both let an
 * enabled grid place a child before that child is laid out, so they arrive at the same rectangles.
 */
#include "core/ui/ui_layout.h"

#include <algorithm>
#include <vector>

#include "core/scene/scene_object.h"
#include "core/scene/screen.h"
#include "core/ui/canvas.h"
#include "core/ui/grid_layout.h"
#include "core/ui/rect_transform.h"
#include "core/ui/widget_group.h"

namespace regolith {

namespace {

GridLayout* EnabledGrid(const SceneObject& o) {
  GridLayout* g = o.GetComponent<GridLayout>();
  return g && g->enabled() ? g : nullptr;
}

}  // namespace

WidgetFrame UiLayout::ScreenFrame() {
  const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  WidgetFrame f;
  f.size = screen;
  f.pivot = Vec2(0, 0);  // a root widget's position is its screen point
  f.screen = Rect{Vec2(0, 0), screen};
  return f;
}

WidgetFrame UiLayout::LayoutNode(SceneObject& o, const WidgetFrame& parent) {
  // Starting from the parent's frame lets an object without a RectTransform fill its parent, and
  // carries alpha and hittable down the tree.
  WidgetFrame f = parent;
  if (RectTransform* rt = o.GetComponent<RectTransform>()) {
    // A Canvas is a RectTransform too, so it must be told apart here; it takes no size from the
    // parent frame.
    if (auto* canvas = dynamic_cast<Canvas*>(rt))
      canvas->SyncToScreen();
    else
      rt->Sync(parent.size, parent.pivot);
    f.size = rt->size_;
    f.pivot = rt->pivot;
    f.screen = rt->ScreenRectFromTransform();
  }
  const auto& behaviours = o.behaviours();  // by hand: this runs for every widget, every walk
  for (size_t i = 0; i < behaviours.size(); ++i) {
    const auto* g = dynamic_cast<const WidgetGroup*>(behaviours[i].get());
    if (!g || !g->enabled()) continue;
    f.alpha *= g->alpha;
    // Only ever cleared, so a group further down cannot make the subtree hittable again.
    if (!g->blocksRaycasts) f.hittable = false;
  }
  return f;
}

void UiLayout::WalkNode(SceneObject& o, const WidgetFrame& parent, const Visit& visit) {
  if (!o.activeSelf()) return;
  const WidgetFrame f = LayoutNode(o, parent);
  visit(o, f);
  GridLayout* grid = EnabledGrid(o);
  int cell = 0;
  const auto& children = o.children();
  for (size_t i = 0; i < children.size(); ++i) {
    SceneObject* c = children[i];
    // Only active children with a RectTransform use up a cell, so hidden ones leave no gap.
    if (grid && c->activeSelf())
      if (RectTransform* rt = c->GetComponent<RectTransform>()) grid->Place(*rt, cell++, f.size);
    WalkNode(*c, f, visit);
  }
}

void UiLayout::Walk(Canvas& canvas, const Visit& visit) {
  SceneObject& root = canvas.gameObject();
  if (!root.activeInHierarchy()) return;
  WalkNode(root, ScreenFrame(), visit);
}

// Must count the same children as the cell counter in WalkNode, or a widget would change cells
// depending on which path laid it out last. With an inactive second child, the third gets index 1.
// The child must have a parent, which SyncChain checks.
int UiLayout::LayoutIndex(const SceneObject& child) {
  int index = 0;
  for (const SceneObject* s : child.parent()->children()) {
    if (s == &child) break;
    if (s->activeSelf() && s->GetComponent<RectTransform>()) ++index;
  }
  return index;
}

WidgetFrame UiLayout::SyncChain(SceneObject& object) {
  // From the root down, by recursion rather than a list of the chain: a widget that moves every
  // frame (the joystick's knob) lays out its chain without touching the heap.
  SceneObject* parent = object.parent();
  const WidgetFrame f = parent ? SyncChain(*parent) : ScreenFrame();
  if (parent && object.activeSelf())
    if (GridLayout* grid = EnabledGrid(*parent))
      if (RectTransform* rt = object.GetComponent<RectTransform>()) grid->Place(*rt, LayoutIndex(object), f.size);
  return LayoutNode(object, f);
}

}  // namespace regolith
