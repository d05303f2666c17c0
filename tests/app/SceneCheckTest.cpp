// `tuftmire check-data`: every bad scene or template file is reported as one line a problem,
// naming the file, the JSON path and what is wrong, all of a file's problems at once, exit 1;
// the shipped data passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/AppRun.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

// Feeds one broken scene at a time, sometimes with a broken template beside it, to the check-data
// command and compares the logged errors with an expected list. A BadData row holds the file texts
// and the beginnings of the error lines, and the parameterized test turns each row into a case of
// its own. Every case copies the shipped data into a fresh folder and then puts the broken texts
// in. Count and order of the errors are both compared, so a new message or a changed order in the
// checker shows up here.
struct BadData {
  const char* name;
  // Replaces the shipped scene as a whole, so a row needs just the objects that show its problem.
  // The JSON path in the expected error counts from this text: the first component of the first
  // object is $.objects[0].components[0].
  const char* scene;     // data/scenes/game.json
  // The text is added as one more file beside the shipped templates and does not replace them.
  // With null those templates stand alone, which is why the BonusKinds row can name "BombBonus"
  // and get no error for it.
  const char* templateFile;  // data/templates/t.json, or null
  // Each entry starts with the file's path relative to the data folder, followed by the message or
  // its beginning. The order must be the one in which the checker reports: in the row with two bad
  // files the template's error comes before the scene's. In BonusKinds the unknown template of
  // prefabs[0] comes last, after the errors of prefabs[2], because the references are looked up
  // once the rest has been read.
  std::vector<std::string> errors;  // after "<file>: "
};

