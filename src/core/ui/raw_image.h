#pragma once
// RawImage: shows a render texture (what a camera with that target drew) filling its widget's
// rectangle, tinted by `color`. Showing it is what makes the window backend draw the texture's
// camera: a render texture nobody shows is not drawn. Without a texture it draws nothing.
// The texture is stretched to the rectangle; give it the rectangle's aspect ratio to keep
// the picture's shape.
#include "core/render/render_texture.h"
#include "core/ui/graphic.h"

namespace regolith {

class RawImage : public Graphic {
 public:
  RenderTexturePtr texture;

  void AppendDrawItems(const WidgetFrame& frame, std::vector<DrawItem>& out) const override;
};

}  // namespace regolith
