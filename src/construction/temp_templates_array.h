#pragma once
// TempTemplatesArray: one template set of the home's pieces, indexed by mesh number (markers,
// built kinds, corner variants), as the ids content registered them under. A missing or empty
// entry means the piece gets no model.
#include <vector>

#include "core/scene/template.h"

namespace regolith {

struct TempTemplatesArray {
  std::vector<TemplateId> fab;
};

}  // namespace regolith
