// The store's game side: readiness, purchases and their flags in the key-value store, the toasts
// of failures and of a missing network, and the desktop sheet answered through the real UI.
#include "services/ShopManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/UiClickLocator.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopPurchaseStore.h"
#include "engine/platform/Toast.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiEventSystem.h"
#include "services/HostPlatform.h"

namespace tuft {
namespace {

// The two identifiers differ, so a recorded purchase tells which platform's product was asked for.
constexpr const char* kNoAdsAndroid = "com.game.noads";
constexpr const char* kNoAdsIos = "com.game.ios.noads";
constexpr const char* kNoConnection = "Internet connection unavailable.";

// The purchase service's controller as the tests play it: a fixed price list and a record of the
// purchases asked for.
class ControllerDouble final : public StoreController {
 public:
  ControllerDouble() {
    // The list holds the Android identifier but not the iOS one; the iOS test relies on that gap
    // to get an empty price.
    products.push_back({kNoAdsAndroid, ProductType::NonConsumable, "No ads", "$2.99", true});
    products.push_back({"com.game.coins", ProductType::Consumable, "Coins", "$0.99", true});
  }
  std::vector<Product> Products() const override { return products; }
  const Product* FindProduct(const std::string& id) const override {
    for (const Product& product : products) {
      // Points into `products`, so the result holds only while that vector is left unchanged.
      if (product.id == id) return &product;
    }
    return nullptr;
  }
  // Records the request and never answers it. A purchase therefore stays in progress until the
  // test itself calls ProcessPurchase or OnPurchaseFailed.
  void InitiatePurchase(const std::string& id) override { started.push_back(id); }
  void ConfirmPendingPurchase(const Product&) override {}

  std::vector<Product> products;
  std::vector<std::string> started;
};

class ShopManagerTest : public ::testing::Test {
 protected:
  ShopManagerTest() {
    // Flags go to a store in memory, so each test starts with nothing bought.
    PlayerPrefs::SetStore(store.get());
    Toast::Clear();
    shop = GameObject::Create("ShopManager")->AddComponent<ShopManager>();
    shop->noAds = ShopItem{kNoAdsIos, kNoAdsAndroid, ProductType::NonConsumable};
    // These events are static and the handlers capture this fixture, so the destructor has to
    // clear them; a later raise would otherwise call into a destroyed object.
    ShopManager::NoAdsPurchased.Add([this] { ++noAdsRaised; });
    ShopManager::Initialized.Add([this] { ++initializedRaised; });
  }
  ~ShopManagerTest() override {
    ShopManager::NoAdsPurchased.Clear();
    ShopManager::Initialized.Clear();
    // Platform and reachability are process-wide, and some tests change them; the following tests
    // expect a desktop with a network.
    HostPlatform::SetPlatform(RuntimePlatform::Desktop);
    HostPlatform::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Toast::Clear();
    // PlayerPrefs holds a plain pointer to the store. This body runs before the members are
    // destroyed, so the pointer is dropped while the store still exists.
    PlayerPrefs::SetStore(nullptr);
  }

  // Plays the service's success callback. Tests that leave it out see a shop that is not ready.
  void Ready() { shop->OnInitialized(controller); }
  // Fills in the identifier alone, which is enough for the shop to choose the flags it writes.
  static Product Bought(const std::string& id) {
    Product product;
    product.id = id;
    return product;
  }

