/*
 * Feeds argument lists to ParseCommandLine and checks the returned result without starting a run.
 * Successful lines are judged by the options they fill in, and refused lines by the exact error
 * text, since that text is what the user sees. Parse is the shared way in, and a table supplies
 * the refused lines. A test that dereferences an option first asserts that parsing succeeded,
 * because an option that was not given holds no value.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tuft {
namespace {

// Lets a test write its arguments as a braced list. The list starts with the first real argument,
// without the program's name.
CommandLineResult Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(CommandLineTest, NoArgumentsRunsTheWindowWithDefaults) {
  const CommandLineResult result = Parse({});
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.options.command, AppOptions::Command::Run);
  EXPECT_FALSE(result.options.headless);
  // This asks whether a value is present, not whether it is zero: "--seconds 0" is a legal setting
  // and differs from leaving the option out.
  EXPECT_FALSE(result.options.seconds);
  EXPECT_FALSE(result.options.screenshot);
  EXPECT_FALSE(result.options.size);
  EXPECT_FALSE(result.options.seed);
  EXPECT_FALSE(result.options.saveDir);
  EXPECT_FALSE(result.options.culture);
  EXPECT_FALSE(result.options.debugOverlay);
}

TEST(CommandLineTest, ReadsEveryOptionInBothSpellings) {
  // Mixes "--name value" with "--name=value" in one line, so a value taken from the wrong argument
  // would also upset the options after it.
  const CommandLineResult result =
      Parse({"--headless", "--seconds", "2.5", "--screenshot=/tmp/s.png", "--size", "320x240",
             "--seed=18446744073709551615", "--script", "run.jsonl", "--save-dir", "saves",
             "--culture=de-DE", "--data-dir", "data2", "--quiet", "--debug-overlay"});
  ASSERT_TRUE(result.ok) << result.error;
  const AppOptions& o = result.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.quiet);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(*o.screenshot, "/tmp/s.png");
  EXPECT_EQ(*o.size, (WindowSize{320, 240}));
  // This is 2^64 - 1, the largest seed. Reading it by way of a double would round it to 2^64, so
  // the exact comparison shows that whole-number parsing is used.
  EXPECT_EQ(*o.seed, 18446744073709551615ULL);
  EXPECT_EQ(*o.script, "run.jsonl");
  EXPECT_EQ(*o.saveDir, "saves");
  EXPECT_EQ(*o.culture, "de-DE");
  EXPECT_EQ(*o.dataDir, "data2");
  EXPECT_TRUE(o.debugOverlay);
}

TEST(CommandLineTest, PrefsCommands) {
  CommandLineResult exported = Parse({"prefs", "export", "out.json", "--save-dir", "s"});
  ASSERT_TRUE(exported.ok) << exported.error;
  EXPECT_EQ(exported.options.command, AppOptions::Command::PrefsExport);
  EXPECT_EQ(exported.options.prefsFile, "out.json");
  EXPECT_EQ(*exported.options.saveDir, "s");

  // Here the option stands before the command words and above it stands after them; both orders
  // must give the same kind of result.
  CommandLineResult imported = Parse({"--save-dir=s", "prefs", "import", "in.json"});
  ASSERT_TRUE(imported.ok) << imported.error;
  EXPECT_EQ(imported.options.command, AppOptions::Command::PrefsImport);
  EXPECT_EQ(imported.options.prefsFile, "in.json");
}

TEST(CommandLineTest, HelpWinsAndListsEveryOption) {
  // "x" is no number of seconds and would be refused by itself, yet the later --help turns the
  // line into a successful one.
  const CommandLineResult result = Parse({"--seconds", "x", "--help"});
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.options.command, AppOptions::Command::Help);
  const std::string help = CommandLineHelp();
  // The entries include the value's placeholder, such as "S" or "WxH", so the help must show what
  // an option takes and not just its name.
  for (const char* option : {"--headless", "--seconds S", "--screenshot FILE", "--size WxH",
                             "--seed N", "--script FILE", "--save-dir DIR", "--culture NAME", "--debug-overlay",
                             "prefs export FILE", "prefs import FILE"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

// One refused command line with the full error it must give.
struct BadLine {
  std::vector<std::string> args;
  std::string error;
};

class CommandLineErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineErrorTest, NamesTheProblem) {
  // The arguments come straight from the table row, so a new refusal needs a new row and no new
  // test.
  const CommandLineResult result = Parse(GetParam().args);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, GetParam().error);
}

// The rows sit at the edges of each rule. "2s" and "320x240x2" begin well, so the whole text must
// be used up; "inf" is a number to the C library but not a usable time; 0 is just below the
// smallest side; and 18446744073709551616 is one above the largest seed. "--seconds" alone lacks a
// value, while "--screenshot=" has an empty one, and the two get different messages. The prefs
// rows show that exactly one file name must follow a known action.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrorTest,
    ::testing::Values(
        BadLine{{"--fast"},
                "tuftmire: unknown option \"--fast\" (tuftmire --help lists what it accepts)"},
        BadLine{{"--seconds"}, "tuftmire: --seconds needs a value S"},
        BadLine{{"--seconds", "-1"},
                "tuftmire: --seconds: \"-1\" is not a number of seconds of 0 or more, such as 10 "
                "or 2.5"},
        BadLine{{"--seconds=2s"},
                "tuftmire: --seconds: \"2s\" is not a number of seconds of 0 or more, such as 10 "
                "or 2.5"},
        BadLine{{"--seconds", "inf"},
                "tuftmire: --seconds: \"inf\" is not a number of seconds of 0 or more, such as "
                "10 or 2.5"},
        BadLine{{"--size", "320"},
                "tuftmire: --size: \"320\" is not a size in pixels as WIDTHxHEIGHT, such as "
                "540x960, each side 1 to 16384"},
        BadLine{{"--size", "0x240"},
                "tuftmire: --size: \"0x240\" is not a size in pixels as WIDTHxHEIGHT, such as "
                "540x960, each side 1 to 16384"},
        BadLine{{"--size=320x240x2"},
                "tuftmire: --size: \"320x240x2\" is not a size in pixels as WIDTHxHEIGHT, such "
                "as 540x960, each side 1 to 16384"},
        BadLine{{"--seed", "-3"},
                "tuftmire: --seed: \"-3\" is not a whole number from 0 to 18446744073709551615"},
        BadLine{{"--seed", "18446744073709551616"},
                "tuftmire: --seed: \"18446744073709551616\" is not a whole number from 0 to "
                "18446744073709551615"},
        BadLine{{"--screenshot="}, "tuftmire: --screenshot: \"\" is not a file or folder name"},
        BadLine{{"--culture", "xx-YY"},
                "tuftmire: --culture: \"xx-YY\" is not a known culture: en-US, en-GB, de-DE, "
                "fr-FR, ru-RU, invariant"},
        BadLine{{"--culture="},
                "tuftmire: --culture: \"\" is not a known culture: en-US, en-GB, de-DE, "
                "fr-FR, ru-RU, invariant"},
        BadLine{{"--headless=yes"}, "tuftmire: --headless takes no value"},
        BadLine{{"play"},
                "tuftmire: unknown command \"play\" (tuftmire --help lists what it accepts)"},
        BadLine{{"prefs", "export"},
                "tuftmire: prefs needs \"export FILE\" or \"import FILE\" (tuftmire --help "
                "lists what it accepts)"},
        BadLine{{"prefs", "merge", "f.json"},
                "tuftmire: prefs needs \"export FILE\" or \"import FILE\" (tuftmire --help "
                "lists what it accepts)"},
        BadLine{{"prefs", "import", "a.json", "b.json"},
                "tuftmire: prefs needs \"export FILE\" or \"import FILE\" (tuftmire --help "
                "lists what it accepts)"}));

}  // namespace
}  // namespace tuft
