#include "core/scene/template.h"

#include <deque>

namespace regolith {

namespace {
// A deque: registering more never moves the templates already there.
std::deque<Template>& Templates() {
  static std::deque<Template> templates;
  return templates;
}
}  // namespace

TemplateId TemplateRegistry::Register(Template t) {
  std::deque<Template>& all = Templates();
  all.push_back(std::move(t));
  return TemplateId{static_cast<uint32_t>(all.size())};
}

const Template* TemplateRegistry::Find(TemplateId id) {
  const std::deque<Template>& all = Templates();
  if (!id || id.value > all.size()) return nullptr;
  return &all[id.value - 1];
}

}  // namespace regolith