  Engine engine;
  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  ControllerDouble controller;
  ShopManager* shop = nullptr;
  int noAdsRaised = 0;
  int initializedRaised = 0;
};

TEST_F(ShopManagerTest, NothingHappensBeforeTheServiceIsReady) {
  EXPECT_FALSE(shop->IsInitialized());
  EXPECT_EQ(shop->NoAdsPrice(), "");
  shop->PurchaseNoAds();
  EXPECT_FALSE(shop->IsPurchaseInProgress());
  EXPECT_EQ(Toast::CurrentText(), "") << "ignored without a message";

  Ready();
  EXPECT_TRUE(shop->IsInitialized());
  EXPECT_EQ(initializedRaised, 1);
  EXPECT_EQ(shop->NoAdsPrice(), "$2.99");
  // The early request was dropped, not kept for later: becoming ready starts no purchase.
  EXPECT_TRUE(controller.started.empty());
}

TEST_F(ShopManagerTest, ASecondPurchaseWhileTheFirstRunsDoesNothing) {
  Ready();
  shop->PurchaseNoAds();
  shop->PurchaseNoAds();
  // The guard covers the whole shop, not one product, so the coins are refused too while the first
  // purchase is unanswered.
  shop->PurchaseShopItem("com.game.coins");
  EXPECT_EQ(controller.started, std::vector<std::string>{kNoAdsAndroid});
  EXPECT_TRUE(shop->IsPurchaseInProgress());
}

TEST_F(ShopManagerTest, BuyingNoAdsStoresBothFlagsAndTellsTheGame) {
  Ready();
  shop->PurchaseNoAds();
  EXPECT_EQ(shop->ProcessPurchase(Bought(kNoAdsAndroid)), PurchaseProcessingResult::Complete);
  EXPECT_FALSE(shop->IsPurchaseInProgress());
  EXPECT_TRUE(ShopManager::IsNoAdsPurchased());
  // Two keys are written: the fixed name behind IsNoAdsPurchased, and the product's identifier
  // behind IsShopItemPurchased.
  EXPECT_EQ(PlayerPrefs::GetInt("IsNoAdsPurchased"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(kNoAdsAndroid), 1);
  EXPECT_TRUE(ShopManager::IsShopItemPurchased(kNoAdsAndroid));
  EXPECT_EQ(noAdsRaised, 1);
}

TEST_F(ShopManagerTest, AnotherProductStoresItsFlagAndRaisesNothing) {
  Ready();
  shop->PurchaseShopItem("com.game.coins");
  EXPECT_EQ(shop->ProcessPurchase(Bought("com.game.coins")), PurchaseProcessingResult::Complete);
  EXPECT_TRUE(ShopManager::IsShopItemPurchased("com.game.coins"));
  EXPECT_FALSE(ShopManager::IsNoAdsPurchased());
  // HasKey tells a missing key from a stored 0; another product must not write this one at all.
  EXPECT_FALSE(PlayerPrefs::HasKey("IsNoAdsPurchased"));
  EXPECT_EQ(noAdsRaised, 0);
  EXPECT_FALSE(shop->IsPurchaseInProgress());
}

TEST_F(ShopManagerTest, StoredFlagsReadAsTheKeysSay) {
  EXPECT_FALSE(ShopManager::IsNoAdsPurchased()) << "absent counts as not bought";
  // The two readers differ on purpose-made values: the fixed flag takes 7 as bought, while a
  // product's flag of 2 is not.
  PlayerPrefs::SetInt("IsNoAdsPurchased", 7);
  EXPECT_TRUE(ShopManager::IsNoAdsPurchased()) << "anything but 0 is bought";
  PlayerPrefs::SetInt("com.game.coins", 2);
  EXPECT_FALSE(ShopManager::IsShopItemPurchased("com.game.coins")) << "only 1 is bought";
}

TEST_F(ShopManagerTest, TheTestingSwitchStoresTheFlagAndRaisesOnlyWhenSwitchedOn) {
  // Called without Ready, since the switch is static and needs no running service.
  ShopManager::DebugChangeNoAdsStatus(true);
  EXPECT_TRUE(ShopManager::IsNoAdsPurchased());
  EXPECT_EQ(noAdsRaised, 1);
  ShopManager::DebugChangeNoAdsStatus(false);
  EXPECT_FALSE(ShopManager::IsNoAdsPurchased());
  // The default of -1 tells a stored 0 from a missing key, which would read as -1.
  EXPECT_EQ(PlayerPrefs::GetInt("IsNoAdsPurchased", -1), 0) << "written as 0, not deleted";
  EXPECT_EQ(noAdsRaised, 1);
}

TEST_F(ShopManagerTest, AFailedPurchaseShowsTheReasonInWordsForLongAndEndsThePurchase) {
  Ready();
  // The toast spells the reason's name as separate words, so ExistingPurchasePending becomes
  // "Existing Purchase Pending"; a single word such as Unknown stays as it is.
  const std::pair<PurchaseFailureReason, const char*> cases[] = {
      {PurchaseFailureReason::ExistingPurchasePending,
       "Purchase error: Existing Purchase Pending."},
      {PurchaseFailureReason::UserCancelled, "Purchase error: User Cancelled."},
      {PurchaseFailureReason::Unknown, "Purchase error: Unknown."},
  };
  for (const auto& [reason, toast] : cases) {
    // Cleared each round, so that the text checked below comes from this failure and not from the
    // one before.
    Toast::Clear();
    shop->PurchaseNoAds();
    ASSERT_TRUE(shop->IsPurchaseInProgress());
    shop->OnPurchaseFailed(Bought(kNoAdsAndroid), reason);
    EXPECT_FALSE(shop->IsPurchaseInProgress());
    EXPECT_EQ(Toast::CurrentText(), toast);
    // No frame runs between the failure and this check, so the full duration is still left.
    EXPECT_FLOAT_EQ(Toast::CurrentRemaining(), Toast::kLongSeconds);
  }
  EXPECT_FALSE(ShopManager::IsNoAdsPurchased());
  // Each of the three rounds reached the controller. Had a failure left its purchase open, the
  // next request would have been refused and the count would be lower.
  EXPECT_EQ(controller.started.size(), 3u) << "a new purchase may start after a failure";
}

TEST_F(ShopManagerTest, WithoutANetworkPurchasesAndRestoresShowTheShortToast) {
  Ready();
  // Cut off only after the shop is ready, so the missing network is what stops the purchase, not a
  // shop that never started.
  HostPlatform::SetInternetReachability(NetworkReachability::NotReachable);
  // Has to exist before the first toast, because the last check of this part looks for that
  // toast's log line.
  LogCapture log;
  shop->PurchaseNoAds();
  EXPECT_EQ(Toast::CurrentText(), kNoConnection);
  EXPECT_FLOAT_EQ(Toast::CurrentRemaining(), Toast::kShortSeconds);
  shop->RestorePurchases();
  EXPECT_EQ(Toast::CurrentText(), kNoConnection);
  EXPECT_TRUE(Toast::Queued().empty()) << "a second answer replaces the first, not waits behind it";
  // The refusal comes before the controller is asked, so nothing is started and nothing is left in
  // progress.
  EXPECT_TRUE(controller.started.empty());
  EXPECT_FALSE(shop->IsPurchaseInProgress());
  EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("[Toast] ") + kNoConnection));

