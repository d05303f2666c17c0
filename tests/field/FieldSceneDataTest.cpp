/*
 * Checks that the field's four JSON files load as shipped, and that a bad value, a missing file or
 * broken JSON is refused with a message naming the file. The parameterised test copies the shipped
 * files to a temporary folder, makes one edit there and compares the whole error text. Because the
 * cases start from shipped content, they depend on its layout and on some of its numbers. The last
 * test starts from an empty folder instead.
 */
#include <nlohmann/json.hpp>

#include <set>

#include "FieldFixture.h"
#include "support/TempDir.h"

namespace tuft::fieldtest {
namespace {

using nlohmann::json;
using FieldData::FieldSceneData;

// Only read and copied from; the edits go to temporary folders.
const std::filesystem::path kShipped = std::filesystem::path(TUFT_DATA_DIR);

class FieldSceneDataTest : public ::testing::Test {
 protected:
  // Must exist before a load, because the drones' sounds refer to physics layers by name and those
  // names are looked up while reading.
  FieldLayerSetup layers;
};

TEST_F(FieldSceneDataTest, ShippedDataLoadsWithATemplateForEveryDrone) {
  FieldSceneData data;
  std::string error;
  ASSERT_TRUE(FieldSceneData::Load(kShipped, data, error)) << error;
  EXPECT_EQ(data.grasses.size(), 4u);
  ASSERT_FALSE(data.stages.empty());
  // The set counts distinct types and the list counts entries; 22 for both means that no type is
  // missing or listed twice.
  std::set<UpgradeType> drones;
  for (const auto& drone : data.stages[0]) drones.insert(drone.type);
  EXPECT_EQ(drones.size(), 22u);
  EXPECT_EQ(data.stages[0].size(), 22u);
  EXPECT_GT(data.field.size.x * data.field.size.y, 100);
}

// One edit of a shipped file: a JSON pointer set to a value, or removed when the value is absent.
struct BadData {
  // Also becomes the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  const char* file;
  // An empty pointer addresses the whole document; it needs a value, since the root has no parent
  // to be removed from.
  const char* pointer;
  std::optional<json> value;
  const char* message;  // after "<folder>/<file>: "

  // GoogleTest finds this by its name and prints the case name in place of the struct's raw bytes.
  friend void PrintTo(const BadData& c, std::ostream* out) { *out << c.name; }
};

class FieldSceneDataErrors : public FieldSceneDataTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(FieldSceneDataErrors, OneLineNamesTheFileThePathAndTheProblem) {
  const BadData& c = GetParam();
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "field");
  // All four files are copied, so the edited one is the only source of errors and the message can
  // be compared as a whole.
  for (const char* file : {FieldSceneData::kFieldFile, FieldSceneData::kGrassesFile,
                           FieldSceneData::kDronesFile, FieldSceneData::kArenaFile}) {
    std::filesystem::copy_file(kShipped / "field" / file, dir / "field" / file);
  }
  const std::filesystem::path target = dir.Path() / "field" / c.file;
  json content = json::parse(testing::ReadFile(target));
  const json::json_pointer pointer(c.pointer);
  if (c.value) {
    content[pointer] = *c.value;
  } else {
    // Removal goes through the parent, since a JSON value cannot erase itself. An array needs a
    // numeric index and an object a key, both taken from the pointer's last part: "/grasses/3"
    // erases entry 3 of the array and leaves three entries.
    json& parent = content[pointer.parent_pointer()];
    if (parent.is_array()) {
      parent.erase(std::stoul(pointer.back()));
    } else {
      parent.erase(pointer.back());
    }
  }
  testing::WriteFile(target, content.dump(2));

