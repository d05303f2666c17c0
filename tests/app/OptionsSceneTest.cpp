// The options corner of the shipped scene, played through the command line as a player clicks:
// the gear unfolds its buttons over the level bar and they take the presses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/AppRun.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

using nlohmann::json;
using testing::ReadFile;
using testing::RunAppWith;
using testing::WriteFile;

TEST(OptionsSceneTest, TheUnfoldedSoundButtonSwitchesTheStoredSoundOff) {
  testing::TempDir dir;
  WriteFile(dir / "script.jsonl",
            R"({"seconds": 1}
{"click": "Hud Canvas/Options Corner/Options"}
{"seconds": 1}
{"click": "Hud Canvas/Options Corner/Sound"}
{"seconds": 1}
{"dump": ")" + (dir / "dump.json").string() +
                R"("}
)");
  const auto run = RunAppWith({"--headless", "--save-dir", dir.Path().string(), "--script",
                               (dir / "script.jsonl").string(), "--quiet"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json dump = json::parse(ReadFile(dir / "dump.json"));
  EXPECT_EQ(dump["prefs"]["IsSoundOn"], 0);
  bool listed = false;
  for (const json& entry : dump["game"]["ui"]) {
    if (entry["path"] == "Hud Canvas/Options Corner/Sound") listed = entry["visible"].get<bool>();
  }
  EXPECT_TRUE(listed) << "the unfolded sound button is in the dump's interface list";
}

}  // namespace
}  // namespace tuft
