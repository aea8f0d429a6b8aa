/*
 * Loads and saves whole records through FileManager in a temporary folder, mostly with files that
 * are damaged, unreadable or impossible to write. Load falls back to defaults in each of those
 * cases, but what happens to the file differs: a corrupt one is moved aside, an unreadable one
 * stays and blocks saving. Save only queues its text, so a failed write shows after
 * BackgroundWriter::Flush, in the log and in StorageProblems, and not in the return value.
 * StorageProblems is shared by the whole process and holds what the player is to be told.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>

#include "core/log/capture_sink.h"
#include "core/storage/background_writer.h"
#include "core/storage/file_manager.h"
#include "core/storage/storage_problems.h"
#include "storage/test_records.h"
#include "support/temp_data_folder.h"

namespace regolith::storage_test {
namespace {

using FileManagerTest = TempDataFolder;

// What a default Settings looks like on disk; tests compare whole files with it, so a changed
// default or number format shows here.
constexpr const char* kDefaultSettingsText = R"({"first":true,"s":{"x":100.0,"y":25.0,"z":100.0}})";

TEST_F(FileManagerTest, AbsentFileGivesDefaultsAndCreatesNothingUntilSaved) {
  const std::filesystem::path folder = root / "not" / "yet";
  DataFolder::Set(folder);

  const Settings settings = FileManager::Load<Settings>("settings.json");
  EXPECT_TRUE(settings.first);
  EXPECT_TRUE(ExactEqual(settings.s, Vec3(100, 25, 100)));
  // Even the outer folder must be absent: a load may not create any part of the path.
  EXPECT_FALSE(std::filesystem::exists(root / "not"));

  ASSERT_TRUE(FileManager::Save("settings.json", settings));
  DataFolder::Set(root);
  EXPECT_EQ(ReadFile("not/yet/settings.json"), kDefaultSettingsText);
}

TEST_F(FileManagerTest, RoundTripKeepsEveryFieldAndEmptyLists) {
  // Nearly every field differs from its default, so one that was not written or not read back
  // shows up. The title needs escapes and holds a non-ASCII character, and the lists include an
  // empty name and an empty inner list.
  Home home;
  home.level = -7;
  home.scale = 0.1f;
  home.title = "Base \"one\"\n\xc3\xa9";
  home.v = {{1e-7f, 123456.7f, -0.5f}};
  home.pieces = {{"wall", 3}, {"", 0}};
  home.grid = {{}, {4}};
  home.favourite = {"window", -1};
  ASSERT_TRUE(FileManager::Save("home.json", home));

  const Home back = FileManager::Load<Home>("home.json");
  EXPECT_EQ(back.level, -7);
  EXPECT_EQ(back.scale, 0.1f);
  EXPECT_EQ(back.title, home.title);
  ASSERT_EQ(back.v.size(), 1u);
  EXPECT_TRUE(ExactEqual(back.v[0], home.v[0]));
  ASSERT_EQ(back.pieces.size(), 2u);
  EXPECT_EQ(back.pieces[0].name, "wall");
  EXPECT_EQ(back.pieces[0].count, 3);
  EXPECT_EQ(back.pieces[1].name, "");
  EXPECT_EQ(back.grid, home.grid);
  EXPECT_TRUE(back.flags.empty());
  EXPECT_EQ(back.favourite.name, "window");
  EXPECT_EQ(back.favourite.count, -1);
  // An empty list is written as [] and not left out.
  EXPECT_NE(ReadFile("home.json").find(R"("flags":[])"), std::string::npos);
}

TEST_F(FileManagerTest, UnknownMembersLoadAndAreDroppedOnTheNextSave) {
  // The members of s are in reverse order and mixed with an unknown one, so they have to be
  // matched by name. Reading them by position would give s.x = 4.
  WriteFile("settings.json", R"({"old":[1,2],"first":false,"s":{"w":4,"z":3,"y":2,"x":1}})");
  const Settings settings = FileManager::Load<Settings>("settings.json");
  EXPECT_FALSE(settings.first);
  EXPECT_TRUE(ExactEqual(settings.s, Vec3(1, 2, 3)));

  ASSERT_TRUE(FileManager::Save("settings.json", settings));
  EXPECT_EQ(ReadFile("settings.json"), R"({"first":false,"s":{"x":1.0,"y":2.0,"z":3.0}})");
}

TEST_F(FileManagerTest, CorruptFileIsKeptAsideAndPlayGoesOnFromDefaults) {
  // Each case finds the earlier ones already kept aside, so it takes the next free number.
  const std::string cases[] = {
      "not json at all",
      "",
      R"({"first":true,"s":{"x":1,"y":2)",
      R"({"first":"yes"})",
      R"({"first":false,"s":[1,2,3]})",
      R"("just text")",
  };
  // Number of the case and of its kept file: the first becomes corrupt-1, and the second finds
  // that name taken and becomes corrupt-2.
  int n = 0;
  for (const std::string& content : cases) {
    SCOPED_TRACE(content);
    ++n;
    WriteFile("settings.json", content);
    const std::string aside = "settings.json.corrupt-" + std::to_string(n);

    // A new capture for each case, so that the count of one line below covers this load alone.
    ScopedLogCapture capture(StderrDuringCapture::Silence);
    const Settings settings = FileManager::Load<Settings>("settings.json");
    EXPECT_TRUE(settings.first);
    EXPECT_TRUE(ExactEqual(settings.s, Vec3(100, 25, 100)));

    EXPECT_FALSE(std::filesystem::exists(PathOf("settings.json")));
    EXPECT_EQ(ReadFile(aside), content);
    ASSERT_EQ(capture->lines().size(), 1u);
    EXPECT_EQ(capture->lines()[0].level, LogLevel::Error);
    // The closing quote matters: the kept file's path begins with the same text, so without the
    // quote it would match as well.
    EXPECT_NE(capture->lines()[0].text.find(PathOf("settings.json").string() + "\""), std::string::npos);
    EXPECT_NE(capture->lines()[0].text.find(PathOf(aside).string()), std::string::npos);

    // With the corrupt file out of the way saving is allowed again, and the next case overwrites
    // this good file.
    ASSERT_TRUE(FileManager::Save("settings.json", settings));
    EXPECT_EQ(ReadFile("settings.json"), kDefaultSettingsText);
  }
  // Six kept files plus the settings.json saved last; no case may overwrite an earlier one.
  EXPECT_EQ(FileNames().size(), std::size(cases) + 1);
}

TEST_F(FileManagerTest, CorruptFileLogSaysWhatIsWrong) {
  WriteFile("settings.json", R"({"s":{"x":"far"}})");
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  FileManager::Load<Settings>("settings.json");
  EXPECT_TRUE(capture->Contains(LogLevel::Error, R"("s.x" should be a number)"));
}

// A file that is there but cannot be read may hold the player's whole home: it is not "missing"
// and not corrupt, so it is neither replaced nor moved, and the player is told once.
TEST_F(FileManagerTest, AFileThatCannotBeReadIsLeftAloneAndNeverSavedOver) {
  struct Case {
    const char* name;
    // Text expected in the log right after the path. It also picks out the permission case, which
    // root has to skip.
    const char* reason;
    void (*make)(const std::filesystem::path&);
  };
  // The pipe has to be recognised by its file type before it is opened: a plain open for reading
  // would wait for a writer that never comes.
  const Case cases[] = {
      {"a folder in its place", "it is a folder",
       [](const std::filesystem::path& p) {
         std::filesystem::create_directory(p);
         std::ofstream(p / "inside") << "x";
       }},
      {"a pipe in its place", "it is not a regular file",
       [](const std::filesystem::path& p) { mkfifo(p.c_str(), 0644); }},
      {"no permission", "Permission denied",
       [](const std::filesystem::path& p) {
         std::ofstream(p) << R"({"first":false})";
         std::filesystem::permissions(p, std::filesystem::perms::none);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.reason) == "Permission denied" && geteuid() == 0) continue;  // root reads anything
    // c refers into the array, so the subtraction gives its index: settings-0.json,
    // settings-1.json and so on. Obstacles from earlier cases stay in the folder, so each case
    // needs its own name.
    const std::string name = std::string("settings-") + std::to_string(&c - cases) + ".json";
    c.make(PathOf(name));
    const std::vector<std::string> before = FileNames();
    // Drops what the case before reported, so TakeNew below returns this case's message alone.
    StorageProblems::Clear();

    ScopedLogCapture capture(StderrDuringCapture::Silence);
    // The second round repeats both failures and must add nothing to the log or to the player's
    // messages.
    for (int attempt = 0; attempt < 2; ++attempt) {
      Settings settings = FileManager::Load<Settings>(name);
      EXPECT_TRUE(settings.first) << "defaults";
      settings.first = false;
      EXPECT_FALSE(FileManager::Save(name, settings)) << "refused";
    }
    // A save that was queued by mistake would reach the disk here, before the folder is compared.
    BackgroundWriter::Flush();
    EXPECT_EQ(FileNames(), before) << "nothing moved aside or written";
    ASSERT_EQ(capture->lines().size(), 2u) << "the read and the refused save, once each";
    EXPECT_EQ(capture->lines()[0].level, LogLevel::Error);
    // rfind from position 0 finds a match at the start only, so this tests that the line begins
    // with the text.
    EXPECT_EQ(capture->lines()[0].text.rfind("Could not read \"" + PathOf(name).string() + "\": " + c.reason, 0), 0u)
        << capture->lines()[0].text;
    EXPECT_EQ(capture->lines()[1].text.rfind("Could not write \"" + PathOf(name).string() + "\": ", 0), 0u)
        << capture->lines()[1].text;
    EXPECT_EQ(StorageProblems::TakeNew(),
              std::vector<std::string>{"Could not read " + name + "; nothing is saved over it this run"});
  }
}

// Nesting this deep used to overflow the stack while the parsed value was copied. It is refused
// before parsing, like any other corrupt file; nesting within the limit still loads.
TEST_F(FileManagerTest, DeeplyNestedFileIsKeptAsideAsCorrupt) {
  // The member x is unknown to Settings, yet its depth still counts. Had the file been loaded,
  // first would be false; the default true shows that it was refused.
  const std::string deep = R"({"x":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"first":false})";
  WriteFile("settings.json", deep);
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  EXPECT_TRUE(FileManager::Load<Settings>("settings.json").first);
  EXPECT_EQ(ReadFile("settings.json.corrupt-1"), deep);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "it is nested more than 64 levels deep"));

  // 63 brackets inside the outer object make 64 levels, exactly the limit.
  const std::string deepEnough = R"({"x":)" + std::string(63, '[') + std::string(63, ']') + R"(,"first":false})";
  WriteFile("settings.json", deepEnough);
  EXPECT_FALSE(FileManager::Load<Settings>("settings.json").first);
}

TEST_F(FileManagerTest, CorruptFileLogQuotesOnlyAShortPrintableExcerpt) {
  // Control bytes, non-ASCII bytes and a long tail in the token the parser last read.
  WriteFile("settings.json", std::string("{\"first\":tru\x01\xff\n") + std::string(100000, 'e'));
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  FileManager::Load<Settings>("settings.json");
  ASSERT_EQ(capture->lines().size(), 1u);
  const std::string& line = capture->lines()[0].text;
  // The bad token is 100,000 characters long, so this bound holds only if the excerpt is cut.
  EXPECT_LT(line.size(), 400u);
  EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7f; })) << line;
  EXPECT_NE(line.find("it is not valid JSON (parse error at line 1"), std::string::npos) << line;
}

// A full disk in the middle of a save: the file size limit makes the write fail after the temporary
// file was created. The old file must come through untouched, nothing may be left behind, and the
// player hears of it once however often it fails.
TEST_F(FileManagerTest, FailedWriteKeepsThePreviousFileAndIsToldOnce) {
  Home big;
  big.title = std::string(4096, 'x');
  // Small enough to fit under the limit set below, while the 4096-character title is not. It is
  // read back before the limit drops, so a complete file is there to be kept.
  ASSERT_TRUE(FileManager::Save("home.json", Home{}));
  const std::string before = ReadFile("home.json");

  ScopedLogCapture capture(StderrDuringCapture::Silence);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going over the size limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
  // the write fail with an error instead.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered; lowering the hard one could not be undone without privileges.
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_TRUE(FileManager::Save("home.json", big)) << "queued; the writer finds out";
  BackgroundWriter::Flush();
  // Accepted again: unlike a file that could not be read, one failed write does not block later
  // saves.
  EXPECT_TRUE(FileManager::Save("home.json", big));
  BackgroundWriter::Flush();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);

  EXPECT_EQ(ReadFile("home.json"), before);
  EXPECT_EQ(FileNames(), std::vector<std::string>{"home.json"});
  // Both failures are logged, while the player's list below holds a single message.
  EXPECT_EQ(capture->Count(LogLevel::Error, "Could not write \"" + PathOf("home.json").string() + "\""), 2);
  EXPECT_EQ(StorageProblems::TakeNew(),
            std::vector<std::string>{"Could not save home.json; it is tried again at the next change"});
}

TEST_F(FileManagerTest, SaveToAPlaceThatCannotBeCreatedFailsAndSaysWhere) {
  // A data folder whose parent is a regular file cannot be created (not even by root).
  WriteFile("blocker", "x");
  DataFolder::Set(root / "blocker" / "data");
  ScopedLogCapture capture(StderrDuringCapture::Silence);
  // Nothing can exist below a regular file, so this counts as absent, not as unreadable. That is
  // why the save after it is queued and not refused.
  EXPECT_TRUE(FileManager::Load<Settings>("settings.json").first);
  EXPECT_TRUE(FileManager::Save("settings.json", Settings{}));
  BackgroundWriter::Flush();
  EXPECT_TRUE(capture->Contains(LogLevel::Error,
                                "Could not write \"" + (root / "blocker" / "data" / "settings.json").string()));
  EXPECT_EQ(StorageProblems::TakeNew().size(), 1u);
  DataFolder::Set(root);
  EXPECT_EQ(ReadFile("blocker"), "x");
}

}  // namespace
}  // namespace regolith::storage_test
