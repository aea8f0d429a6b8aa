/*
 * Assembles UI widgets as scene objects: plain rectangles, pictures, text, two layouts of button
 * and two kinds of inventory slot. Box and Fill place a child rectangle, Picture and Label put
 * something visible on it, and the buttons and slots are stacked from those four. Buttons are
 * created straight under their parent. Slots go through templates instead: a builder function is
 * registered once, and each slot is then instantiated from the template's id and renamed.
 */
#include "content/widgets.h"

#include <algorithm>

#include "content/icons.h"
#include "core/ui/widget_group.h"
#include "inventory/inv_slot.h"
#include "inventory/older_inventory_ui.h"

namespace regolith::widgets {

SceneObject* Box(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject* o = parent.scene().CreateObject(std::move(name), &parent);
  auto* r = o->AddComponent<RectTransform>();
  // Anchors and pivot share one point, so `position` is measured from that point of the parent to
  // the same point of the box, and `size` is the real size, whatever the parent's.
  r->anchorMin = r->anchorMax = r->pivot = anchor;
  r->sizeDelta = size;
  r->SetAnchoredPosition(position);
  return o;
}

SceneObject* Fill(SceneObject& parent, std::string name, float margin) {
  SceneObject* o = parent.scene().CreateObject(std::move(name), &parent);
  auto* r = o->AddComponent<RectTransform>();
  r->FillParent();
  // With the anchors stretched over the parent, sizeDelta is the difference from its size: a
  // margin of 10 in a parent 100 wide leaves 80, and a margin of -7 reaches out to 114.
  r->sizeDelta = Vec2(-2 * margin, -2 * margin);
  return o;
}

Image* Picture(SceneObject& o, std::string_view sprite, const Color& color, bool hit) {
  auto* image = o.AddComponent<Image>();
  // An empty name skips the icon lookup and leaves a default sprite, as the slots do for an icon
  // that is set later.
  image->sprite = sprite.empty() ? Sprite{} : Icon(sprite);
  image->color = color;
  image->raycastTarget = hit;
  return image;
}

Text* Label(SceneObject& parent, std::string name, std::string text, float size, TextAlignment alignment,
            const Color& color) {
  // The text gets a child object of its own, so the parent can carry a picture as well.
  SceneObject* o = Fill(parent, std::move(name));
  auto* label = o->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->alignment = alignment;
  label->color = color;
  return label;
}

namespace {

// The button's background, then its icon (first child) and its hidden highlight (second child).
SceneObject* ButtonBase(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                        std::string_view icon, Vec2 iconCentre, float iconSize) {
  // `iconCentre` is an offset from the middle of the button, because the icon's box is anchored
  // there; callers convert from edge distances themselves.
  SceneObject* o = Box(parent, std::move(name), anchor, position, size);
  Picture(*o, "panel", kButton, true);
  o->AddComponent<Button>();
  SceneObject* iconObject = Box(*o, "Icon", Vec2(0.5f, 0.5f), iconCentre, Vec2(iconSize, iconSize));
  Picture(*iconObject, icon);
  // The highlight is a frame around the button, so it never hides the icon.
  SceneObject* highlight = Fill(*o, "Highlight", -7);
  Picture(*highlight, "frame", kHighlight);
  highlight->SetActive(false);
  return o;
}

constexpr float kCaptionHeight = kCaptionSize + 10;
constexpr float kCaptionMargin = 6;

}  // namespace

SceneObject* IconButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                        std::string_view icon, std::string caption) {
  if (caption.empty())
    return ButtonBase(parent, std::move(name), anchor, position, size, icon, Vec2(0, 0),
                      std::min(size.x, size.y) * 0.62f);
  // The icon is centred in the space above the caption.
  const float captionTop = kCaptionMargin + kCaptionHeight;
  // For a button 160 by 160 with captionTop at 50, 110 is left above; the icon is min(99.2, 88) =
  // 88 wide and its centre lies 50 + 55 - 80 = 25 above the button's middle.
  const float above = size.y - captionTop;
  const float iconSize = std::min(size.x * 0.62f, above * 0.8f);
  SceneObject* o = ButtonBase(parent, std::move(name), anchor, position, size, icon,
                              Vec2(0, captionTop + above * 0.5f - size.y * 0.5f), iconSize);
  // Added after ButtonBase has run, so the icon and highlight keep their places as first and
  // second child.
  SceneObject* captionBox =
      Box(*o, "Caption", Vec2(0.5f, 0), Vec2(0, kCaptionMargin), Vec2(size.x - 8, kCaptionHeight));
  Label(*captionBox, "Text", std::move(caption), kCaptionSize);
  return o;
}

