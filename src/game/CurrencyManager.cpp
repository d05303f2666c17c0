#include "game/CurrencyManager.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/Tasks.h"
#include "game/ValueStoreUtils.h"
#include "ui/AbbrevationUtility.h"
#include "utilities/CoroutineUtils.h"

namespace tuft {
namespace {

// Math.Max of the balance rules: a NaN value stays NaN.
double FloorAtZero(double value) { return value < 0 ? 0.0 : value; }

}  // namespace

CurrencyManager::CurrencyManager() { UseFrameHooks(0); }

CurrencyManager::CurrencyManager(const CurrencyManager& other)
    : Component(other),
      initOnStart(other.initOnStart),
      canBeNegative(other.canBeNegative),
      saveKey(other.saveKey),
      saveDelay(other.saveDelay),
      saveTypeOnNegativeDelta(other.saveTypeOnNegativeDelta),
      saveTypeOnEqualsZeroDelta(other.saveTypeOnEqualsZeroDelta),
      saveTypeOnPositiveDelta(other.saveTypeOnPositiveDelta) {}

void CurrencyManager::Awake() {
  if (saveKey.empty()) {
    Log::Warning("[CurrencyManager - Awake] saveKey of '" + gameObject().Name() +
                 "' is empty: set the store key of the balance.");
  }
  StartCoroutine(
      Utilities::CoroutineUtils::LoopExecute([this] { PeriodicSave(); }, Wait::Seconds(saveDelay)));
}

void CurrencyManager::Start() {
  if (initOnStart) InitCurrency();
}

double CurrencyManager::CurrentValue() {
  InitCurrency();
  return currentValue;
}

std::string CurrencyManager::CurrentValueLabel() {
  double value = CurrentValue();
  if (!canBeNegative) value = FloorAtZero(value);
  return AbbrevationUtility::AbbreviateNumber(value, true);
}

void CurrencyManager::InitCurrency() {
  if (isCurrencyInitialized) return;
  double value = ValueStoreUtils::GetDouble(saveKey, 0);
  if (!std::isfinite(value)) {
    // "NaN" and "Infinity" parse as numbers but are no balance a player can have.
    Log::Error("ValueStoreUtils - GetDouble: Key '" + saveKey + "' try parse error.");
    value = 0;
  }
  if (!canBeNegative) value = FloorAtZero(value);
  currentValue = value;
  isCurrencyInitialized = true;
  CurrencyInitialized.Invoke(value);
}

bool CurrencyManager::CanTransaction(double delta) {
  if (canBeNegative) return true;
  return CurrentValue() >= -delta;
}

bool CurrencyManager::Transaction(double delta) {
  if (!canBeNegative && !(CurrentValue() >= -delta)) return false;
  SetCurrentValue(CurrentValue() + delta);
  return true;
}

void CurrencyManager::SetCurrentValue(double value) {
  if (!canBeNegative) value = FloorAtZero(value);
  double delta = value - currentValue;
  currentValue = value;
  CurrencyChanged.Invoke(value, delta);

  if (std::isnan(delta)) return;
  if (delta < 0) {
    SaveCurrency(saveTypeOnNegativeDelta);
  } else if (delta > 0) {
    SaveCurrency(saveTypeOnPositiveDelta);
  } else {
    SaveCurrency(saveTypeOnEqualsZeroDelta);
  }
}

void CurrencyManager::SaveCurrency(SaveType saveType) {
  switch (saveType) {
    case SaveType::Immediately:
      ValueStoreUtils::SetDouble(saveKey, currentValue);
      CurrencySaved.Invoke(currentValue);
      isCurrencyChanged = false;
      break;
    case SaveType::Delay:
      isCurrencyChanged = true;
      break;
    case SaveType::NotSave:
      break;
  }
}

void CurrencyManager::PeriodicSave() {
  if (isCurrencyInitialized && isCurrencyChanged) SaveCurrency(SaveType::Immediately);
}

namespace {
const EnumNames<CurrencyManager::SaveType>& SaveTypeNames() {
  using SaveType = CurrencyManager::SaveType;
  static const EnumNames<SaveType> names{{"Immediately", SaveType::Immediately},
                                         {"Delay", SaveType::Delay},
                                         {"NotSave", SaveType::NotSave}};
  return names;
}
}  // namespace

TUFT_FIELDS(CurrencyManager, Component) {
  fields.Field("initOnStart", &CurrencyManager::initOnStart);
  fields.Field("canBeNegative", &CurrencyManager::canBeNegative);
  fields.Field("saveKey", &CurrencyManager::saveKey);
  fields.Field("saveDelay", &CurrencyManager::saveDelay).Unit("seconds of game time").Min(0);
  fields.Enum("saveTypeOnNegativeDelta", &CurrencyManager::saveTypeOnNegativeDelta,
              SaveTypeNames());
  fields.Enum("saveTypeOnEqualsZeroDelta", &CurrencyManager::saveTypeOnEqualsZeroDelta,
              SaveTypeNames());
  fields.Enum("saveTypeOnPositiveDelta", &CurrencyManager::saveTypeOnPositiveDelta,
              SaveTypeNames());
}

}  // namespace tuft
