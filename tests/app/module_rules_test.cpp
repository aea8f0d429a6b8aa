// The include check (scripts/check_includes.py, run on the tree as a CTest test of its own) on a
// copy of the real sources and module table: it passes as the tree is, and an include planted
// against the table, or a table edited against the layer rules, makes it fail with the file,
// the line and the rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_data_folder.h"

namespace regolith {
namespace {

namespace fs = std::filesystem;
using testing::RunProgram;
using testing::Slurp;

// Runs the include check as a separate process on a throwaway copy of the sources and the module
// table, and compares its exit code and messages with what each test expects. SetUp makes the copy
// under the test's own folder, Plant and EditTable change it, and Check runs the script on it, so
// changes must come before the Check meant to see them. The tests expect status 0 for a tree that
// keeps the rules, 1 with the problems on standard output, and 2 with a message on standard error
// when the table cannot be used.
class ModuleRulesTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    tree = root / "tree";
    // The docs folder has to exist before copy_file, which does not create parent folders; the
    // recursive copy makes the src folder itself.
    fs::create_directories(tree / "docs");
    fs::copy(fs::path(REGOLITH_SOURCE_DIR) / "src", tree / "src", fs::copy_options::recursive);
    fs::copy_file(fs::path(REGOLITH_SOURCE_DIR) / "docs" / "architecture.md", tree / "docs" / "architecture.md");
  }

  // Runs the script from the real source tree but passes the copy as its argument, so planted
  // files and table edits are what it sees.
  testing::RunResult Check() {
    return RunProgram(REGOLITH_PYTHON,
                      {(fs::path(REGOLITH_SOURCE_DIR) / "scripts" / "check_includes.py").string(), tree.string()},
                      root);
  }

  // Writes the include as the second line, below a marker comment, which is why the expected
  // problems say ":2:". An existing file of that name would be overwritten, and a folder that is
  // missing is created.
  void Plant(const std::string& file, const std::string& include) {
    fs::create_directories((tree / "src" / file).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before Check
    // starts its process.
    std::ofstream(tree / "src" / file) << "// planted\n" << include << "\n";
  }

  // Replaces one row's "depends on" cell in the copied table.
  void EditTable(const std::string& row, const std::string& dependsOn) {
    const fs::path table = tree / "docs" / "architecture.md";
    std::string text = Slurp(table);
    const std::string start = "| `" + row + "` | ";
    const size_t at = text.find(start);
    // A failed ASSERT leaves only this helper; the calling test goes on with the table unedited.
    ASSERT_NE(at, std::string::npos) << row;
    const size_t from = at + start.size();
    // The cell runs from just after the row's opening text to the next " |", so the row's later
    // columns stay as they were.
    text.replace(from, text.find(" |", from) - from, dependsOn);
    std::ofstream(table) << text;
  }

  fs::path tree;
};

TEST_F(ModuleRulesTest, TheTreeAsItIsKeepsTheTable) {
  auto r = Check();
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(ModuleRulesTest, IncludesTheTableLetsThroughPass) {
  Plant("core/ui/planted.cpp", "#include \"core/math/vec2.h\"");                   // through scene
  Plant("core/input/planted.cpp", "#include <nlohmann/json.hpp>");                 // through storage
  Plant("content/planted.cpp", "#include \"core/navigation/nav_mesh_system.h\"");  // the engine
  Plant("presentation/planted.h", "#include \"construction/home_grid.h\"");
  Plant("app/planted.cpp", "#include \"platform/desktop/desktop_platform.h\"");
  // The second include has no folder in its path and names a neighbour in core/scene.
  Plant("core/scene/planted.h", "#include <vector>\n#include \"scene_object.h\"");
  auto r = Check();
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

TEST_F(ModuleRulesTest, AnIncludeAgainstTheTableFailsWithItsFileLineAndRule) {
  struct Case {
    const char* file;
    const char* include;
    std::string problem;
  };
  // Four breaches of the layer rules come first, then two of the table, one library the table does
  // not grant, and a folder without a row, whose problem carries no line number because no include
  // is at fault.
  const Case cases[] = {
      {"core/scene/planted.h", "#include \"construction/home_grid.h\"",
       "src/core/scene/planted.h:2: core_scene includes \"construction/home_grid.h\": engine code never includes "
       "game code"},
      {"core/ui/planted.cpp", "#include \"platform/desktop/ui_drawer.h\"",
       "src/core/ui/planted.cpp:2: core_ui includes \"platform/desktop/ui_drawer.h\": engine code never includes "
       "platform code"},
      {"construction/planted.cpp", "#include \"platform/headless/headless_platform.h\"",
       "src/construction/planted.cpp:2: construction includes \"platform/headless/headless_platform.h\": game code "
       "never includes platform code"},
      {"inventory/planted.cpp", "#include \"app/engine_setup.h\"",
       "src/inventory/planted.cpp:2: inventory includes \"app/engine_setup.h\": game code never includes program "
       "code"},
      {"core/math/planted.h", "#include \"core/scene/scene.h\"",
       "src/core/math/planted.h:2: core_math includes \"core/scene/scene.h\": the module table does not let "
       "core_math depend on core_scene"},
      {"items/planted.cpp", "#include \"construction/home_grid.h\"",
       "src/items/planted.cpp:2: items includes \"construction/home_grid.h\": the module table does not let "
       "items depend on construction"},
      {"core/scene/planted.cpp", "#include <SDL.h>",
       "src/core/scene/planted.cpp:2: core_scene includes \"SDL.h\": the module table does not let core_scene use "
       "SDL2"},
      {"weather/clouds.cpp", "int clouds;",
       "src/weather: sources in a folder that has no row in the module table of docs/architecture.md"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Plant(c.file, c.include);
    auto r = Check();
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // The whole output must match, so a second problem, or one left over from an earlier case,
    // fails the test too.
    EXPECT_EQ(r.out, c.problem + "\n");
    fs::remove_all(tree / "src" / c.file);
    // Plant created this folder, so it goes along with its file.
    if (std::string(c.file).starts_with("weather/")) fs::remove_all(tree / "src" / "weather");
  }
}

TEST_F(ModuleRulesTest, TheLayerRulesHoldWhateverTheTableSays) {
  // The table now grants exactly the include planted next, which leaves the layer rule as the only
  // ground for refusing it.
  EditTable("core_log", "construction");
  Plant("core/log/planted.cpp", "#include \"construction/home_grid.h\"");
  auto r = Check();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("src/core/log/planted.cpp:2: core_log includes \"construction/home_grid.h\": engine code "
                       "never includes game code"),
            std::string::npos)
      << r.out;
}

TEST_F(ModuleRulesTest, ATableItCannotFollowIsRefused) {
  EditTable("core_scene", "math, logs");
  auto r = Check();
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("core_scene depends on \"logs\", which is no module or library this check knows"),
            std::string::npos)
      << r.err;

  // The second half needs no intact table: the file edited above is removed altogether, and the
  // status is again 2.
  fs::remove(tree / "docs" / "architecture.md");
  r = Check();
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("cannot read the module table"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace regolith
