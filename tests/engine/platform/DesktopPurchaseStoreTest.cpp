// The desktop purchase service: start-up with its listener, the confirmation sheet answered
// through the real pointer path, and the failures it reports.
#include "engine/platform/DesktopPurchaseStore.h"

#include <algorithm>
#include <string>

#include "StoreFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tuft::platformtest {
namespace {

using Reason = PurchaseFailureReason;

Product MakeProduct(std::string id, std::string price) {
  Product product;
  product.id = std::move(id);
  product.title = "No ads";
  product.localizedPriceString = std::move(price);
  return product;
}

class DesktopPurchaseStoreTest : public EngineTest {
 protected:
  // No frame runs here. The store starts at its first frame, so Configure has to come before that,
  // and a test can look at the store in between.
  DesktopPurchaseStore* MakeStore(std::vector<Product> products) {
    auto* made = GameObject::Create("Shop")->AddComponent<DesktopPurchaseStore>();
    made->Configure(&listener, std::move(products));
    return made;
  }
  // One frame is enough for the store to start, so a test that calls this can open a sheet
  // straight away.
  void StartStore() {
    store = MakeStore({MakeProduct("game.noads", "$2.99"), MakeProduct("game.coins", "$0.99")});
    Frames();
  }
  std::string SheetText(const std::string& name) {
    GameObject* label = FindGameObject(std::string("Purchase Sheet/Panel/") + name);
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }

