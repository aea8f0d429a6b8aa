/*
 * Builds a JSON snapshot of the goals by walking FirstGoalList in its order and asking the given
 * object for each flag, without changing anything.
 */
#include "creatures/first_goals_dump.h"

#include <string>

#include "creatures/first_goals.h"

namespace regolith {

nlohmann::ordered_json DumpFirstGoals(const FirstGoals& goals) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const FirstGoalInfo& info : FirstGoalList())
    list.push_back({{"key", std::string(info.key)}, {"text", std::string(info.text)}, {"done", goals.done(info.goal)}});
  return {{"hidden", goals.hidden()}, {"allDone", goals.allDone()}, {"list", std::move(list)}};
}

}  // namespace regolith
