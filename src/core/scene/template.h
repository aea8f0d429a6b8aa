#pragma once
// Template: a named function that builds an object tree (a prefab factory). Scene::Instantiate
// creates the root object, runs the builder on it and then wakes the whole tree at once, so
// every behaviour of the tree sees its siblings and children in Awake.
//
// Templates are registered once in the TemplateRegistry and referred to by the TemplateId they
// get there: content keeps ids, objects remember the id of the template they came from, and a
// stale or foreign pointer cannot exist.
#include <cstdint>
#include <functional>
#include <string>

namespace regolith {

class SceneObject;

struct Template {
  std::string name;
  std::function<void(SceneObject& root)> build;
};

struct TemplateId {
  uint32_t value = 0;  // 0: no template
  explicit operator bool() const { return value != 0; }
  friend bool operator==(TemplateId, TemplateId) = default;
};

// TemplateRegistry: the program's templates, each under the id it was given. Templates are code
// (like the content that registers them), not scene state, so the registry lives for the run;
// nothing is ever taken out, so an id stays good for the whole run. Frame thread only.
class TemplateRegistry {
 public:
  static TemplateId Register(Template t);
  // The template with that id; nullptr for the empty id or one the registry never gave.
  static const Template* Find(TemplateId id);
};

}  // namespace regolith
