/*
 * Checks how level tables are parsed from text and loaded per stage from a folder. Parsing yields
 * two lists matched by index, thresholds and rewards, or no table and an error text. Loading asks
 * for a number of stages and expects one file for each, named stage_1.json onwards. Problems are
 * gathered one per line, so a single run can report several.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/LevelTable.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

// Thresholds must be above 0, but a reward of 0 is allowed, as the second level here shows.
TEST(LevelTableTest, ParsesParallelLists) {
  std::string error;
  auto table =
      LevelTableLoader::Parse(R"({"cost": [10, 20.5], "values": [1, 0]})", "t.json", error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->LevelCount(), 2);
  EXPECT_DOUBLE_EQ(table->cost[1], 20.5);
  EXPECT_DOUBLE_EQ(table->values[1], 0);
}

TEST(LevelTableTest, BadTablesNameTheFileThePathAndTheProblem) {
  struct Case {
    const char* json;
    const char* message;
  };
  // A number too large for a double already fails as JSON, so no field is checked. The case with
  // three bad entries shows the opposite: each is reported with its own index, joined by line
  // breaks.
  const Case cases[] = {
      {"[1]", "t.json: $ expected an object, found an array"},
      {R"({"cost": [1e309], "values": [1]})",
       "t.json: is not valid JSON: number overflow parsing '1e309'"},
      {R"({"values": [1]})", "t.json: $.cost is missing"},
      {R"({"cost": 5, "values": [1]})",
       "t.json: $.cost expected an array, found the number 5"},
      {R"({"cost": [1, "2", 0], "values": [1, -1, 2]})",
       "t.json: $.cost[1] expected a threshold above 0, found the text \"2\"\n"
       "t.json: $.cost[2] expected a threshold above 0, found the number 0\n"
       "t.json: $.values[1] expected a reward of at least 0, found the number -1"},
      {R"({"cost": [1, 2], "values": [1]})",
       "t.json: $.values expected 2 rewards (one per entry of $.cost), found 1"},
      {R"({"cost": [], "values": []})",
       "t.json: $.cost expected at least one level, found an empty array"},
      {R"({"cost": [1], "values": [1], "reward": 3})", "t.json: $.reward is not a known field"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LevelTableLoader::Parse(c.json, "t.json", error)) << c.json;
    EXPECT_EQ(error, c.message);
  }
}

TEST(LevelTableTest, TheShippedTablesLoadAndGrow) {
  std::string error;
  auto tables = LevelTableLoader::LoadDirectory("data/levels", 7, error);
  ASSERT_TRUE(tables) << error;
  ASSERT_EQ(tables->size(), 7u);
  for (std::size_t stage = 0; stage < tables->size(); ++stage) {
    const LevelTable& table = (*tables)[stage];
    // Starts at 1 because each threshold is compared with the one before it; level 0 has none.
    for (std::size_t n = 1; n < table.cost.size(); ++n) {
      EXPECT_GT(table.cost[n], table.cost[n - 1]) << "stage " << stage + 1 << " level " << n;
      EXPECT_LT(table.values[n], table.cost[n]) << "a reward never completes its own level";
    }
    if (stage > 0) {
      // Compares only the first threshold of neighbouring stages: each stage must begin harder
      // than the previous one did.
      EXPECT_GT(table.cost[0], (*tables)[stage - 1].cost[0]);
    }
  }
}

TEST(LevelTableTest, EveryStageWithoutItsOwnTableIsReported) {
  std::string error;
  EXPECT_FALSE(LevelTableLoader::LoadDirectory("no/such/folder", 1, error));
  EXPECT_EQ(error,
            "no/such/folder/stage_1.json: is missing: stage 1 needs its table of global levels");

  // A gap in the middle used to hand stage 2 the first stage's levels.
  testing::TempDir dir;
  // Stages 1 and 3 get the same valid table, so only the absent files can cause errors.
  for (const char* name : {"stage_1.json", "stage_3.json"}) {
    std::filesystem::copy_file("data/levels/stage_1.json", dir / name);
  }
  // Four stages are asked for. The search goes on past the gap at 2, so stage 4 is named in the
  // same error, in stage order.
  EXPECT_FALSE(LevelTableLoader::LoadDirectory(dir.Path(), 4, error));
  EXPECT_EQ(error, (dir / "stage_2.json").string() +
                       ": is missing: stage 2 needs its table of global levels\n" +
                       (dir / "stage_4.json").string() +
                       ": is missing: stage 4 needs its table of global levels");
}

}  // namespace
}  // namespace tuft
