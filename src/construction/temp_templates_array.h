#pragma once
// TempTemplatesArray: one template set of the home's pieces, indexed by mesh number (markers,
// built kinds, corner variants). The templates are long-lived values owned by content code;
// a set only points at them. A missing or null entry means the piece gets no model.
#include <vector>

#include "core/scene/template.h"

namespace regolith {

struct TempTemplatesArray {
  std::vector<const Template*> fab;
};

}  // namespace regolith
