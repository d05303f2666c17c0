#pragma once
// The files of a simulated run, as text: timeline.csv, purchases.csv, levels.csv and fields.csv
// (a header line, then one row a line; fields are counted from 1 as the player counts them, times
// are seconds of game time since the run's start), and reading them back for `--compare`. The
// numbers are written the same on every machine and in every culture, so that one seed and one
// data set give the same bytes.
#include <filesystem>
#include <optional>
#include <string>

#include "game/tools/SimulationRecord.h"

namespace tuft::SimulationFiles {

inline constexpr const char* kTimeline = "timeline.csv";
inline constexpr const char* kPurchases = "purchases.csv";
inline constexpr const char* kLevels = "levels.csv";
inline constexpr const char* kFields = "fields.csv";
inline constexpr const char* kStatistic = "statistic.json";
inline constexpr const char* kReport = "report.html";

std::string TimelineCsv(const SimulationRecord& record);
std::string PurchasesCsv(const SimulationRecord& record);
std::string LevelsCsv(const SimulationRecord& record);
std::string FieldsCsv(const SimulationRecord& record);

// The four files of `folder` read back; nothing with `error` ("<file>: line N: <problem>") when
// one is missing or malformed.
std::optional<SimulationRecord> Read(const std::filesystem::path& folder, std::string& error);

}  // namespace tuft::SimulationFiles
