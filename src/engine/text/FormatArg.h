#pragma once
// One argument of composite formatting. The implicit constructors let callers pass plain values:
// FormatComposite("Level {0}", {3}) or Format("{0} of {1}", cut, total).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/time/DateTime.h"

namespace tuft {

class FormatArg {
 public:
  struct Signed {
    std::int64_t value;
    int bits;  // 32 or 64: the width of the hexadecimal form
  };
  struct Unsigned {
    std::uint64_t value;
    int bits;
  };
  using Value = std::variant<double, float, Signed, Unsigned, bool, std::string, DateTime>;

  FormatArg(double v) : value_(v) {}
  FormatArg(float v) : value_(v) {}
  FormatArg(int v) : value_(Signed{v, 32}) {}
  FormatArg(long v) : value_(Signed{v, static_cast<int>(sizeof(long) * 8)}) {}
  FormatArg(long long v) : value_(Signed{v, 64}) {}
  FormatArg(unsigned v) : value_(Unsigned{v, 32}) {}
  FormatArg(unsigned long v) : value_(Unsigned{v, static_cast<int>(sizeof(long) * 8)}) {}
  FormatArg(unsigned long long v) : value_(Unsigned{v, 64}) {}
  FormatArg(bool v) : value_(v) {}
  FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}
  FormatArg(const std::string& v) : value_(v) {}
  FormatArg(std::string&& v) : value_(std::move(v)) {}
  FormatArg(const DateTime& v) : value_(v) {}

  const Value& Get() const { return value_; }

 private:
  Value value_;
};

}  // namespace tuft
