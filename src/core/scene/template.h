#pragma once
// Template: a named function that builds an object tree (a prefab factory). Scene::Instantiate
// creates the root object, runs the builder on it and then wakes the whole tree at once, so
// every behaviour of the tree sees its siblings and children in Awake. Templates live in
// content code as long-lived values; objects remember the template they came from.
#include <functional>
#include <string>

namespace regolith {

class SceneObject;

struct Template {
  std::string name;
  std::function<void(SceneObject& root)> build;
};

}  // namespace regolith