  FieldSceneData data;
  // A marker value that a failed load must leave alone, even when the fault lies in a file other
  // than field.json.
  data.field.sphereSize = 123;
  std::string error;
  EXPECT_FALSE(FieldSceneData::Load(dir.Path(), data, error));
  // Full equality also proves that one fault gives one message, with no follow-on errors.
  EXPECT_EQ(error, target.string() + ": " + c.message);
  EXPECT_EQ(data.field.sphereSize, 123.0f) << "nothing is loaded";
}

// The nested braces make a JSON object, because each inner pair begins with a string.
const json kZeroDirection = {{"x", 0}, {"y", 0}};

INSTANTIATE_TEST_SUITE_P(
    Fragments, FieldSceneDataErrors,
    ::testing::Values(
        BadData{"ZeroColumns", "field.json", "/size/x", 0,
                "$.size.x expected a whole number from 1 to 1000, found the number 0"},
        BadData{"FractionalRows", "field.json", "/size/y", 2.5,
                "$.size.y expected a whole number from 1 to 1000, found the number 2.5"},
        BadData{"SpacingAsText", "field.json", "/offset/y", "wide",
                "$.offset.y expected a number greater than 0, found the text \"wide\""},
        BadData{"MissingSphere", "field.json", "/sphereSize", std::nullopt,
                "$.sphereSize is missing"},
        BadData{"AngleAsNumber", "field.json", "/randomAngle", 1,
                "$.randomAngle expected true or false, found the number 1"},
        BadData{"UnknownField", "field.json", "/spacing", 1, "$.spacing is not a known field"},
        BadData{"ZeroGrowTime", "grasses.json", "/grasses/2/timeForGrow", 0,
                "$.grasses[2].timeForGrow expected a number greater than 0, found the number 0"},
        BadData{"NegativeGrowTime", "grasses.json", "/grasses/0/timeForGrow", -3,
                "$.grasses[0].timeForGrow expected a number greater than 0, found the number -3"},
        BadData{"CanCutAboveOne", "grasses.json", "/grasses/1/canCutDelta", 1.5,
                "$.grasses[1].canCutDelta expected a number from 0 to 1, found the number 1.5"},
        BadData{"ThreeKinds", "grasses.json", "/grasses/3", std::nullopt,
                "$.grasses expected an array of exactly 4 entries, found 3"},
        BadData{"EmptyCurve", "grasses.json", "/grasses/1/growCurve", json::array(),
                "$.grasses[1].growCurve a curve needs at least one key, got an empty array"},
        BadData{"CurveKeyTime", "grasses.json", "/grasses/1/growCurve/1/time", "late",
                "$.grasses[1].growCurve[1].time expected a number, got string"},
        BadData{"NineBlades", "grasses.json", "/grasses/0/look/blades", 9,
                "$.grasses[0].look.blades expected a whole number from 1 to 8, found the number 9"},
        BadData{"ShallowSink", "grasses.json", "/grasses/0/modelSize", 0.5,
                "$.grasses[0].modelSize is 0.5, less than the tuft's height 0.8: a cut blade "
                "would still show; make it at least the height"},
        BadData{"ColliderNoDepth", "grasses.json", "/grasses/3/collider/depth", std::nullopt,
                "$.grasses[3].collider.depth is missing"},
        BadData{"ZeroStartDirection", "drones.json",
                "/prefabsSetForStages/0/sawsOnStage/4/startDirection", kZeroDirection,
                "$.prefabsSetForStages[0].sawsOnStage[4].startDirection is zero: the drone "
                "would never move; give it a direction"},
        BadData{"NotADrone", "drones.json", "/prefabsSetForStages/0/sawsOnStage/0/type", "Restart",
                "$.prefabsSetForStages[0].sawsOnStage[0].type \"Restart\" is not a drone upgrade "
                "(Drone1 to Drone22)"},
        BadData{"UnknownLayer", "drones.json",
                "/prefabsSetForStages/0/sawsOnStage/2/sounds/0/layers/0", "Wal",
                "$.prefabsSetForStages[0].sawsOnStage[2].sounds[0].layers[0] expected the name "
                "of a physics layer, found the text \"Wal\""},
        BadData{"UnknownSound", "drones.json",
                "/prefabsSetForStages/0/sawsOnStage/2/sounds/1/type", "Boing",
                "$.prefabsSetForStages[0].sawsOnStage[2].sounds[1].type \"Boing\" is not a sound "
                "type"},
        BadData{"NoStages", "drones.json", "/prefabsSetForStages", json::array(),
                "$.prefabsSetForStages expected an array of at least 1 entries, found 0"},
        BadData{"ZeroRadius", "drones.json", "/prefabsSetForStages/0/sawsOnStage/7/radius", 0,
                "$.prefabsSetForStages[0].sawsOnStage[7].radius expected a number greater than 0, "
                "found the number 0"},
        BadData{"WideSpawnBox", "arena.json", "/spawnBox/size/x", 20,
                "$.spawnBox reaches beyond the walls: their inner faces are at x = +-6.25 and "
                "z = +-10.25, so with the largest drone radius 0.45 the box may reach x = +-5.8 "
                "and z = +-9.8"},
        BadData{"NegativeSpawnSize", "arena.json", "/spawnBox/size/z", -1,
                "$.spawnBox.size.z expected a number of at least 0, found the number -1"},
        BadData{"WallColourName", "arena.json", "/walls/color", "brown",
                "$.walls.color expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", found the text "
                "\"brown\""},
        BadData{"WholeFileWrongType", "arena.json", "", json::array(),
                "$ expected an object, found an array"}),
    [](const ::testing::TestParamInfo<BadData>& p) { return std::string(p.param.name); });

TEST_F(FieldSceneDataTest, MissingOrBrokenFilesAreNamed) {
  // The folder starts empty, without even the field subfolder.
  testing::TempDir dir;
  FieldSceneData data;
  std::string error;
  EXPECT_FALSE(FieldSceneData::Load(dir.Path(), data, error));
  // Every file is named, not only the first.
  const std::string missing = ": cannot be read; is --data-dir the game's data folder?";
  // One line per file in a fixed order, joined by line breaks with none at the end.
  EXPECT_EQ(error, (dir.Path() / "field" / "field.json").string() + missing + "\n" +
                       (dir.Path() / "field" / "grasses.json").string() + missing + "\n" +
                       (dir.Path() / "field" / "drones.json").string() + missing + "\n" +
                       (dir.Path() / "field" / "arena.json").string() + missing);

  std::filesystem::create_directories(dir / "field");
  // Cut off after the key, so the file can be read but not parsed.
  testing::WriteFile(dir.Path() / "field" / "field.json", "{\"size\": ");
  EXPECT_FALSE(FieldSceneData::Load(dir.Path(), data, error));
  // Only the start is compared, which leaves the parser's own wording and any lines about the
  // other three files, still absent, out of the check.
  EXPECT_THAT(error, ::testing::StartsWith((dir.Path() / "field" / "field.json").string() +
                                           ": is not valid JSON: "));
}

}  // namespace
}  // namespace tuft::fieldtest
