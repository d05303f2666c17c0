/*
 * Turns a JSON list of pacing limits into bounds and measures a recorded run against them. Parse
 * builds the object, straight from text or by way of LoadFile, and hands back nothing if even one
 * entry is faulty. Evaluate then walks the bounds, looks up the field each one names in the
 * record, and puts failures into broken lines and open questions into undecided lines; a bound
 * that is met adds no line. Bounds hold minutes while the record holds seconds, so times are
 * divided by 60 before they are compared.
 */
#include "game/tools/PacingExpectations.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/JsonData.h"
#include "model/UpgradeType.h"
#include "game/tools/SimulationReport.h"

namespace tuft {
namespace {

// The g format drops trailing zeros, so 5.0 reads "5 minutes" and 2.5 reads "2.5 minutes".
std::string Minutes(double minutes) { return fmt::format("{:g} minutes", minutes); }

// The bound's message, "<file>: <path>: field N <what>".
std::string Line(const std::string& source, const PacingExpectations::Bound& bound,
                 const std::string& what) {
  // The stored index counts from 0; adding one gives back the number written in the file.
  return fmt::format("{}: {}: field {} {}", source, bound.path, bound.field + 1, what);
}

// A time against the bound's range: empty when it lies inside, else what is wrong.
std::string OutOfRange(const PacingExpectations::Bound& bound, double seconds) {
  const double minutes = seconds / 60;
  // Both limits are inclusive: with a minimum of 3, 150 seconds is 2.5 minutes and fails, while
  // 180 seconds passes.
  if (bound.minMinutes && minutes < *bound.minMinutes) {
    return "below the " + Minutes(*bound.minMinutes) + " expected at least";
  }
  if (bound.maxMinutes && minutes > *bound.maxMinutes) {
    return "above the " + Minutes(*bound.maxMinutes) + " allowed";
  }
  return {};
}

}  // namespace

std::optional<PacingExpectations> PacingExpectations::Parse(std::string_view text,
                                                            std::string_view source,
                                                            std::string& error) {
  namespace R = JsonData;
  using R::json;
  R::Problems problems{std::string(source)};
  PacingExpectations result;
  result.source_ = std::string(source);
  problems.Try([&] {
    const json root = R::Parse(text);
    R::ExpectObject(root, "$", {"bounds"});
    const json& list = R::Array(root, "$", "bounds", 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string path = R::Index("$.bounds", i);
      // An entry gets its own Try inside the outer one, so a throw ends only this entry and the
      // loop can still report problems in later ones.
      problems.Try([&] {
        const json& entry = list[i];
        R::ExpectObject(entry, path, {"check", "field", "upgrade", "minMinutes", "maxMinutes"});
        Bound bound;
        bound.path = path;
        const std::string check = R::Text(entry, path, "check");
        if (check == "fieldFinished") {
          bound.check = Check::FieldFinished;
        } else if (check == "longestWait") {
          bound.check = Check::LongestWait;
        } else if (check == "upgradeBought") {
          bound.check = Check::UpgradeBought;
        } else {
          throw JsonDataError{path + ".check",
                              "expected \"fieldFinished\", \"longestWait\" or "
                              "\"upgradeBought\", found " +
                                  R::Describe(entry["check"])};
        }
        // The file's 1 to 1000 becomes 0 to 999, matching the field numbers in the record.
        bound.field = R::Integer(entry, path, "field", 1, 1000) - 1;
        R::Optional(entry, path, "minMinutes", [&](const json& v, const std::string& p) {
          bound.minMinutes = R::Number(v, p, R::kNonNegative);
        });
        R::Optional(entry, path, "maxMinutes", [&](const json& v, const std::string& p) {
          bound.maxMinutes = R::Number(v, p, R::kNonNegative);
        });
        if (!bound.minMinutes && !bound.maxMinutes) {
          throw JsonDataError{path, "needs \"minMinutes\" or \"maxMinutes\""};
        }
        // Equal limits are accepted. A minimum of 10 with a maximum of 5 would leave no time that
        // satisfies the bound.
        if (bound.minMinutes && bound.maxMinutes && *bound.maxMinutes < *bound.minMinutes) {
          throw JsonDataError{path + ".maxMinutes", "must not be below .minMinutes"};
        }
        if (bound.check == Check::UpgradeBought) {
          bound.upgrade = R::Text(entry, path, "upgrade");
          // Evaluate compares the name as plain text with the recorded purchases, so a misspelt
          // one would merely look unbought; checking it here turns that into a load error.
          if (!UpgradeTypeFromName(bound.upgrade)) {
            throw JsonDataError{path + ".upgrade", "names no upgrade: \"" + bound.upgrade + "\""};
          }
        } else if (entry.contains("upgrade")) {
          throw JsonDataError{path + ".upgrade", "belongs only to an \"upgradeBought\" check"};
        }
        result.bounds_.push_back(std::move(bound));
      });
    }
  });
  // One problem discards the good bounds too, so a caller cannot go on with only part of the
  // limits.
  if (!problems.Empty()) {
    error = problems.Text();
    return std::nullopt;
  }
  return result;
}

std::optional<PacingExpectations> PacingExpectations::LoadFile(const std::filesystem::path& file,
                                                               std::string& error) {
  std::string text;
  if (!JsonData::ReadDataFile(file, text, error)) return std::nullopt;
  // The path serves as the source, so messages from Parse and later from Evaluate begin with the
  // file they concern.
  return Parse(text, file.string(), error);
}

PacingExpectations::Outcome PacingExpectations::Evaluate(const SimulationRecord& record) const {
  using SimulationReport::Clock;
  Outcome outcome;
  for (const Bound& bound : bounds_) {
    const SimulationRecord::Field* field = record.FindField(bound.field);
    if (!field) {
      outcome.undecided.push_back(Line(source_, bound, "was not reached in this run"));
      continue;
    }
    // Seconds spent on the field up to its finish or, while it is open, up to the run's end:
    // started at 600 in a run that ended at 1500, it gives 900.
    const double played = field->end.value_or(record.endTime) - field->start;
    // An event still to come that can no longer fall inside the range.
    auto missing = [&](const std::string& event) {
      // The event can only come later than now, so passing the maximum settles the matter: with a
      // maximum of 10, 900 seconds played is 15 minutes and broken, while 300 seconds stays
      // undecided. A minimum settles nothing here, as a later event may still meet it.
      if (bound.maxMinutes && played / 60 > *bound.maxMinutes) {
        outcome.broken.push_back(Line(source_, bound,
                                      event + " in " + Clock(played) + ", above the " +
                                          Minutes(*bound.maxMinutes) + " allowed"));
      } else {
        outcome.undecided.push_back(
            Line(source_, bound, event + " before the run ended (" + Clock(played) + " played)"));
      }
    };
    switch (bound.check) {
      case Check::FieldFinished: {
        if (!field->end) {
          missing("was not finished");
        } else if (const std::string wrong = OutOfRange(bound, played); !wrong.empty()) {
          outcome.broken.push_back(
              Line(source_, bound, "finished after " + Clock(played) + ", " + wrong));
        }
        break;
      }
      case Check::UpgradeBought: {
        const auto time = record.TimeToUpgrade(bound.field, bound.upgrade, 1);
        if (!time) {
          missing(bound.upgrade + " was not bought");
        } else if (const std::string wrong = OutOfRange(bound, *time); !wrong.empty()) {
          outcome.broken.push_back(
              Line(source_, bound, bound.upgrade + " bought after " + Clock(*time) + ", " + wrong));
        }
        break;
      }
      case Check::LongestWait: {
        // The wait still open when the field or the run ended counts too: a stuck field breaks
        // the bound even though no purchase ends its wait.
        double longest = 0, last = field->start;
        std::string endedBy = "the end of the run";
        for (const auto& purchase : record.purchases) {
          // Purchases on other fields neither end a wait nor move `last`.
          if (purchase.field != bound.field) continue;
          if (purchase.time - last > longest) {
            longest = purchase.time - last;
            endedBy = purchase.upgrade;
          }
          last = purchase.time;
        }
        // With purchases at 60 and 120 and a run that ends at 600, the open wait is 480 seconds,
        // which breaks a maximum of 5 minutes. Without purchases `last` is still the field's
        // start, so the whole span counts.
        const double open = field->end.value_or(record.endTime) - last;
        if (open > longest) {
          longest = open;
          endedBy = "the end of the run";
        }
        if (const std::string wrong = OutOfRange(bound, longest);
            !wrong.empty() && bound.maxMinutes) {
          outcome.broken.push_back(Line(
              source_, bound,
              "waited " + Clock(longest) + " for a purchase (until " + endedBy + "), " + wrong));
        }
        break;
      }
    }
  }
  return outcome;
}

}  // namespace tuft
