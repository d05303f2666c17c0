/*
 * Builds an HTML page that sets runs side by side: an SVG chart followed by tables. Html is the
 * entry point and returns early without runs, which Chart relies on when it takes the first one.
 * MakeAxes derives one scale from the runs together, and the drawing helpers turn seconds and
 * money into pixels through it, so the lines of different runs can be compared directly. The
 * tables take their figures from the record's own queries. The title, run names and recorded
 * upgrade names pass through Escape before they enter the markup.
 */
#include "game/tools/SimulationReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace tuft::SimulationReport {
namespace {

constexpr double kWidth = 1100, kHeight = 420;
// The margins leave a plot area 1100 - 70 - 20 = 1010 wide and 420 - 30 - 60 = 330 high. SVG
// counts y downwards, so it reaches from y 30 at the top to y 360 at the bottom.
constexpr double kLeft = 70, kRight = 20, kTop = 30, kBottom = 60;
// Indexed by the run's number modulo 2, so a third run would repeat the colours of the first.
constexpr const char* kRunColours[] = {"#1f77b4", "#e6550d"};
constexpr const char* kIncomeColours[] = {"#2ca02c", "#9467bd"};
constexpr std::size_t kMaxLinePoints = 1500;

// Reads from the input and writes to a new string, so the ampersands it inserts are not escaped
// again.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Decade(int power) {
  static const char* const units[] = {"", "K", "M", "B", "T", "q", "Q"};
  if (power < 0) return "0";
  // Splits the power into thousands and a remainder: 4 gives 10 and K, so "10K", and 20 gives
  // "100Q". From 21 on the units run out and the label becomes "1e21".
  if (power / 3 < 7)
    return fmt::format("{}{}", static_cast<int>(std::pow(10, power % 3)), units[power / 3]);
  return fmt::format("1e{}", power);
}

struct Axes {
  double endTime = 1;
  int topDecade = 1;
  bool hours = false;

  // Halfway through the longest run lies at 70 + 0.5 * 1010 = 575.
  double X(double time) const { return kLeft + time / endTime * (kWidth - kLeft - kRight); }
  double Y(double value) const {
    // Values of 1 or less, including zero and negative ones that have no logarithm, sit on the
    // bottom line. With a topDecade of 4, 1000 lies at 360 - 3 / 4 * 330 = 112.5.
    const double power = value > 1 ? std::log10(value) : 0;
    return kHeight - kBottom - power / topDecade * (kHeight - kTop - kBottom);
  }
};

Axes MakeAxes(const std::vector<Run>& runs) {
  Axes axes;
  // Starting at 10 gives runs with empty timelines an axis of one decade; in the same way the
  // default endTime of 1 keeps X from dividing by zero.
  double top = 10;
  for (const Run& run : runs) {
    axes.endTime = std::max(axes.endTime, run.record->endTime);
    for (const auto& s : run.record->timeline) top = std::max({top, s.balance, s.moneyPerSecond});
  }
  // Rounds up to a whole decade: a peak of 2500 has a logarithm of about 3.4, so the axis ends at
  // 4, labelled 10K.
  axes.topDecade = std::max(1, static_cast<int>(std::ceil(std::log10(top))));
  axes.hours = axes.endTime > 2 * 3600;
  return axes;
}

std::string TimeAxis(const Axes& axes) {
  std::string svg;
  const double unit = axes.hours ? 3600 : 60;
  const double span = axes.endTime / unit;
  static const double steps[] = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600};
  double step = steps[0];
  // Takes the first step that makes at most 12 intervals: 90 minutes would need 18 at a step of 5
  // but only 9 at 10, so labels come every 10. If none fits, the last step, 600, remains.
  for (double s : steps) {
    step = s;
    if (span / s <= 12) break;
  }
  // The small allowance keeps a tick that falls exactly on the end from being lost to rounding.
  for (double t = 0; t <= span + 1e-9; t += step) {
    const double x = axes.X(t * unit);
    svg += fmt::format(
        "<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"#ddd\"/>"
        "<text x=\"{0:.1f}\" y=\"{3}\" text-anchor=\"middle\">{4:g}</text>\n",
        x, kTop, kHeight - kBottom, kHeight - kBottom + 16, t);
  }
  svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">game time, {}</text>\n",
                     (kLeft + kWidth - kRight) / 2, kHeight - kBottom + 34,
                     axes.hours ? "hours" : "minutes");
  return svg;
}

