/*
 * Runs a table of names through AddSpaces, printing the input when a case fails.
 */
#include <gtest/gtest.h>

#include "utilities/StringUtils.h"

namespace tuft {
namespace {

// A capital gets a space when a lowercase letter precedes it ("ItemA") or follows it ("UIButton"),
// except at the start; "ABC" has neither.
TEST(StringUtilsTest, AddSpacesBeforeCapitalsThatStartAWord) {
  struct Case {
    const char* input;
    const char* expected;
  } cases[] = {
      {"GrassCut", "Grass Cut"},
      {"UIButton", "UI Button"},
      {"ABC", "ABC"},
      {"PaymentDeclined", "Payment Declined"},
      {"ÄpfelÜber", "Äpfel Über"},
      {"PlaySoundButton", "Play Sound Button"},
      {"", ""},
      {"lowercase", "lowercase"},
      {"already Spaced", "already  Spaced"},  // the pattern does not look at blanks
      {"Drone7Level", "Drone7 Level"},
      {"ItemA", "Item A"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringUtils::AddSpaces(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace tuft
