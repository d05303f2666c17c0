/*
 * Checks how script text with one JSON object per line becomes a list of steps and a list of
 * errors. ParseScript fills both lists and returns whether the script is good; LoadScript does the
 * same from a path. A good script pins the steps' kinds, values and source lines, and a table of
 * bad lines pins the exact messages. The remaining tests cover several errors in one script and a
 * script that cannot be opened.
 */
#include "app/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace tuft {
namespace {

// The script mixes the forms a line may take: a blank line, a Windows line ending, leading spaces,
// keys in another order and a last line without a newline. Thirteen lines with one blank give
// twelve steps.
TEST(ScriptParserTest, ReadsEveryCommand) {
  const std::string script =
      "{\"frames\": 10}\n"
      "\n"
      "{\"seconds\": 1.5}\r\n"
      "  {\"pointer\": \"down\", \"x\": 12.5, \"y\": 40}\n"
      "{\"y\": 3, \"pointer\": \"move\", \"x\": -1}\n"
      "{\"pointer\": \"up\", \"x\": 0, \"y\": 0}\n"
      "{\"click\": \"Canvas/Panel/Buy\"}\n"
      "{\"pause\": true}\n"
      "{\"clock\": -3600}\n"
      "{\"pause\": false}\n"
      "{\"dump\": \"out/state.json\"}\n"
      "{\"key\": \"Escape\"}\n"
      "{\"quit\": true}";
  std::vector<ScriptStep> steps;
  std::vector<std::string> errors;
  ASSERT_TRUE(ParseScript(script, steps, errors)) << errors.front();
  ASSERT_EQ(steps.size(), 12u);
  using Kind = ScriptStep::Kind;

  EXPECT_EQ(steps[0].kind, Kind::Frames);
  EXPECT_EQ(steps[0].frames, 10);
  EXPECT_EQ(steps[0].line, 1);
  EXPECT_EQ(steps[1].kind, Kind::Seconds);
  EXPECT_DOUBLE_EQ(steps[1].seconds, 1.5);
  EXPECT_EQ(steps[1].line, 3);
  EXPECT_EQ(steps[2].kind, Kind::Pointer);
  EXPECT_EQ(steps[2].pointer.kind, PointerEvent::Kind::Down);
  EXPECT_EQ(steps[2].pointer.position, Vector2(12.5f, 40.0f));
  EXPECT_EQ(steps[3].pointer.kind, PointerEvent::Kind::Move);
  // Here y comes before x in the script, and -1 shows that a position outside the window is
  // accepted.
  EXPECT_EQ(steps[3].pointer.position, Vector2(-1.0f, 3.0f));
  EXPECT_EQ(steps[4].pointer.kind, PointerEvent::Kind::Up);
  EXPECT_EQ(steps[5].kind, Kind::Click);
  EXPECT_EQ(steps[5].text, "Canvas/Panel/Buy");
  EXPECT_EQ(steps[6].kind, Kind::Pause);
  EXPECT_TRUE(steps[6].pause);
  EXPECT_EQ(steps[7].kind, Kind::Clock);
  // Negative seconds are allowed for the clock, unlike for the seconds command, which needs 0 or
  // more.
  EXPECT_DOUBLE_EQ(steps[7].seconds, -3600);
  EXPECT_FALSE(steps[8].pause);
  EXPECT_EQ(steps[9].kind, Kind::Dump);
  EXPECT_EQ(steps[9].text, "out/state.json");
  EXPECT_EQ(steps[10].kind, Kind::Key);
  EXPECT_EQ(steps[10].text, "Escape");
  EXPECT_EQ(steps[11].kind, Kind::Quit);
  EXPECT_EQ(steps[11].line, 13);
}

struct BadScriptLine {
  std::string line;
  std::string error;  // after "line 2: "
};

class ScriptParserErrorTest : public ::testing::TestWithParam<BadScriptLine> {};

// The bad line is the second one, after a good line, to pin the numbering.
TEST_P(ScriptParserErrorTest, NamesTheLineAndTheProblem) {
  std::vector<ScriptStep> steps;
  std::vector<std::string> errors;
  EXPECT_FALSE(ParseScript("{\"frames\": 1}\n" + GetParam().line + "\n", steps, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "line 2: " + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptParserErrorTest,
    ::testing::Values(
        BadScriptLine{"frames 10",
                      "is not valid JSON: parse error at line 1, column 2: syntax error while "
                      "parsing value - invalid literal; last read: 'fr'"},
        BadScriptLine{"{\"seconds\": 8E333}",
                      "is not valid JSON: number overflow parsing '8E333'"},
        BadScriptLine{"{\"pointer\": \"down\", \"x\": 1e300, \"y\": 2}",
                      "\"pointer\" needs a number \"x\" (window pixels from the top left), found "
                      "the number 1e+300"},
        BadScriptLine{"[1, 2]", "expected a JSON object such as {\"frames\": 60}, found an array"},
        BadScriptLine{"{}",
                      "the object names no command; use one of frames, seconds, pointer, click, "
                      "pause, clock, key, dump or quit"},
        BadScriptLine{"{\"jump\": 3}",
                      "unknown command \"jump\"; use one of frames, seconds, pointer, click, "
                      "pause, clock, key, dump or quit"},
        BadScriptLine{"{\"frames\": 1, \"seconds\": 2}",
                      "one command a line, found \"frames\" and \"seconds\""},
        BadScriptLine{"{\"frames\": 2.5}",
                      "\"frames\" needs a whole number of frames of 0 or more, found the number 2.5"},
        BadScriptLine{"{\"frames\": -1}",
                      "\"frames\" needs a whole number of frames of 0 or more, found the number -1"},
        BadScriptLine{"{\"frames\": 5, \"x\": 1}", "\"frames\" takes no \"x\""},
        BadScriptLine{"{\"seconds\": \"2\"}",
                      "\"seconds\" needs a number of seconds of 0 or more, found the text \"2\""},
        BadScriptLine{"{\"pointer\": \"press\", \"x\": 1, \"y\": 2}",
                      "\"pointer\" needs \"down\", \"move\" or \"up\", found the text \"press\""},
        BadScriptLine{"{\"pointer\": \"down\", \"x\": 1}",
                      "\"pointer\" needs a number \"y\" (window pixels from the top left)"},
        BadScriptLine{"{\"pointer\": \"down\", \"x\": \"1\", \"y\": 2}",
                      "\"pointer\" needs a number \"x\" (window pixels from the top left), found "
                      "the text \"1\""},
        BadScriptLine{"{\"click\": \"\"}",
                      "\"click\" needs the object's scene path as text, found the text \"\""},
        BadScriptLine{"{\"pause\": 1}", "\"pause\" needs true or false, found the number 1"},
        BadScriptLine{"{\"clock\": null}", "\"clock\" needs a number of seconds, found null"},
        BadScriptLine{"{\"key\": \"F11\"}",
                      "\"key\" needs \"Escape\" or \"F12\", found the text \"F11\""},
        BadScriptLine{"{\"dump\": 7}", "\"dump\" needs a file name as text, found the number 7"},
        BadScriptLine{"{\"quit\": false}", "\"quit\" needs true, found false"}));

TEST(ScriptParserTest, ReportsEveryBadLine) {
  std::vector<ScriptStep> steps;
  std::vector<std::string> errors;
  EXPECT_FALSE(ParseScript("{\"frames\": 1}\n{\"fly\": 1}\n{\"frames\": 2}\n{\"quit\": 0}\n", steps,
                           errors));
  ASSERT_EQ(errors.size(), 2u);
  // With position 0, rfind can match only at the start, so this tests the prefix without pinning
  // the rest of the message.
  EXPECT_EQ(errors[0].rfind("line 2: ", 0), 0u);
  EXPECT_EQ(errors[1].rfind("line 4: ", 0), 0u);
}

// The error has no line number, since no line was read, and no path either; whoever shows it has
// to add the path.
TEST(ScriptParserTest, UnreadableFileIsOneError) {
  testing::TempDir dir;
  std::vector<ScriptStep> steps;
  std::vector<std::string> errors;
  EXPECT_FALSE(LoadScript(dir / "missing.jsonl", steps, errors));
  EXPECT_EQ(errors, std::vector<std::string>{"cannot be read (No such file or directory)"});
}

}  // namespace
}  // namespace tuft
