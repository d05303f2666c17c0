#pragma once
// What the pickups that pay need of the economy, which lives above them: the drones' income rate,
// the one entry for changes of the balance, and the one text form of an amount. The game
// controller is the account of the game.
#include <string>

#include "model/MoneyTransactionType.h"

namespace tuft {

class MoneyAccount {
 public:
  // The price of a blade times the saw cuts of the last second.
  virtual double MoneyPerSecondDrone() const = 0;
  virtual void MoneyTransaction(MoneyTransactionType type, double amount) = 0;
  // An amount as the money display writes it ("1.2K").
  virtual std::string AmountText(double amount) const = 0;

 protected:
  ~MoneyAccount() = default;
};

}  // namespace tuft
