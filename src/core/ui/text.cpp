/*
 * Turns a label into one text draw item, with the frame's group alpha multiplied into its colour
 * and its font size scaled by the object's vertical world scale.
 */
#include "core/ui/text.h"

#include "core/scene/scene_object.h"
#include "core/ui/ui_layout.h"

namespace regolith {

void Text::AppendDrawItems(const WidgetFrame& frame, std::vector<DrawItem>& out) const {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.rect = frame.screen;
  item.color = color;
  item.color.a *= frame.alpha;
  item.text = text;
  item.fontSize = fontSize * gameObject().lossyScale().y;  // the canvas scale, and the widget's own
  item.alignment = alignment;
  item.object = &gameObject();
  out.push_back(std::move(item));
}

}  // namespace regolith
