// The options corner of the shipped scene, played through the command line as a player clicks:
// the gear unfolds its buttons below the level bar, clear of the balance and the level, and they
// take the presses; Escape folds them and F12 saves a screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/AppRun.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

using nlohmann::json;
using testing::ReadFile;
using testing::RunAppWith;
using testing::WriteFile;

// Plays short scripts against the shipped scene and judges the result from the JSON dumps and
// files they leave in a temporary folder. Each script unfolds the options with a click, lets a
// second pass, and dumps the stored preferences and the interface list with its paths, visibility
// and rectangles. One test follows a press through to the stored sound setting; the other compares
// rectangles at two window sizes, then checks the folded state and the screenshot.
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
  // Stays false both when the path is absent from the list and when it is listed as hidden, so
  // either case fails.
  bool listed = false;
  for (const json& entry : dump["game"]["ui"]) {
    if (entry["path"] == "Hud Canvas/Options Corner/Sound") listed = entry["visible"].get<bool>();
  }
  EXPECT_TRUE(listed) << "the unfolded sound button is in the dump's interface list";
}

// The comparisons are strict, so boxes that merely touch do not overlap: with left 0 and width 10
// against left 10, the test 10 < 0 + 10 is false.
struct Box {
  double left, top, width, height;
  bool Overlaps(const Box& o) const {
    return left < o.left + o.width && o.left < left + width && top < o.top + o.height &&
           o.top < top + height;
  }
};

// The dump's "rect" is an array in the order left, top, width, height, the same order as the
// fields of Box.
Box BoxOf(const json& entry) {
  const json& r = entry["rect"];
  return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

TEST(OptionsSceneTest, TheUnfoldedColumnLeavesTheBalanceAndLevelFreeAndEscapeFoldsIt) {
  // The second size is taller for its width (about 2.17 to 1 against 1.78 to 1), so the layout is
  // tried at two proportions.
  for (const char* size : {"540x960", "720x1560"}) {
    testing::TempDir dir;
    const std::string open = (dir / "open.json").string();
    const std::string folded = (dir / "folded.json").string();
    WriteFile(dir / "script.jsonl", R"({"seconds": 1}
{"click": "Hud Canvas/Options Corner/Options"}
{"seconds": 1}
{"dump": ")" + open + R"("}
{"key": "Escape"}
{"seconds": 1}
{"key": "F12"}
{"frames": 1}
{"dump": ")" + folded + R"("}
)");
    const auto run = RunAppWith({"--headless", "--size", size, "--save-dir", dir.Path().string(),
                                 "--script", (dir / "script.jsonl").string(), "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<Box> column, hud;
    const json opened = json::parse(ReadFile(dir / "open.json"));
    for (const json& entry : opened["game"]["ui"]) {
      const std::string path = entry["path"];
      if (!entry["visible"].get<bool>()) continue;
      // The closing slash takes the corner's children and leaves out the corner object itself. The
      // balance and level bar prefixes below have no slash, so they take those objects along with
      // their children.
      if (path.rfind("Hud Canvas/Options Corner/", 0) == 0) column.push_back(BoxOf(entry));
      if (path.rfind("Hud Canvas/Money", 0) == 0 || path.rfind("Hud Canvas/LevelBar", 0) == 0) {
        hud.push_back(BoxOf(entry));
      }
    }
    ASSERT_GE(column.size(), 4u) << size << ": the gear and at least three buttons show";
    // With either list empty the overlap loops would run no comparison and pass.
    ASSERT_FALSE(hud.empty()) << size;
    for (const Box& button : column) {
      for (const Box& part : hud) EXPECT_FALSE(button.Overlaps(part)) << size;
    }
    const json closed = json::parse(ReadFile(dir / "folded.json"));
    for (const json& entry : closed["game"]["ui"]) {
      if (entry["path"] == "Hud Canvas/Options Corner/Sound") {
        EXPECT_FALSE(entry["visible"].get<bool>()) << size << ": Escape folded the options";
      }
    }
    bool screenshot = false;
    for (const auto& file : std::filesystem::directory_iterator(dir.Path())) {
      // The rest of the name is left open, so one file with this prefix is enough.
      screenshot |= file.path().filename().string().rfind("screenshot_", 0) == 0;
    }
    EXPECT_TRUE(screenshot) << size << ": F12 saved into the save folder";
  }
}

}  // namespace
}  // namespace tuft
