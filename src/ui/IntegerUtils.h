#pragma once
// English ordinals of integers (1st, 22nd, 113th).
#include <cstdint>
#include <string>

namespace tuft {

class IntegerUtils {
 public:
  // "th" for a tens digit of 1, else by the last digit with its sign kept (so -1 gives -1th).
  static std::string ToOrdinal(std::int32_t num);
};

}  // namespace tuft
