// While the game is paused its own keys do nothing, through the real program headless: each
// action key pressed with the menu open changes nothing of the dumped state by the end of the
// run (the same as a pause without it), Escape still closes the menu, and after the resume the
// same key acts again. A key pressed during the pause and let go after the resume does not act.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/run_binary.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

using nlohmann::json;
using testing::RunRegolith;
using testing::Slurp;

constexpr int kPauseFrame = 30;
constexpr int kDuringFrame = 60;
constexpr int kResumeFrame = 120;
constexpr int kAfterFrame = 150;
constexpr int kFrames = 260;

class PauseKeysTest : public TempDataFolder {
 protected:
  // A headless game run of kFrames frames paused by Escape at kPauseFrame and resumed by Escape
  // at kResumeFrame, with `script` besides; the dumped state. Each run has its own data folder.
  json Run(const std::string& script, const std::string& name) {
    const auto dump = root / (name + ".json");
    const auto input = root / (name + ".jsonl");
    std::ofstream(input) << Key(kPauseFrame, "Escape") << Key(kResumeFrame, "Escape") << script;
    const auto r =
        RunRegolith({"--headless", "--scene", "game", "--frames", std::to_string(kFrames), "--data-dir",
                     (root / ("data_" + name)).string(), "--input", input.string(), "--dump-state", dump.string()},
                    root / name);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return json::parse(Slurp(dump));
  }

  static std::string Event(int frame, const char* event, const std::string& key) {
    return "{\"frame\": " + std::to_string(frame) + ", \"event\": \"" + event + "\", \"key\": \"" + key + "\"}\n";
  }
  static std::string Key(int frame, const std::string& key) {
    return Event(frame, "key_down", key) + Event(frame + 1, "key_up", key);
  }
};

TEST_F(PauseKeysTest, TheGamesKeysDoNothingWhilePausedAndActAgainAfterTheResume) {
  const json plain = Run({}, "plain");
  ASSERT_FALSE(plain["pause"]["paused"]);
  ASSERT_EQ(plain["panels"]["open"], "main");

  struct Case {
    const char* key;
    const char* shows;  // the part of the dumped state that the key changes when it acts
  };
  // clang-format off
  const Case cases[] = {
      {"Space", "player"},        // attack
      {"P",     "inventories"},   // walk to the nearest pickup and take it
      {"1",     "creatures"},     // wake the first pack
      {"2",     "creatures"},     // wake the second
      {"F",     "turrets"},       // the showcase turrets fire
      {"K",     "turrets"},
      {"H",     "soundsPlayed"},  // the showcase bot sets off (its steps are heard)
      {"Tab",   "panels"},        // the inventory screen
      {"W",     "player"},        // a step forward
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const json during = Run(Key(kDuringFrame, c.key), std::string("during_") + c.key);
    // Nothing happened, and Escape closed the menu as without the key: no difference at all.
    EXPECT_EQ(json::diff(plain, during), json::array());
    const json after = Run(Key(kAfterFrame, c.key), std::string("after_") + c.key);
    EXPECT_NE(after[c.shows], plain[c.shows]);
  }
}

TEST_F(PauseKeysTest, APressMadeDuringThePauseDoesNotFireOnTheResume) {
  const json plain = Run({}, "plain");
  // Space goes down while paused, is still held when the game goes on and goes up after it.
  const json held = Run(Event(kDuringFrame, "key_down", "Space") + Event(kAfterFrame, "key_up", "Space"), "held");
  EXPECT_EQ(held["player"], plain["player"]);
  EXPECT_EQ(held["soundsPlayed"], plain["soundsPlayed"]);
}

}  // namespace
}  // namespace regolith
