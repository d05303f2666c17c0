/*
 * Checks the window that shows an offline amount and pays it when its button is clicked.
 * InitWindow writes the amount into the caption and shows the window only if the store says the
 * tutorial is passed. The click sends the amount to the listener and hides the window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiFactory.h"
#include "game/OfflineIncomeWindow.h"

namespace tuft {
namespace {

class OfflineIncomeWindowTest : public ::testing::Test {
 protected:
  OfflineIncomeWindowTest() {
    PlayerPrefs::SetStore(store.get());
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    GameObject* root = UiFactory::CreateObject("OfflineIncome", canvas->transform());
    root->SetActive(false);
    window = root->AddComponent<OfflineIncomeWindow>();
    window->countText = UiFactory::CreateText("Count", root->transform(), "", 30);
    window->getButton = UiFactory::CreateButton("Get", root->transform(), "Get");
    window->countFormat = "+{0}";
    window->OnButtonEvent.Add([this](double amount) { paid.push_back(amount); });
  }
  // Detaches the store in the destructor body, before the members, and with them the store itself,
  // are destroyed.
  ~OfflineIncomeWindowTest() override { PlayerPrefs::SetStore(nullptr); }

  // Declared before the engine, so it is destroyed after it and outlives the engine's shutdown.
  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  Engine engine;
  OfflineIncomeWindow* window = nullptr;
  std::vector<double> paid;
};

TEST_F(OfflineIncomeWindowTest, ShownOnlyAfterTheTutorialAndPaysTheAmount) {
  // The caption is written even though the window stays hidden.
  window->InitWindow(1500);
  EXPECT_EQ(window->countText->GetText(), "+1.5K");
  EXPECT_FALSE(window->gameObject().ActiveSelf()) << "tutorial not passed";

  PlayerPrefs::SetInt("PlayerPassedTutorial", 1);
  window->InitWindow(2500);
  ASSERT_TRUE(window->gameObject().ActiveSelf());
  ASSERT_TRUE(UiAutomation::Click(*window->getButton));
  // The full 2500 is paid, not the shortened number from the caption.
  EXPECT_EQ(paid, std::vector<double>{2500});
  EXPECT_FALSE(window->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace tuft
