/*
 * Turns records into JSON text and back, without files. RecordToText writes; reading takes
 * RecordJson::parse and then ReadRecordValue, which fills a record that already holds its
 * defaults, so whatever the text leaves out keeps its value. When a value has the wrong shape,
 * ReadRecordValue returns false and RecordProblem describes the place and what was expected there.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>

#include "storage/test_records.h"

namespace regolith::storage_test {
namespace {

// Hands the result back through ok and problem because ASSERT macros work only in functions that
// return void; the caller does the checking.
Home ReadHome(const std::string& text, RecordProblem& problem, bool& ok) {
  Home home;
  ok = ReadRecordValue(RecordJson::parse(text), home, problem);
  return home;
}

TEST(JsonRecord, WritesOneLineInDeclarationOrder) {
  EXPECT_EQ(RecordToText(Settings{}), R"({"first":true,"s":{"x":100.0,"y":25.0,"z":100.0}})");

  Home home;
  home.v = {{1, 2.5f, -3}};
  home.pieces = {{"wall", 4}};
  home.grid = {{1, 2}, {}};
  home.flags = {true, false};
  EXPECT_EQ(RecordToText(home), R"({"level":1,"scale":1.0,"title":"home","v":[{"x":1.0,"y":2.5,"z":-3.0}],)"
                                R"("pieces":[{"name":"wall","count":4}],"grid":[[1,2],[]],"flags":[true,false],)"
                                R"("favourite":{"name":"door","count":2}})");
  EXPECT_EQ(RecordToText(Home{}).find('\n'), std::string::npos);
}

TEST(JsonRecord, FloatsAreWrittenShortAndReadBackBitForBit) {
  struct Case {
    float value;
    const char* text;  // expected JSON text, or nullptr to check only the round trip
  };
  const Case cases[] = {
      {0.1f, "0.1"},
      {1e-7f, "1e-07"},
      {123456.7f, "123456.7"},
      {-0.0f, "-0.0"},
      {1.0f / 3.0f, "0.33333334"},
      {FLT_MAX, "3.4028235e+38"},
      {FLT_MIN, nullptr},
      {std::numeric_limits<float>::denorm_min(), nullptr},
      // Going decimal text -> double -> float rounds twice for this one and lands on its neighbour.
      {7.038531e-26f, nullptr},
      {-7.038531e-26f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Settings settings;
    settings.s.y = c.value;
    const std::string text = RecordToText(settings);
    if (c.text != nullptr) {
      // The comma after the number makes the match cover all of it: "0.1" would otherwise also
      // match a longer 0.10000000149.
      EXPECT_NE(text.find(std::string("\"y\":") + c.text + ","), std::string::npos) << text;
    }

    Settings back;
    // Differs from every case, so a read that left the field alone would be noticed.
    back.s.y = 42.0f;
    RecordProblem problem;
    ASSERT_TRUE(ReadRecordValue(RecordJson::parse(text), back, problem)) << problem.Describe();
    // Compares bits because -0.0f == 0.0f is true, so a lost sign would pass an ordinary
    // comparison.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.s.y), std::bit_cast<std::uint32_t>(c.value)) << text;
  }
}

TEST(JsonRecord, NonFiniteFloatsAreWrittenAsNullAndReadAsTheDefault) {
  Settings settings;
  settings.s = {std::nanf(""), INFINITY, 1.0f};
  const std::string text = RecordToText(settings);
  EXPECT_EQ(text, R"({"first":true,"s":{"x":null,"y":null,"z":1.0}})");

  Settings back;
  RecordProblem problem;
  ASSERT_TRUE(ReadRecordValue(RecordJson::parse(text), back, problem)) << problem.Describe();
  // The defaults come from Settings, whose s is (100, 25, 100), and not from a plain Vec3, which
  // would give 0.
  EXPECT_EQ(back.s.x, 100.0f);
  EXPECT_EQ(back.s.y, 25.0f);
  EXPECT_EQ(back.s.z, 1.0f);
}

TEST(JsonRecord, AbsentMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  RecordProblem problem;
  bool ok = false;
  // Defaults hold at each depth: favourite keeps its name though its count is given, and the list
  // element starts from a zero Vec3. 12.0 is accepted for an int because its value is whole.
  const Home home = ReadHome(R"({"title":"base","extra":[1,2],"favourite":{"count":7,"colour":"red"},)"
                             R"("v":[{"y":5}],"level":12.0})",
                             problem, ok);
  ASSERT_TRUE(ok) << problem.Describe();
  EXPECT_EQ(home.title, "base");
  EXPECT_EQ(home.level, 12);
  EXPECT_EQ(home.scale, 1.0f);
  EXPECT_EQ(home.favourite.name, "door");
  EXPECT_EQ(home.favourite.count, 7);
  ASSERT_EQ(home.v.size(), 1u);
  EXPECT_TRUE(ExactEqual(home.v[0], Vec3(0, 5, 0)));
}

TEST(JsonRecord, WrongShapesSayWhereAndWhat) {
  struct Case {
    const char* json;
    const char* problem;
  };
  // The two large levels lie one step outside the 32-bit range, and 1e39 is a valid double but
  // above FLT_MAX, about 3.4e38. Paths count list elements from 0, so the second element of v is
  // v[1]. null is refused for an int, though a float reads it as its default.
  const Case cases[] = {
      {R"([1,2])", "the content should be an object"},
      {R"({"level":"3"})", R"("level" should be a 32-bit whole number)"},
      {R"({"level":2.5})", R"("level" should be a 32-bit whole number)"},
      {R"({"level":2147483648})", R"("level" should be a 32-bit whole number)"},
      {R"({"level":-2147483649})", R"("level" should be a 32-bit whole number)"},
      {R"({"scale":true})", R"("scale" should be a number)"},
      {R"({"scale":1e39})", R"("scale" should be a number within float range)"},
      {R"({"title":7})", R"("title" should be text)"},
      {R"({"v":{}})", R"("v" should be an array)"},
      {R"({"v":[{"x":1},{"y":"up"}]})", R"("v[1].y" should be a number)"},
      {R"({"v":[3]})", R"("v[0]" should be an object)"},
      {R"({"pieces":[{"name":"a"},{"count":null}]})", R"("pieces[1].count" should be a 32-bit whole number)"},
      {R"({"grid":[[1],[2,"x"]]})", R"("grid[1][1]" should be a 32-bit whole number)"},
      {R"({"flags":[1]})", R"("flags[0]" should be true or false)"},
      {R"({"favourite":{"name":false}})", R"("favourite.name" should be text)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    RecordProblem problem;
    bool ok = true;
    ReadHome(c.json, problem, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(problem.Describe(), c.problem);
  }
}

struct OutOfOrder {
  int a = 0;
  int b = 0;
};
// Lists b before a, the reverse of the struct, which the order check has to catch.
REGOLITH_RECORD(OutOfOrder, b, a)

TEST(JsonRecordDeathTest, FieldsListedOutOfDeclarationOrderAreCaught) {
#ifdef NDEBUG
  // NDEBUG compiles assertions out, so the call would return normally and the death test would
  // fail.
  GTEST_SKIP() << "the order check is an assertion";
#else
  EXPECT_DEATH(RecordToText(OutOfOrder{}), "declaration order");
#endif
}

}  // namespace
}  // namespace regolith::storage_test
