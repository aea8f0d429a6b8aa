// Input scripts come from outside the program: a hostile line neither crashes the parse nor puts
// raw bytes or a huge quote into the error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/input/input_script.h"

namespace regolith {
namespace {

// Each case is parsed alone and its whole error compared, not searched for a part, because only an
// exact match shows that a long quote was cut and the odd bytes were escaped.
TEST(InputScriptGuard, DeepNestingAndOddValuesGiveShortPrintableErrors) {
  struct Case {
    std::string line;
    std::string error;
  };
  // The second case puts the deep nesting inside a field of an otherwise normal tap, so the limit
  // of 64 has to hold for values too, not just for the line's outermost brackets. In the third,
  // the JSON escapes decode to a real NUL and newline, and the last letter arrives as two raw
  // bytes; the raw literal beside it expects each as visible text. In the fourth, 5000 letters are
  // cut to 60 and three dots.
  const Case cases[] = {
      {std::string(100000, '[') + std::string(100000, ']'), "nested more than 64 levels deep"},
      {R"({"frame": 1, "event": "tap", "x": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "y": 1})",
       "nested more than 64 levels deep"},
      {"{\"frame\": 1, \"event\": \"ju\\u0000mp\\n\xc3\xa9\"}", R"(unknown event "ju\x00mp\n\xc3\xa9")"},
      {R"({"frame": 1, "event": "key_down", "key": ")" + std::string(5000, 'K') + R"("})",
       R"(unknown key ")" + std::string(60, 'K') + R"(...")"},
  };
  for (const Case& c : cases) {
    // Names the case by its error, since the lines themselves run to 200000 characters and more.
    SCOPED_TRACE(c.error);
    InputScriptResult r = InputScript::Parse(c.line + "\n", "script.jsonl");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, "script.jsonl:1: " + c.error);
  }
}

TEST(InputScriptGuard, NulBytesAndNumbersOutOfRangeAreRefused) {
  using namespace std::string_literals;
  struct Case {
    std::string line;
    std::string error;
  };
  // The s suffix keeps the text after the NUL; a plain literal made into a std::string would end
  // there, and the parser would never see the byte. The frame 18446744073709551615 is 2^64 - 1,
  // which would become -1 if narrowed to a signed 64-bit number, yet it must be reported as too
  // large. The frame limit itself is 86400 * 60 = 5184000.
  const Case cases[] = {
      {"{\"frame\": 1, \"event\": \"tap\", \"x\": 1,\0 \"y\": 2}"s, "holds a NUL byte"},
      {"# a comment\0 of a file that is not text"s, "holds a NUL byte"},
      {R"({"frame": 1, "event": "press", "button": "Build\u0000Button"})", R"("button" holds a NUL byte)"},
      // Too large for a double: the parser refuses it, and the message says why.
      {R"({"frame": 1, "event": "tap", "x": 1e999, "y": 2})", R"(a number too large to be finite: "1e999")"},
      {R"({"frame": 1, "event": "tap", "x": 1, "y": -1e400})", R"(a number too large to be finite: "-1e400")"},
      // Finite as a double, not as a float.
      {R"({"frame": 1, "event": "tap", "x": 1e39, "y": 2})", R"("x" must be a screen pixel from 0 to 16384)"},
      {R"({"frame": 1, "event": "pointer_down", "x": -1, "y": 2})", R"("x" must be a screen pixel from 0 to 16384)"},
      {R"({"frame": 1, "event": "pointer_move", "x": 3, "y": 16384.5})",
       R"("y" must be a screen pixel from 0 to 16384)"},
      {R"({"frame": 1, "event": "tap_world", "x": 0, "y": 0, "z": -2e5})",
       R"("z" must be a world coordinate from -100000 to 100000)"},
      {R"({"frame": 1, "event": "joystick", "x": -1e39, "y": 0})", R"("x" must be between -1 and 1)"},
      {R"({"frame": 18446744073709551615, "event": "tap", "x": 1, "y": 2})",
       R"("frame" must be at most 5184000 (a day at 60 frames a second))"},
      {R"({"frame": 5184001, "event": "tap", "x": 1, "y": 2})",
       R"("frame" must be at most 5184000 (a day at 60 frames a second))"},
      {R"({"frame": 1e19, "event": "tap", "x": 1, "y": 2})", R"("frame" must be a whole number >= 0)"},
      {R"({"time": 1e300, "event": "tap", "x": 1, "y": 2})", R"("time" must be at most 86400 seconds (a day))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    InputScriptResult r = InputScript::Parse("\n" + c.line + "\n", "script.jsonl");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, "script.jsonl:2: " + c.error);
  }

  // The edges of each range are good.
  InputScriptResult r = InputScript::Parse(R"({"frame": 5184000, "event": "tap", "x": 0, "y": 16384}
{"time": 86400, "event": "tap_world", "x": -100000, "y": 0, "z": 100000}
{"frame": 0, "event": "joystick", "x": -1, "y": 1})",
                                           "script.jsonl");
  // ASSERT ends the test on a failure, because the next check reads the script that only a good
  // parse provides.
  ASSERT_TRUE(r.ok()) << r.error;
  // A tap has no "z" field, so its point keeps z at 0.
  EXPECT_EQ(r.script->events()[0].point, Vec3(0, 16384, 0));
}

TEST(InputScriptGuard, EventsTheRunNeverReachesAreRefused) {
  // The values are the run's last frame, its end in seconds and the option text quoted in errors.
  // Frame and time bounds agree at 60 frames a second: 600 / 60 = 10 here and 450 / 60 = 7.5
  // below.
  const ScriptLimits frames{600, 10.0, "--frames 600"};
  const ScriptLimits seconds{450, 7.5, "--seconds 7.5"};
  struct Case {
    std::string line;
    const ScriptLimits* limits;
    std::string error;  // empty: the line is good
  };
  // Both bounds are inclusive, and both apply whichever option set them: the run given in seconds
  // still refuses frame 451. For the drags, 595 + 5 = 600 just fits, while 596 + 5 = 601 is
  // refused although the press alone would be in time.
  const Case cases[] = {
      {R"({"frame": 600, "event": "key_down", "key": "W"})", &frames, ""},
      {R"({"frame": 601, "event": "key_down", "key": "W"})", &frames,
       R"("frame" 601 is after the run's last frame, 600 (--frames 600))"},
      {R"({"time": 10, "event": "key_down", "key": "W"})", &frames, ""},
      {R"({"time": 10.25, "event": "key_down", "key": "W"})", &frames,
       R"("time" 10.25 is after the run's end at 10 seconds (--frames 600))"},
      {R"({"frame": 451, "event": "key_up", "key": "W"})", &seconds,
       R"("frame" 451 is after the run's last frame, 450 (--seconds 7.5))"},
      {R"({"time": 7.5, "event": "key_up", "key": "W"})", &seconds, ""},
      {R"({"time": 7.51, "event": "key_up", "key": "W"})", &seconds,
       R"("time" 7.51 is after the run's end at 7.5 seconds (--seconds 7.5))"},
      // A drag lets go five frames after it presses, and must do so before the run ends.
      {R"({"frame": 595, "event": "drag", "from": "A", "to": "B"})", &frames, ""},
      {R"({"frame": 596, "event": "drag", "from": "A", "to": "B"})", &frames,
       R"(the drag lets go at frame 601, after the run's last frame, 600 (--frames 600))"},
  };
  for (const Case& c : cases) {
    // Traces the line here, not the error, since the good cases have an empty error.
    SCOPED_TRACE(c.line);
    InputScriptResult r = InputScript::Parse(c.line, "script.jsonl", *c.limits);
    if (c.error.empty())
      EXPECT_TRUE(r.ok()) << r.error;
    else
      EXPECT_EQ(r.error, "script.jsonl:1: " + c.error);
    // Without a bound the run goes on as long as its script: every line is good.
    EXPECT_TRUE(InputScript::Parse(c.line, "script.jsonl").ok());
  }
}

}  // namespace
}  // namespace regolith
