/*
 * Resolves a slash-separated path to buttons or widgets on the interface and works out whether a
 * tap at the centre would reach the one found. The canvases are walked to collect matches with
 * their screen rectangles; Locate and LocateWidget need exactly one match and otherwise give no
 * point, only a note saying why. The centre of that match is tested against the screen bounds,
 * then by a raycast. A covered target still gets its point, with a note naming the obstacle, so
 * callers should look at both.
 */
#include "core/ui/button_finder.h"

#include "core/scene/scene.h"
#include "core/scene/screen.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/event_system.h"
#include "core/ui/rect_transform.h"
#include "core/ui/ui_layout.h"

namespace regolith {

namespace {

struct Found {
  Button* button;
  Rect screen;
};

// Splits at each slash and keeps empty parts: "Menu/Play" gives two, "Menu//Play" three with an
// empty one between, and an empty path gives one. The parts are views into path, so they must not
// outlive its text.
std::vector<std::string_view> Parts(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

Button* EnabledButton(const SceneObject& o) {
  for (Button* b : o.GetComponents<Button>())
    if (b->enabled()) return b;
  return nullptr;
}

bool IsIndexPart(std::string_view part) {
  // Six digits at most keeps std::stoi in PartMatches within range; a longer run of digits is
  // taken as a name.
  if (part.empty() || part.size() > 6) return false;
  for (char c : part)
    if (c < '0' || c > '9') return false;
  return true;
}

// The object's place among its parent's active children; -1 when it is inactive or a root.
int ShownIndex(const SceneObject& o) {
  // With children A (inactive), B and C, B has index 0 and C index 1.
  const SceneObject* parent = o.parent();
  if (!parent || !o.activeSelf()) return -1;
  int index = 0;
  for (const SceneObject* child : parent->children()) {
    if (child == &o) return index;
    if (child->activeSelf()) ++index;
  }
  return -1;
}

bool PartMatches(const SceneObject& o, std::string_view part) {
  // A part that passes as an index is compared by position alone, so "3" does not find an object
  // for being named 3.
  if (IsIndexPart(part)) return ShownIndex(o) == std::stoi(std::string(part));
  return o.name == part;
}

std::vector<Found> FindActiveWithRects(EventSystem& events, std::string_view path) {
  std::vector<Found> found;
  for (Canvas* canvas : events.canvases())
    UiLayout::Walk(*canvas, [&found, path](SceneObject& o, const WidgetFrame& frame) {
      if (Button* b = EnabledButton(o); b && ButtonFinder::Matches(o, path)) found.push_back({b, frame.screen});
    });
  return found;
}

// A button matching `path` anywhere in the scene, hidden ones included; nullptr when none.
const SceneObject* AnyMatch(const SceneObject& o, std::string_view path) {
  // Switched-off buttons count here, unlike in FindActiveWithRects, as the result only serves to
  // explain why nothing was found. An index part still cannot match an inactive object, whose
  // ShownIndex is -1.
  if (!o.GetComponents<Button>().empty() && ButtonFinder::Matches(o, path)) return &o;
  for (const SceneObject* child : o.children())
    if (const SceneObject* m = AnyMatch(*child, path)) return m;
  return nullptr;
}

// The button a press at the hit object goes to: the nearest enabled one from it upward.
Button* ButtonHearing(SceneObject* hit) {
  // Whether the button is interactable is not checked: one that is turned off that way still hides
  // the buttons above it, and Locate reports that case separately.
  for (SceneObject* o = hit; o; o = o->parent())
    if (Button* b = EnabledButton(*o); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// Works from the last part up through the ancestors. A name may skip levels, so "Menu/Play"
// matches Menu/Panel/Play, but the part before an index must be the direct parent: in
// "Grid/2/Play", Play names the object, 2 the nearest ancestor that is third among its parent's
// active children, and Grid that ancestor's parent.
bool ButtonFinder::Matches(const SceneObject& object, std::string_view path) {
  const std::vector<std::string_view> parts = Parts(path);
  const SceneObject* o = &object;
  bool direct = true;  // the last part names the object itself; an index part, its parent
  for (size_t i = parts.size(); i-- > 0;) {
    while (o && !PartMatches(*o, parts[i])) {
      if (direct) return false;
      o = o->parent();
    }
    if (!o) return false;
    direct = IsIndexPart(parts[i]);
    o = o->parent();
  }
  return true;
}

std::string ButtonFinder::PathOf(const SceneObject& object) {
  std::string path = object.name;
  for (const SceneObject* o = object.parent(); o; o = o->parent()) path = o->name + "/" + path;
  return path;
}

std::vector<Button*> ButtonFinder::FindActive(std::string_view path) {
  std::vector<Button*> buttons;
  if (EventSystem* events = EventSystem::current())
    for (const Found& f : FindActiveWithRects(*events, path)) buttons.push_back(f.button);
  return buttons;
}

namespace {

// Why a path that names several widgets taps none: their paths.
std::string ManyMatch(const std::vector<const SceneObject*>& matches, const char* what) {
  std::string note = std::to_string(matches.size()) + " " + what + " match (";
  for (size_t i = 0; i < matches.size(); ++i) note += (i ? ", " : "") + Quoted(ButtonFinder::PathOf(*matches[i]));
  return note + "); name more of the path";
}

bool OffScreen(const Vec2& p) {
  // Zero is on the screen, while the full width or height is just past it: at width 800, x 799.5
  // is on and 800 is off.
  return p.x < 0 || p.y < 0 || p.x >= static_cast<float>(Screen::width()) ||
         p.y >= static_cast<float>(Screen::height());
}

}  // namespace

ButtonLocation ButtonFinder::Locate(std::string_view path) {
  EventSystem* events = EventSystem::current();
  if (!events) return {std::nullopt, "the scene has no interface"};

  const std::vector<Found> found = FindActiveWithRects(*events, path);
  if (found.empty()) {
    std::string note = "no active button matches";
    if (const Scene* scene = Scene::active())
      for (const SceneObject* root : scene->roots())
        if (const SceneObject* hidden = AnyMatch(*root, path)) {
          note += " (" + Quoted(PathOf(*hidden)) + (hidden->activeInHierarchy() ? " is switched off)" : " is hidden)");
          break;
        }
    return {std::nullopt, note};
  }
  if (found.size() > 1) {
    std::vector<const SceneObject*> matches;
    for (const auto& f : found) matches.push_back(&f.button->gameObject());
    return {std::nullopt, ManyMatch(matches, "active buttons")};
  }

  Button& button = *found.front().button;
  const Vec2 centre = found.front().screen.center();
  if (OffScreen(centre)) return {std::nullopt, "its centre " + ToString(centre) + " is off the screen"};

  // From here on the point is returned whatever the checks find; the first obstacle met fills the
  // note.
  ButtonLocation location{centre, {}};
  SceneObject* hit = events->Raycast(centre);
  if (!hit)
    location.note = "nothing on the interface takes a tap at its centre " + ToString(centre);
  else if (ButtonHearing(hit) != &button)
    location.note = "it is covered at its centre " + ToString(centre) + " by " + Quoted(PathOf(*hit));
  else if (!button.IsInteractable())
    location.note = "it is not interactable";
  return location;
}

ButtonLocation ButtonFinder::LocateWidget(std::string_view path) {
  EventSystem* events = EventSystem::current();
  if (!events) return {std::nullopt, "the scene has no interface"};

  std::vector<std::pair<SceneObject*, Rect>> found;
  for (Canvas* canvas : events->canvases())
    UiLayout::Walk(*canvas, [&found, path](SceneObject& o, const WidgetFrame& frame) {
      if (o.GetComponent<RectTransform>() && Matches(o, path)) found.emplace_back(&o, frame.screen);
    });
  if (found.empty()) return {std::nullopt, "no shown widget matches"};
  if (found.size() > 1) {
    std::vector<const SceneObject*> matches;
    for (const auto& f : found) matches.push_back(f.first);
    return {std::nullopt, ManyMatch(matches, "shown widgets")};
  }
  SceneObject& widget = *found.front().first;
  const Vec2 centre = found.front().second.center();
  if (OffScreen(centre)) return {std::nullopt, "its centre " + ToString(centre) + " is off the screen"};
  ButtonLocation location{centre, {}};
  // Unlike in Locate, a hit on a child or an ancestor of the widget counts as reaching it, since
  // the widget need not be a button.
  SceneObject* hit = events->Raycast(centre);
  if (!hit)
    location.note = "nothing on the interface takes a touch at its centre " + ToString(centre);
  else if (hit != &widget && !hit->IsChildOf(&widget) && !widget.IsChildOf(hit))  // its own backdrop is no cover
    location.note = "it is covered at its centre " + ToString(centre) + " by " + Quoted(PathOf(*hit));
  return location;
}

}  // namespace regolith
