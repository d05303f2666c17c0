/*
 * Renders a number by a pattern of digit places and literal text. TryFormatCustomNumber splits the
 * pattern into sections, has Analyze measure the chosen one into a Layout, rounds the value to the
 * places that layout shows, and lets Renderer walk the section again to write it. Analyze must
 * come first: Round and Renderer depend on its counts, and Render relies on its check that quotes
 * are closed. Both walks must agree on quotes, escapes and digit places.
 */
#include "engine/text/CustomNumberFormat.h"

#include <vector>

#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"

namespace tuft {
namespace {

constexpr std::string_view kPerMille = "\u2030";

struct Layout {
  int intPlaces = 0;
  int firstIntZero = -1;  // index among the integer places
  int fracPlaces = 0;
  int lastFracZero = -1;
  bool grouping = false;
  int thousands = 0;  // "," just before the point or the end: each divides by 1000
  int percent = 0;
  int perMille = 0;
};

// Index after a quoted run that starts at `i`, or npos when its closing quote is missing.
std::size_t SkipQuoted(std::string_view text, std::size_t i) {
  std::size_t close = text.find(text[i], i + 1);
  return close == std::string_view::npos ? close : close + 1;
}

// Yields one to three sections; within the third, ';' is ordinary text. An unclosed quote swallows
// the rest into the last section, for Analyze to report when that section is used.
std::vector<std::string_view> SplitSections(std::string_view pattern) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  for (std::size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    if (c == '\\') {
      i += 2;
    } else if (c == '\'' || c == '"') {
      i = SkipQuoted(pattern, i);
      if (i == std::string_view::npos) break;
    } else if (c == ';' && sections.size() < 2) {
      sections.push_back(pattern.substr(start, i - start));
      start = ++i;
    } else {
      ++i;
    }
  }
  sections.push_back(pattern.substr(std::min(start, pattern.size())));
  return sections;
}

bool Analyze(std::string_view section, Layout& layout, std::string* error) {
  bool point = false;
  // Whether a comma groups or divides depends on what follows: in "#,##0,," the first precedes
  // another place and turns grouping on, while the last two reach the end and add 2 to thousands.
  int pendingCommas = 0;
  for (std::size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      std::size_t after = SkipQuoted(section, i);
      if (after == std::string_view::npos) {
        if (error)
          *error = "the quote at position " + std::to_string(i) + " of format \"" +
                   std::string(section) + "\" is not closed";
        return false;
      }
      i = after - 1;
    } else if (c == '0' || c == '#') {
      if (!point) {
        if (c == '0' && layout.firstIntZero < 0) layout.firstIntZero = layout.intPlaces;
        if (pendingCommas > 0) layout.grouping = true;
        pendingCommas = 0;
        ++layout.intPlaces;
      } else {
        if (c == '0') layout.lastFracZero = layout.fracPlaces;
        ++layout.fracPlaces;
      }
    } else if (c == '.') {
      if (!point) layout.thousands += pendingCommas;
      pendingCommas = 0;
      point = true;
    } else if (c == ',') {
      if (!point && layout.intPlaces > 0) ++pendingCommas;
    } else if (c == '%') {
      ++layout.percent;
    } else if (section.substr(i, kPerMille.size()) == kPerMille) {
      ++layout.perMille;
      i += kPerMille.size() - 1;
    }
  }
  if (!point) layout.thousands += pendingCommas;
  return true;
}

// Rounds before moving the point, at the last place that will be shown: 0.12345 with "0.0%" has
// shift 2, is rounded to 3 decimals as 0.123 and then becomes 12.3.
DecimalDigits Round(const NumberValue& value, const Layout& layout) {
  int shift = 2 * layout.percent + 3 * layout.perMille - 3 * layout.thousands;
  DecimalDigits number = value.Fixed(layout.fracPlaces + shift);
  // Zero must keep its scale; with 2 added, "0%" would come out as "00%".
  if (!number.IsZero()) number.scale += shift;
  return number;
}

// Places outside the stored digits are zeros: 1200 is held as "12" with scale 4, and 0.05 as "5"
// with scale -1, which leads to a negative index.
char DigitAt(const DecimalDigits& number, int index) {
  if (index < 0 || index >= static_cast<int>(number.digits.size())) return '0';
  return number.digits[static_cast<std::size_t>(index)];
}

