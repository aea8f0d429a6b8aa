// Input scripts come from outside the program: a hostile line puts neither raw bytes nor a huge
// quote into the error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/input/input_script.h"

namespace regolith {
namespace {

TEST(InputScriptGuard, OddValuesGiveShortPrintableErrors) {
  struct Case {
    std::string line;
    std::string error;
  };
  const Case cases[] = {
      {"{\"frame\": 1, \"event\": \"ju\\u0000mp\\n\xc3\xa9\"}", R"(unknown event "ju\x00mp\n\xc3\xa9")"},
      {R"({"frame": 1, "event": "key_down", "key": ")" + std::string(5000, 'K') + R"("})",
       R"(unknown key ")" + std::string(60, 'K') + R"(...")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    InputScriptResult r = InputScript::Parse(c.line + "\n", "script.jsonl");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, "script.jsonl:1: " + c.error);
  }
}

}  // namespace
}  // namespace regolith
