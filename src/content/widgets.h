#pragma once
// Small builders for the game's interface: rectangles, pictures, labels and buttons laid out in
// the canvas's reference pixels (1920 x 1080).
#include <string>
#include <string_view>

#include "core/math/color.h"
#include "core/math/vec2.h"
#include "core/scene/scene.h"
#include "core/scene/template.h"
#include "core/ui/button.h"
#include "core/ui/draw_item.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"
#include "core/ui/text.h"

namespace regolith::widgets {

inline const Color kPanel{0.08f, 0.10f, 0.14f, 0.78f};
inline const Color kButton{0.16f, 0.19f, 0.25f, 0.92f};
inline const Color kHighlight{1.0f, 0.62f, 0.15f, 1};
inline const Color kText{0.94f, 0.95f, 0.97f, 1};

// Captions and other small labels: 30 reference pixels stays at least 14 screen pixels tall on
// an 800 x 600 window, where the canvas draws at 0.48.
constexpr float kCaptionSize = 30;

// A rectangle tied to `anchor` of its parent (0..1 each way), its pivot at the same fractions.
SceneObject* Box(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// A rectangle filling its parent, inset by `margin`.
SceneObject* Fill(SceneObject& parent, std::string name, float margin = 0);
Image* Picture(SceneObject& o, std::string_view sprite, const Color& color = Color::white(), bool hit = false);
Text* Label(SceneObject& parent, std::string name, std::string text, float size,
            TextAlignment alignment = TextAlignment::MiddleCenter, const Color& color = kText);

// A button: a background panel, an icon as first child, a highlight frame as second child
// (hidden), an optional caption (kCaptionSize) below the icon. Returns the button's object.
SceneObject* IconButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                        std::string_view icon, std::string caption = {});
// The same children, laid out side by side: the icon at the left, the caption beside it (a page
// tab, which is wide and low).
SceneObject* TabButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                       std::string_view icon, std::string caption);

template <class T>
Button* OnClick(SceneObject& buttonObject, T* target, void (T::*fn)()) {
  auto* b = buttonObject.GetComponent<Button>();
  if (b) b->onClick.Add(target, fn);
  return b;
}

}  // namespace regolith::widgets

namespace regolith {
class InventorySlot;
class InvSlot;
}  // namespace regolith

namespace regolith::widgets {

// The slot widget of the inventory screens (InvSlot): a square background that takes taps and
// drops, the item's icon, the stack count in the lower right corner and the highlight frame.
// Made from a template, because a slot widget is copied (a dragged widget's placeholder, the
// backpack's four extra slots). `SlotWidgetSize` is its size before a grid sizes it.
TemplateId SlotWidgetTemplate();
inline constexpr float kSlotWidgetSize = 150;
// A slot widget from the template under `parent`, returning its InvSlot.
InvSlot& SlotWidget(SceneObject& parent, std::string name);
// The older single inventory's slot widget (InventorySlot): the background and the icon.
TemplateId OlderSlotWidgetTemplate();
InventorySlot& OlderSlotWidget(SceneObject& parent, std::string name);

}  // namespace regolith::widgets
