// The field in the whole app: the shipped data built into the scene "Game", driven headless by a
// script and the command line, as a player or the automation would.
#include <cmath>
#include <set>

#include "FieldFixture.h"
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/Find.h"
#include "field/DronesContainer.h"
#include "field/Saw.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace tuft::fieldtest {
namespace {

class FieldSceneTest : public ::testing::Test {
 protected:
  AppOptions Options() const {
    AppOptions options;
    options.headless = true;
    options.quiet = true;
    options.seed = 99;
    options.saveDir = dir.Path() / "save";
    return options;
  }
  FieldLayerSetup layers;
  testing::TempDir dir;
};

// A drag along the screen's middle row, from x = 100 to 440 in one frame: every blade near that
// stretch of ground is cut by the finger, and no blade far from it.
TEST_F(FieldSceneTest, ScriptedDragCutsTheBladesAlongItsPath) {
  testing::WriteFile(dir / "drag.txt",
                     "{\"frames\": 1}\n"
                     "{\"pointer\": \"down\", \"x\": 100, \"y\": 480}\n"
                     "{\"frames\": 1}\n"
                     "{\"pointer\": \"move\", \"x\": 440, \"y\": 480}\n"
                     "{\"frames\": 1}\n"
                     "{\"pointer\": \"up\", \"x\": 440, \"y\": 480}\n"
                     "{\"frames\": 1}\n");
  AppOptions options = Options();
  options.script = dir / "drag.txt";
  GameApp app(options);
  ASSERT_EQ(app.Run(), kExitOk);
  auto* field = FindObjectOfType<GrassField>();
  ASSERT_NE(field, nullptr);
  ASSERT_EQ(field->GrassesCount(), 24 * 40);

  const Camera* camera = Camera::Main();
  const Vector3 from = camera->ScreenToWorldPoint({100, 480, 20});
  const Vector3 to = camera->ScreenToWorldPoint({440, 480, 20});
  // The sphere and half a blade's trigger: the trigger's side at least, its half diagonal at most,
  // since the field turns each blade by a random angle.
  const float surelyCut = field->sphereSize + 0.2f;
  const float neverCut = field->sphereSize + 0.2f * std::sqrt(2.0f);
  std::size_t near = 0;
  std::int64_t regrowing = 0;
  for (const Ref<Grass>& grass : field->Grasses()) {
    regrowing += grass->IsRegrowing() ? 1 : 0;
    const Vector3 p = grass->TargetPosition();
    const float dx = std::max({from.x - p.x, 0.0f, p.x - to.x});
    const float distance = std::hypot(dx, p.z - from.z);
    if (distance < surelyCut - 0.05f) {
      EXPECT_TRUE(grass->IsRegrowing()) << p.x << "," << p.z;
      ++near;
    } else if (distance > neverCut + 0.05f) {
      EXPECT_FALSE(grass->IsRegrowing()) << p.x << "," << p.z;
    }
  }
  EXPECT_GT(near, 40u);
  EXPECT_EQ(field->CutCount(CutType::Finger), regrowing);
  EXPECT_EQ(field->CutCount(CutType::Saw), 0);
}

TEST_F(FieldSceneTest, DebugDronesFlyAndCut) {
  AppOptions options = Options();
  options.drones = 22;
  options.seconds = 3;
  GameApp app(options);
  ASSERT_EQ(app.Run(), kExitOk);
  auto* drones = FindObjectOfType<DronesContainer>();
  ASSERT_NE(drones, nullptr);
  std::set<UpgradeType> types;
  for (const Ref<Saw>& saw : drones->Drones()) {
    types.insert(saw->type);
    EXPECT_NEAR(saw->CurrentVelocity().Magnitude(), 3.0f, 1e-4f);
    EXPECT_EQ(saw->CurrentVelocity().y, 0.0f);
  }
  EXPECT_EQ(types.size(), 22u);
  auto* field = FindObjectOfType<GrassField>();
  EXPECT_GT(field->CutCount(CutType::Saw), 50);
  EXPECT_GT(field->CutsFromDronesPerSecond(), 0.0f);
}

TEST_F(FieldSceneTest, BrokenFieldDataStopsTheGameWithOneLine) {
  const std::filesystem::path data = dir / "data";
  std::filesystem::copy(TUFT_DATA_DIR, data, std::filesystem::copy_options::recursive);
  const std::filesystem::path grasses = data / "field" / "grasses.json";
  std::string text = testing::ReadFile(grasses);
  const std::string from = "\"timeForGrow\": 10";
  text.replace(text.find(from), from.size(), "\"timeForGrow\": 0");
  testing::WriteFile(grasses, text);

  const testing::AppRunResult run = testing::RunAppWith(
      {"--headless", "--seconds", "1", "--data-dir", data.string(), "--save-dir",
       (dir / "save").string()});
  EXPECT_EQ(run.exitCode, kExitFailure);
  EXPECT_TRUE(run.Logged(LogLevel::Error,
                         grasses.string() + ": $.grasses[0].timeForGrow expected a number "
                                            "greater than 0, found the number 0"));
}

TEST_F(FieldSceneTest, DronesOptionTakesZeroToTwentyTwo) {
  const testing::AppRunResult run = testing::RunAppWith({"--headless", "--drones", "23"});
  EXPECT_EQ(run.exitCode, kExitUsage);
  EXPECT_NE(run.err.find("--drones: \"23\" is not a whole number of drones from 0 to 22"),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace tuft::fieldtest
