/*
 * Turns the argument list into Options in one pass, stopping at the first mistake with a one-line
 * ParseError. Each flag that needs a value fetches it through a small lambda that also moves the
 * loop on, then checks it with the helpers above the parser. Those helpers report failure by their
 * return value alone, and the parser words the message.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/log/printable_excerpt.h"

namespace regolith {

namespace {

// Succeeds only when the whole text is one number that fits T. "12x", " 5", "+5" and an empty text
// all fail, as does a number too large for the type.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// A value from the command line as an error quotes it: short and printable.
std::string Shown(const std::string& value) { return "'" + PrintableExcerpt(value) + "'"; }

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. Both sides must lie from 64 to 16384, and w and h are written only on success.
bool ParseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto pw = ParseNumber<int>(text.substr(0, x));
  auto ph = ParseNumber<int>(text.substr(x + 1));
  if (!pw || !ph || *pw < 64 || *ph < 64 || *pw > 16384 || *ph > 16384) return false;
  w = *pw;
  h = *ph;
  return true;
}

// "120,900,3000": whole frame numbers of at least 1, separated by commas, in any order.
bool ParseFrameList(const std::string& text, std::vector<int64_t>& frames) {
  // A repeated flag therefore replaces the earlier list instead of adding to it.
  frames.clear();
  size_t start = 0;
  // The test is <= so that a trailing comma is caught: "60," leaves start at 3, equal to the size,
  // and the empty last piece fails to parse. For "60,600" start goes 0, 3, 7 and the loop ends.
  while (start <= text.size()) {
    // find gives npos after the last comma; min turns that into the end of the text.
    const size_t comma = std::min(text.find(',', start), text.size());
    auto n = ParseNumber<int64_t>(text.substr(start, comma - start));
    if (!n || *n < 1) return false;
    frames.push_back(*n);
    start = comma + 1;
  }
  // unique drops only neighbouring duplicates, so the sort must come first: "600,60,600" becomes
  // 60, 600.
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  return true;
}

}  // namespace

std::string Usage() {
  return "usage: regolith [options]\n"
         "  --headless          run without a window (for tests, benchmarks and replays)\n"
         "  --scene start|game|stress|walker\n"
         "                      the scene to open (default: start in the window, game headless);\n"
         "                      stress: the game crowded for measuring, in its own data folder;\n"
         "                      walker: the navigation walker's test scene, in its own data folder\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds (a pause counts)\n"
         "  --input FILE        replay an input script (JSON lines)\n"
         "  --seed N            seed of the scene's random generator (default 0)\n"
         "  --data-dir DIR      the app data folder (default $REGOLITH_DATA_DIR,\n"
         "                      $XDG_DATA_HOME/regolith or ~/.local/share/regolith)\n"
         "  --size WxH          window or virtual screen size in pixels (default 1280x720)\n"
         "  --fullscreen        open the window full screen\n"
         "  --screenshot FILE   save the last frame as PNG (window only)\n"
         "  --screenshot-at N[,N...]\n"
         "                      also save each frame N, as FILE with -N before its extension\n"
         "  --dump-state FILE   write a JSON snapshot of the game state when the run ends\n"
         "  --tap-to-move on|off  store the setting: taps on the world walk the player and\n"
         "                      track creatures (off: the stick and buttons only)\n"
         "  --help              print this text\n";
}

// Expects the arguments without the program name, which would be refused as an unknown option.
// When a flag is repeated the last value wins. --help does not end the pass, so a mistake after it
// is still returned as an error.
std::variant<Options, ParseError> ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&](std::string& out) -> bool {
      // A following argument that starts with "--" is taken as the next flag, so "--frames
      // --headless" reports a missing number. A single dash passes: "-5" reaches the range check
      // and is quoted in its message.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      // Advancing i here keeps the loop from reading the value as a flag.
      out = args[++i];
      return true;
    };
    std::string v;
    if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--fullscreen") {
      o.fullscreen = true;
    } else if (flag == "--frames") {
      if (!value(v)) return ParseError{"--frames needs a number of frames"};
      auto n = ParseNumber<int64_t>(v);
      if (!n || *n < 1) return ParseError{"--frames needs a whole number of at least 1, got " + Shown(v)};
      o.frames = *n;
    } else if (flag == "--seconds") {
      if (!value(v)) return ParseError{"--seconds needs a number of seconds"};
      auto s = ParseNumber<double>(v);
      // from_chars accepts "inf" and "nan" for a double, and neither is caught by the <= 0 test,
      // hence isfinite.
      if (!s || !std::isfinite(*s) || *s <= 0) return ParseError{"--seconds needs a positive number, got " + Shown(v)};
      o.seconds = *s;
    } else if (flag == "--seed") {
      if (!value(v)) return ParseError{"--seed needs a number"};
      // The unsigned type does the range check: "-1" and "4294967296" both fail to parse.
      auto s = ParseNumber<uint32_t>(v);
      if (!s) return ParseError{"--seed needs a whole number from 0 to 4294967295, got " + Shown(v)};
      o.seed = *s;
    } else if (flag == "--scene") {
      if (!value(v)) return ParseError{"--scene needs a scene name (start, game, stress or walker)"};
      if (v != "start" && v != "game" && v != "stress" && v != "walker")
        return ParseError{"unknown scene " + Shown(v) + " (start, game, stress or walker)"};
      o.scene = v;
    } else if (flag == "--size") {
      if (!value(v) || !ParseSize(v, o.width, o.height))
        return ParseError{"--size needs WIDTHxHEIGHT in pixels, e.g. 1280x720"};
    } else if (flag == "--screenshot-at") {
      if (!value(v) || !ParseFrameList(v, o.screenshotFrames))
        return ParseError{"--screenshot-at needs frame numbers of at least 1 separated by commas, e.g. 60,600"};
    } else if (flag == "--tap-to-move") {
      if (!value(v)) return ParseError{"--tap-to-move needs on or off"};
      if (v != "on" && v != "off") return ParseError{"--tap-to-move needs on or off, got " + Shown(v)};
      // Assigned only when the flag is given, so "off" stays distinct from no choice at all.
      o.tapToMove = v == "on";
    } else if (flag == "--input" || flag == "--screenshot" || flag == "--dump-state" || flag == "--data-dir") {
      // An empty argument counts as a value for the lambda, so empty paths are refused separately.
      if (!value(v) || v.empty()) return ParseError{flag + " needs a path"};
      if (flag == "--input") o.inputScript = v;
      if (flag == "--screenshot") o.screenshot = v;
      if (flag == "--dump-state") o.dumpState = v;
      if (flag == "--data-dir") o.dataDir = v;
    } else {
      return ParseError{"unknown option " + Shown(flag)};
    }
  }
  return o;
}

}  // namespace regolith