  Toast::Clear();
  HostPlatform::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  shop->RestorePurchases();
  EXPECT_EQ(Toast::CurrentText(), "") << "with a network a restore shows nothing";
}

TEST_F(ShopManagerTest, AFailedStartIsLoggedAndTheStoreStaysNotReady) {
  LogCapture log;
  // Called in place of Ready, as the service would when it cannot start.
  shop->OnInitializeFailed(InitializationFailureReason::AppNotKnown);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[ShopManager - OnInitializeFailed] Reason: AppNotKnown."));
  EXPECT_FALSE(shop->IsInitialized());
  EXPECT_EQ(initializedRaised, 0);
}

TEST_F(ShopManagerTest, OnIosTheIosProductIsSoldAndPurchasesMayBeRestored) {
  EXPECT_FALSE(shop->IsRestorePurchasesAllowed());
  HostPlatform::SetPlatform(RuntimePlatform::Android);
  EXPECT_FALSE(shop->IsRestorePurchasesAllowed());
  HostPlatform::SetPlatform(RuntimePlatform::IPhone);
  EXPECT_TRUE(shop->IsRestorePurchasesAllowed());
  // The item was filled in while the platform was still Desktop, yet it answers with the iOS
  // identifier: the choice is made on each call, not when the item is built.
  EXPECT_EQ(shop->noAds.ShopItemID(), kNoAdsIos);
  Ready();
  EXPECT_EQ(shop->NoAdsPrice(), "") << "the controller sells no product of that identifier";
  shop->PurchaseNoAds();
  // A missing price does not block the purchase; the request still reaches the controller under
  // the iOS identifier.
  EXPECT_EQ(controller.started, std::vector<std::string>{kNoAdsIos});
}

// The desktop service started with the store as listener, as the scene holds them.
class ShopWithDesktopStoreTest : public ShopManagerTest {
 protected:
  // The base constructor has already made the shop. The controller double lends its price list
  // here but is not handed to the shop; the desktop service takes its place.
  ShopWithDesktopStoreTest() {
    GameObject::Create("EventSystem")->AddComponent<UiEventSystem>();
    desktop = shop->gameObject().AddComponent<DesktopPurchaseStore>();
    desktop->Configure(shop, controller.products);
    // The service reports to the shop by the end of this frame, so tests of this fixture do not
    // call Ready.
    Frames(1);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60);
  }
  // Found and pressed as a script's {"click": path} is; `presses` quick presses at that point.
  void Tap(const std::string& path, int presses = 1) {
    GameObject* object = FindGameObject(path);
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_NE(object, nullptr) << path;
    // Taken once, before the first press, so a second press lands on the same spot even if the
    // first has already closed the sheet.
    const auto point = LocateUiObject(*object);
    ASSERT_TRUE(point.has_value()) << path;
    for (int press = 0; press < presses; ++press) {
      // Down and up get a frame each, so the event system sees them one after the other. Two
      // presses take four frames.
      Input::Push({PointerEvent::Kind::Down, *point});
      Frames(1);
      Input::Push({PointerEvent::Kind::Up, *point});
      Frames(1);
    }
  }

