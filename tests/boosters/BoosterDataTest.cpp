/*
 * Checks the loaders of the two booster timing files, first on the project's own data folder and
 * then on broken files written to a temporary one. A loader returns false and fills in an error
 * that starts with the file's path, followed by the path of the field and the problem. The tests
 * compare that text, so the wording is part of what they hold fixed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "boosters/FlyingMoneySettings.h"
#include "boosters/GrowBusterSettings.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

// A data folder holding one file under boosters/.
class BoosterDataTest : public ::testing::Test {
 protected:
  // The name carries its boosters/ folder, which must exist before the stream can create a file in
  // it. The stream is a temporary, closed at the end of the statement, so the text is on disk
  // before a loader reads it.
  void Write(const char* name, const std::string& text) {
    std::filesystem::create_directories(dir.Path() / "boosters");
    std::ofstream(dir.Path() / name) << text;
  }
  std::string File(const char* name) const { return (dir.Path() / name).string(); }

  testing::TempDir dir;
};

TEST_F(BoosterDataTest, TheShippedFilesAreSound) {
  const std::filesystem::path data = TUFT_DATA_DIR;
  std::string error;
  GrowBusterSettings grow;
  EXPECT_TRUE(GrowBusterSettings::Load(data, grow, error)) << error;
  FlyingMoneySettings flying;
  EXPECT_TRUE(FlyingMoneySettings::Load(data, flying, error)) << error;
}

TEST_F(BoosterDataTest, TimingFilesNameTheFilePathAndProblem) {
  struct Case {
    const char* file;
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"boosters/grow_booster.json", R"({"minDelay": 0})", "$.minDelay expected a number greater than 0"},
      {"boosters/grow_booster.json", R"({"minDelay": 30, "maxDelay": 10})",
       "$.maxDelay must not be below $.minDelay"},
      // The rain is a scene object now; a file of before says so.
      {"boosters/grow_booster.json", R"({"rain": "Rain"})", "$.rain is not a known field"},
      {"boosters/flying_money.json", R"({"showTime": -1})", "$.showTime expected a number greater than 0"},
      {"boosters/flying_money.json", R"({"simpleButtonTextFormat": "{1}"})",
       "$.simpleButtonTextFormat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Write(c.file, c.text);
    std::string error;
    GrowBusterSettings grow;
    FlyingMoneySettings flying;
    // The file name picks the loader, so a new row's name must contain "grow" exactly when it
    // belongs to GrowBusterSettings.
    const bool loaded = std::string(c.file).find("grow") != std::string::npos
                            ? GrowBusterSettings::Load(dir.Path(), grow, error)
                            : FlyingMoneySettings::Load(dir.Path(), flying, error);
    EXPECT_FALSE(loaded);
    // rfind from position 0 finds a match only at the start, so this is a prefix test. The last
    // row can therefore name its field alone and leave the rest of the message open.
    EXPECT_EQ(error.rfind(File(c.file) + ": " + c.line, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace tuft