std::string ValueAxis(const Axes& axes) {
  std::string svg;
  // Both ends are included, so a topDecade of 4 draws five lines, from 1 to 10K.
  for (int power = 0; power <= axes.topDecade; ++power) {
    const double y = axes.Y(std::pow(10.0, power));
    svg += fmt::format(
        "<line x1=\"{0}\" y1=\"{1:.1f}\" x2=\"{2}\" y2=\"{1:.1f}\" stroke=\"#eee\"/>"
        "<text x=\"{3}\" y=\"{4:.1f}\" text-anchor=\"end\">{5}</text>\n",
        kLeft, y, kWidth - kRight, kLeft - 6, y + 4, Decade(power));
  }
  return svg;
}

std::string FieldBands(const Axes& axes, const SimulationRecord& record) {
  std::string svg;
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    const auto& field = record.fields[i];
    const double start = axes.X(field.start);
    const double end = axes.X(field.end.value_or(record.endTime));
    // SVG does not allow a negative width, hence the max. The shade alternates by position in the
    // list, while the label shows the field's own number.
    svg += fmt::format(
        "<rect x=\"{:.1f}\" y=\"{}\" width=\"{:.1f}\" height=\"{}\" fill=\"{}\"/>"
        "<text x=\"{:.1f}\" y=\"{}\" fill=\"#666\">field {}</text>\n",
        start, kTop, std::max(0.0, end - start), kHeight - kTop - kBottom,
        i % 2 == 0 ? "#f4f8ff" : "#fff8ee", start + 4, kTop + 14, field.field + 1);
  }
  return svg;
}

std::string Polyline(const Axes& axes, const SimulationRecord& record, bool income,
                     const char* colour, const char* dash) {
  const auto& rows = record.timeline;
  if (rows.empty()) return {};
  // Thins long timelines with a whole-number step: 7200 rows give 7200 / 1500 = 4, so every fourth
  // row is drawn, 1800 points in all. Below 3000 rows the step is 1 and each row is kept.
  const std::size_t every = std::max<std::size_t>(1, rows.size() / kMaxLinePoints);
  std::string points;
  for (std::size_t i = 0; i < rows.size(); i += every) {
    const auto& s = rows[i];
    points += fmt::format("{:.1f},{:.1f} ", axes.X(s.time),
                          axes.Y(income ? s.moneyPerSecond : s.balance));
  }
  return fmt::format(
      "<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"1.5\" stroke-dasharray=\"{}\" "
      "points=\"{}\"/>\n",
      colour, dash, points);
}

std::string Marks(const Axes& axes, const SimulationRecord& record, std::size_t runIndex) {
  std::string svg;
  // The first run's marks start at y 400, under the axis caption at 394, and the next run's 10
  // lower. Marks are 8 high, so the rows do not touch.
  const double base = kHeight - kBottom + 40 + static_cast<double>(runIndex) * 10;
  for (const auto& p : record.purchases) {
    // With position 0, rfind can match only at the beginning, which makes this a prefix test.
    const bool drone = p.upgrade.rfind("Drone", 0) == 0;
    const bool field = p.upgrade == "Restart";
    svg += fmt::format(
        "<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"{3}\">"
        "<title>{4} {5} at {6}</title></line>\n",
        axes.X(p.time), base, base + 8,
        field   ? "#d62728"
        : drone ? "#333"
                : "#aaa",
        Escape(p.upgrade), p.level, Clock(p.time));
  }
  for (const auto& l : record.levels) {
    svg += fmt::format(
        "<circle cx=\"{:.1f}\" cy=\"{}\" r=\"2.5\" fill=\"{}\"><title>level {} at {}</title>"
        "</circle>\n",
        axes.X(l.time), kTop - 8 - static_cast<double>(runIndex) * 7, kRunColours[runIndex % 2],
        l.level + 1, Clock(l.time));
  }
  return svg;
}

