/*
 * Checks replacing and matching by regular expression on UTF-8 text, and that any failure returns
 * the input unchanged and logs one error per call.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/Regex.h"

namespace tuft {
namespace {

TEST(RegexTest, ReplacesEveryMatchWithGroupReferences) {
  EXPECT_EQ(Regex::Replace("a1b22c333", "[0-9]+", "<$0>"), "a<1>b<22>c<333>");
  EXPECT_EQ(Regex::Replace("key=value", "(\\w+)=(\\w+)", "${2}=$1"), "value=key");
  EXPECT_EQ(Regex::Replace("grüne Wiese", "\\p{Lu}", "_"), "grüne _iese");
  // x* matches the empty text once, so even an empty input gets one replacement.
  EXPECT_EQ(Regex::Replace("", "x*", "-"), "-");
  EXPECT_EQ(Regex::Replace(std::string(5000, 'a'), "a", "bb"), std::string(10000, 'b'))
      << "an output longer than the first buffer";
  EXPECT_TRUE(Regex::IsMatch("GrassCut", "^\\p{Lu}\\p{Ll}+\\p{Lu}"));
  EXPECT_FALSE(Regex::IsMatch("grass", "\\p{Lu}"));
}

TEST(RegexTest, BadPatternsAndInputLeaveTheTextUnchanged) {
  LogCapture log;
  EXPECT_EQ(Regex::Replace("text", "(unclosed", "x"), "text");
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Regex - Replace: the pattern \"(unclosed\" does not compile: missing "
                           "closing parenthesis at offset 9; the text is left unchanged."));
  EXPECT_EQ(Regex::Replace("text", "(unclosed", "x"), "text");
  EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "a cached bad pattern still reports each use";
  EXPECT_EQ(Regex::Replace("text", "t", "$9"), "text");
  // The byte FF never occurs in UTF-8. The pattern would match the u of "utf", so an unchanged
  // result shows that nothing was replaced.
  EXPECT_EQ(Regex::Replace("bad \xFF utf", "u", "x"), "bad \xFF utf");
  // Two uses of the unclosed pattern, the missing group 9 and the invalid input make four.
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

}  // namespace
}  // namespace tuft
