#include <gtest/gtest.h>

#include <string>

#include "game/LevelTable.h"

namespace tuft {
namespace {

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
  const Case cases[] = {
      {"[1]", "t.json: $ expected an object, found an array"},
      {"{", "t.json: $ is not valid JSON"},
      {R"({"values": [1]})", "t.json: $.cost is missing"},
      {R"({"cost": 5, "values": [1]})",
       "t.json: $.cost expected an array of numbers, found the number 5"},
      {R"({"cost": [1, "2"], "values": [1, 2]})",
       "t.json: $.cost[1] expected a number, found the text \"2\""},
      {R"({"cost": [0], "values": [1]})",
       "t.json: $.cost[0] expected a threshold above 0, found 0"},
      {R"({"cost": [1], "values": [-1]})",
       "t.json: $.values[0] expected a reward of at least 0, found -1"},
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
  auto tables = LevelTableLoader::LoadDirectory("data/levels", error);
  ASSERT_TRUE(tables) << error;
  ASSERT_GE(tables->size(), 5u);
  for (std::size_t stage = 0; stage < tables->size(); ++stage) {
    const LevelTable& table = (*tables)[stage];
    for (std::size_t n = 1; n < table.cost.size(); ++n) {
      EXPECT_GT(table.cost[n], table.cost[n - 1]) << "stage " << stage + 1 << " level " << n;
      EXPECT_LT(table.values[n], table.cost[n]) << "a reward never completes its own level";
    }
    if (stage > 0) {
      EXPECT_GT(table.cost[0], (*tables)[stage - 1].cost[0]);
    }
  }
}

TEST(LevelTableTest, AFolderWithoutTheFirstStageIsReported) {
  std::string error;
  EXPECT_FALSE(LevelTableLoader::LoadDirectory("no/such/folder", error));
  EXPECT_EQ(error, "no/such/folder/stage_1.json: $ is missing: no level table for stage 1");
}

}  // namespace
}  // namespace tuft