std::string Chart(const std::vector<Run>& runs) {
  const Axes axes = MakeAxes(runs);
  // The picture grows by 20 for each run, so two runs give a height of 460, and their marks, which
  // end at 418, fit inside.
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
      "viewBox=\"0 0 {0} {1}\" font-family=\"sans-serif\" font-size=\"12\">\n",
      kWidth, kHeight + 20 * static_cast<double>(runs.size()));
  // Later shapes cover earlier ones, so the filled bands must come before the grid and the lines.
  // They show the fields of the first run only; the others' spans are found in the field table.
  svg += FieldBands(axes, *runs.front().record);
  svg += ValueAxis(axes) + TimeAxis(axes);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    svg += Polyline(axes, *runs[i].record, false, kRunColours[i % 2], "none");
    svg += Polyline(axes, *runs[i].record, true, kIncomeColours[i % 2], "4 2");
    svg += Marks(axes, *runs[i].record, i);
  }
  svg += fmt::format(
      "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#999\"/>\n", kLeft,
      kTop, kWidth - kLeft - kRight, kHeight - kTop - kBottom);
  svg += "</svg>\n";
  return svg;
}

std::string Legend(const std::vector<Run>& runs) {
  std::string html = "<p class=\"legend\">";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // The colours are picked by the same index as in Chart, so a change to one must be made in the
    // other.
    html += fmt::format(
        "<span style=\"color:{}\">&#9473; balance ({})</span> "
        "<span style=\"color:{}\">&#9476; money per second ({})</span> ",
        kRunColours[i % 2], Escape(runs[i].name), kIncomeColours[i % 2], Escape(runs[i].name));
  }
  html +=
      "<br>Marks under the chart: a purchase each (black: a drone, red: a new field, grey: "
      "any other); dots over it: a global level reached. Log axis; values below 1 sit on the "
      "bottom line.</p>\n";
  return html;
}

// The union over the runs, sorted and without duplicates, so a field that only one run reached
// still gets its place in the tables.
std::set<std::int32_t> AllFields(const std::vector<Run>& runs) {
  std::set<std::int32_t> fields;
  for (const Run& run : runs) {
    for (const auto& f : run.record->fields) fields.insert(f.field);
  }
  return fields;
}

std::string Head(const std::vector<Run>& runs, const char* first, const char* each) {
  std::string html = fmt::format("<tr><th>{}</th>", first);
  for (const Run& run : runs) {
    // `each` goes in unescaped because a caller passes markup in it, the arrow entity. The run's
    // name is added only when there are several to tell apart.
    html +=
        fmt::format("<th>{}{}</th>", each, runs.size() > 1 ? " (" + Escape(run.name) + ")" : "");
  }
  return html + "</tr>\n";
}

std::string FieldTable(const std::vector<Run>& runs) {
  std::string html = "<h2>Time to finish each field</h2>\n<table>\n" +
                     Head(runs, "field", "started &rarr; finished (time on the field)");
  for (std::int32_t field : AllFields(runs)) {
    html += fmt::format("<tr><td>{}</td>", field + 1);
    for (const Run& run : runs) {
      const auto* span = run.record->FindField(field);
      if (!span) {
        html += "<td>&mdash;</td>";
      } else if (span->end) {
        html += fmt::format("<td>{} &rarr; {} (<b>{}</b>)</td>", Clock(span->start),
                            Clock(*span->end), Clock(*span->end - span->start));
      } else {
        html += fmt::format("<td>{} &rarr; not finished ({} played)</td>", Clock(span->start),
                            Clock(run.record->endTime - span->start));
      }
    }
    html += "</tr>\n";
  }
  return html + "</table>\n";
}