// Copies the digits at construction but keeps references to the layout and culture, which must
// outlive it. next_ only moves forward, so Render works once per object.
class Renderer {
 public:
  Renderer(const Layout& layout, const DecimalDigits& number, const Culture& culture)
      : layout_(layout), culture_(culture) {
    for (int i = 0; i < number.scale; ++i) int_.push_back(DigitAt(number, i));
    int minInt = layout.firstIntZero >= 0 ? layout.intPlaces - layout.firstIntZero : 0;
    if (static_cast<int>(int_.size()) < minInt) {
      int_.insert(0, static_cast<std::size_t>(minInt) - int_.size(), '0');
    }
    for (int j = 0; j < layout.fracPlaces; ++j) frac_.push_back(DigitAt(number, number.scale + j));
    std::size_t minFrac = static_cast<std::size_t>(layout.lastFracZero + 1);
    while (frac_.size() > minFrac && frac_.back() == '0') frac_.pop_back();
  }

  std::string Render(std::string_view section, bool withSign) {
    std::string out;
    if (withSign) out += culture_.NegativeSign();
    bool point = false;
    int place = 0;
    std::size_t fracIndex = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
      char c = section[i];
      if (c == '\\') {
        if (i + 1 < section.size()) out.push_back(section[++i]);
      } else if (c == '\'' || c == '"') {
        std::size_t after = SkipQuoted(section, i);
        out.append(section.substr(i + 1, after - i - 2));
        i = after - 1;
      } else if (c == '0' || c == '#') {
        if (!point) {
          // Surplus digits go out at the first place: 1234567 in "0-00" has targets 4, 5 and 6,
          // giving "12345-67". A negative target means the number is shorter than the pattern, and
          // the place writes nothing.
          int target = place - (layout_.intPlaces - static_cast<int>(int_.size()));
          if (target >= 0) EmitIntegerUpTo(out, static_cast<std::size_t>(target) + 1);
          ++place;
        } else if (fracIndex < frac_.size()) {
          out.push_back(frac_[fracIndex++]);
        }
      } else if (c == '.') {
        if (point) continue;
        point = true;
        // With no integer place to trigger them, the digits before the point are written here:
        // 12.5 with ".00" gives "12.50".
        if (layout_.intPlaces == 0) EmitIntegerUpTo(out, int_.size());
        if (!frac_.empty()) out += culture_.DecimalSeparator();
      } else if (c != ',') {
        out.push_back(c);
      }
    }
    return out;
  }

 private:
  void EmitIntegerUpTo(std::string& out, std::size_t end) {
    for (; next_ < end; ++next_) {
      out.push_back(int_[next_]);
      std::size_t left = int_.size() - 1 - next_;
      // left counts the integer digits still to come, so 1234567 gets separators after the 1 (left
      // 6) and the 4 (left 3).
      if (layout_.grouping && left > 0 && left % 3 == 0) out += culture_.GroupSeparator();
    }
  }

  const Layout& layout_;
  const Culture& culture_;
  std::string int_;
  std::string frac_;
  std::size_t next_ = 0;
};

}  // namespace

std::optional<std::string> TryFormatCustomNumber(const NumberValue& value, std::string_view pattern,
                                                 const Culture& culture, std::string* error) {
  std::vector<std::string_view> sections = SplitSections(pattern);
  bool negative = value.Real() < 0;
  std::size_t chosen = negative && sections.size() >= 2 && !sections[1].empty() ? 1 : 0;
  Layout layout;
  if (!Analyze(sections[chosen], layout, error)) return std::nullopt;
  DecimalDigits number = Round(value, layout);
  // The test is on the rounded number: -0.3 with "0;(0);none" first takes the negative section,
  // rounds to 0 and ends as "none". The zero section has places of its own, so layout and number
  // are computed again.
  if (number.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
    chosen = 2;
    layout = Layout{};
    if (!Analyze(sections[chosen], layout, error)) return std::nullopt;
    number = Round(value, layout);
  }
  // The negative section carries its own sign; a value that rounds to zero has none.
  bool withSign = chosen == 0 && negative && !number.IsZero();
  Renderer renderer(layout, number, culture);
  return renderer.Render(sections[chosen], withSign);
}

}  // namespace tuft
