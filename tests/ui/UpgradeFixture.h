/*
 * Gives upgrade UI tests a base fixture that builds definitions and buttons in memory. Upgrade
 * fills a definition and points its prefab at a template cached per kind; Create then instantiates
 * that prefab under the shared list and binds the definition to it. The constructor hooks the
 * global preferences and haptics up to members of the fixture, and the destructor unhooks them, so
 * neither global points at a finished test.
 */
#pragma once
// Upgrade definitions with one visual entry each, buttons made from the real templates under a
// live canvas, an in-memory store, captured log lines and counted haptic pulses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "model/UpgradeData.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradeButtonFactory.h"
#include "support/ShippedTemplates.h"

namespace tuft::upgradetest {

class PulseCounter final : public HapticDevice {
 public:
  void Pulse(float, float) override { ++pulses; }
  int pulses = 0;
};

inline LevelVisualData Visual(std::string name, std::string description, int startUseLevel = 0) {
  LevelVisualData visual;
  visual.startUseLevel = startUseLevel;
  visual.name = std::move(name);
  visual.descriptionFormat = std::move(description);
  return visual;
}

class UpgradeTest : public ::testing::Test {
 protected:
  UpgradeTest() {
    PlayerPrefs::SetStore(store.get());
    Haptics::SetDevice(&haptics);
    Culture::SetCurrent("en-US");
    Localization::Instance().Clear();
    testing::LoadShippedTemplates();
    canvas = UiFactory::CreateCanvas("Canvas");
    container = &UiFactory::CreateObject("List", canvas->transform())->transform();
  }
  // Runs before the members are destroyed, so PlayerPrefs and Haptics let go of store and haptics
  // while both still exist.
  ~UpgradeTest() override {
    Localization::Instance().Clear();
    Haptics::SetDevice(nullptr);
    PlayerPrefs::SetStore(nullptr);
  }

  // An upgrade with one visual entry ("<type> title", "+{0}") and its kind's button template.
  std::shared_ptr<UpgradeData> Upgrade(UpgradeType type, std::vector<double> values,
                                       std::vector<double> cost,
                                       UpgradeCostType costType = UpgradeCostType::Money) {
    auto data = std::make_shared<UpgradeData>();
    data->upgradeTypedData = type;
    data->values = std::move(values);
    data->cost = std::move(cost);
    data->costType = costType;
    data->visual = std::make_shared<UpgradeVisualData>();
    data->visual->LevelsSettings.push_back(
        Visual(std::string(UpgradeTypeName(type)) + " title", "+{0}"));
    data->visual->buttonPrefab = &Template(UpgradeButtonFactory::KindFor(type)).gameObject();
    return data;
  }

  UpgradeButton& Template(UpgradeButtonFactory::Kind kind) {
    // A reference to the cache slot, so the assignment below fills templates itself. Later calls
    // return the same template, and a change made to it reaches buttons instantiated from it
    // afterwards.
    UpgradeButton*& made = templates[static_cast<int>(kind)];
    if (!made) made = UpgradeButtonFactory::CreateTemplate(kind);
    return *made;
  }

  // A live button for the definition, as the panel makes one (without the panel's handlers).
  template <class T = UpgradeButton>
  T& Create(const std::shared_ptr<UpgradeData>& data) {
    GameObject* object = Instantiate(*data->visual->buttonPrefab, container);
    auto* button = dynamic_cast<T*>(object->GetComponent<UpgradeButton>());
    EXPECT_NE(button, nullptr);
    // The type is set before InitData, so the button already has it when the definition arrives.
    button->type = data->upgradeTypedData;
    button->InitData(data);
    return *button;
  }

  // A missing label gives a marker text, which keeps it apart from a label whose text is empty.
  static std::string TextOf(const Ref<Text>& label) { return label ? label->GetText() : "<none>"; }
  static bool Shown(const Ref<GameObject>& object) { return object && object->ActiveSelf(); }
  // An index past the last part throws std::out_of_range instead of reading beyond the list.
  static Button& Part(const UpgradeButton& button, std::size_t index) {
    return *button.buttons.at(index);
  }

  // Declared first, so it is constructed before the other members and outlives them on
  // destruction.
  Engine engine;
  std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
  PulseCounter haptics;
  LogCapture log;
  Canvas* canvas = nullptr;
  Transform* container = nullptr;
  UpgradeButton* templates[3] = {nullptr, nullptr, nullptr};
};

}  // namespace tuft::upgradetest
