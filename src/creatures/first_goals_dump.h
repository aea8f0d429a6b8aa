#pragma once
// The first goals for --dump-state: whether the list is hidden, and each goal (key, words, done).
#include <nlohmann/json.hpp>

namespace regolith {

class FirstGoals;

nlohmann::ordered_json DumpFirstGoals(const FirstGoals& goals);

}  // namespace regolith
