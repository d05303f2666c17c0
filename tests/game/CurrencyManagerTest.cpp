/*
 * Drives a money component through a real engine, one 0.1 s frame at a time, and checks its
 * balance, its events and the text it leaves in an in-memory store. The fixture installs that
 * store and a fixed culture, builds the component on a sleeping object and records each event in a
 * vector. Tests then mix transactions, frames, pauses and store commits, and compare the vectors
 * with the stored text. A balance has to be loaded before it can change or be written, and loading
 * happens at Start or at the first read or transaction, whichever comes first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/time/Time.h"
#include "game/CurrencyManager.h"

namespace tuft {
namespace {

using SaveType = CurrencyManager::SaveType;
constexpr float kFrame = 0.1f;  // a coarse frame keeps the periodic save's arithmetic visible

// A money store on an object that wakes only once its designer fields are in, as scenes build it.
class CurrencyManagerTest : public ::testing::Test {
 protected:
  // The members are already initialised when this body runs, so the store exists here. The culture
  // is pinned because balances are stored as culture-dependent text, which the tests compare
  // literally.
  CurrencyManagerTest() {
    PlayerPrefs::SetStore(store.get());
    Culture::SetCurrent("en-US");
  }
  ~CurrencyManagerTest() override {
    PlayerPrefs::SetStore(nullptr);
    Culture::SetCurrent(previousCulture);
  }

  // The handlers are added while the object is still inactive, so no event raised from waking
  // onwards is missed. Each call overwrites `object` and `money`; a test that builds a second
  // money store destroys the first one before doing so.
  CurrencyManager& Make(SaveType onPositive = SaveType::Immediately, bool initOnStart = true) {
    object = GameObject::Create("Money");
    object->SetActive(false);
    money = object->AddComponent<CurrencyManager>();
    money->saveKey = "Money";
    money->initOnStart = initOnStart;
    money->saveTypeOnPositiveDelta = onPositive;
    money->CurrencyInitialized.Add([this](double value) { initialized.push_back(value); });
    money->CurrencyChanged.Add(
        [this](double value, double delta) { changes.emplace_back(value, delta); });
    money->CurrencySaved.Add([this](double value) { saved.push_back(value); });
    object->SetActive(true);
    return *money;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }

  const Culture& previousCulture = Culture::Current();
  // Declared before the engine, so it is destroyed after it: members go in reverse order, and the
  // component's store outlives the scene.
  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  Engine engine;
  GameObject* object = nullptr;
  CurrencyManager* money = nullptr;
  std::vector<double> initialized;
  std::vector<std::pair<double, double>> changes;
  std::vector<double> saved;
};

TEST_F(CurrencyManagerTest, LoadsTheStoredBalanceBeforeTheFirstFrame) {
  store->SetString("Money", "1234.5");
  Make();
  EXPECT_FALSE(money->IsCurrencyInitialized()) << "loading waits for Start";
  Frames(1);
  EXPECT_EQ(initialized, std::vector<double>{1234.5});
  EXPECT_DOUBLE_EQ(money->CurrentValue(), 1234.5);
  EXPECT_EQ(money->CurrentValueLabel(), "1.23K");
  // Start has already loaded the balance, so this second initialisation must leave the event count
  // at 1.
  money->InitCurrency();
  EXPECT_EQ(initialized.size(), 1u) << "CurrencyInitialized is raised once";
}

TEST_F(CurrencyManagerTest, TheFirstReadLoadsAndAnnouncesTheBalance) {
  Make(SaveType::Immediately, false);
  Frames(1);
  EXPECT_TRUE(initialized.empty()) << "initOnStart off";
  // This getter has a side effect: with initOnStart off, it is the read itself that loads the
  // balance and raises CurrencyInitialized.
  EXPECT_DOUBLE_EQ(money->CurrentValue(), 0.0) << "a missing entry starts at 0";
  EXPECT_EQ(initialized, std::vector<double>{0.0});
  EXPECT_FALSE(store->HasKey("Money")) << "loading writes nothing";
}

TEST_F(CurrencyManagerTest, ATransactionLoadsFirst) {
  store->SetString("Money", "10");
  Make(SaveType::Immediately, false);
  // No frame has run and nothing has read the balance, so the transaction has to load the 10
  // itself. Without that, the change would report 5 rather than 15 and the save would overwrite
  // the stored 10.
  EXPECT_TRUE(money->Transaction(5));
  EXPECT_EQ(initialized, std::vector<double>{10.0});
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::make_pair(15.0, 5.0));
}

TEST_F(CurrencyManagerTest, UnusableStoredBalancesStartAtZeroWithTheParseError) {
  // NaN and Infinity are refused like plain words, with the same error, because a balance must be
  // finite.
  for (const char* text : {"lots", "", "NaN", "Infinity"}) {
    store->SetString("Money", text);
    initialized.clear();
    LogCapture log;
    Make();
    Frames(1);
    EXPECT_EQ(initialized, std::vector<double>{0.0}) << text;
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "ValueStoreUtils - GetDouble: Key 'Money' try parse error."))
        << text;
    EXPECT_EQ(store->GetString("Money"), text) << "the bad entry stays until the next save";
    EXPECT_TRUE(money->Transaction(2));
    EXPECT_EQ(store->GetString("Money"), "2");
    // The object must go before the next turn, which needs a new component that has not loaded
    // yet; one that has loaded would not read the next text.
    DestroyImmediate(object);
  }
}

TEST_F(CurrencyManagerTest, ANegativeStoredBalanceIsRaisedToZeroUnlessAllowed) {
  store->SetString("Money", "-40");
  Make();
  Frames(1);
  EXPECT_EQ(initialized, std::vector<double>{0.0});

  DestroyImmediate(object);
  initialized.clear();
  // Built by hand because Make has no parameter for canBeNegative, which has to be set before the
  // balance loads. The entry still reads -40, since raising it to 0 above changed only the balance
  // in memory. No handlers are attached to this object.
  object = GameObject::Create("Debt");
  object->SetActive(false);
  money = object->AddComponent<CurrencyManager>();
  money->saveKey = "Money";
  money->canBeNegative = true;
  object->SetActive(true);
  EXPECT_DOUBLE_EQ(money->CurrentValue(), -40.0);
  EXPECT_TRUE(money->CanTransaction(-1e9));
  EXPECT_TRUE(money->Transaction(-10));
  EXPECT_DOUBLE_EQ(money->CurrentValue(), -50.0);
  EXPECT_EQ(money->CurrentValueLabel(), "-50") << "an allowed debt is shown as it is";
}

TEST_F(CurrencyManagerTest, RefusesAChangeBelowZeroAndFloorsNothingElse) {
  store->SetString("Money", "100");
  Make();
  Frames(1);

  EXPECT_FALSE(money->CanTransaction(-150));
  EXPECT_FALSE(money->Transaction(-150));
  EXPECT_FALSE(money->Transaction(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_DOUBLE_EQ(money->CurrentValue(), 100.0);
  EXPECT_TRUE(changes.empty()) << "a refused change raises nothing";
  EXPECT_TRUE(saved.empty()) << "and writes nothing";

  // Zero itself is allowed: 100 - 100 = 0 passes, while 100 - 150 = -50 was refused.
  EXPECT_TRUE(money->CanTransaction(-100));
  EXPECT_TRUE(money->Transaction(-100));
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::make_pair(0.0, -100.0));
  EXPECT_EQ(saved, std::vector<double>{0.0});
  EXPECT_EQ(store->GetString("Money"), "0");
}

TEST_F(CurrencyManagerTest, EachSignOfTheDeltaUsesItsOwnSaveType) {
  store->SetString("Money", "50");
  Make();
  money->saveTypeOnNegativeDelta = SaveType::NotSave;
  money->saveTypeOnEqualsZeroDelta = SaveType::Delay;
  money->saveTypeOnPositiveDelta = SaveType::Immediately;
  Frames(1);

  // The balance drops to 30 in memory only. NotSave sets no mark either, so the periodic save
  // would not pick this change up.
  EXPECT_TRUE(money->Transaction(-20));  // NotSave
  EXPECT_EQ(store->GetString("Money"), "50");
  EXPECT_FALSE(money->IsCurrencyChanged());

  EXPECT_TRUE(money->Transaction(0));  // Delay
  EXPECT_EQ(changes.back(), std::make_pair(30.0, 0.0));
  EXPECT_TRUE(money->IsCurrencyChanged());
  EXPECT_TRUE(saved.empty());

  // A save writes the whole balance, not the delta, so the unsaved -20 reaches the store here as
  // well: 50 - 20 + 0 + 0.25 = 30.25.
  EXPECT_TRUE(money->Transaction(0.25));  // Immediately, which also clears the mark
  EXPECT_EQ(store->GetString("Money"), "30.25");
  EXPECT_EQ(saved, std::vector<double>{30.25});
  EXPECT_FALSE(money->IsCurrencyChanged());
}

TEST_F(CurrencyManagerTest, TheBalanceIsWrittenInTheCurrentCulture) {
  Culture::SetCurrent("de-DE");
  Make();
  Frames(1);
  EXPECT_TRUE(money->Transaction(1.5));
  EXPECT_EQ(store->GetString("Money"), "1,5");
  // The 1.5 already held is far below the precision of a double at this size, so the sum is
  // exactly 1e30.
  EXPECT_TRUE(money->Transaction(1e30));
  EXPECT_EQ(store->GetString("Money"), "1E+30");
  EXPECT_EQ(money->CurrentValueLabel(), "1EE");
}

TEST_F(CurrencyManagerTest, TheBatchWritesAtMostOncePerSaveDelayWhileIncomeStreamsIn) {
  Make(SaveType::Delay);
  Frames(1);  // Start loads; the periodic save ran at Awake and waits 0.5 s

  // Ten cuts a frame for 3 s of game time.
  for (int frame = 0; frame < 30; ++frame) {
    for (int cut = 0; cut < 10; ++cut) EXPECT_TRUE(money->Transaction(1));
    engine.Frame(kFrame);
  }
  EXPECT_EQ(changes.size(), 300u);
  // About six writes are expected, 3 s divided by 0.5 s. The range of 5 to 7 leaves room for where
  // the frames fall against the period and for rounding in the added 0.1 s steps.
  ASSERT_GE(saved.size(), 5u);
  EXPECT_LE(saved.size(), 7u) << "3.1 s of game time at one write per 0.5 s";
  EXPECT_EQ(store->GetString("Money"), Culture::Current().FormatGeneral(saved.back(), 15));

  // The income stops: the next run writes the rest, later runs write nothing.
  Frames(6);
  // Six frames are 0.6 s, enough for one more run of the 0.5 s save. The 12 frames after it cover
  // two further runs, which find no mark and must not write.
  EXPECT_EQ(store->GetString("Money"), "300");
  std::size_t writes = saved.size();
  Frames(12);
  EXPECT_EQ(saved.size(), writes);
}

TEST_F(CurrencyManagerTest, TheBatchStandsStillWithGameTimeAndEndsWithTheObject) {
  Make(SaveType::Delay);
  Frames(1);
  EXPECT_TRUE(money->Transaction(7));
  Time::SetTimeScale(0);
  // Twenty frames are 2 s of real frame time, four save periods, so a save that ran on unscaled
  // time would show up here.
  Frames(20);
  EXPECT_TRUE(saved.empty()) << "game time stands still";
  Time::SetTimeScale(1);
  Frames(6);
  EXPECT_EQ(saved, std::vector<double>{7.0});

  EXPECT_TRUE(money->Transaction(1));
  // Switching the object off ends the periodic save and switching it on does not start it again.
  // The change of 1 therefore stays marked but unwritten through 2 s of frames.
  object->SetActive(false);
  object->SetActive(true);
  Frames(20);
  EXPECT_EQ(saved.size(), 1u) << "the periodic save ended with the deactivation";
  EXPECT_TRUE(money->IsCurrencyChanged());
}

// Leaving the app must not lose the income of the last batch period.
TEST_F(CurrencyManagerTest, PauseAndQuitWriteTheBatchedChange) {
  Make(SaveType::Delay);
  Frames(1);
  EXPECT_TRUE(money->Transaction(5));
  EXPECT_FALSE(store->HasKey("Money"));
  // No frame runs from here to the end of the test, so the periodic save cannot be what writes the
  // 5 and the 8.
  engine.SetPaused(false);
  EXPECT_FALSE(store->HasKey("Money")) << "a return writes nothing";
  engine.SetPaused(true);
  EXPECT_EQ(store->GetString("Money"), "5");
  EXPECT_FALSE(money->IsCurrencyChanged());
  EXPECT_TRUE(money->Transaction(3));
  engine.Quit();
  EXPECT_EQ(store->GetString("Money"), "8");
  EXPECT_EQ(saved, (std::vector<double>{5.0, 8.0}));
}

// The store commits on the wall clock; the batch runs on game time. Whatever the batch holds goes
// into each commit, so a kill loses only what came after the last one.
TEST_F(CurrencyManagerTest, EveryCommitOfTheStoreTakesTheBatchedChange) {
  Make(SaveType::Delay);
  Frames(1);
  EXPECT_TRUE(money->Transaction(7));
  store->Tick(store->AutosavePeriod() / 2);
  EXPECT_FALSE(store->HasKey("Money")) << "the autosave is not due yet";
  store->Tick(store->AutosavePeriod());
  EXPECT_EQ(store->GetString("Money"), "7");
  // The balance has to enter the store before the commit, not in answer to it; otherwise the new
  // entry would still be pending here.
  EXPECT_FALSE(store->HasPendingWrites()) << "and it was committed in that same autosave";

  EXPECT_TRUE(money->Transaction(1));
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(store->GetString("Money"), "8");

  // Another store in use is not this store's business; a destroyed money store writes nothing.
  auto other = KeyValueStore::InMemory();
  // This raises the balance to 9, which is never written: the other store's flush does not ask for
  // it, and once the object is destroyed the last save finds nobody to supply it.
  EXPECT_TRUE(money->Transaction(1));
  other->Flush();
  EXPECT_EQ(store->GetString("Money"), "8");
  DestroyImmediate(object);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(store->GetString("Money"), "8");
}

// An overflowing income or a doubling cheat would store "Infinity", which the next start reads as
// a balance of 0.
TEST_F(CurrencyManagerTest, AChangeWithNoFiniteResultIsRefusedAndReportedOnce) {
  store->SetString("Money", "1E+308");
  Make();
  Frames(1);
  LogCapture log;
  const double inf = std::numeric_limits<double>::infinity();
  // 1e308 + 1e308 is beyond the largest double, about 1.8e308, so the sum is infinite although
  // both parts are finite. The infinite delta after it is refused too but adds no second error, so
  // the message names the first change.
  EXPECT_FALSE(money->Transaction(1e308));
  EXPECT_FALSE(money->Transaction(inf));
  EXPECT_DOUBLE_EQ(money->CurrentValue(), 1e308);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(store->GetString("Money"), "1E+308");
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[CurrencyManager - Transaction] A change of 1E+308 to the balance "
                           "under 'Money' gives no finite balance; it is refused (reported once)."));
  EXPECT_TRUE(money->Transaction(-1e307)) << "a finite result still goes through";

  DestroyImmediate(object);
  object = GameObject::Create("Debt");
  object->SetActive(false);
  money = object->AddComponent<CurrencyManager>();
  money->saveKey = "Debt";
  money->canBeNegative = true;
  object->SetActive(true);
  // With debts allowed, the rule against going below zero cannot stop minus infinity; only the
  // check for a finite result can.
  EXPECT_FALSE(money->Transaction(-inf));
  EXPECT_FALSE(money->Transaction(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_DOUBLE_EQ(money->CurrentValue(), 0.0);
}

TEST_F(CurrencyManagerTest, ABatchedChangeBeforeLoadingIsNeverWritten) {
  Make(SaveType::Delay, false);
  // Asks for a batched save while nothing has loaded the balance. Ten frames give the periodic
  // save two chances, and writing then could replace a stored balance with one that was never
  // read. The checks avoid CurrentValue, because reading it would load.
  money->SaveCurrency(SaveType::Delay);
  Frames(10);
  EXPECT_TRUE(saved.empty()) << "the balance was never loaded";
  EXPECT_FALSE(store->HasKey("Money"));
}

}  // namespace
}  // namespace tuft
