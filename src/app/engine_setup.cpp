#include "app/engine_setup.h"

namespace regolith {

void InstallEngineSystems(Scene& /*scene*/) {}

}  // namespace regolith
