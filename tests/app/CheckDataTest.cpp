// `tuftmire check-data` and the start itself against broken copies of the shipped data: each
// problem is one error line naming the file, the JSON path and what is wrong, and the run exits 1
// with nothing stored.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveFolder.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ReadFile;
using testing::RunAppWith;
using testing::WriteFile;

// GoogleTest builds a new fixture object for each test, so a spoiled file stays in that test's own
// copy. The helpers are public and const because the lambdas in the table below are not members
// and get the fixture as a const reference.
class CheckDataTest : public ::testing::Test {
 public:
  CheckDataTest() {
    // The files sit in subfolders such as economy and levels, which fs::copy leaves out unless it
    // is told to be recursive. The target folder is created by the copy itself.
    fs::copy(fs::path(TUFT_DATA_DIR), Data(), fs::copy_options::recursive);
  }

  fs::path Data() const { return dir_ / "data"; }
  // Builds the start of an expected error line, the full path and a colon, so a case adds just the
  // text after it.
  std::string At(const char* file) const { return (Data() / file).string() + ": "; }

  // Sets the value at a JSON pointer of a data file.
  void Edit(const char* file, const char* pointer, const json& value) const {
    // The whole file is parsed and written anew, so its spacing and key order may change; a later
    // Replace on the same file must not count on the original text. A pointer whose last key does
    // not exist adds that key instead of failing, so a mistyped pointer shows up as a missing
    // error line.
    json content = json::parse(ReadFile(Data() / file));
    content[json::json_pointer(pointer)] = value;
    WriteFile(Data() / file, content.dump(1));
  }
  // Replaces the first `from` of a data file's text by `to`.
  void Replace(const char* file, const std::string& from, const std::string& to) const {
    // Works on the raw text because a json value cannot carry a number such as 1e309: a double
    // would turn it into infinity, and dump would write null.
    std::string text = ReadFile(Data() / file);
    const auto at = text.find(from);
    // If the text is not found, this records a failure and leaves Replace with the file unchanged.
    // The calling test goes on, since ASSERT returns from the current function alone.
    ASSERT_NE(at, std::string::npos) << from;
    WriteFile(Data() / file, text.replace(at, from.size(), to));
  }

  // Keeps the lines of level Error in log order. Comparing the full list then catches a surplus
  // error as well as a missing one, while lines of other levels do not matter.
  static std::vector<std::string> Errors(const testing::AppRunResult& run) {
    std::vector<std::string> errors;
    for (const LogLine& line : run.log) {
      if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
  }

  // Members are built before the constructor's body runs, so Data() is already usable when the
  // copy starts.
  testing::TempDir dir_;
};

TEST_F(CheckDataTest, TheShippedDataIsSound) {
  const auto run = RunAppWith({"check-data", "--data-dir", Data().string()});
  // The first log line is added to the failure message to show the cause; the empty check is
  // needed because front() on an empty vector is undefined.
  EXPECT_EQ(run.exitCode, 0) << (run.log.empty() ? "" : run.log.front().text);
  EXPECT_EQ(run.out, "Every data file in " + Data().string() + " is sound.\n");
}

// One row of the table. The expected error is a function, not a string, because it contains the
// path of the temporary folder, which exists only once the fixture has been built.
struct BadData {
  const char* name;
  std::function<void(const CheckDataTest&)> spoil;
  std::function<std::string(const CheckDataTest&)> error;

