// Input scripts come from outside the program: a hostile line neither crashes the parse nor puts
// raw bytes or a huge quote into the error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/input/input_script.h"

namespace regolith {
namespace {

TEST(InputScriptGuard, DeepNestingAndOddValuesGiveShortPrintableErrors) {
  struct Case {
    std::string line;
    std::string error;
  };
  const Case cases[] = {
      {std::string(100000, '[') + std::string(100000, ']'), "nested more than 64 levels deep"},
      {R"({"frame": 1, "event": "tap", "x": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "y": 1})",
       "nested more than 64 levels deep"},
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
