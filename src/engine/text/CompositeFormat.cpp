/*
 * Turns a format text and a list of arguments into one string, or into one error message with the
 * position of the fault. TryFormatComposite walks the text once: it copies literal characters,
 * hands each "{" that is not doubled to ParsePlaceholder, formats the argument through
 * TryFormatValue, pads the result and goes on just after the closing brace. The first fault ends
 * the walk and the partial output is dropped. FormatComposite turns such a fault into a log line,
 * and CheckCompositeFormat does a trial run with made-up numbers. Nothing is kept between calls.
 */
#include "engine/text/CompositeFormat.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"

namespace tuft {
namespace {

// Both limits are tested after every digit, so the running value stays far below the range of int:
// at most 999,999 * 10 + 9 before the index test fires. An alignment of exactly 100,000 still
// passes.
constexpr int kMaxIndex = 1'000'000;
constexpr int kMaxAlignment = 100'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// A single character other than G, d and T is an error and is not tried as a pattern; anything
// longer goes to the culture as a pattern, so "M" fails while "MM" is formatted.
std::optional<std::string> FormatDate(const DateTime& value, std::string_view spec,
                                      const Culture& culture, std::string* error) {
  if (spec.empty() || spec == "G") return culture.FormatGeneral(value);
  if (spec == "d") return culture.FormatShortDate(value);
  if (spec == "T") return culture.FormatLongTime(value);
  if (spec.size() == 1) {
    if (error) *error = "unknown date-time format '" + std::string(spec) + "'";
    return std::nullopt;
  }
  return culture.FormatDateTime(value, spec);
}

// The position is a zero-based byte offset into the format text.
std::string Describe(std::size_t position) { return "at position " + std::to_string(position); }

// "{0,-8:N2}" at offset 0 gives index 0, alignment -8, spec "N2" and end 9. A negative alignment
// means left-aligned, and 0 means no padding. The spec is a view into the format text, so it must
// not outlive that text.
struct Placeholder {
  int index = 0;
  int alignment = 0;
  std::string_view spec;
  std::size_t end = 0;  // just after the closing "}"
};

// The placeholder whose "{" is at `open`; nothing, with `error` filled, when it is malformed.
std::optional<Placeholder> ParsePlaceholder(std::string_view format, std::size_t open,
                                            std::string& error) {
  Placeholder item;
  std::size_t i = open + 1;
  auto notClosed = [&] {
    error = "'{' " + Describe(open) + " is not closed (write '{{' for a brace)";
    return std::nullopt;
  };
  if (i >= format.size()) return notClosed();
  // No blank may stand before the index, though blanks are skipped after it and around the
  // alignment: "{0 , 5 }" parses, "{ 0}" does not.
  if (!IsDigit(format[i])) {
    error = "the placeholder " + Describe(open) + " must start with an argument index, found '" +
            std::string(1, format[i]) + "'";
    return std::nullopt;
  }
  for (; i < format.size() && IsDigit(format[i]); ++i) {
    item.index = item.index * 10 + (format[i] - '0');
    if (item.index >= kMaxIndex) {
      error = "the argument index " + Describe(open) + " is too large";
      return std::nullopt;
    }
  }
  while (i < format.size() && format[i] == ' ') ++i;
  if (i < format.size() && format[i] == ',') {
    ++i;
    while (i < format.size() && format[i] == ' ') ++i;
    bool left = i < format.size() && format[i] == '-';
    if (left) ++i;
    // The minus sign must touch its digits. "{0,}" and "{0,- 8}" are reported as a bad number,
    // while text that simply stops, as in "{0,", counts as not closed.
    if (i >= format.size() || !IsDigit(format[i])) {
      if (i >= format.size()) return notClosed();
      error = "the alignment of the placeholder " + Describe(open) + " must be a number";
      return std::nullopt;
    }
    for (; i < format.size() && IsDigit(format[i]); ++i) {
      item.alignment = item.alignment * 10 + (format[i] - '0');
      if (item.alignment > kMaxAlignment) {
        error = "the alignment of the placeholder " + Describe(open) + " is too large";
        return std::nullopt;
      }
    }
    if (left) item.alignment = -item.alignment;
    while (i < format.size() && format[i] == ' ') ++i;
  }
  if (i < format.size() && format[i] == ':') {
    // The spec runs up to the first "}" and there is no way to escape a brace inside it. Blanks in
    // it are kept, since they may belong to a pattern. "{0:}" gives an empty spec, the same as
    // "{0}".
    std::size_t start = ++i;
    while (i < format.size() && format[i] != '}' && format[i] != '{') ++i;
    if (i < format.size() && format[i] == '{') {
      error = "the format of the placeholder " + Describe(open) + " contains a '{'";
      return std::nullopt;
    }
    item.spec = format.substr(start, i - start);
  }
  if (i >= format.size()) return notClosed();
  // Reached with a stray character only when there was no ":", as in "{0x}" or "{0,5x}"; after a
  // colon the scan above stops at a brace or at the end of the text.
  if (format[i] != '}') {
    error = "unexpected '" + std::string(1, format[i]) + "' in the placeholder " + Describe(open);
    return std::nullopt;
  }
  item.end = i + 1;
  return item;
}

// Pads but never cuts: "abc" with 6 gets three blanks in front, with -6 three behind, and with 2
// stays as it is.
void AppendAligned(std::string& out, const std::string& text, int alignment) {
  std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
  std::size_t length = CodePoints(text);
  std::size_t pad = width > length ? width - length : 0;
  if (alignment > 0) out.append(pad, ' ');
  out += text;
  if (alignment < 0) out.append(pad, ' ');
}

}  // namespace

std::optional<std::string> TryFormatValue(const FormatArg& arg, std::string_view spec,
                                          const Culture& culture, std::string* error) {
  // std::visit needs a call operator for every type the argument can hold, so a new alternative in
  // FormatArg needs one here too. Float has its own overload, so it is not widened to double on
  // the way to NumberValue.
  struct Visitor {
    std::string_view spec;
    const Culture& culture;
    std::string* error;
    std::optional<std::string> operator()(double v) const {
      return TryFormatNumber(NumberValue::Of(v), spec, culture, error);
    }
    std::optional<std::string> operator()(float v) const {
      return TryFormatNumber(NumberValue::Of(v), spec, culture, error);
    }
    std::optional<std::string> operator()(const FormatArg::Signed& v) const {
      return TryFormatNumber(NumberValue::OfSigned(v.value, v.bits), spec, culture, error);
    }
    std::optional<std::string> operator()(const FormatArg::Unsigned& v) const {
      return TryFormatNumber(NumberValue::OfUnsigned(v.value, v.bits), spec, culture, error);
    }
    std::optional<std::string> operator()(bool v) const {
      return std::string(v ? "True" : "False");
    }
    std::optional<std::string> operator()(const std::string& v) const { return v; }
    std::optional<std::string> operator()(const DateTime& v) const {
      return FormatDate(v, spec, culture, error);
    }
  };
  return std::visit(Visitor{spec, culture, error}, arg.Get());
}

std::optional<std::string> TryFormatComposite(std::string_view format,
                                              std::span<const FormatArg> args,
                                              const Culture& culture, std::string* error) {
  std::string out;
  out.reserve(format.size() + 16);
  // Doubles as the failure flag: every break out of the loop must leave text in it, or the cut-off
  // output would be returned as a success.
  std::string problem;
  for (std::size_t i = 0; i < format.size();) {
    char c = format[i];
    // The closing brace of a placeholder never gets here, because the walk resumes behind it. In
    // "{0}}}" the first three characters are the placeholder and the remaining pair writes one
    // "}".
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      problem = "'}' " + Describe(i) + " has no matching '{' (write '}}' for a brace)";
      break;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    // Tested before a placeholder is parsed, so "{{0}" writes "{0" and then fails on the lone "}".
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    std::optional<Placeholder> item = ParsePlaceholder(format, i, problem);
    if (!item) break;
    if (item->index >= static_cast<int>(args.size())) {
      problem = "the placeholder {" + std::to_string(item->index) + "} " + Describe(i) +
                " has no argument (" + std::to_string(args.size()) +
                (args.size() == 1 ? " argument" : " arguments") + " given)";
      break;
    }
    // Kept apart from the problem text so that the position can be put in front of it.
    std::string valueError;
    std::optional<std::string> text = TryFormatValue(args[static_cast<std::size_t>(item->index)],
                                                     item->spec, culture, &valueError);
    if (!text) {
      problem = "the placeholder " + Describe(i) + ": " + valueError;
      break;
    }
    AppendAligned(out, *text, item->alignment);
    i = item->end;
  }
  if (!problem.empty()) {
    if (error) *error = std::move(problem);
    return std::nullopt;
  }
  return out;
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args,
                            const Culture& culture) {
  // The caller gets the raw text back, braces included, so there is something to display even when
  // the format is wrong.
  std::string error;
  std::optional<std::string> text = TryFormatComposite(format, args, culture, &error);
  if (text) return std::move(*text);
  Log::Error("Format \"" + std::string(format) + "\": " + error +
             "; the text is left unformatted.");
  return std::string(format);
}

// The list's array lives until the call returns, and the result is a string of its own, so viewing
// the array through a span is enough.
std::string FormatComposite(std::string_view format, std::initializer_list<FormatArg> args,
                            const Culture& culture) {
  return FormatComposite(format, std::span<const FormatArg>(args.begin(), args.size()), culture);
}

// Formats for real and discards the text. Each argument is the double 1.5, so every spec is judged
// as a format for that value. The invariant culture keeps the verdict independent of the player's
// settings. A negative count is taken as 0, and the problem text is left untouched on success.
bool CheckCompositeFormat(std::string_view format, int argumentCount, std::string& problem) {
  std::vector<FormatArg> args(static_cast<std::size_t>(std::max(argumentCount, 0)),
                              FormatArg(1.5));
  std::string error;
  if (TryFormatComposite(format, args, Culture::Invariant(), &error)) return true;
  problem = error;
  return false;
}

}  // namespace tuft
