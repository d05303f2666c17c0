#pragma once
// The designer's page of one simulated run, or of two side by side: a self-contained HTML file
// (no script, no outside file) with SVG charts of the balance and the money per second over game
// time on a log axis, one band per field, purchases and level-ups as marks, and the tables read
// first: when each field was finished, when each drone was bought, and the longest wait between
// purchases on each field.
#include <string>
#include <vector>

#include "game/tools/SimulationRecord.h"

namespace tuft::SimulationReport {

struct Run {
  std::string name;  // shown in the legend and the tables' heads
  const SimulationRecord* record = nullptr;
};

// One run, or two for `--compare`; the same runs give the same bytes.
std::string Html(const std::string& title, const std::vector<Run>& runs);

// "h:mm:ss" of game seconds (negative reads as 0).
std::string Clock(double seconds);

}  // namespace tuft::SimulationReport
