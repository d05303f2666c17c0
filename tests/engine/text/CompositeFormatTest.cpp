/*
 * Checks how numbered placeholders such as {0,6:0.0} are filled in, with alignment, format
 * specifiers and the separators of a culture. Most tests go through TryFormatComposite, which
 * hands its error back in a string; the error test uses FormatComposite, which logs the error and
 * returns the format text. The last test uses Format, which takes the shared current culture and
 * therefore has to restore it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/CompositeFormat.h"

namespace tuft {
namespace {

// Find returns a null pointer for an unknown name, so these two helpers depend on names it knows.
const Culture& Us() { return *Culture::Find("en-US"); }
const Culture& De() { return *Culture::Find("de-DE"); }

std::string Text(std::string_view format, std::initializer_list<FormatArg> args,
                 const Culture& culture = Us()) {
  std::string error;
  // The span views the initializer list without copying it; the list lives until the end of the
  // caller's full expression, which covers this call.
  auto text = TryFormatComposite(format, std::span<const FormatArg>(args.begin(), args.size()),
                                 culture, &error);
  EXPECT_TRUE(text.has_value()) << format << ": " << error;
  // A failed format gives a visible marker, so the caller's comparison fails too and the empty
  // optional is not read.
  return text.value_or("<error>");
}

TEST(CompositeFormatTest, ReplacesPlaceholdersAndBraces) {
  EXPECT_EQ(Text("Level {0}", {3}), "Level 3");
  EXPECT_EQ(Text("{1} of {0}, {1} again", {10, "five"}), "five of 10, five again");
  EXPECT_EQ(Text("{{0}} is {0}", {7}), "{0} is 7");
  EXPECT_EQ(Text("}}{{", {}), "}{");
  EXPECT_EQ(Text("no placeholders", {1, 2}), "no placeholders");
  EXPECT_EQ(Text("", {}), "");
  EXPECT_EQ(Text("{0} {1}", {true, false}), "True False");
  // A positive width pads on the left and a negative one on the right: "ab" in width 5 gets three
  // spaces. A width of 2 is already filled, and spaces around the comma are accepted.
  EXPECT_EQ(Text("[{0,5}|{0,-5}|{0 , 2}]", {"ab"}), "[   ab|ab   |ab]");
  // The number is formatted before it is aligned: 2.25 becomes "2.3", with the half rounded away
  // from zero, and three spaces then fill the width of 6.
  EXPECT_EQ(Text("[{0,6:0.0}]", {2.25}), "[   2.3]");
  // The text has two characters but four bytes in UTF-8, so counting bytes would add no space at
  // all.
  EXPECT_EQ(Text("{0,3}", {"äö"}), " äö") << "alignment counts characters, not bytes";
}

TEST(CompositeFormatTest, NumbersWithoutFormatUseTheGeneralForm) {
  EXPECT_EQ(Text("{0}", {0.1}), "0.1");
  // A double is written with up to 15 digits. This value would need 16, so it takes the exponent
  // form.
  EXPECT_EQ(Text("{0}", {1e15}), "1E+15");
  EXPECT_EQ(Text("{0}", {0.1f}), "0.1") << "a float has 7 digits";
  EXPECT_EQ(Text("{0}", {1.0 / 3}), "0.333333333333333");
  EXPECT_EQ(Text("{0}", {1.0f / 3}), "0.3333333");
  EXPECT_EQ(Text("{0}", {0.5}, De()), "0,5");
  // Integers keep all their digits; passing through a 15-digit double would spoil the ends of both
  // 64-bit ranges.
  EXPECT_EQ(Text("{0}", {std::numeric_limits<std::int64_t>::min()}), "-9223372036854775808");
  EXPECT_EQ(Text("{0}", {std::numeric_limits<std::uint64_t>::max()}), "18446744073709551615");
  EXPECT_EQ(Text("{0}", {-1500}), "-1500");
}

// One format and argument with the expected text for both cultures; the two differ in separators,
// in the date form and in the space before a percent sign.
struct SpecCase {
  const char* format;
  FormatArg arg;
  const char* enUs;
  const char* deDe;
};

TEST(CompositeFormatTest, FormatSpecifiers) {
  // A few rows need working out. In "0," the trailing comma divides by a thousand: 1234567 gives
  // 1234.567, rounded to 1235. With three sections, a negative value takes the second and zero the
  // third. N2 rounds -0.001 to zero and drops the sign. D5 counts digits without the sign, so -42
  // becomes -00042. In hexadecimal the argument's type sets the width of -1: 8 digits for an int,
  // 16 for a long long. A string ignores a numeric format.
  const SpecCase cases[] = {
      {"+{0:0}", 12.5, "+13", "+13"},
      {"{0:0}", -0.4, "0", "0"},
      {"{0:0.0}", 2.25, "2.3", "2,3"},
      {"{0:0.00}", 1.0, "1.00", "1,00"},
      {"{0:0.##}", 1.5, "1.5", "1,5"},
      {"{0:#.##}", 0.0, "", ""},
      {"{0:00.0}", 3.14159, "03.1", "03,1"},
      {"{0:#,##0.00}", 1234567.891, "1,234,567.89", "1.234.567,89"},
      {"{0:0,}", 1234567.0, "1235", "1235"},
      {"{0:0%}", 0.256, "26%", "26%"},
      {"{0:0.0;(0.0);zero}", -2.5, "(2.5)", "(2,5)"},
      {"{0:0.0;(0.0);zero}", 0.0, "zero", "zero"},
      {"{0:'#'0}", 5, "#5", "#5"},
      {"{0:0 m}", 5, "5 m", "5 m"},
      {"{0:G}", 0.1, "0.1", "0,1"},
      {"{0:G15}", 123456789012345678.0, "1.23456789012346E+17", "1,23456789012346E+17"},
      {"{0:G7}", 123456789.0, "1.234568E+08", "1,234568E+08"},
      {"{0:g3}", 12345, "1.23e+04", "1,23e+04"},
      {"{0:G}", 0.1f, "0.1", "0,1"},
      {"{0:R}", 0.1 + 0.2, "0.30000000000000004", "0,30000000000000004"},
      {"{0:N}", 1234.5, "1,234.50", "1.234,50"},
      {"{0:N0}", 1234.5, "1,235", "1.235"},
      {"{0:N2}", -0.001, "0.00", "0,00"},
      {"{0:N1}", 1234567, "1,234,567.0", "1.234.567,0"},
      {"{0:F}", 2.0, "2.00", "2,00"},
      {"{0:F2}", 2.345, "2.35", "2,35"},
      {"{0:F0}", 2.5, "3", "3"},
      {"{0:E2}", 1234.5, "1.23E+003", "1,23E+003"},
      {"{0:P1}", 0.1234, "12.3%", "12,3\u00A0%"},
      {"{0:D}", 42, "42", "42"},
      {"{0:D5}", -42, "-00042", "-00042"},
      {"{0:X}", 255, "FF", "FF"},
      {"{0:x8}", -1, "ffffffff", "ffffffff"},
      {"{0:X}", -1LL, "FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF"},
      {"{0:0.0}", "text", "text", "text"},
      {"{0:d}", DateTime(2026, 12, 23, 4, 5, 9), "12/23/2026", "23.12.2026"},
      {"{0}", DateTime(2026, 12, 23, 4, 5, 9), "12/23/2026 4:05:09 AM", "23.12.2026 04:05:09"},
      {"{0:HH:mm}", DateTime(2026, 12, 23, 4, 5, 9), "04:05", "04:05"},
  };
  for (const SpecCase& c : cases) {
    std::vector<FormatArg> args{c.arg};
    std::string error;
    // The call is evaluated before the argument of value_or, so error is already filled in and a
    // failure shows its message in the comparison.
    EXPECT_EQ(TryFormatComposite(c.format, args, Us(), &error).value_or("<" + error + ">"), c.enUs)
        << c.format;
    EXPECT_EQ(TryFormatComposite(c.format, args, De(), &error).value_or("<" + error + ">"), c.deDe)
        << c.format;
  }
}

TEST(CompositeFormatTest, ErrorsLogOnceAndReturnTheFormatText) {
  // Positions count from 0 in the whole text. The unclosed quote adds a second position, counted
  // within the part after the colon, which is why it is 0 there as well.
  struct Case {
    const char* format;
    const char* message;
  } cases[] = {
      {"Level {1}",
       "Format \"Level {1}\": the placeholder {1} at position 6 has no argument (1 argument "
       "given); the text is left unformatted."},
      {"{",
       "Format \"{\": '{' at position 0 is not closed (write '{{' for a brace); the text is "
       "left unformatted."},
      {"a } b",
       "Format \"a } b\": '}' at position 2 has no matching '{' (write '}}' for a "
       "brace); the text is left unformatted."},
      {"{x}",
       "Format \"{x}\": the placeholder at position 0 must start with an argument index, "
       "found 'x'; the text is left unformatted."},
      {"{0",
       "Format \"{0\": '{' at position 0 is not closed (write '{{' for a brace); the text "
       "is left unformatted."},
      {"{0:0.0",
       "Format \"{0:0.0\": '{' at position 0 is not closed (write '{{' for a brace); "
       "the text is left unformatted."},
      {"{0:D2}",
       "Format \"{0:D2}\": the placeholder at position 0: format 'D2' needs an integer "
       "argument; the text is left unformatted."},
      {"{0:Q}",
       "Format \"{0:Q}\": the placeholder at position 0: unknown format specifier 'Q'; "
       "the text is left unformatted."},
      {"{0,x}",
       "Format \"{0,x}\": the alignment of the placeholder at position 0 must be a "
       "number; the text is left unformatted."},
      {"{0 x}",
       "Format \"{0 x}\": unexpected 'x' in the placeholder at position 0; the text is "
       "left unformatted."},
      {"{0:'0}",
       "Format \"{0:'0}\": the placeholder at position 0: the quote at position 0 of "
       "format \"'0\" is not closed; the text is left unformatted."},
  };
  // The one argument is 2.5, so index 1 has nothing to refer to and D2 fails because the value is
  // not an integer.
  for (const auto& c : cases) {
    // A new capture for each row keeps the count of errors at one per call.
    LogCapture log;
    EXPECT_EQ(FormatComposite(c.format, {2.5}, Us()), c.format);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.format;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message))
        << (log.Lines().empty() ? "" : log.Lines().front().text);
  }
}

TEST(CompositeFormatTest, VariadicFormatUsesTheCurrentCulture) {
  // This must be a copy. A reference to the current culture follows SetCurrent, and the last line
  // would then restore nothing.
  const Culture saved = Culture::Current();
  Culture::SetCurrent(De());
  EXPECT_EQ(Format("{0} / {1} / {2}", 0.5, 3, std::string("x")), "0,5 / 3 / x");
  EXPECT_EQ(Format("plain"), "plain");
  Culture::SetCurrent(Us());
  EXPECT_EQ(Format("{0}", 0.5), "0.5");
  Culture::SetCurrent(saved);
}

}  // namespace
}  // namespace tuft