// A drone without a body, and a money view whose floating part comes from a template.
const BadData kCases[] = {
    {"UnknownComponentType",
     R"({"objects": [{"name": "Drone", "components": [{"component": "Sawx"}]}]})", nullptr,
     {"scenes/game.json: $.objects[0].components[0].component is an unknown component type "
      "\"Sawx\"; did you mean \"Saw\"?"}},
    {"UnknownField",
     R"({"objects": [{"name": "Drone", "components": [{"component": "Saw", "sped": 3}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].sped is not a field of Saw; did you mean "
      "\"speed\"?"}},
    {"WrongType",
     R"({"objects": [{"name": "Drone", "components": [{"component": "Saw", "speed": "fast"}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].speed expected a number, found the text "
      "\"fast\""}},
    {"OutOfRange",
     R"({"objects": [{"name": "Drone", "components": [{"component": "Saw", "speed": -1}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].speed is out of range: -1 is not at least 0"}},
    {"UnknownEnumMember",
     R"({"objects": [{"name": "Drone", "components": [{"component": "PlaySoundButton",
        "type": "Bang"}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].type expected one of \"WindowButtonClick\""}},
    {"ReferenceToNothing",
     R"({"objects": [{"name": "Drone", "components": [{"component": "Saw", "rb": "Drone/Body"}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].rb names no object: \"Drone\" has no child "
      "\"Body\""}},
    {"ReferenceOfTheWrongType",
     R"({"objects": [{"name": "Drone", "components": [{"component": "Saw", "rb": "Drone"}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].rb 'Drone' has no Rigidbody"}},
    {"MissingTemplate",
     R"({"objects": [{"name": "Money", "components": [{"component": "ScoreView",
        "scorePartPrefab": {"template": "Money Part"}}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].scorePartPrefab names no template \"Money "
      "Part\"; templates are the root names of the files in templates/"}},
    {"EveryProblemOfEveryFileAtOnce",
     R"({"objects": [{"name": "Drone", "active": 1, "components": [{"component": "Saw",
        "speed": -1, "rb": "Nowhere"}]}]})",
     R"({"name": "Part", "components": [{"component": "Text", "fontSize": 0.5}]})",
     {"templates/t.json: $.components[0].fontSize expected a whole number, found the number 0.5",
      "scenes/game.json: $.objects[0].active expected true or false, found the number 1",
      "scenes/game.json: $.objects[0].components[0].speed is out of range: -1 is not at least 0",
      "scenes/game.json: $.objects[0].components[0].rb names no object: this file has no root "
      "\"Nowhere\""}},
    {"NotJson", "{\"objects\": [", nullptr, {"scenes/game.json: is not valid JSON: "}},
    {"SpriteOfAnUnknownForm",
     R"({"objects": [{"name": "Disc", "components": [{"component": "Image",
        "sprite": "disc.png"}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].sprite expected {\"roundedBox\": [width, "
      "height, radius]}, {\"picture\": \"textures/....png\"} or null, found the text "
      "\"disc.png\""}},
    {"PictureOutsideTheDataFolder",
     R"({"objects": [{"name": "Disc", "components": [{"component": "Image",
        "sprite": {"picture": "../../etc/passwd"}}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].sprite.picture \"../../etc/passwd\""}},
    {"PictureThatIsNotThere",
     R"({"objects": [{"name": "Disc", "components": [{"component": "Image",
        "sprite": {"picture": "textures/options/none.png"}}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].sprite.picture names the picture "
      "\"textures/options/none.png\", which cannot be read"}},
    {"MalformedGradientAndColour",
     R"({"objects": [{"name": "Tint", "components": [{"component": "MaterialColorChanger",
        "colorGradient": {"colorKeys": [{"color": "#12345G", "time": 0}], "alphaKeys": []}},
        {"component": "Image", "color": [1, 0.5]}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].colorGradient.colorKeys[0].color ",
      "scenes/game.json: $.objects[0].components[1].color "}},
    {"MalformedReminders",
     R"({"objects": [{"name": "Notifications", "components": [{"component": "Notifications",
        "notifications": [{"notificationTitle": "T", "h": "12", "m": -5},
                          {"notificationTitel": "T"}, "12:00"]}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].notifications[0].h expected a whole number, "
      "found the text \"12\"",
      "scenes/game.json: $.objects[0].components[0].notifications[0].m is out of range: -5 is not "
      "from 0 to",
      "scenes/game.json: $.objects[0].components[0].notifications[1].notificationTitel is not a "
      "field of a reminder",
      "scenes/game.json: $.objects[0].components[0].notifications[2] expected a reminder"}},
    {"UnknownAnimatorController",
     R"({"objects": [{"name": "Button", "components": [{"component": "Animator",
        "controller": "Pulse"}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].controller names no animator controller "
      "\"Pulse\"; controllers are the names in the files of animations/"}},
    // The bonus drops' kinds: delays above 0, the longest not below the shortest, a pickup
    // template each; a kind's problems are found at once, the template's when the rest stands.
    {"BonusKinds",
     R"({"objects": [{"name": "Bonuses", "components": [{"component": "BonusesController",
        "prefabs": [{"prefab": {"template": "Nowhere"}, "minTimeDelay": 0, "maxTimeDelay": 2},
                    {"prefab": {"template": "BombBonus"}, "minTimeDelay": 5, "maxTimeDelay": 2},
                    {"minTimeDelay": 1, "maxTimeDelay": 2, "stage": 1}]}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].prefabs[0].minTimeDelay must be above 0",
      "scenes/game.json: $.objects[0].components[0].prefabs[1].maxTimeDelay must not be below "
      "its minTimeDelay",
      "scenes/game.json: $.objects[0].components[0].prefabs[2].stage is not a key of a bonus kind",
      "scenes/game.json: $.objects[0].components[0].prefabs[2] has no \"prefab\"",
      "scenes/game.json: $.objects[0].components[0].prefabs[0].prefab names no template "
      "\"Nowhere\""}},
    // A particle system's module is read in the particle files' words, at its place in the file.
    {"ParticleModule",
     R"({"objects": [{"name": "Rain", "components": [{"component": "ParticleSystem",
        "main": {"duration": 0}, "shape": {"shapeType": "cube"}}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].main.duration expected a number from 0.01",
      "scenes/game.json: $.objects[0].components[0].shape.shapeType expected \"sphere\""}},
    // The field's layer masks and sizes: layers by name, a size of columns and rows.
    {"FieldLayersAndSizes",
     R"({"objects": [
        {"name": "Drone", "components": [{"component": "Saw",
          "sounds": [{"layers": ["Walls", "Wals"], "type": "SawCollisionWall"}]}]},
        {"name": "GrassField", "components": [{"component": "GrassField",
          "groundLayer": "Ground", "grassLayer": ["Grass"], "size": [12]}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].components[0].sounds[0].layers[1] names no layer \"Wals\"",
      "scenes/game.json: $.objects[1].components[0].groundLayer expected layer names such as",
      "scenes/game.json: $.objects[1].components[0].size expected [columns, rows]"}},
    // A copy of a template: a child only, of a template that stands; layers by name.
    {"TemplateCopiesAndLayerNames",
     R"({"objects": [{"name": "Rain", "template": "Rain"},
                     {"name": "Sky", "layer": "Clouds", "children": [
                       {"name": "Rain", "template": "Rian"}]}]})",
     nullptr,
     {"scenes/game.json: $.objects[0].template is for child objects only",
      "scenes/game.json: $.objects[1].layer names no layer \"Clouds\"",
      "scenes/game.json: $.objects[1].children[0].template names no template \"Rian\""}},
};