  // GoogleTest finds this by argument lookup and prints the case's name; without it a failing case
  // would show the struct's raw bytes.
  friend void PrintTo(const BadData& c, std::ostream* out) { *out << c.name; }
};

// Adds WithParamInterface to the existing fixture. TestWithParam would bring in a second
// ::testing::Test base.
class CheckDataErrors : public CheckDataTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(CheckDataErrors, IsOneLineNamingTheFileAndTheProblem) {
  // Spoiling comes first, as the run reads the files from disk.
  GetParam().spoil(*this);
  const auto run = RunAppWith({"check-data", "--data-dir", Data().string()});
  EXPECT_EQ(run.exitCode, 1);
  // Equality with a one-element list means that a case must break exactly one rule: a second
  // complaint caused by the same edit fails it too.
  EXPECT_EQ(Errors(run), std::vector<std::string>{GetParam().error(*this)});
  EXPECT_EQ(run.out, "");
}

using T = const CheckDataTest&;

// Takes the root object of that name out of the scene file, or only its first component.
void RemoveFromScene(T t, const char* name, bool firstComponentOnly) {
  json scene = json::parse(ReadFile(t.Data() / "scenes/game.json"));
  json& objects = scene["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // A name that matches nothing leaves the scene's content as it was; the run then finds no
    // fault and the case fails on its exit code.
    if (objects[i]["name"] != name) continue;
    if (firstComponentOnly) {
      // The object stays in the scene under its name, so this tests that the component is looked
      // for and not just the object.
      objects[i]["components"].erase(0);
    } else {
      objects.erase(i);
    }
    // Stops at the first match; erasing has shifted the later elements, so going on with i would
    // skip one.
    break;
  }
  WriteFile(t.Data() / "scenes/game.json", scene.dump(1));
}

// Replace serves the rows whose text is not a valid number, Edit those whose JSON is well formed
// but whose value is refused, and the rest change the files on disk. The last lambda makes each
// name the test's suffix, so names must be unique and hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckDataErrors,
    ::testing::Values(
        BadData{"NumberBeyondDoubleInUpgrades",
                [](T t) { t.Replace("economy/upgrades.json", "1.2", "1e309"); },
                [](T t) {
                  // The largest double is about 1.8e308, so 1e309 overflows while the file is
                  // still being parsed, before there is a JSON path to report.
                  return t.At("economy/upgrades.json") +
                         "is not valid JSON: number overflow parsing '1e309'";
                }},
        BadData{"NumberBeyondDoubleInTranslations",
                [](T t) { t.Replace("localization/de.json", "{", "{\"x\": -8E333, "); },
                [](T t) {
                  // The entry is put right after the file's first brace. The message must quote
                  // the number as written, with its sign and capital E.
                  return t.At("localization/de.json") +
                         "is not valid JSON: number overflow parsing '-8E333'; nothing was "
                         "loaded from this file.";
                }},
        BadData{"MissingLevelTableOfAStage",
                [](T t) { fs::remove(t.Data() / "levels" / "stage_2.json"); },
                [](T t) {
                  return t.At("levels/stage_2.json") +
                         "is missing: stage 2 needs its table of global levels";
                }},
        BadData{"ZeroMoneyPerBlade",
                [](T t) { t.Edit("economy/upgrades.json", "/upgrades/0/values/0", 0); },
                [](T t) {
                  // Zero meets the general rule of 0 or more, which the test of several problems
                  // shows for -1 in the same list. It is refused by a stricter rule tied to what
                  // this upgrade's values mean.
                  return t.At("economy/upgrades.json") +
                         "$.upgrades[0].values[0] is a price per blade, so it must be above 0, "
                         "found the number 0";
                }},
        BadData{"ZeroRegrowthTime",
                [](T t) { t.Edit("economy/upgrades.json", "/upgrades/1/values/3", 0); },
                [](T t) {
                  return t.At("economy/upgrades.json") +
                         "$.upgrades[1].values[3] is a regrowth time in seconds, so it must be "
                         "above 0, found the number 0";
                }},
        BadData{"ZeroDroneSpeed",
                [](T t) { t.Edit("economy/upgrades.json", "/upgrades/2/values/1", 0); },
                [](T t) {
                  return t.At("economy/upgrades.json") +
                         "$.upgrades[2].values[1] is a drone's speed, so it must be above 0, "
                         "found the number 0";
                }},
        BadData{"UnknownParticleName",
                [](T t) { t.Edit("field/grasses.json", "/grasses/1/destroyParticleName", "Nope"); },
                [](T t) {
                  // The value is a proper string, so the fault shows only when the name is
                  // compared with the list in another data file.
                  return t.At("field/grasses.json") +
                         "$.grasses[1].destroyParticleName names the particle effect \"Nope\", "
                         "which particles/field.json does not list";
                }},
        // An object the game hands values to, or its component, taken out of the scene file
        // (nothing there links to them).
        BadData{"MissingSceneObject",
                [](T t) { RemoveFromScene(t, "Frame Counter", false); },
                [](T t) {
                  return t.At("scenes/game.json") +
                         "lacks \"Frame Counter\" (FrameCounterText): the game hands that object "
                         "values of other data files, so the scene must hold it";
                }},
        BadData{"MissingSceneComponent",
                [](T t) { RemoveFromScene(t, "Wall North", true); },
                [](T t) {
                  return t.At("scenes/game.json") +
                         "lacks \"Wall North\" (BoxCollider): the game hands that object "
                         "values of other data files, so the scene must hold it";
                }},
        BadData{"NegativeBoosterDelay",
                [](T t) { t.Edit("boosters/grow_booster.json", "/minDelay", -5); },
                [](T t) {
                  return t.At("boosters/grow_booster.json") +
                         "$.minDelay expected a number greater than 0, found the number -5";
                }},
        BadData{"PlaceholderWithoutAnArgument",
                [](T t) { t.Edit("localization/en.json", "/upgrade_price_format", "${5}"); },
                [](T t) {
                  // Positions count from 0: in "${5}" the dollar sign is plain text at 0 and the
                  // placeholder opens at 1.
                  return t.At("localization/en.json") +
                         "$.upgrade_price_format the placeholder {5} at position 1 has no "
                         "argument (1 argument given) (the priceFormat of GrassCost)";
                }},
        BadData{"LoneBraceInALevelCaption",
                [](T t) { t.Edit("levels/level.json", "/labelFormat", "{term} {"); },
                [](T t) {
                  // In "{term} {" the valid placeholder takes positions 0 to 5 and the space 6, so
                  // the open brace is at 7.
                  return t.At("levels/level.json") +
                         "$.labelFormat '{' at position 7 is not closed (write '{{' for a brace)";
                }},
        BadData{"DataFileIsAFifo",
                [](T t) {
                  fs::remove(t.Data() / "field" / "arena.json");
                  // The real file has to be removed first, as mkfifo fails on an existing path.
                  // Opening a FIFO for reading blocks until a writer comes, so the file's type
                  // must be checked before it is opened, or this test would hang.
                  ASSERT_EQ(::mkfifo((t.Data() / "field" / "arena.json").c_str(), 0600), 0);
                },
                [](T t) {
                  return t.At("field/arena.json") + "cannot be read: it is not a regular file";
                }},
        BadData{"DataFileIsALinkToAnEndlessDevice",
                [](T t) {
                  fs::remove(t.Data() / "audio" / "sounds.json");
                  // Reading /dev/zero never reaches an end, so the type of the link's target must
                  // be known before reading. The error names the link, not the device.
                  fs::create_symlink("/dev/zero", t.Data() / "audio" / "sounds.json");
                },
                [](T t) {
                  return t.At("audio/sounds.json") + "cannot be read: it is not a regular file";
                }},
        BadData{"AbsoluteSpritePath",
                [](T t) {
                  t.Edit("economy/upgrades.json",
                         "/upgrades/0/visual/LevelsSettings/0/upgradeSprite", "/etc/passwd");
                },
                [](T t) {
                  // Joining a folder with an absolute path yields the absolute path alone, so a
                  // plain join would leave the data folder.
                  return t.At("economy/upgrades.json") +
                         "$.upgrades[0].visual.LevelsSettings[0].upgradeSprite \"/etc/passwd\" is "
                         "an absolute path; name a file inside the data folder";
                }},
        BadData{"DrawSettingsOutsideTheDataFolder",
                [](T t) {
                  t.Edit("economy/stages.json", "/stages/0/drawSettings", "../../etc/passwd");
                },
                [](T t) {
                  // This path is relative and so passes a test for absolute paths; the climb
                  // through ".." needs a rule of its own.
                  return t.At("economy/stages.json") +
                         "$.stages[0].drawSettings \"../../etc/passwd\" climbs out of the data "
                         "folder with \"..\"; name a file inside the data folder";
                }}),
    [](const ::testing::TestParamInfo<BadData>& p) { return std::string(p.param.name); });

