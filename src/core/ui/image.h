#pragma once
// Image: a picture (or a plain coloured rectangle without one) filling its widget's rectangle.
// The fill amount draws only the left part of it (health and progress bars); it is kept in
// 0..1, so a bar asked to show more than full shows full. A picture with a border (a nine-slice)
// draws its border at one canvas unit per picture pixel, so it scales with the canvas and not
// with the widget's size.
#include "core/ui/graphic.h"
#include "core/ui/sprite_atlas.h"

namespace regolith {

class Image : public Graphic {
 public:
  Sprite sprite;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);

  void AppendDrawItems(const WidgetFrame& frame, std::vector<DrawItem>& out) const override;

 private:
  float fillAmount_ = 1;
};

}  // namespace regolith