SceneObject* TabButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                       std::string_view icon, std::string caption) {
  // A 300 by 100 tab gets an icon of min(55, 90) = 55 with its left edge 30 in, so its centre is
  // 30 + 27.5 - 150 = -92.5 from the middle.
  const float iconSize = std::min(size.y * 0.55f, size.x * 0.3f);
  const float inset = size.y * 0.3f;
  SceneObject* o = ButtonBase(parent, std::move(name), anchor, position, size, icon,
                              Vec2(inset + iconSize * 0.5f - size.x * 0.5f, 0), iconSize);
  // Half an inset separates icon and caption: in the same tab the icon ends at 85, the caption
  // starts at 100 and is 192 wide, which leaves 8 free at the right.
  const float captionLeft = inset * 1.5f + iconSize;
  SceneObject* captionBox =
      Box(*o, "Caption", Vec2(0, 0.5f), Vec2(captionLeft, 0), Vec2(size.x - captionLeft - 8, size.y));
  Label(*captionBox, "Text", std::move(caption), kCaptionSize, TextAlignment::MiddleLeft);
  return o;
}

}  // namespace regolith::widgets

// --- the slot widget

namespace regolith::widgets {

namespace {

const Color kSlotBackground{0.17f, 0.21f, 0.28f, 0.95f};
constexpr float kCountSize = 34;

void BuildSlotWidget(SceneObject& root) {
  auto* r = root.AddComponent<RectTransform>();
  r->sizeDelta = Vec2(kSlotWidgetSize, kSlotWidgetSize);
  Picture(root, "panel", kSlotBackground, true);
  auto* button = root.AddComponent<Button>();
  auto* group = root.AddComponent<WidgetGroup>();
  auto* slot = root.AddComponent<InvSlot>();
  // The click is bound to this instance's own InvSlot, so the component has to exist before this
  // line.
  button->onClick.Add(slot, &InvSlot::SelectSlot);
  slot->group = group;

  SceneObject* iconObject = Fill(root, "Icon", kSlotWidgetSize * 0.14f);
  slot->icon = Picture(*iconObject, "");
  // Icon and count start disabled, so a new slot shows only its background.
  slot->icon->SetEnabled(false);
  SceneObject* count = Fill(root, "Count", 10);
  slot->countText = Label(*count, "Text", "", kCountSize, TextAlignment::LowerRight);
  slot->countText->SetEnabled(false);
  SceneObject* highlight = Fill(root, "Highlight", -7);
  Picture(*highlight, "frame", kHighlight);
  highlight->SetActive(false);
  // The slot keeps the highlight's object, not its image, since the frame is hidden by
  // deactivating the object.
  slot->highLightIcon = highlight;
}

// Uses the same size, background and icon margin as BuildSlotWidget, but has no button, count or
// highlight, and its WidgetGroup is not handed to the slot.
void BuildOlderSlotWidget(SceneObject& root) {
  auto* r = root.AddComponent<RectTransform>();
  r->sizeDelta = Vec2(kSlotWidgetSize, kSlotWidgetSize);
  Picture(root, "panel", kSlotBackground, true);
  root.AddComponent<WidgetGroup>();
  auto* slot = root.AddComponent<InventorySlot>();
  SceneObject* iconObject = Fill(root, "Icon", kSlotWidgetSize * 0.14f);
  slot->icon = Picture(*iconObject, "");
  slot->icon->SetEnabled(false);
}

}  // namespace

TemplateId OlderSlotWidgetTemplate() {
  // The static makes registration happen on the first call only; later calls return the same id.
  static const TemplateId id = TemplateRegistry::Register({"InventorySlot", BuildOlderSlotWidget});
  return id;
}

InventorySlot& OlderSlotWidget(SceneObject& parent, std::string name) {
  SceneObject* o = parent.scene().Instantiate(OlderSlotWidgetTemplate(), &parent);
  o->name = std::move(name);
  // The dereference relies on the builder having put an InventorySlot on the template's root
  // object.
  return *o->GetComponent<InventorySlot>();
}

TemplateId SlotWidgetTemplate() {
  static const TemplateId id = TemplateRegistry::Register({"InvSlot", BuildSlotWidget});
  return id;
}

InvSlot& SlotWidget(SceneObject& parent, std::string name) {
  SceneObject* o = parent.scene().Instantiate(SlotWidgetTemplate(), &parent);
  o->name = std::move(name);
  return *o->GetComponent<InvSlot>();
}

}  // namespace regolith::widgets
