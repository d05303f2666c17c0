#pragma once
// The game's money: one balance (a double) loaded from the key-value store under `saveKey`,
// changed by signed transactions, refused below zero unless `canBeNegative`, announced on every
// change and written back at once or, to spare the store a write per cut blade, by a periodic
// batch every `saveDelay` seconds of game time. Main thread only; events are raised inside the
// call that caused them.
//
// Hooks: Awake starts the periodic save on this object (it ends when the object is deactivated
// or destroyed and does not advance while game time stands still) and offers a batched change to
// every commit of the store; Start loads the balance when `initOnStart`. A batched change is
// written when the app is paused and at quit, so leaving the game loses no income.
// A change whose result is not a finite number is refused like one below zero.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tuft {

class CurrencyManager : public Component {
  TUFT_COMPONENT(CurrencyManager)
 public:
  // What a change of the balance does about the store.
  enum class SaveType : std::int32_t {
    Immediately = 0,  // write now
    Delay = 1,        // mark as changed; the periodic save writes it
    NotSave = 2,      // nothing
  };

  CurrencyManager();
  // Designer settings are copied; the clone has its own balance, not yet loaded, and no handlers.
  CurrencyManager(const CurrencyManager& other);
  ~CurrencyManager() override;

  Event<double> CurrencyInitialized;      // balance; once, when it has been loaded
  Event<double, double> CurrencyChanged;  // balance, delta actually applied
  Event<double> CurrencySaved;            // balance; after every write to the store

  bool initOnStart = true;
  bool canBeNegative = false;
  std::string saveKey;
  float saveDelay = 0.5f;
  SaveType saveTypeOnNegativeDelta = SaveType::Immediately;
  SaveType saveTypeOnEqualsZeroDelta = SaveType::Immediately;
  SaveType saveTypeOnPositiveDelta = SaveType::Immediately;

  // Loads the balance first when needed.
  double CurrentValue();
  // The balance (at least 0 unless negative balances are allowed), abbreviated with capitals.
  std::string CurrentValueLabel();
  // Loads the balance from the store; does nothing once loaded.
  void InitCurrency();
  // True when negative balances are allowed, else whether balance >= -delta.
  bool CanTransaction(double delta);
  // Applies a signed change; false, with no event and no save, when it is refused (below zero
  // when not allowed, or a result that is not a finite number).
  bool Transaction(double delta);
  // Applies one save type now.
  void SaveCurrency(SaveType saveType);

  bool IsCurrencyInitialized() const { return isCurrencyInitialized; }
  // A change waits for the periodic save.
  bool IsCurrencyChanged() const { return isCurrencyChanged; }

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  // The setter of CurrentValue: floors at 0 when needed, announces, saves by the delta's sign.
  void SetCurrentValue(double value);
  void PeriodicSave();
  void LeaveStoreCommits();

  double currentValue = -std::numeric_limits<double>::infinity();
  bool isCurrencyChanged = false;
  bool isCurrencyInitialized = false;
  bool nonFiniteReported = false;
  std::uint64_t batchedWriter = 0;  // 0 while not offered to the store's commits
};

}  // namespace tuft