  DesktopPurchaseStore* desktop = nullptr;
};

TEST_F(ShopWithDesktopStoreTest, BuyOnTheSheetBuysNoAds) {
  EXPECT_EQ(initializedRaised, 1);
  EXPECT_EQ(shop->NoAdsPrice(), "$2.99");
  shop->PurchaseNoAds();
  Tap("Purchase Sheet/Buy");
  EXPECT_TRUE(ShopManager::IsNoAdsPurchased());
  EXPECT_EQ(noAdsRaised, 1);
  EXPECT_FALSE(shop->IsPurchaseInProgress());
  EXPECT_FALSE(desktop->IsSheetOpen());
}

TEST_F(ShopWithDesktopStoreTest, CancelOnTheSheetShowsTheToastAndAllowsANewPurchase) {
  shop->PurchaseNoAds();
  Tap("Purchase Sheet/Cancel");
  EXPECT_EQ(Toast::CurrentText(), "Purchase error: User Cancelled.");
  EXPECT_FALSE(shop->IsPurchaseInProgress());
  EXPECT_FALSE(ShopManager::IsNoAdsPurchased());
  EXPECT_EQ(noAdsRaised, 0);
  Frames(1);
  shop->PurchaseNoAds();
  // An open sheet shows that the new request went through; had the cancelled purchase still
  // counted as running, it would have been ignored.
  EXPECT_TRUE(desktop->IsSheetOpen());
}

TEST_F(ShopWithDesktopStoreTest, EveryAnswerReplacesTheStoresEarlierToast) {
  LogCapture log;
  shop->PurchaseNoAds();
  Tap("Purchase Sheet/Cancel", 2);
  // Counted in the log because the current text cannot show it: a second cancellation would
  // replace the first with the same words. The capture starts before the first purchase, and the
  // count is taken before the next cancellation.
  const auto cancellations =
      std::count_if(log.Lines().begin(), log.Lines().end(), [](const LogLine& line) {
        return line.text == "[Toast] Purchase error: User Cancelled.";
      });
  EXPECT_EQ(cancellations, 1) << "a double click on Cancel is one answer";

  shop->PurchaseNoAds();
  EXPECT_EQ(Toast::CurrentText(), "") << "a new purchase takes the stale message away";
  Tap("Purchase Sheet/Cancel");
  EXPECT_EQ(Toast::CurrentText(), "Purchase error: User Cancelled.");
  EXPECT_TRUE(Toast::Queued().empty()) << "no second cancellation waits behind the first";

  shop->PurchaseNoAds();
  Tap("Purchase Sheet/Buy");
  EXPECT_EQ(Toast::CurrentText(), "Purchase complete.");
  EXPECT_TRUE(Toast::Queued().empty()) << "no cancellation outlives the purchase";
}

}  // namespace
}  // namespace tuft
