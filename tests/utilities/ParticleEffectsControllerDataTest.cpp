/*
 * Writes small JSON files into a temporary folder and loads them through the catalogue and
 * template loaders, checking what is built on success and how refusals are worded. A catalogue
 * names its templates, and each name is read from a JSON file of that name in the templates
 * folder, so an error may carry either file's path. Loading creates template objects in the
 * running Engine, which is why the tests hold one and why refused catalogues are checked for
 * leftovers. The last test loads the game's shipped data instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "support/TempDir.h"
#include "utilities/particles/ParticleEffectsControllerData.h"
#include "utilities/particles/ParticleTemplateLoader.h"

namespace tuft {
namespace {

namespace fs = std::filesystem;
using tuft::testing::TempDir;
using tuft::testing::WriteFile;
using Utilities::Particles::ParticleEffectsControllerData;
using Utilities::Particles::ParticleTemplateLoader;

class ParticleEffectsControllerDataTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir / "templates"); }

  // The template files that the content names have to be written before this is called, because
  // loading the catalogue loads them too. On failure the returned pointer is null and error holds
  // the message, path included.
  std::shared_ptr<ParticleEffectsControllerData> LoadCatalogue(const std::string& content,
                                                               std::string& error) {
    WriteFile(dir / "effects.json", content);
    return ParticleEffectsControllerData::Load(dir / "effects.json", dir / "templates", error);
  }
  // Loads `content` as a template; on failure `error` holds the message after the file name.
  ParticleSystem* LoadTemplate(const std::string& content, std::string& error) {
    const fs::path file = dir / "templates/Puff.json";
    WriteFile(file, content);
    ParticleSystem* system = ParticleTemplateLoader::Load(file, "Puff", error);
    // The temporary path is not known in advance, so it is cut off and the tables can state the
    // rest as fixed text. Searching with rfind from position 0 tests for a leading match; a
    // message that does not begin with the path is left as it is.
    const std::string prefix = file.string() + ": ";
    if (!system && error.rfind(prefix, 0) == 0) error = error.substr(prefix.size());
    return system;
  }

  Engine engine;
  TempDir dir;
};

TEST_F(ParticleEffectsControllerDataTest, ATemplateTakesEveryListedSettingAndKeepsTheRest) {
  std::string error;
  ParticleSystem* system = LoadTemplate(R"({
    "main": {"duration": 0.5, "playOnAwake": false, "startLifetime": [0.4, 0.8],
             "startSpeed": 2.5, "startColor": "#FF8000", "gravityModifier": 0.5,
             "maxParticles": 300, "simulationSpace": "world"},
    "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]},
    "shape": {"shapeType": "hemisphere", "radius": 0.2},
    "colorOverLifetime": {"enabled": true, "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]},
    "sizeOverLifetime": {"enabled": true, "size": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0},
                                                   {"time": 1, "value": 0.2, "inTangent": 0, "outTangent": 0}]},
    "renderer": {"renderMode": "square", "sortingOrder": 3}
  })",
                                        error);
  ASSERT_NE(system, nullptr) << error;
  EXPECT_TRUE(system->gameObject().IsTemplate());
  EXPECT_EQ(system->gameObject().Name(), "Puff");
  EXPECT_FLOAT_EQ(system->main.duration, 0.5f);
  EXPECT_FALSE(system->main.playOnAwake);
  // An array of two numbers gives a range, a single number a constant.
  EXPECT_EQ(system->main.startLifetime, MinMax(0.4f, 0.8f));
  EXPECT_EQ(system->main.startSpeed, MinMax(2.5f));
  // FF is 255 and gives 1, 80 is 128 and gives 128/255, 00 gives 0. The text has no alpha digits,
  // so alpha becomes 1.
  EXPECT_EQ(system->main.startColor, Color(1, 128.0f / 255.0f, 0, 1));
  EXPECT_EQ(system->main.maxParticles, 300);
  EXPECT_EQ(system->emission.bursts.size(), 1u);
  EXPECT_EQ(system->emission.bursts[0].count, 12);
  EXPECT_EQ(system->shape.shapeType, ParticleShapeType::Hemisphere);
  EXPECT_FLOAT_EQ(system->colorOverLifetime.color.Evaluate(1).a, 0.0f);
  EXPECT_FLOAT_EQ(system->sizeOverLifetime.size.Evaluate(1), 0.2f);
  EXPECT_EQ(system->renderer.renderMode, ParticleRenderMode::Square);
  // Left out: the engine's defaults.
  EXPECT_EQ(system->main.startSize, ParticleMainModule{}.startSize);
  EXPECT_FALSE(system->main.looping);
  EXPECT_FALSE(system->noise.enabled);
}

TEST_F(ParticleEffectsControllerDataTest, BadTemplatesAreRefusedWithThePathAndTheProblem) {
  // Pairs a template with the start of the message it must cause. The $ stands for the document's
  // root, and the path leads down from there by field name and array index, as in
  // $.emission.bursts[0].count for the first burst's count.
  struct Case {
    const char* content;
    const char* message;
  } cases[] = {
      {R"("puff")", "$ expected an object, found the text \"puff\""},
      {R"({"sparkle": {}})", "$.sparkle is not a known field"},
      {R"({"main": {"startSpeed": "fast"}})",
       "$.main.startSpeed expected a number from -1e+06 to 1e+06, found the text \"fast\""},
      {R"({"main": {"startLifetime": [0.8, 0.4]}})",
       "$.main.startLifetime has a minimum above its maximum"},
      {R"({"main": {"startLifetime": [1, 2, 3]}})",
       "$.main.startLifetime expected a number or [min, max], found an array of 3 entries"},
      {R"({"main": {"startLifetime": 0}})",
       "$.main.startLifetime expected a number from 0.001 to 1e+06, found the number 0"},
      {R"({"main": {"maxParticles": 10.5}})",
       "$.main.maxParticles expected a whole number, found the number 10.5"},
      {R"({"main": {"looping": 1}})", "$.main.looping expected true or false, found the number 1"},
      {R"({"main": {"startColor": "#12"}})",
       "$.main.startColor expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", found the text "
       "\"#12\""},
      {R"({"main": {"simulationSpace": "galaxy"}})",
       "$.main.simulationSpace expected \"world\" or \"local\", found the text \"galaxy\""},
      {R"({"emission": {"bursts": [{"time": 0}]}})", "$.emission.bursts[0].count is missing"},
      {R"({"emission": {"bursts": {"time": 0}}})",
       "$.emission.bursts expected an array of bursts, found an object"},
      {R"({"shape": {"angle": 120}})",
       "$.shape.angle expected a number from 0 to 90, found the number 120"},
      {R"({"colorOverLifetime": {"colorKeys": [{"color": "#FFFFFF", "time": 2}]}})",
       "$.colorOverLifetime.colorKeys[0].time expected a number from 0 to 1, found the number 2"},
      {R"({"sizeOverLifetime": {"size": [{"time": 0, "value": 1}]}})",
       "$.sizeOverLifetime.size[0]"},
      {R"({"sizeOverLifetime": {"size": []}})",
       "$.sizeOverLifetime.size a curve needs at least one key, got an empty array"},
      {R"({"renderer": {"renderMode": "sprite"}})",
       "$.renderer.renderMode expected \"square\" or \"softDot\", found the text \"sprite\""},
      {R"({"main": )", "is not valid JSON: "},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(LoadTemplate(c.content, error), nullptr) << c.content;
    // Compares as many characters as the table gives. Some entries stop early, such as the one for
    // cut-off JSON, which leaves out what follows the colon. An error shorter than its entry still
    // fails, since substr then returns the whole of it.
    EXPECT_EQ(error.substr(0, std::string(c.message).size()), c.message) << c.content;
  }
}

TEST_F(ParticleEffectsControllerDataTest, ACatalogueListsItsTemplatesInOrderWithTheirCooldowns) {
  WriteFile(dir / "templates/Spark.json", R"({"main": {"startColor": "#FFFF00"}})");
  // An empty object is a valid template whose settings keep their defaults.
  WriteFile(dir / "templates/Smoke.json", "{}");
  std::string error;
  auto data = LoadCatalogue(R"({"defaultParticles": [{"system": "Spark", "cooldown": 0.5},
                                                     {"system": "Smoke", "cooldown": 0}]})",
                            error);
  ASSERT_TRUE(data) << error;
  ASSERT_EQ(data->DefaultParticles().size(), 2u);
  EXPECT_EQ(data->DefaultParticles()[0].system->gameObject().Name(), "Spark");
  EXPECT_FLOAT_EQ(data->DefaultParticles()[0].cooldown, 0.5f);
  // Find returns the address of the entry inside the catalogue's own list, not of a copy, so the
  // pointer is good no longer than the data that owns the list.
  EXPECT_EQ(data->Find("Smoke"), &data->DefaultParticles()[1]);
  EXPECT_EQ(data->Find("Fog"), nullptr);
}

TEST_F(ParticleEffectsControllerDataTest, BadCataloguesAreRefusedAndLeaveNoTemplates) {
  WriteFile(dir / "templates/Spark.json", "{}");
  WriteFile(dir / "templates/Broken.json", R"({"main": {"duration": -1}})");
  const std::string catalogue = (dir / "effects.json").string() + ": ";
  // Problems in the catalogue itself carry the path of effects.json, problems in a template the
  // path of that template's file. The messages contain the temporary path and are compared whole,
  // so they are built here as strings.
  struct Case {
    const char* content;
    std::string message;
  } cases[] = {
      {R"({})", catalogue + "$.defaultParticles is missing"},
      {R"({"defaultParticles": {}})",
       catalogue + "$.defaultParticles expected an array of entries, found an object"},
      {R"({"defaultParticles": [{"system": "Spark"}]})",
       catalogue + "$.defaultParticles[0].cooldown is missing"},
      {R"({"defaultParticles": [{"system": "Spark", "cooldown": -1}]})",
       catalogue +
           "$.defaultParticles[0].cooldown expected a number from 0 to 3600, found the number -1"},
      {R"({"defaultParticles": [{"system": "../Spark", "cooldown": 0}]})",
       catalogue +
           "$.defaultParticles[0].system \"../Spark\" may hold only letters, digits, '_' and '-'"},
      {R"({"defaultParticles": [{"system": "Spark", "cooldown": 0}, {"system": "Spark", "cooldown": 1}]})",
       catalogue +
           "$.defaultParticles[1].system \"Spark\" is already listed at [0]; names must be unique"},
      {R"({"defaultParticles": [{"system": "Spark", "cooldown": 0}, {"system": "Broken", "cooldown": 0}]})",
       (dir / "templates/Broken.json").string() +
           ": $.main.duration expected a number from 0.01 to 1e+06, found the number -1"},
      {R"({"defaultParticles": [{"system": "Missing", "cooldown": 0}]})",
       (dir / "templates/Missing.json").string() +
           ": cannot be read; is --data-dir the game's data folder?"},
  };
  for (const Case& c : cases) {
    // Counts the template objects before the load. With Spark followed by Broken, Spark's template
    // can exist by the time Broken is refused and then has to be removed again. No frame runs
    // before the second count, so a removal left for the next frame could come too late.
    const std::size_t templates = engine.Scenes().TemplateScene().Roots().size();
    std::string error;
    EXPECT_FALSE(LoadCatalogue(c.content, error)) << c.content;
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(engine.Scenes().TemplateScene().Roots().size(), templates) << c.content;
  }
}

// The shipped catalogues load, and the field's holds the blades' cut burst.
TEST(ShippedParticlesTest, EveryCatalogueLoads) {
  // Needed although nothing below reads it: loading creates template objects, and those live in a
  // running engine.
  Engine engine;
  // Leads to the real data, so a faulty edit to one of these two catalogues, or to a template they
  // name, fails here.
  const fs::path folder = fs::path(TUFT_DATA_DIR) / "particles";
  std::string error;
  auto field =
      ParticleEffectsControllerData::Load(folder / "field.json", folder / "templates", error);
  ASSERT_TRUE(field) << error;
  const auto* burst = field->Find("GrassDestroyParticle");
  ASSERT_NE(burst, nullptr);
  // Bursts are emitted by hand at each cut and must stay where the blade was.
  EXPECT_FALSE(burst->system->main.playOnAwake);
  EXPECT_EQ(burst->system->main.simulationSpace, ParticleSimulationSpace::World);
  auto effects =
      ParticleEffectsControllerData::Load(folder / "effects.json", folder / "templates", error);
  ASSERT_TRUE(effects) << error;
  EXPECT_FALSE(effects->DefaultParticles().empty());
}

}  // namespace
}  // namespace tuft
