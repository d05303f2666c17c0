// Date-time text of a culture: patterns, the general form and its parser.
#include <cctype>
#include <vector>

#include "engine/text/Culture.h"

namespace tuft {
namespace {

// Writes date-times by a culture's patterns and reads the general form back. Tokenize cuts a
// pattern into field runs and literals, and both directions walk such a token list: FormatDateTime
// appends text for each token, while TryParseDateTime lets TakeField consume the front of a
// shrinking view and store numbers in Parts. The hour and date are checked only after the last
// token, because AM or PM may follow the hour. A change to how a field is written needs a matching
// change in TakeField, or general text stops reading back.
enum class Field {
  Literal,
  Day,
  Month,
  Year,
  Hour12,
  Hour24,
  Minute,
  Second,
  Fraction,
  Designator
};

struct Token {
  Field field = Field::Literal;
  int count = 0;         // letters in the run: "dd" is 2
  bool trimmed = false;  // "F" fractions drop trailing zeros
  std::string literal;
};

Field FieldOf(char c) {
  switch (c) {
    case 'd':
      return Field::Day;
    case 'M':
      return Field::Month;
    case 'y':
      return Field::Year;
    case 'h':
      return Field::Hour12;
    case 'H':
      return Field::Hour24;
    case 'm':
      return Field::Minute;
    case 's':
      return Field::Second;
    case 'f':
    case 'F':
      return Field::Fraction;
    case 't':
      return Field::Designator;
    default:
      return Field::Literal;
  }
}

void AddLiteral(std::vector<Token>& tokens, std::string_view text) {
  if (tokens.empty() || tokens.back().field != Field::Literal) tokens.push_back(Token{});
  tokens.back().literal.append(text);
}

// A run ends where the character changes, case included: "dd'/'MM" gives Day with count 2, the
// literal "/" and Month with count 2.
std::vector<Token> Tokenize(std::string_view pattern) {
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    Field field = FieldOf(c);
    if (field != Field::Literal) {
      std::size_t run = i;
      while (run < pattern.size() && pattern[run] == c) ++run;
      // The cap of 7 matches the seven fraction digits that the formatter produces and the parser
      // scales to.
      tokens.push_back(
          Token{field, static_cast<int>(std::min<std::size_t>(run - i, 7)), c == 'F', {}});
      i = run;
    } else if (c == '\\' && i + 1 < pattern.size()) {
      AddLiteral(tokens, pattern.substr(i + 1, 1));
      i += 2;
    } else if (c == '\'' || c == '"') {
      std::size_t close = pattern.find(c, i + 1);
      // Without a closing quote the rest of the pattern is literal; i then becomes size + 1, which
      // still ends the loop.
      if (close == std::string_view::npos) close = pattern.size();
      AddLiteral(tokens, pattern.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      AddLiteral(tokens, pattern.substr(i, 1));
      ++i;
    }
  }
  return tokens;
}

// width is a minimum and nothing is cut: 7 at width 2 gives "07", but 2024 would stay whole, so
// callers shorten the value first.
void AppendPadded(std::string& out, int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) {
    out.append(static_cast<std::size_t>(width) - digits.size(), '0');
  }
  out += digits;
}

// ---- Parsing

bool IsAsciiWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Plain, no-break and narrow no-break spaces all separate the fields of a date-time.
std::size_t WhiteAt(std::string_view text) {
  if (!text.empty() && IsAsciiWhite(text[0])) return 1;
  if (text.substr(0, 2) == "\u00A0") return 2;
  if (text.substr(0, 3) == "\u202F") return 3;
  return 0;
}

void SkipWhite(std::string_view& text) {
  while (std::size_t n = WhiteAt(text)) text.remove_prefix(n);
}

// Stops after maxDigits even if more digits follow, which lets run-together fields such as
// "yyyyMMdd" split. value becomes 0 even when no digit is found, so a false return has already
// overwritten the caller's default.
bool TakeNumber(std::string_view& text, int maxDigits, int& value) {
  int digits = 0;
  value = 0;
  while (digits < maxDigits && digits < static_cast<int>(text.size()) &&
         std::isdigit(static_cast<unsigned char>(text[static_cast<std::size_t>(digits)]))) {
    value = value * 10 + (text[static_cast<std::size_t>(digits)] - '0');
    ++digits;
  }
  text.remove_prefix(static_cast<std::size_t>(digits));
  return digits > 0;
}

bool TakeIgnoreCase(std::string_view& text, std::string_view word) {
  // An empty word never matches; otherwise a culture with an empty AM designator would record AM
  // for any text.
  if (word.empty() || text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(word[i]))) {
      return false;
    }
  }
  text.remove_prefix(word.size());
  return true;
}

// On failure text may already be partly consumed; TryParseDateTime gives up at once, so nothing is
// restored.
bool TakeLiteral(std::string_view& text, std::string_view literal) {
  for (char c : literal) {
    if (c == ' ') {
      // One blank of the pattern takes any run of white space; at the end of the text none is
      // needed (a 24-hour time without its designator).
      if (WhiteAt(text) == 0 && !text.empty()) return false;
      SkipWhite(text);
    } else if (text.empty() || text[0] != c) {
      return false;
    } else {
      text.remove_prefix(1);
    }
  }
  return true;
}

// The defaults stand for fields that the pattern lacks. fraction counts ten-millionths of a
// second.
struct Parts {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fraction = 0;
  bool twelveHour = false;
  int designator = 0;  // 0 none, 1 AM, 2 PM
};

