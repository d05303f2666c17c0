/*
 * Writes a run's record as four CSV texts and rebuilds a record from such files. The writers only
 * return strings and leave the saving to the caller; Read goes through ReadRows, which splits
 * lines into cells and passes them to a row reader for the file at hand. The two directions have
 * to change together, since column order, column count and the shift to counting from 1 are
 * repeated in both. Times are rounded to milliseconds and money to cents, so a record read back
 * can differ slightly from the one written.
 */
#include "game/tools/SimulationFiles.h"

#include <fmt/format.h>

#include <charconv>
#include <functional>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/core/JsonData.h"

namespace tuft::SimulationFiles {
namespace {

std::string Time(double seconds) { return fmt::format("{:.3f}", seconds); }
std::string Money(double amount) { return fmt::format("{:.2f}", amount); }

// The cells are views into `line` and last no longer than it does, so a row reader must copy text
// it keeps. There is no quoting, so an upgrade's name must not contain a comma. A comma at the end
// yields a last empty cell: "1,0.000," gives three, the form of an unfinished field.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    cells.push_back(
        line.substr(start, comma == std::string_view::npos ? line.npos : comma - start));
    if (comma == std::string_view::npos) return cells;
    start = comma + 1;
  }
}

bool Number(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  auto [stop, failure] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12x" reads 12 without a failure but
  // leaves `stop` short of the end. An empty cell fails as well.
  return failure == std::errc() && stop == end;
}

bool Whole(std::string_view text, std::int32_t& value) {
  const char* end = text.data() + text.size();
  auto [stop, failure] = std::from_chars(text.data(), end, value);
  // A fraction such as "1.5" stops at the point and is refused, as is a value too large for 32
  // bits.
  return failure == std::errc() && stop == end;
}

// Reads every row after the header through `row`, which says false for a row it cannot take.
bool ReadRows(const std::filesystem::path& file, std::size_t columns,
              const std::function<bool(const std::vector<std::string_view>&)>& row,
              std::string& error) {
  std::string text;
  if (!JsonData::ReadDataFile(file, text, error)) return false;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // The header is passed over unchecked. Blank lines are skipped but still counted, so the
    // number in the error matches the file.
    if (number == 1 || line.empty()) continue;
    const std::vector<std::string_view> cells = Split(line);
    // The count is tested first because the row readers index their cells without looking at the
    // size.
    if (cells.size() != columns || !row(cells)) {
      error = file.string() + ": line " + std::to_string(number) + ": expected " +
              std::to_string(columns) + " values of a simulated run's file";
      return false;
    }
  }
  return true;
}

}  // namespace

std::string TimelineCsv(const SimulationRecord& record) {
  std::string text = "time_s,field,balance,money_per_s,cut_rate,global_level,drones\n";
  for (const SimulationRecord::Sample& s : record.timeline) {
    // Field and level are shifted to count from 1; drones is a plain number of drones and stays as
    // it is.
    text += fmt::format("{},{},{},{},{},{},{}\n", Time(s.time), s.field + 1, Money(s.balance),
                        Money(s.moneyPerSecond), fmt::format("{:.1f}", s.cutRate),
                        s.globalLevel + 1, s.drones);
  }
  return text;
}

std::string PurchasesCsv(const SimulationRecord& record) {
  std::string text = "time_s,field,upgrade,level,price\n";
  for (const SimulationRecord::Purchase& p : record.purchases) {
    text += fmt::format("{},{},{},{},{}\n", Time(p.time), p.field + 1, p.upgrade, p.level + 1,
                        Money(p.price));
  }
  return text;
}

std::string LevelsCsv(const SimulationRecord& record) {
  std::string text = "time_s,field,level\n";
  for (const SimulationRecord::LevelUp& l : record.levels) {
    text += fmt::format("{},{},{}\n", Time(l.time), l.field + 1, l.level + 1);
  }
  return text;
}

std::string FieldsCsv(const SimulationRecord& record) {
  std::string text = "field,start_s,end_s\n";
  for (const SimulationRecord::Field& f : record.fields) {
    text += fmt::format("{},{},{}\n", f.field + 1, Time(f.start), f.end ? Time(*f.end) : "");
  }
  // A closing row carries the run's length, with "end" in place of a field number. Its last comma
  // keeps it at the three cells that ReadRows demands.
  text += fmt::format("end,{},\n", Time(record.endTime));
  return text;
}

std::optional<SimulationRecord> Read(const std::filesystem::path& folder, std::string& error) {
  SimulationRecord record;
  // Undoes the writers' shift, for levels as well as fields: "1" becomes 0, and anything below 1
  // is refused because it would turn negative.
  auto field = [](std::string_view text, std::int32_t& value) {
    if (!Whole(text, value) || value < 1) return false;
    --value;
    return true;
  };
  // The files are read in turn and && stops at the first failure, so `error` keeps the message of
  // that file.
  const bool ok =
      ReadRows(
          folder / kTimeline, 7,
          [&](const auto& c) {
            SimulationRecord::Sample s;
            double drones = 0;
            const bool read = Number(c[0], s.time) && field(c[1], s.field) &&
                              Number(c[2], s.balance) && Number(c[3], s.moneyPerSecond) &&
                              Number(c[4], s.cutRate) && field(c[5], s.globalLevel) &&
                              Number(c[6], drones);
            s.drones = static_cast<std::int32_t>(drones);
            // The row is stored even when a cell failed; the false result then ends the reading
            // and Read drops the whole record.
            record.timeline.push_back(s);
            return read;
          },
          error) &&
      ReadRows(
          folder / kPurchases, 5,
          [&](const auto& c) {
            SimulationRecord::Purchase p;
            p.upgrade = std::string(c[2]);
            const bool read = Number(c[0], p.time) && field(c[1], p.field) &&
                              field(c[3], p.level) && Number(c[4], p.price);
            record.purchases.push_back(p);
            return read;
          },
          error) &&
      ReadRows(
          folder / kLevels, 3,
          [&](const auto& c) {
            SimulationRecord::LevelUp l;
            const bool read = Number(c[0], l.time) && field(c[1], l.field) && field(c[2], l.level);
            record.levels.push_back(l);
            return read;
          },
          error) &&
      ReadRows(
          folder / kFields, 3,
          [&](const auto& c) {
            // Tested before the field number is parsed, since "end" would fail as a number.
            if (c[0] == "end") return Number(c[1], record.endTime);
            SimulationRecord::Field f;
            double end = 0;
            const bool read = field(c[0], f.field) && Number(c[1], f.start) &&
                              (c[2].empty() || Number(c[2], end));
            if (!c[2].empty()) f.end = end;
            record.fields.push_back(f);
            return read;
          },
          error);
  if (!ok) return std::nullopt;
  return record;
}

}  // namespace tuft::SimulationFiles
