/*
 * Holds the balance in memory and decides when it reaches the store. Transaction checks a change
 * and passes it to SetCurrentValue, which updates the balance, raises CurrencyChanged and picks a
 * save type by the sign of the delta. SaveCurrency then writes or only marks the balance as
 * changed. PeriodicSave clears that mark by writing, and is reached from the timed loop, the
 * store's commits, pause and quit.
 */
#include "game/CurrencyManager.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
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

// batchedWriter is left at 0, so a clone registers a writer of its own in Awake and its destructor
// cannot remove the one of its source.
CurrencyManager::CurrencyManager(const CurrencyManager& other)
    : Component(other),
      initOnStart(other.initOnStart),
      canBeNegative(other.canBeNegative),
      saveKey(other.saveKey),
      saveDelay(other.saveDelay),
      saveTypeOnNegativeDelta(other.saveTypeOnNegativeDelta),
      saveTypeOnEqualsZeroDelta(other.saveTypeOnEqualsZeroDelta),
      saveTypeOnPositiveDelta(other.saveTypeOnPositiveDelta) {}

// The registered callback captures this, so it must not outlive the object. After OnDestroy the id
// is already 0 and the call does nothing.
CurrencyManager::~CurrencyManager() { LeaveStoreCommits(); }

void CurrencyManager::Awake() {
  if (saveKey.empty()) {
    Log::Warning("[CurrencyManager - Awake] saveKey of '" + gameObject().Name() +
                 "' is empty: set the store key of the balance.");
  }
  // saveDelay is read here, so a value set after Awake does not reach the loop.
  StartCoroutine(
      Utilities::CoroutineUtils::LoopExecute([this] { PeriodicSave(); }, Wait::Seconds(saveDelay)));
  // The store's own commit comes on the wall clock; a batched change that waits for the next run
  // of the game-time batch would miss it, and with it a kill would take the change too.
  if (batchedWriter == 0) batchedWriter = PlayerPrefs::AddBatchedWriter([this] { PeriodicSave(); });
}

void CurrencyManager::OnDestroy() { LeaveStoreCommits(); }

void CurrencyManager::LeaveStoreCommits() {
  if (batchedWriter == 0) return;
  PlayerPrefs::RemoveBatchedWriter(batchedWriter);
  batchedWriter = 0;
}

void CurrencyManager::OnApplicationPause(bool paused) {
  if (paused) PeriodicSave();
}

void CurrencyManager::OnApplicationQuit() { PeriodicSave(); }

void CurrencyManager::Start() {
  if (initOnStart) InitCurrency();
}

double CurrencyManager::CurrentValue() {
  // Makes reading work before Start or without initOnStart; the first read may therefore raise
  // CurrencyInitialized.
  InitCurrency();
  return currentValue;
}

std::string CurrencyManager::CurrentValueLabel() {
  double value = CurrentValue();
  // canBeNegative is a public field and may be switched off while the balance is already below
  // zero, so the label floors again.
  if (!canBeNegative) value = FloorAtZero(value);
  return AbbrevationUtility::AbbreviateNumber(value, true);
}

void CurrencyManager::InitCurrency() {
  if (isCurrencyInitialized) return;
  double value = ValueStoreUtils::GetDouble(saveKey, 0);
  if (!canBeNegative) value = FloorAtZero(value);
  currentValue = value;
  // Set before the event: a handler that reads CurrentValue would otherwise enter the loading
  // again, without end.
  isCurrencyInitialized = true;
  CurrencyInitialized.Invoke(value);
}

bool CurrencyManager::CanTransaction(double delta) {
  if (canBeNegative) return true;
  // With a balance of 10, a delta of -10 passes and leaves 0, while -10.5 is refused.
  return CurrentValue() >= -delta;
}

bool CurrencyManager::Transaction(double delta) {
  // Written as a negated >= so that a NaN delta, which fails each comparison, is refused here too.
  if (!canBeNegative && !(CurrentValue() >= -delta)) return false;
  const double next = CurrentValue() + delta;
  if (!std::isfinite(next)) {
    // An overflowing income would be stored as "Infinity", which the next start reads as 0.
    if (!nonFiniteReported) {
      nonFiniteReported = true;
      Log::Error("[CurrencyManager - Transaction] A change of " +
                 Culture::Current().FormatGeneral(delta, 15) + " to the balance under '" +
                 saveKey + "' gives no finite balance; it is refused (reported once).");
    }
    return false;
  }
  SetCurrentValue(next);
  return true;
}

void CurrencyManager::SetCurrentValue(double value) {
  if (!canBeNegative) value = FloorAtZero(value);
  // Taken after the floor, so handlers get the change that was really applied.
  double delta = value - currentValue;
  currentValue = value;
  // Raised before the save, so a handler sees the new balance while the store may still hold the
  // old one. If a handler makes a transaction itself, the outer save below writes the latest
  // balance.
  CurrencyChanged.Invoke(value, delta);

  // NaN fails both comparisons below and would be saved as a zero change.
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
      // The write covers earlier delayed changes as well, so none is left waiting.
      isCurrencyChanged = false;
      break;
    case SaveType::Delay:
      isCurrencyChanged = true;
      break;
    // A mark set by an earlier delayed change stays, and the next batch then writes the balance
    // with this change included.
    case SaveType::NotSave:
      break;
  }
}

void CurrencyManager::PeriodicSave() {
  // SaveCurrency is public and can set the mark before the balance is loaded; without the first
  // test the initial minus infinity would be written.
  if (isCurrencyInitialized && isCurrencyChanged) SaveCurrency(SaveType::Immediately);
}

namespace {
const EnumNames<CurrencyManager::SaveType>& SaveTypeNames() {
  using SaveType = CurrencyManager::SaveType;
  // Built on the first call and shared by the three enum fields below.
  static const EnumNames<SaveType> names{
      {"Immediately", SaveType::Immediately}, {"Delay", SaveType::Delay}, {"NotSave", SaveType::NotSave}};
  return names;
}
}  // namespace

TUFT_FIELDS(CurrencyManager, Component) {
  fields.Field("initOnStart", &CurrencyManager::initOnStart);
  fields.Field("canBeNegative", &CurrencyManager::canBeNegative);
  fields.Field("saveKey", &CurrencyManager::saveKey);
  fields.Field("saveDelay", &CurrencyManager::saveDelay).Unit("seconds of game time").Min(0);
  fields.Enum("saveTypeOnNegativeDelta", &CurrencyManager::saveTypeOnNegativeDelta, SaveTypeNames());
  fields.Enum("saveTypeOnEqualsZeroDelta", &CurrencyManager::saveTypeOnEqualsZeroDelta, SaveTypeNames());
  fields.Enum("saveTypeOnPositiveDelta", &CurrencyManager::saveTypeOnPositiveDelta, SaveTypeNames());
}

}  // namespace tuft
