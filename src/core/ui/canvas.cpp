/*
 * Scales a canvas to the window and lists what its widgets draw. SyncToScreen sizes and places the
 * canvas from scaleFactor, which bounds the player's scale around windowScaleFactor. The draw list
 * comes from one UiLayout walk that asks the enabled graphics of the objects it visits for their
 * items. Enabling and disabling keep the scene's EventSystem registry in step.
 */
#include "core/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "core/scene/scene.h"
#include "core/scene/screen.h"
#include "core/ui/event_system.h"
#include "core/ui/graphic.h"
#include "core/ui/ui_layout.h"

namespace regolith {

float Canvas::windowScaleFactor() const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float logW = std::log2(w / referenceResolution.x);
  const float logH = std::log2(h / referenceResolution.y);
  // Blending the logarithms makes opposite stretches cancel: at twice the reference width, half
  // its height and match 0.5, 1 and -1 average to 0 and the scale is 1.
  return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

float Canvas::scaleFactor() const {
  const float window = windowScaleFactor();
  if (!(userScale > 0)) return window;
  float scale = window * userScale;
  if (userScale > 1 && minimumSize.x > 0 && minimumSize.y > 0) {
    const float roomy = std::min(static_cast<float>(Screen::width()) / minimumSize.x,
                                 static_cast<float>(Screen::height()) / minimumSize.y);
    // With window scale 1, userScale 1.5 and room for 1.2, this gives 1.2; the max keeps the
    // window's own scale when the room is smaller still.
    scale = std::min(scale, std::max(window, roomy));
  }
  if (userScale < 1) scale = std::max(scale, std::min(window, minimumScale));
  return scale;
}

void Canvas::SyncToScreen() {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  const float s = scaleFactor();
  pivot = Vec2(0.5f, 0.5f);
  size_ = Vec2(w / s, h / s);
  SceneObject& o = gameObject();
  const Vec3 centre(w * 0.5f, h * 0.5f, 0);
  const Vec3 at = o.position();
  if (at.x != centre.x || at.y != centre.y || at.z != centre.z) o.SetPosition(centre);
  Vec3 scale(s, s, 1);
  if (SceneObject* p = o.parent()) {
    // Divides out the parent's scale so that the canvas ends at s on screen: s 1.5 under a parent
    // scaled by 2 gives 0.75 locally. A zero scale cannot be divided out, so it is ignored.
    const Vec3 ps = p->lossyScale();
    scale = Vec3(ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, ps.z != 0 ? 1 / ps.z : 1);
  }
  const Vec3 have = o.localScale();
  if (have.x != scale.x || have.y != scale.y || have.z != scale.z) o.SetLocalScale(scale);
  syncedLocal_ = o.localPosition();
}

std::vector<DrawItem> Canvas::CollectDrawList() {
  std::vector<DrawItem> items;
  AppendDrawList(items);
  return items;
}

void Canvas::AppendDrawList(std::vector<DrawItem>& out) {
  UiLayout::Walk(*this, [&out](SceneObject& o, const WidgetFrame& frame) {
    const auto& behaviours = o.behaviours();
    for (size_t i = 0; i < behaviours.size(); ++i)
      if (auto* g = dynamic_cast<const Graphic*>(behaviours[i].get()); g && g->enabled())
        g->AppendDrawItems(frame, out);
  });
}

void Canvas::OnEnable() {
  if (auto* events = scene().GetSystem<EventSystem>()) events->Register(*this);
}

void Canvas::OnDisable() {
  if (auto* events = scene().GetSystem<EventSystem>()) events->Unregister(*this);
}

}  // namespace regolith
