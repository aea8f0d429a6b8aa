#pragma once
// The program's command line: parsing and usage text. Parsing never exits or prints; it
// returns the options or one line saying what is wrong.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace regolith {

struct Options {
  bool help = false;
  bool headless = false;
  bool fullscreen = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::optional<std::string> inputScript;
  std::optional<std::string> screenshot;
  std::vector<int64_t> screenshotFrames;  // --screenshot-at: frames also saved beside --screenshot's file, ascending
  std::optional<std::string> dumpState;
  std::optional<std::string> dataDir;
  std::optional<bool> tapToMove;  // stores the tap-to-move preference before the run
  uint32_t seed = 0;
  std::string scene;  // empty: the default for the backend (start in the window, game headless)
  int width = 1280;
  int height = 720;
};

struct ParseError {
  std::string message;
};

std::variant<Options, ParseError> ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace regolith