TEST_F(CheckDataTest, EveryProblemOfAFileIsNamedAtOnce) {
  Edit("field/grasses.json", "/grasses/0/canCutDelta", 2);
  Edit("field/grasses.json", "/grasses/3/look/blades", 0);
  Edit("economy/upgrades.json", "/upgrades/0/values/1", -1);
  Edit("economy/upgrades.json", "/upgrades/4/costType", "Gold");
  const auto run = RunAppWith({"check-data", "--data-dir", Data().string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(Errors(run),
            (std::vector<std::string>{
                At("field/grasses.json") +
                    "$.grasses[0].canCutDelta expected a number from 0 to 1, found the number 2",
                At("field/grasses.json") +
                    "$.grasses[3].look.blades expected a whole number from 1 to 8, found the "
                    "number 0",
                At("economy/upgrades.json") +
                    "$.upgrades[0].values[1] expected a number of 0 or more, found the number -1",
                At("economy/upgrades.json") +
                    "$.upgrades[4].costType \"Gold\" is not Money, Level or Other",
            }));
}

// The start checks the same, before it opens the save: nothing stored changes.
TEST_F(CheckDataTest, TheStartStopsBeforeTheSaveIsTouched) {
  const fs::path save = dir_ / "save";
  {
    // The inner block ends the life of this store, so the test does not hold the file open while
    // the run works on the same folder.
    StoreOpenResult opened = KeyValueStore::Open(SaveFolder::StoreFile(save));
    ASSERT_TRUE(opened) << opened.error;
    opened.store->SetInt("GlobalLevel", 4);
    // The entry has to be on disk before the run, or the comparison at the end would prove
    // nothing.
    ASSERT_TRUE(opened.store->Flush());
  }
  Replace("economy/stages.json", "\"stageMultiplier\": 1", "\"stageMultiplier\": 1e400");
  // An ordinary headless run without check-data, so the refusal comes from the start's own check.
  const auto run = RunAppWith(
      {"--headless", "--seconds", "1", "--data-dir", Data().string(), "--save-dir", save.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(Errors(run), std::vector<std::string>{At("economy/stages.json") +
                                                  "is not valid JSON: number overflow parsing "
                                                  "'1e400'"});
  StoreOpenResult opened = KeyValueStore::Open(SaveFolder::StoreFile(save));
  ASSERT_TRUE(opened) << opened.error;
  // Comparing the full list shows that the run neither changed the 4 nor added an entry of its
  // own.
  EXPECT_EQ(opened.store->Entries(),
            (std::vector<StoreEntry>{{"GlobalLevel", StoreValue(4)}}));
}

}  // namespace
}  // namespace tuft
