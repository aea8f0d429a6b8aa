/*
 * Draws a render texture over the widget's whole rectangle, tinted by its colour and the groups'
 * alpha; without a texture it adds no item.
 */
#include "core/ui/raw_image.h"

#include "core/ui/ui_layout.h"

namespace regolith {

void RawImage::AppendDrawItems(const WidgetFrame& frame, std::vector<DrawItem>& out) const {
  if (!texture) return;
  DrawItem item;
  item.kind = DrawItem::Kind::Image;
  item.rect = frame.screen;
  item.color = color;
  item.color.a *= frame.alpha;
  item.renderTexture = texture->handle();
  item.object = &gameObject();
  out.push_back(item);
}

}  // namespace regolith