// The fixture has no state of its own and exists to carry the parameter. The folder is created
// inside the test body, so no row sees another row's files.
class SceneCheckTest : public ::testing::TestWithParam<BadData> {};

// Copies the data, overwrites the scene, runs the command and then matches the errors one by one.
// The shipped data itself must pass the check for this to work: a problem in it would add an error
// to each row and break the count.
TEST_P(SceneCheckTest, ReportsEachProblemOnOneLineAndFails) {
  const BadData& data = GetParam();
  testing::TempDir dir;
  // The other data files are the shipped ones, so that only the scene's problems are reported.
  std::filesystem::copy(std::filesystem::path(TUFT_DATA_DIR), dir.Path(),
                        std::filesystem::copy_options::recursive);
  // Has to follow the copy. The recursive copy is given no option to overwrite, so it would fail
  // on a scene file that already exists.
  testing::WriteFile(dir / "scenes" / "game.json", data.scene);
  // The file name t.json must stay in step with the expected errors, which begin with
  // "templates/t.json".
  if (data.templateFile) testing::WriteFile(dir / "templates" / "t.json", data.templateFile);

  const auto run = testing::RunAppWith({"check-data", "--data-dir", dir.Path().string()});
  // Expected and not asserted, so a wrong exit code still lets the error lines below be compared
  // and printed.
  EXPECT_EQ(run.exitCode, 1);
  std::vector<std::string> errors;
  for (const LogLine& line : run.log) {
    // Lines of other levels are passed over, so an extra warning or progress line does not disturb
    // a row.
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  }
  // Asserted because the loop below indexes both lists with the same i; with fewer expected lines
  // than logged ones it would read past the end. A mismatch prints the logged errors, which shows
  // at once which one is new or absent.
  ASSERT_EQ(errors.size(), data.errors.size()) << ::testing::PrintToString(errors);
  // Errors are paired by position. Joining the folder and the expected text as a path puts a
  // separator between them and leaves the rest as it is: the folder /tmp/a and "scenes/game.json:
  // $.x" give "/tmp/a/scenes/game.json: $.x". The logged line must begin with that. A short entry
  // therefore checks less: the one ending in "colorKeys[0].color " fixes the place of the error
  // but not its wording, and the NotJson entry leaves the parser's own words open.
  for (std::size_t i = 0; i < errors.size(); ++i) {
    // The expected line is the start of the real one (an enum's list of names goes on).
    EXPECT_EQ(errors[i].rfind((dir / data.errors[i]).string(), 0), 0u) << errors[i];
  }
}

// The row's name becomes the end of the test's name, so a failure tells which kind of bad data it
// concerns. GoogleTest requires these names to be unique and made of letters, digits and
// underscores, so a new row needs a name without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(BadFiles, SceneCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });


}  // namespace
}  // namespace tuft
