#pragma once
// A current engine with an event system, a listener that records what the purchase service
// tells it, and presses through the real pointer path at an interface object's centre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/PurchasingService.h"
#include "engine/platform/Toast.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiEventSystem.h"

namespace tuft::platformtest {

class RecordingListener final : public PurchaseListener {
 public:
  void OnInitialized(StoreController& store) override { controller = &store; }
  void OnInitializeFailed(InitializationFailureReason reason) override {
    initFailures.push_back(reason);
  }
  PurchaseProcessingResult ProcessPurchase(const Product& product) override {
    processed.push_back(product.id);
    return answer;
  }
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
    failures.emplace_back(product.id, reason);
  }

  StoreController* controller = nullptr;
  std::vector<InitializationFailureReason> initFailures;
  std::vector<std::string> processed;
  std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    Screen::SetSize(540, 960);
    Toast::Clear();
    GameObject::Create("EventSystem")->AddComponent<UiEventSystem>();
  }
  ~EngineTest() override { Toast::Clear(); }

  void Frames(int count = 1, float seconds = 1.0f / 60) {
    for (int i = 0; i < count; ++i) engine.Frame(seconds);
  }
  // A press and release at the object's centre, one frame each, as a scripted click makes them.
  bool Tap(const std::string& path) {
    GameObject* object = FindGameObject(path);
    if (!object) return false;
    const auto point = UiAutomation::ClickPoint(*object);
    if (!point) return false;
    Input::Push({PointerEvent::Kind::Down, *point});
    Frames();
    Input::Push({PointerEvent::Kind::Up, *point});
    Frames();
    return true;
  }

  Engine engine;
};

}  // namespace tuft::platformtest
