/*
 * Emits one draw item per image, covering the widget's screen rectangle, with the groups' alpha
 * multiplied into the colour.
 */
#include "core/ui/image.h"

#include "core/math/mathf.h"
#include "core/ui/ui_layout.h"

namespace regolith {

void Image::SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }

void Image::AppendDrawItems(const WidgetFrame& frame, std::vector<DrawItem>& out) const {
  DrawItem item;
  item.kind = DrawItem::Kind::Image;
  item.rect = frame.screen;
  item.color = color;
  item.color.a *= frame.alpha;
  item.sprite = sprite;
  item.fill = fillAmount_;
  if (const SpritePicture* picture = SpriteAtlas::Get(sprite); picture && picture->border > 0) {
    // Screen pixels per canvas unit, taken from the width: a widget 200 units wide drawn over 300
    // pixels gives 1.5, so a border of 8 takes 12 pixels. A widget without width falls back to 1.
    const float unitsToPixels = frame.size.x > 0 ? frame.screen.size.x / frame.size.x : 1;
    item.border = static_cast<float>(picture->border) * unitsToPixels;
  }
  item.object = &gameObject();
  out.push_back(std::move(item));
}

}  // namespace regolith
