#pragma once
// CreatureKind: names the kind of creature an object is (`creature_kinds.h`), so that the state
// dump and whoever counts creatures need not guess it from the behaviours the object carries.
// Plain data: it has no per-frame work.
#include <string_view>

#include "core/scene/behaviour.h"
#include "creatures/creature_kinds.h"

namespace regolith {

class CreatureKind : public Behaviour {
 public:
  std::string_view kind = creature_kinds::kWalker;
};

}  // namespace regolith
