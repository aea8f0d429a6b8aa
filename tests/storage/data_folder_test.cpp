#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "core/storage/data_folder.h"

namespace regolith {
namespace {

// Sets (or unsets) environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
 public:
  ~ScopedEnv() {
    for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) Apply(it->first, it->second);
  }
  void Set(const char* name, std::optional<std::string> value) {
    const char* old = getenv(name);
    _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    Apply(name, value);
  }

 private:
  static void Apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST(DataFolder, ResolvesFlagThenEnvironmentThenHome) {
  using Text = std::optional<std::string>;
  struct Case {
    Text flag, dataDir, xdg, home;
    const char* expected;
  };
  const Text none;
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
    ScopedEnv env;
    env.Set("REGOLITH_DATA_DIR", c.dataDir);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    EXPECT_EQ(DataFolder::Resolve(c.flag), std::filesystem::path(c.expected));
  }
}

TEST(DataFolder, PathOfIsInsideTheFolderSet) {
  DataFolder::Set("/some/where");
  EXPECT_EQ(DataFolder::Get(), std::filesystem::path("/some/where"));
  EXPECT_EQ(DataFolder::PathOf("data5.json"), std::filesystem::path("/some/where/data5.json"));
  EXPECT_FALSE(std::filesystem::exists("/some/where"));
}

}  // namespace
}  // namespace regolith
