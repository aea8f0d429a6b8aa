#include "content/widgets.h"

#include "content/icons.h"

namespace regolith::widgets {

SceneObject* Box(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject* o = parent.scene().CreateObject(std::move(name), &parent);
  auto* r = o->AddComponent<RectTransform>();
  r->anchorMin = r->anchorMax = r->pivot = anchor;
  r->sizeDelta = size;
  r->SetAnchoredPosition(position);
  return o;
}

SceneObject* Fill(SceneObject& parent, std::string name, float margin) {
  SceneObject* o = parent.scene().CreateObject(std::move(name), &parent);
  auto* r = o->AddComponent<RectTransform>();
  r->FillParent();
  r->sizeDelta = Vec2(-2 * margin, -2 * margin);
  return o;
}

Image* Picture(SceneObject& o, std::string_view sprite, const Color& color, bool hit) {
  auto* image = o.AddComponent<Image>();
  image->sprite = sprite.empty() ? Sprite{} : Icon(sprite);
  image->color = color;
  image->raycastTarget = hit;
  return image;
}

Text* Label(SceneObject& parent, std::string name, std::string text, float size, TextAlignment alignment,
            const Color& color) {
  SceneObject* o = Fill(parent, std::move(name));
  auto* label = o->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->alignment = alignment;
  label->color = color;
  return label;
}

SceneObject* IconButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                        std::string_view icon, std::string caption) {
  SceneObject* o = Box(parent, std::move(name), anchor, position, size);
  Picture(*o, "panel", kButton, true);
  o->AddComponent<Button>();
  const float iconSize = std::min(size.x, size.y) * (caption.empty() ? 0.62f : 0.5f);
  SceneObject* iconObject = Box(*o, "Icon", Vec2(0.5f, 0.5f), Vec2(0, caption.empty() ? 0 : size.y * 0.1f),
                                 Vec2(iconSize, iconSize));
  Picture(*iconObject, icon);
  // The highlight is the second child: a frame around the button, so it never hides the icon.
  SceneObject* highlight = Fill(*o, "Highlight", -7);
  Picture(*highlight, "frame", kHighlight);
  highlight->SetActive(false);
  if (!caption.empty()) {
    SceneObject* captionBox = Box(*o, "Caption", Vec2(0.5f, 0), Vec2(0, 8), Vec2(size.x, size.y * 0.3f));
    Label(*captionBox, "Text", std::move(caption), size.y * 0.14f);
  }
  return o;
}

}  // namespace regolith::widgets
