/*
 * Checks how cultures write and read dates. The general form, a short date followed by a long
 * time, is compared with fixed texts, then read back through TryParseDateTime in each available
 * culture. Further tests cover what the parser tolerates, what it refuses, and explicit patterns
 * in the invariant culture.
 */
#include <gtest/gtest.h>

#include "engine/text/Culture.h"

namespace tuft {
namespace {

const Culture& Named(const char* name) { return *Culture::Find(name); }

// The morning time shows whether the hour is padded, the afternoon one whether day and month are,
// and whether the culture uses a 12-hour clock.
struct GeneralCase {
  const char* culture;
  const char* morning;    // 2026-12-23 04:05:09
  const char* afternoon;  // 2026-01-02 16:30:00
};

TEST(CultureDateTest, GeneralFormIsShortDateThenLongTime) {
  const GeneralCase cases[] = {
      {"en-US", "12/23/2026 4:05:09 AM", "1/2/2026 4:30:00 PM"},
      {"en-GB", "23/12/2026 04:05:09", "02/01/2026 16:30:00"},
      {"de-DE", "23.12.2026 04:05:09", "02.01.2026 16:30:00"},
      {"fr-FR", "23/12/2026 04:05:09", "02/01/2026 16:30:00"},
      {"ru-RU", "23.12.2026 4:05:09", "02.01.2026 16:30:00"},
      {"", "12/23/2026 04:05:09", "01/02/2026 16:30:00"},
  };
  // The 250 milliseconds do not appear in the expected texts, since the general form stops at
  // seconds.
  DateTime morning(2026, 12, 23, 4, 5, 9, 250);
  DateTime afternoon(2026, 1, 2, 16, 30, 0);
  for (const GeneralCase& c : cases) {
    EXPECT_EQ(Named(c.culture).FormatGeneral(morning), c.morning) << c.culture;
    EXPECT_EQ(Named(c.culture).FormatGeneral(afternoon), c.afternoon) << c.culture;
  }
  // On the 12-hour clock, hour 0 is written as 12 AM and hour 12 as 12 PM.
  EXPECT_EQ(Named("en-US").FormatLongTime(DateTime(2026, 1, 1, 0, 7, 0)), "12:07:00 AM");
  EXPECT_EQ(Named("en-US").FormatLongTime(DateTime(2026, 1, 1, 12, 0, 1)), "12:00:01 PM");
}

TEST(CultureDateTest, GeneralFormRoundTripsInEveryCulture) {
  // Includes a leap day, midnight, noon and the first and last year. None has a fraction of a
  // second, which the general form would lose, making the comparison fail.
  const DateTime moments[] = {
      DateTime(2026, 12, 23, 4, 5, 9),    DateTime(2026, 1, 2, 16, 30, 0),
      DateTime(2024, 2, 29, 0, 0, 0),     DateTime(2000, 6, 15, 12, 0, 0),
      DateTime(1999, 12, 31, 23, 59, 59), DateTime(1, 1, 1, 0, 0, 0),
      DateTime(9999, 12, 31, 11, 59, 59),
  };
  // The names come from the library's own list, so a culture added there is tested as well.
  for (const std::string& name : Culture::AvailableNames()) {
    const Culture& culture = *Culture::Find(name);
    for (const DateTime& moment : moments) {
      std::string text = culture.FormatGeneral(moment);
      DateTime back;
      ASSERT_TRUE(culture.TryParseDateTime(text, back)) << name << " " << text;
      EXPECT_EQ(back, moment) << name << " " << text;
      // The text carries no time zone, so nothing can be said about the kind.
      EXPECT_EQ(back.Kind(), DateTimeKind::Unspecified);
    }
  }
}

TEST(CultureDateTest, ParsingIsLenientAboutDigitsSpacesAndDesignators) {
  // A time without AM or PM is read as 24-hour time even in en-US, so 16:05:09 is accepted. The
  // narrow no-break space U+202F counts as a space before the designator.
  struct Case {
    const char* culture;
    const char* text;
    DateTime expected;
  } cases[] = {
      {"en-US", "01/02/2026 04:05:09 am", DateTime(2026, 1, 2, 4, 5, 9)},
      {"en-US", "  1/2/2026   4:5:9 PM  ", DateTime(2026, 1, 2, 16, 5, 9)},
      {"en-US", "1/2/2026 12:00:00 AM", DateTime(2026, 1, 2, 0, 0, 0)},
      {"en-US", "1/2/2026 12:00:00 PM", DateTime(2026, 1, 2, 12, 0, 0)},
      {"en-US", "1/2/2026 16:05:09", DateTime(2026, 1, 2, 16, 5, 9)},
      {"en-US", "1/2/2026 4:05:09\u202FPM", DateTime(2026, 1, 2, 16, 5, 9)},
      {"de-DE", "2.1.2026 4:05:09", DateTime(2026, 1, 2, 4, 5, 9)},
      {"ru-RU", "02.01.2026 04:05:09", DateTime(2026, 1, 2, 4, 5, 9)},
  };
  for (const auto& c : cases) {
    DateTime value;
    EXPECT_TRUE(Named(c.culture).TryParseDateTime(c.text, value)) << c.culture << " " << c.text;
    EXPECT_EQ(value, c.expected) << c.culture << " " << c.text;
  }
}

TEST(CultureDateTest, RejectsImpossibleOrForeignText) {
  // The hour 13 is refused here because PM follows it. A date without a time is refused as well,
  // and so is 29 February in 2025, which is not a leap year.
  struct Case {
    const char* culture;
    const char* text;
  } cases[] = {
      {"en-US", ""},
      {"en-US", "garbage"},
      {"en-US", "2/30/2026 1:00:00 AM"},  // no such day
      {"en-US", "13/1/2026 1:00:00 AM"},  // no such month
      {"en-US", "1/1/2026 13:00:00 PM"},  // a 12-hour field beyond 12
      {"en-US", "1/1/2026 1:60:00 AM"},
      {"en-US", "1/1/2026 1:00:00 XM"},
      {"en-US", "1/1/2026 1:00:00 AM trailing"},
      {"en-US", "1/1/2026"},
      {"de-DE", "12/23/2026 4:05:09 AM"},  // another culture's form
      {"de-DE", "23.12.2026 24:00:00"},
      {"en-GB", "29/02/2025 10:00:00"},
  };
  for (const auto& c : cases) {
    // A preset date makes it visible that a failed parse leaves the output alone.
    DateTime value(2000, 1, 1);
    EXPECT_FALSE(Named(c.culture).TryParseDateTime(c.text, value)) << c.culture << " " << c.text;
    EXPECT_EQ(value, DateTime(2000, 1, 1));
  }
}

TEST(CultureDateTest, PatternsWriteFractionsLiteralsAndShortYears) {
  const Culture& culture = Culture::Invariant();
  // With 89 milliseconds, fff keeps the leading zero and gives 089, while FFFFFFF drops the
  // trailing zeros of 0890000 and gives the same digits.
  DateTime moment = DateTime(2026, 3, 4, 5, 6, 7, 89);
  EXPECT_EQ(culture.FormatDateTime(moment, "yyyy-MM-dd'T'HH:mm:ss.fff"), "2026-03-04T05:06:07.089");
  EXPECT_EQ(culture.FormatDateTime(moment, "yy/M/d h:m:s t"), "26/3/4 5:6:7 A");
  EXPECT_EQ(culture.FormatDateTime(moment, "ss.FFFFFFF"), "07.089");
  // The backslash makes the first d a plain letter; the second is still the day.
  EXPECT_EQ(culture.FormatDateTime(moment, "\\d d"), "d 4");
}

}  // namespace
}  // namespace tuft
