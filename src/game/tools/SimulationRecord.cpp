/*
 * Answers questions about a recorded run by scanning its lists from the front, with spans measured
 * from the field's start.
 */
#include "game/tools/SimulationRecord.h"

namespace tuft {

const SimulationRecord::Field* SimulationRecord::FindField(std::int32_t field) const {
  for (const Field& entry : fields) {
    if (entry.field == field) return &entry;
  }
  return nullptr;
}

std::optional<double> SimulationRecord::TimeToUpgrade(std::int32_t field,
                                                      const std::string& upgrade,
                                                      std::int32_t level) const {
  const Field* span = FindField(field);
  if (!span) return std::nullopt;
  // The first match is the earliest purchase only while the list is in time order, so purchases
  // must be appended as they happen.
  for (const Purchase& purchase : purchases) {
    if (purchase.field == field && purchase.upgrade == upgrade && purchase.level >= level) {
      return purchase.time - span->start;
    }
  }
  return std::nullopt;
}

std::optional<SimulationRecord::Wait> SimulationRecord::LongestWait(std::int32_t field) const {
  const Field* span = FindField(field);
  if (!span) return std::nullopt;
  std::optional<Wait> longest;
  double last = span->start;
  for (const Purchase& purchase : purchases) {
    if (purchase.field != field) continue;
    const double wait = purchase.time - last;
    // Only a strictly longer wait replaces the old one. With a start at 0 and purchases at 10, 50
    // and 60, the result is 40 seconds, ended at 50.
    if (!longest || wait > longest->seconds) longest = Wait{wait, purchase.time, purchase.upgrade};
    last = purchase.time;
  }
  return longest;
}

}  // namespace tuft
