// The game controller's wiring of the rewards: the rain booster's multiplier reaches every blade
// (also of a grid built later), the bonus drops learn the stage and drop at cut blades, a blast's
// cuts pay bonus income, and the flying money pays through the controller.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../field/FieldFixture.h"
#include "boosters/Bonus.h"
#include "boosters/BonusesController.h"
#include "boosters/FlyingMoney.h"
#include "boosters/GrowBuster.h"
#include "engine/core/Fields.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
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

// Saved: Restart level 1. A 2 x 2 field, the money store, the rain booster, the bonus drops with
// one kind due 1 to 2 s after the start, and the controller linked to them.
class GameControllerRewardsTest : public fieldtest::FieldTest {
 protected:
  // The whole scene is built here, so the saved Restart level must come first. The load is checked
  // with EXPECT because a constructor cannot use the fatal ASSERT macros.
  GameControllerRewardsTest() {
    PlayerPrefs::SetStore(store.get());
    Culture::SetCurrent("en-US");
    Clock::SetFixed(DateTime(2026, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    PlayerPrefs::SetInt("RestartLevel", 1);

    field = Field({2, 2}, {0.5f, 0.5f}, TopCamera());
    std::string error;
    auto colouring = DrawSettingsData::Load(kData / "stages/stage_1.json", kData, error);
    EXPECT_TRUE(colouring) << error;

    GameObject* moneyObject = GameObject::Create("Money");
    moneyObject->SetActive(false);
    money = moneyObject->AddComponent<CurrencyManager>();
    money->saveKey = "Balance";
    money->initOnStart = false;
    moneyObject->SetActive(true);

    rain = GameObject::Create("GrowBuster")->AddComponent<GrowBuster>();
    bonuses = GameObject::Create("Bonuses")->AddComponent<BonusesController>();
    // A template object carrying the collider, the body and the Bonus; the kind below refers to
    // its Bonus component as the prefab to drop.
    GameObject* pickup = GameObject::CreateTemplate("Pickup");
    pickup->AddComponent<SphereCollider>();
    pickup->AddComponent<Rigidbody>();
    pickup->AddComponent<Bonus>();
    BonusesController::BonusSettings kind;
    kind.prefab = pickup->GetComponent<Bonus>();
    // Equal to the saved Restart level, so this kind is already allowed on the stage the
    // controller starts with.
    kind.requiredStage = 1;
    bonuses->prefabs.push_back(kind);
    // Lifts the drop one unit above the blade; the drop test relies on this 1 in y.
    bonuses->spawnOffset = {0, 1, 0};
    // Stores the position at the moment of the event, before a later frame can move the body.
    bonuses->BonusSpawned.Add([this](Bonus& b) { dropped.push_back(b.transform().Position()); });

    GameObject* o = GameObject::Create("GameController");
    o->SetActive(false);
    controller = o->AddComponent<GameController>();
    controller->field = field;
    controller->money = money;
    controller->growBuster = rain;
    controller->bonusesController = bonuses;
    controller->plants.emplace_back(BladeTemplate());
    // Restart level 1 picks the multiplier 3, and GrassCost at level 0 is worth 1, so a blade of
    // the first kind costs 1 x 3 = 3 here.
    for (float multiplier : {1.0f, 3.0f}) {
      controller->stagesSettings.push_back(StageSettings{colouring, multiplier, {}});
    }
    controller->datas = {Upgrade(UpgradeType::GrassCost, {1, 2}, {5, 50}),
                         Upgrade(UpgradeType::Restart, {0, 1}, {1, 2})};
    // Attached before the controller's first frame, so the list can also hold payments from the
    // start. A test that counts payments clears it first.
    controller->MoneyTransactionApply.Add(
        [this](MoneyTransactionType type, double amount) { paid.emplace_back(type, amount); });
    o->SetActive(true);
    Frames(1);
  }
  // Undoes the global clock and store while the store member is still alive.
  ~GameControllerRewardsTest() override {
    Clock::Reset();
    PlayerPrefs::SetStore(nullptr);
  }

  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  GrassField* field = nullptr;
  CurrencyManager* money = nullptr;
  GrowBuster* rain = nullptr;
  BonusesController* bonuses = nullptr;
  GameController* controller = nullptr;
  std::vector<Vector3> dropped;
  std::vector<std::pair<MoneyTransactionType, double>> paid;
};

TEST_F(GameControllerRewardsTest, TheRainSpeedsUpEveryBladeAlsoOfAGridBuiltWhileItFalls) {
  // The existing blades must carry the multiplier as soon as the call returns; no frame runs
  // before the check.
  rain->QuietActivateNormal();
  for (const Ref<Grass>& blade : field->Grasses()) EXPECT_EQ(blade->GrowSpeedScale(), 2);
  // Replaces the grid while the rain is falling, so the new blades can have the factor 2 only if
  // the controller passes it on to them.
  field->GenerateGrass(*controller->plants[0]);
  Frames(1);
  // Without this the loop below would pass on an empty field.
  ASSERT_FALSE(field->Grasses().empty());
  for (const Ref<Grass>& blade : field->Grasses()) EXPECT_EQ(blade->GrowSpeedScale(), 2);
}

TEST_F(GameControllerRewardsTest, BonusesLearnTheStageAndDropAtTheFirstCutOnceDue) {
  // The controller hands its stage to the bonus drops during the first frame.
  EXPECT_EQ(bonuses->stageNumber, 1) << "the Restart level";
  ASSERT_GT(bonuses->prefabs[0].nextDrop, 0) << "scheduled at the start";
  Grass& blade = *field->Grasses().front();
  // A cut before the due time must neither drop a bonus nor use up the scheduled one, as the later
  // cut shows.
  controller->OnGrassCut(blade, CutType::Finger);
  EXPECT_TRUE(dropped.empty()) << "not due yet";
  // At 60 frames a second this is about 2.17 s, past the latest due time of 2 s, so it does not
  // matter where between 1 and 2 s the drop was scheduled.
  Frames(130);
  controller->OnGrassCut(blade, CutType::Saw);
  ASSERT_EQ(dropped.size(), 1u);
  // The drop is placed from the blade's target position plus spawnOffset: the same x, and y higher
  // by 1.
  EXPECT_NEAR(dropped[0].x, blade.TargetPosition().x, 1e-4f);
  EXPECT_NEAR(dropped[0].y, blade.TargetPosition().y + 1, 1e-4f);
}

TEST_F(GameControllerRewardsTest, ABlastsCutPaysBonusIncomeAndTheFlyingMoneyPaysThroughIt) {
  paid.clear();
  controller->OnGrassCut(*field->Grasses().front(), CutType::BombBonus);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].first, MoneyTransactionType::BombIncome);
  // A bomb cut pays the full price of a blade, 3 here, where a finger would get a tenth.
  EXPECT_DOUBLE_EQ(paid[0].second, controller->CostPerGrass()) << "no finger factor";

  GameObject* flying = GameObject::Create("FlyingMoney");
  // Kept inactive until the controller and the amount are set.
  flying->SetActive(false);
  auto* pickup = flying->AddComponent<FlyingMoney>();
  pickup->gameController = controller;
  pickup->defaultMoney = 40;
  flying->SetActive(true);
  // The touch comes before the reward click, as in play; the click with argument 1 then turns the
  // default 40 into a payment of 80.
  pickup->OnTouch();
  pickup->OnRewardClicked(1);
  ASSERT_EQ(paid.size(), 2u);
  EXPECT_EQ(paid[1], std::make_pair(MoneyTransactionType::FlyingBusterIncome, 80.0));
  // Both payments reached the money store as well as the listener: 3 + 80 on a balance that began
  // at zero.
  EXPECT_DOUBLE_EQ(money->CurrentValue(), paid[0].second + 80);
}

}  // namespace
}  // namespace tuft