std::string DroneTable(const std::vector<Run>& runs) {
  const std::set<std::int32_t> fields = AllFields(runs);
  std::string html =
      "<h2>Time to each drone</h2>\n<p>Game time from the field's start to the drone's first "
      "purchase on it.</p>\n<table>\n<tr><th>drone</th>";
  for (std::int32_t field : fields) html += fmt::format("<th>field {}</th>", field + 1);
  html += "</tr>\n";
  for (int drone = 1; drone <= 22; ++drone) {
    const std::string name = "Drone" + std::to_string(drone);
    std::string row = fmt::format("<tr><td>{}</td>", name);
    bool any = false;
    for (std::int32_t field : fields) {
      std::string cell;
      for (std::size_t i = 0; i < runs.size(); ++i) {
        // A cell holds one time per run in the order of `runs`, parted by slashes, with a dash for
        // a run that did not buy the drone on this field.
        const auto time = runs[i].record->TimeToUpgrade(field, name, 1);
        any = any || time.has_value();
        if (i > 0) cell += " / ";
        cell += time ? Clock(*time) : "&mdash;";
      }
      row += "<td>" + cell + "</td>";
    }
    // The row is built first and kept only if some run bought the drone on some field, so the
    // table has no rows of dashes alone.
    if (any) html += row + "</tr>\n";
  }
  return html + "</table>\n";
}

std::string WaitTable(const std::vector<Run>& runs) {
  std::string html = "<h2>Longest wait between purchases</h2>\n<table>\n" +
                     Head(runs, "field", "longest wait, ended by");
  for (std::int32_t field : AllFields(runs)) {
    html += fmt::format("<tr><td>{}</td>", field + 1);
    for (const Run& run : runs) {
      // Counts only waits that a purchase ended, so the time after a field's last purchase does
      // not show up here. A field that was not reached or had no purchases gets a dash.
      const auto wait = run.record->LongestWait(field);
      if (!wait) {
        html += "<td>&mdash;</td>";
      } else {
        html += fmt::format("<td><b>{}</b>, {} at {}</td>", Clock(wait->seconds),
                            Escape(wait->upgrade), Clock(wait->endTime));
      }
    }
    html += "</tr>\n";
  }
  return html + "</table>\n";
}

}  // namespace

std::string Clock(double seconds) {
  // Fractions are cut off, not rounded, and negative times become 0: 3725.9 gives 3725 whole
  // seconds, shown as "1:02:05". Hours are not wrapped into days.
  const auto whole = static_cast<long long>(std::max(0.0, std::floor(seconds)));
  return fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

std::string Html(const std::string& title, const std::vector<Run>& runs) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
      Escape(title) +
      "</title>\n<style>\nbody{font-family:sans-serif;margin:24px;color:#222}"
      "table{border-collapse:collapse;margin-bottom:24px}"
      "td,th{border:1px solid #ccc;padding:4px 10px;text-align:left}"
      "th{background:#f0f0f0}.legend{font-size:14px}\n</style>\n</head>\n<body>\n<h1>" +
      Escape(title) + "</h1>\n";
  // Without runs the page ends after its heading, with its tags still closed; going on would make
  // Chart read the front of an empty list.
  if (runs.empty()) return html + "</body>\n</html>\n";
  for (const Run& run : runs) {
    html += fmt::format("<p><b>{}</b>: {} of game time, {} purchases, {} levels reached.</p>\n",
                        Escape(run.name), Clock(run.record->endTime), run.record->purchases.size(),
                        run.record->levels.size());
  }
  html += "<h2>Balance and money per second</h2>\n" + Chart(runs) + Legend(runs);
  html += FieldTable(runs) + DroneTable(runs) + WaitTable(runs);
  return html + "</body>\n</html>\n";
}

}  // namespace tuft::SimulationReport