// At the end of the text the designator may be missing, and parts.designator stays 0; remaining
// text that matches neither word is an error.
bool TakeDesignator(std::string_view& text, const Culture& culture, int count, Parts& parts) {
  const std::string& am = culture.AmDesignator();
  const std::string& pm = culture.PmDesignator();
  std::string_view amWord = count == 1 ? std::string_view(am).substr(0, 1) : std::string_view(am);
  std::string_view pmWord = count == 1 ? std::string_view(pm).substr(0, 1) : std::string_view(pm);
  if (TakeIgnoreCase(text, amWord)) {
    parts.designator = 1;
  } else if (TakeIgnoreCase(text, pmWord)) {
    parts.designator = 2;
  } else if (!text.empty()) {
    return false;
  }
  return true;
}

bool TakeField(std::string_view& text, const Token& token, const Culture& culture, Parts& parts) {
  switch (token.field) {
    case Field::Literal:
      return TakeLiteral(text, token.literal);
    case Field::Day:
      return TakeNumber(text, 2, parts.day);
    case Field::Month:
      return TakeNumber(text, 2, parts.month);
    case Field::Year:
      if (!TakeNumber(text, token.count <= 2 ? 2 : 4, parts.year)) return false;
      // Two-digit years fall in 1950 to 2049: 49 becomes 2049 and 50 becomes 1950.
      if (token.count <= 2) parts.year += parts.year <= 49 ? 2000 : 1900;
      return true;
    case Field::Hour12:
      parts.twelveHour = true;
      return TakeNumber(text, 2, parts.hour);
    case Field::Hour24:
      return TakeNumber(text, 2, parts.hour);
    case Field::Minute:
      return TakeNumber(text, 2, parts.minute);
    case Field::Second:
      return TakeNumber(text, 2, parts.second);
    case Field::Fraction: {
      std::string_view before = text;
      int value = 0;
      // An "F" run accepts no digits at all, since the formatter may have dropped them as trailing
      // zeros; an "f" run needs at least one.
      if (!TakeNumber(text, token.count, value) && !token.trimmed) return false;
      int digits = static_cast<int>(before.size() - text.size());
      // The digits are a decimal fraction, so they are scaled to seven places: "25" becomes
      // 2500000, a quarter of a second.
      for (int i = digits; i < 7; ++i) value *= 10;
      parts.fraction = value;
      return true;
    }
    case Field::Designator:
      return TakeDesignator(text, culture, token.count, parts);
  }
  return false;
}

// With a designator, hour % 12 maps 12 AM to 0, 12 PM to 12 and 1 PM to 13. Without one, or with a
// 24-hour pattern, the hour is taken as read and only has to be below 24.
bool ResolveHour(Parts& parts) {
  if (!parts.twelveHour || parts.designator == 0) return parts.hour < 24;
  if (parts.hour > 12) return false;
  parts.hour = parts.hour % 12 + (parts.designator == 2 ? 12 : 0);
  return true;
}

}  // namespace

std::string Culture::FormatDateTime(const DateTime& value, std::string_view pattern) const {
  std::string out;
  for (const Token& token : Tokenize(pattern)) {
    int width = std::min(token.count, 2);
    switch (token.field) {
      case Field::Literal:
        out += token.literal;
        break;
      case Field::Day:
        AppendPadded(out, value.Day(), width);
        break;
      case Field::Month:
        AppendPadded(out, value.Month(), width);
        break;
      case Field::Year:
        if (token.count <= 2) {
          AppendPadded(out, value.Year() % 100, token.count);
        } else {
          AppendPadded(out, value.Year(), token.count);
        }
        break;
      case Field::Hour12: {
        // Hours 0 and 12 both leave 0 here and are written as 12.
        int hour = value.Hour() % 12;
        AppendPadded(out, hour == 0 ? 12 : hour, width);
        break;
      }
      case Field::Hour24:
        AppendPadded(out, value.Hour(), width);
        break;
      case Field::Minute:
        AppendPadded(out, value.Minute(), width);
        break;
      case Field::Second:
        AppendPadded(out, value.Second(), width);
        break;
      case Field::Fraction: {
        std::string digits;
        // Padding to seven digits first keeps the leading zeros, and the cut below truncates
        // rather than rounds: 50000 ticks become "0050000" and then "005" for "fff".
        AppendPadded(digits, static_cast<int>(value.Ticks() % TimeSpan::kTicksPerSecond), 7);
        digits.resize(static_cast<std::size_t>(token.count));
        if (token.trimmed) {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
        }
        out += digits;
        break;
      }
      case Field::Designator: {
        const std::string& word = value.Hour() < 12 ? data_.amDesignator : data_.pmDesignator;
        out += token.count == 1 ? word.substr(0, 1) : word;
        break;
      }
    }
  }
  return out;
}

std::string Culture::FormatShortDate(const DateTime& value) const {
  return FormatDateTime(value, data_.shortDatePattern);
}

std::string Culture::FormatLongTime(const DateTime& value) const {
  return FormatDateTime(value, data_.longTimePattern);
}

std::string Culture::FormatGeneral(const DateTime& value) const {
  return FormatShortDate(value) + " " + FormatLongTime(value);
}

bool Culture::TryParseDateTime(std::string_view text, DateTime& out) const {
  SkipWhite(text);
  Parts parts;
  for (const Token& token : Tokenize(data_.shortDatePattern + " " + data_.longTimePattern)) {
    if (!TakeField(text, token, *this, parts)) return false;
  }
  SkipWhite(text);
  // ResolveHour runs before IsValid so that the check sees the 24-hour value. out is written only
  // after all checks pass, so a failed parse leaves it alone.
  if (!text.empty() || !ResolveHour(parts)) return false;
  if (!DateTime::IsValid(parts.year, parts.month, parts.day, parts.hour, parts.minute,
                         parts.second)) {
    return false;
  }
  DateTime result(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second);
  out = result.Add(TimeSpan(parts.fraction));
  return true;
}

}  // namespace tuft
