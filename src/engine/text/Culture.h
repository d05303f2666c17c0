#pragma once
// A culture decides how numbers and date-times read as text: decimal and group separators, the
// short date and long time patterns. A few cultures are built in; the current one comes from the
// command line (--culture), else the environment, else en-US. Stored doubles and date-times are
// written and read in the current culture, so every format here has a parser that reads it back.
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"

namespace tuft {

struct CultureData {
  std::string name;  // "en-US"; empty for the invariant culture
  std::string decimalSeparator;
  std::string groupSeparator;
  std::string negativeSign;
  std::string percentSuffix;  // "%" or "\u00A0%": what follows the number in the "P" format
  std::string shortDatePattern;
  std::string longTimePattern;
  std::string amDesignator;
  std::string pmDesignator;
};

class Culture {
 public:
  explicit Culture(CultureData data);

  const std::string& Name() const { return data_.name; }
  const std::string& DecimalSeparator() const { return data_.decimalSeparator; }
  const std::string& GroupSeparator() const { return data_.groupSeparator; }
  const std::string& NegativeSign() const { return data_.negativeSign; }
  const std::string& PercentSuffix() const { return data_.percentSuffix; }
  const std::string& ShortDatePattern() const { return data_.shortDatePattern; }
  const std::string& LongTimePattern() const { return data_.longTimePattern; }
  const std::string& AmDesignator() const { return data_.amDesignator; }
  const std::string& PmDesignator() const { return data_.pmDesignator; }

  static const Culture& Invariant();
  // "de-DE", "de_DE.UTF-8", "de_DE@euro", "de" (the language's main culture), any case;
  // "", "C", "POSIX" and "invariant" give the invariant culture; nullptr for anything else.
  static const Culture* Find(std::string_view name);
  // Names of the built-in cultures, invariant ("") first.
  static std::vector<std::string> AvailableNames();
  // LC_ALL, then LC_NUMERIC, then LANG (the first that is set and not empty); a known language
  // with an unknown region takes the language's main culture; otherwise en-US.
  static const Culture& FromEnvironment();

  // FromEnvironment until SetCurrent is called.
  static const Culture& Current();
  static void SetCurrent(const Culture& culture);
  // Logs an error naming the known cultures and keeps the current one when the name is unknown.
  static bool SetCurrent(std::string_view name);

  // ---- Numbers. Non-finite values are written "NaN", "Infinity", "-Infinity".
  // The general form ("G15", "G7"): the shorter of fixed and exponent form, no trailing zeros;
  // exponent form ("1E+15", "1E-05") when the exponent is below -4 or not below the precision.
  std::string FormatGeneral(double value, int significantDigits = 15) const;
  // "0", "0.0", "F2": exactly `decimals` decimals, rounded half away from zero from the value's
  // 15 significant digits (so 1.005 gives "1.01", 2.5 gives "3").
  std::string FormatFixed(double value, int decimals) const;
  // "N2": as FormatFixed with group separators ("1,234.50", "1.234,50", "1 234,50").
  std::string FormatNumber(double value, int decimals) const;

  // Reads what the formats above write: surrounding white space, a leading sign, group separators
  // in the integer part, the decimal separator, an exponent; also "Infinity", "-Infinity", "NaN"
  // (any case). Empty text, a lone sign, junk or trailing characters give false and leave out.
  bool TryParseDouble(std::string_view text, double& out) const;
  // Surrounding white space and a leading sign; false on junk or overflow.
  bool TryParseInt(std::string_view text, int& out) const;
  bool TryParseInt64(std::string_view text, long long& out) const;

  // ---- Date-times. The fields are written as they stand; the kind is not looked at.
  // Short date, a blank, long time: en-US "12/23/2026 4:05:09 AM", de-DE "23.12.2026 04:05:09".
  std::string FormatGeneral(const DateTime& value) const;
  std::string FormatShortDate(const DateTime& value) const;
  std::string FormatLongTime(const DateTime& value) const;
  // A date-time pattern: d dd M MM y yy yyyy h hh H HH m mm s ss f..fffffff t tt, quoted or
  // backslash-escaped literals; any other character stands for itself.
  std::string FormatDateTime(const DateTime& value, std::string_view pattern) const;
  // Reads the general form back (kind Unspecified: the text carries no zone). One or two digits
  // for every field but the year, surrounding white space, any case of the AM/PM designator, and
  // a missing designator read as a 24-hour time.
  bool TryParseDateTime(std::string_view text, DateTime& out) const;

 private:
  CultureData data_;
};

}  // namespace tuft