  RecordingListener listener;
  DesktopPurchaseStore* store = nullptr;
};

TEST_F(DesktopPurchaseStoreTest, StartsAtTheFirstFrameAndListsItsProducts) {
  // MakeStore is used without StartStore so that the listener can be seen untouched before the
  // frame.
  store = MakeStore({MakeProduct("game.noads", "$2.99")});
  EXPECT_EQ(listener.controller, nullptr) << "nothing before the first frame";
  Frames();
  ASSERT_EQ(listener.controller, store);
  EXPECT_TRUE(store->IsInitialized());
  ASSERT_NE(store->FindProduct("game.noads"), nullptr);
  EXPECT_EQ(store->FindProduct("game.noads")->localizedPriceString, "$2.99");
  EXPECT_EQ(store->FindProduct("other"), nullptr);
  EXPECT_EQ(store->Products().size(), 1u);
}

TEST_F(DesktopPurchaseStoreTest, AnEmptyCatalogueFailsToStartAndAMissingListenerIsReported) {
  store = MakeStore({});
  // The capture has to exist before the frame. The lonely store was never configured and has no
  // listener to tell, so the log is the only place where its failure can be seen.
  LogCapture log;
  auto* lonely = GameObject::Create("Lonely")->AddComponent<DesktopPurchaseStore>();
  Frames();
  // Comparing the whole list also proves that the failure came once, and that the lonely store's
  // failure did not reach this listener.
  EXPECT_EQ(listener.initFailures,
            std::vector<InitializationFailureReason>{
                InitializationFailureReason::NoProductsAvailable});
  EXPECT_FALSE(store->IsInitialized());
  EXPECT_FALSE(lonely->IsInitialized());
  EXPECT_TRUE(log.ContainsText("No listener was configured"));
}

TEST_F(DesktopPurchaseStoreTest, BuyOnTheSheetProcessesThePurchase) {
  StartStore();
  store->InitiatePurchase("game.noads");
  ASSERT_TRUE(store->IsSheetOpen());
  EXPECT_EQ(SheetText("Title"), "No ads");
  EXPECT_EQ(SheetText("Price"), "$2.99");
  EXPECT_TRUE(listener.processed.empty()) << "nothing is bought until the player answers";

  // Tap finds the button by its path and sends a press and a release in separate frames. The
  // listener answers Complete unless a test changes it, which is why nothing is pending
  // afterwards.
  ASSERT_TRUE(Tap("Purchase Sheet/Buy"));
  EXPECT_EQ(listener.processed, std::vector<std::string>{"game.noads"});
  EXPECT_TRUE(listener.failures.empty());
  EXPECT_FALSE(store->IsSheetOpen());
  EXPECT_TRUE(store->PendingPurchases().empty());
  // The store counts the sheet as closed at once, but its objects are only looked for after one
  // more frame, when their removal has taken effect.
  Frames();
  EXPECT_EQ(FindGameObject("Purchase Sheet"), nullptr) << "the sheet is gone";
}

TEST_F(DesktopPurchaseStoreTest, CancelOnTheSheetFailsWithUserCancelled) {
  StartStore();
  store->InitiatePurchase("game.coins");
  ASSERT_TRUE(Tap("Purchase Sheet/Cancel"));
  ASSERT_EQ(listener.failures.size(), 1u);
  EXPECT_EQ(listener.failures[0], std::make_pair(std::string("game.coins"), Reason::UserCancelled));
  EXPECT_TRUE(listener.processed.empty());
  EXPECT_FALSE(store->IsSheetOpen());
}

TEST_F(DesktopPurchaseStoreTest, TheShadeTakesPressesBesideTheButtons) {
  StartStore();
  store->InitiatePurchase("game.noads");
  // Tap returns true when the object exists and has a click point, not when something reacted. The
  // expectations below carry the test: neither press may answer or close the sheet.
  ASSERT_TRUE(Tap("Purchase Sheet/Panel/Title"));
  ASSERT_TRUE(Tap("Purchase Sheet/Shade"));
  EXPECT_TRUE(store->IsSheetOpen());
  EXPECT_TRUE(listener.processed.empty());
  EXPECT_TRUE(listener.failures.empty());
}

TEST_F(DesktopPurchaseStoreTest, TheSheetOpensWholeInsideAWindowOfAnyShape) {
  StartStore();
  // Portrait, square, wide and very flat windows. The first element spells out std::pair so that
  // the list has a type and the others can be plain braces.
  for (const auto [width, height] :
       {std::pair{540, 960}, {1080, 1920}, {1920, 1080}, {1000, 1000}, {2400, 600}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // The size is set before the sheet opens, and the frame after opening lets the layout settle
    // before the rectangle is read.
    Screen::SetSize(width, height);
    store->InitiatePurchase("game.noads");
    Frames();
    GameObject* panel = FindGameObject("Purchase Sheet/Panel");
    ASSERT_NE(panel, nullptr);
    const Rect rect = RectTransform::Of(*panel).GetWorldRect();
    EXPECT_GE(rect.XMin(), 0);
    EXPECT_GE(rect.YMin(), 0);
    EXPECT_LE(rect.XMax(), static_cast<float>(width));
    EXPECT_LE(rect.YMax(), static_cast<float>(height));
    // Staying inside the window alone would also allow a panel shrunk to nothing. The floor is a
    // quarter of the shorter side: 135 for 540x960 and 150 for 2400x600.
    EXPECT_GT(rect.height, 0.25f * static_cast<float>(std::min(width, height))) << "not tiny";
    // Cancelling ends this round's purchase; otherwise the next request would fail with
    // ExistingPurchasePending and the old panel would be measured again.
    ASSERT_TRUE(Tap("Purchase Sheet/Cancel"));
    Frames();
  }
}

TEST_F(DesktopPurchaseStoreTest, RequestsThatCannotOpenASheetFail) {
  store = MakeStore({MakeProduct("game.noads", "$2.99")});
  store->InitiatePurchase("game.noads");  // before the store started
  Frames();
  store->InitiatePurchase("game.unknown");
  store->InitiatePurchase("game.noads");
  store->InitiatePurchase("game.noads");  // while the sheet is open
  using Failure = std::pair<std::string, Reason>;
  // Four requests give three failures, in the order they were made. The third request opens the
  // sheet and reports nothing. A product the store does not know still reaches the listener under
  // the requested identifier.
  EXPECT_EQ(listener.failures, (std::vector<Failure>{
                                   {"game.noads", Reason::PurchasingUnavailable},
                                   {"game.unknown", Reason::ProductUnavailable},
                                   {"game.noads", Reason::ExistingPurchasePending},
                               }));
  EXPECT_TRUE(store->IsSheetOpen()) << "the first sheet stays";
}

TEST_F(DesktopPurchaseStoreTest, APendingAnswerWaitsForConfirmation) {
  StartStore();
  // The answer must be set before Buy is tapped, because the listener returns it from
  // ProcessPurchase while the tap is handled.
  listener.answer = PurchaseProcessingResult::Pending;
  store->InitiatePurchase("game.coins");
  ASSERT_TRUE(Tap("Purchase Sheet/Buy"));
  EXPECT_EQ(store->PendingPurchases(), std::vector<std::string>{"game.coins"});
  LogCapture log;
  // Confirming a product that is not pending only warns. The coins purchase is untouched by it, so
  // the confirmation below still has something to clear.
  store->ConfirmPendingPurchase(*store->FindProduct("game.noads"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[DesktopPurchaseStore] No pending purchase of \"game.noads\" to "
                           "confirm."));
  store->ConfirmPendingPurchase(*store->FindProduct("game.coins"));
  EXPECT_TRUE(store->PendingPurchases().empty());
}

TEST_F(DesktopPurchaseStoreTest, DestroyingTheStoreTakesItsSheetAlong) {
  StartStore();
  store->InitiatePurchase("game.noads");
  Destroy(&store->gameObject());
  // The sheet is a root object of its own and not a child of the shop, so it would outlive the
  // store if the store did not remove it. The frames let the deferred destruction finish.
  Frames(2);
  EXPECT_EQ(FindGameObject("Purchase Sheet"), nullptr);
  // The unanswered purchase ends silently: a store that goes away does not report a cancellation.
  EXPECT_TRUE(listener.failures.empty());
}

}  // namespace
}  // namespace tuft::platformtest
