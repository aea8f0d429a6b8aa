/*
 * Checks how the data folder is chosen and that ScopedEnv restores the environment. The choice is
 * tested row by row, with three variables set through ScopedEnv, so no row sees the values of
 * another or of the machine. The last test sets the folder directly and builds a path from it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "core/storage/data_folder.h"
#include "support/scoped_env.h"

namespace regolith {
namespace {

TEST(DataFolder, ResolvesFlagThenEnvironmentThenHome) {
  using Text = std::optional<std::string>;
  struct Case {
    // nullopt means not given or unset, which is a different input from an empty string; the rows
    // try both.
    Text flag, dataDir, xdg, home;
    const char* expected;
  };
  const Text none;
  // An empty value counts as absent. A relative XDG_DATA_HOME is passed over too, while a relative
  // flag is taken as it stands.
  const Case cases[] = {
      {"/flag", "/env", "/xdg", "/home/a", "/flag"},
      {none, "/env", "/xdg", "/home/a", "/env"},
      {"", "/env", "/xdg", "/home/a", "/env"},
      {none, none, "/xdg", "/home/a", "/xdg/regolith"},
      {none, "", "/xdg", "/home/a", "/xdg/regolith"},
      {none, none, "relative/xdg", "/home/a", "/home/a/.local/share/regolith"},
      {none, none, "", "/home/a", "/home/a/.local/share/regolith"},
      {none, none, none, "/home/a", "/home/a/.local/share/regolith"},
      {"relative/flag", none, none, "/home/a", "relative/flag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv dataDir("REGOLITH_DATA_DIR", c.dataDir);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataFolder::Resolve(c.flag), std::filesystem::path(c.expected));
  }
}

TEST(ScopedEnv, PutsBackTheOldValueOrNoneAtAll) {
  ScopedEnv outer("REGOLITH_TEST_ENV", "before");
  {
    ScopedEnv changed("REGOLITH_TEST_ENV", "during");
    ScopedEnv added("REGOLITH_TEST_ENV_UNSET", "during");
    EXPECT_STREQ(getenv("REGOLITH_TEST_ENV"), "during");
    EXPECT_STREQ(getenv("REGOLITH_TEST_ENV_UNSET"), "during");
  }
  EXPECT_STREQ(getenv("REGOLITH_TEST_ENV"), "before");
  EXPECT_EQ(getenv("REGOLITH_TEST_ENV_UNSET"), nullptr) << "unset before, so unset after";
  {
    ScopedEnv removed("REGOLITH_TEST_ENV", std::nullopt);
    EXPECT_EQ(getenv("REGOLITH_TEST_ENV"), nullptr);
  }
  EXPECT_STREQ(getenv("REGOLITH_TEST_ENV"), "before");
}

TEST(DataFolder, PathOfIsInsideTheFolderSet) {
  DataFolder::Set("/some/where");
  EXPECT_EQ(DataFolder::Get(), std::filesystem::path("/some/where"));
  EXPECT_EQ(DataFolder::PathOf("data5.json"), std::filesystem::path("/some/where/data5.json"));
  // Setting the folder and asking for a path must not create anything.
  EXPECT_FALSE(std::filesystem::exists("/some/where"));
}

}  // namespace
}  // namespace regolith
