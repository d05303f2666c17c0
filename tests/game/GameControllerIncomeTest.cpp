// The income booster's multiplier on the road from a cut blade to the balance, through the real
// game controller and money store.
#include <memory>
#include <string>
#include <vector>

#include "../field/FieldFixture.h"
#include "boosters/IncomeBusterButton.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/time/Clock.h"
#include "game/CurrencyManager.h"
#include "game/GameController.h"
#include "GrassUpgradeData.h"
#include "model/DrawSettingsData.h"

namespace tuft {
namespace {

using fieldtest::CutType;
const std::filesystem::path kData = std::filesystem::path(TUFT_DATA_DIR);

using gametest::Upgrade;

// Saved: GrassCost level 1 (2 a blade), Restart level 1 (stage multiplier 3), SpeedGrow3 level 1
// (grass kind 2, x100). The controller, the money store and the booster start on the first frame.
class GameControllerIncomeTest : public fieldtest::FieldTest {
 protected:
  // The store has to be set before the levels are written, since PlayerPrefs works through it. The
  // levels have to be written before Start(), whose frame lets the controller read them.
  GameControllerIncomeTest() {
    PlayerPrefs::SetStore(store.get());
    Culture::SetCurrent("en-US");
    Clock::SetFixed(DateTime(2026, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    PlayerPrefs::SetInt("GrassCostLevel", 1);
    PlayerPrefs::SetInt("RestartLevel", 1);
    PlayerPrefs::SetInt("SpeedGrow3Level", 1);
  }
  ~GameControllerIncomeTest() override {
    // The clock and the PlayerPrefs store are global. The store is detached here because the
    // member that owns it is destroyed right after this body.
    Clock::Reset();
    PlayerPrefs::SetStore(nullptr);
  }

  // A separate step, not part of the constructor, so that a test can save further keys first. It
  // returns void because ASSERT_TRUE needs that.
  void Start() {
    field = Field({2, 2}, {0.5f, 0.5f}, TopCamera());
    std::string error;
    auto colouring = DrawSettingsData::Load(kData / "stages/stage_1.json", kData, error);
    ASSERT_TRUE(colouring) << error;

    GameObject* moneyObject = GameObject::Create("Money");
    // Inactive while the fields are filled in, so that activation already finds saveKey and
    // initOnStart set. The controller below is treated the same way.
    moneyObject->SetActive(false);
    money = moneyObject->AddComponent<CurrencyManager>();
    money->saveKey = "Balance";
    money->initOnStart = false;
    moneyObject->SetActive(true);

    booster = GameObject::Create("IncomeBuster")->AddComponent<IncomeBusterButton>();

    GameObject* o = GameObject::Create("GameController");
    o->SetActive(false);
    controller = o->AddComponent<GameController>();
    controller->field = field;
    controller->money = money;
    controller->incomeBuster = booster;
    // SpeedGrow3 selects grass kind 2, an index, so three plants are the least that will do.
    for (int kind = 0; kind < 3; ++kind) controller->plants.emplace_back(BladeTemplate());
    for (float multiplier : {1.0f, 3.0f}) {
      controller->stagesSettings.push_back(StageSettings{colouring, multiplier, {}});
    }
    // Values are indexed by level: the saved GrassCost level 1 gives 2, and Restart level 1
    // selects the second stage with its multiplier 3.
    controller->datas = {
        Upgrade(UpgradeType::GrassCost, {1, 2, 4}, {5, 50, 500}),
        Upgrade(UpgradeType::SpeedGrow3, {10, 5}, {1, 1}),
        Upgrade(UpgradeType::Restart, {0, 1}, {1, 2}),
    };
    o->SetActive(true);
    Frames(1);
  }

  // What one cut of each kind adds to the balance.
  std::pair<double, double> SawAndFingerPay() {
    Grass& blade = *field->Grasses().front();
    const double before = money->CurrentValue();
    controller->OnGrassCut(blade, CutType::Saw);
    // Read between the two cuts, so that each payment is a difference and the starting balance
    // drops out.
    const double afterSaw = money->CurrentValue();
    controller->OnGrassCut(blade, CutType::Finger);
    return {afterSaw - before, money->CurrentValue() - afterSaw};
  }

  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  GrassField* field = nullptr;
  CurrencyManager* money = nullptr;
  IncomeBusterButton* booster = nullptr;
  GameController* controller = nullptr;
};

TEST_F(GameControllerIncomeTest, ARunningBoosterDoublesSawAndFingerCuts) {
  Start();
  booster->Active();
  // The price of a blade stays 2 x 3 x 100 = 600 while the booster runs; the doubling shows in
  // what is paid.
  ASSERT_EQ(controller->CostPerGrass(), 600);
  const auto [saw, finger] = SawAndFingerPay();
  EXPECT_DOUBLE_EQ(saw, 1200);  // 2 x 3 x 100 x 2
  EXPECT_NEAR(finger, 120, 1e-4) << "the finger factor is a float 0.1";
}

TEST_F(GameControllerIncomeTest, WithoutARunningBoosterACutPaysOnce) {
  Start();
  const auto [saw, finger] = SawAndFingerPay();
  EXPECT_DOUBLE_EQ(saw, 600);
  EXPECT_NEAR(finger, 60, 1e-4);
}

TEST_F(GameControllerIncomeTest, ABoosterSavedBeforeARestartStillPaysAfterIt) {
  // Saved before Start() because the booster has to find it when it starts. With the clock fixed
  // at 12:00:00 the saved time is exactly 11:59:00.
  PlayerPrefs::SetString("IncomeBuster",
                         Culture::Current().FormatGeneral(Clock::Now().AddSeconds(-60)));
  Start();
  EXPECT_DOUBLE_EQ(SawAndFingerPay().first, 1200);
}

}  // namespace
}  // namespace tuft
