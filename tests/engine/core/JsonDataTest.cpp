/*
 * Checks the layers that bring data files into the program: parsing text, reading files, checking
 * values and resolving paths. Bad input is reported either through a false result with a problem
 * text or through a JsonDataError, and the tests compare the exact wording. The file and path
 * tests build real files, folders and links in a temporary folder, so they need a system with
 * FIFOs and symbolic links.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/DataPath.h"
#include "engine/core/JsonData.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

namespace fs = std::filesystem;
using JsonData::json;

// Every way a text fails to be JSON, including the numbers that once aborted the program from
// inside the parser.
TEST(JsonDataTest, ParsingNeverThrowsAndSaysWhatIsWrong) {
  struct Case {
    const char* text;
    const char* problem;
  } cases[] = {
      {R"({"Balance": 1e309})", "is not valid JSON: number overflow parsing '1e309'"},
      {"[-8E333]", "is not valid JSON: number overflow parsing '-8E333'"},
      {"", "is not valid JSON: parse error at line 1, column 1: syntax error while parsing value "
           "- unexpected end of input; expected '[', '{', or a literal"},
      {"{\"a\": \"\xFF\"}", "is not valid JSON: parse error at line 1, column 8: syntax error "
                            "while parsing value - invalid string: ill-formed UTF-8 byte; last "
                            "read: '\"\xFF'"},
  };
  for (const Case& c : cases) {
    json value;
    std::string problem;
    EXPECT_FALSE(JsonData::TryParse(c.text, value, problem)) << c.text;
    EXPECT_EQ(problem, c.problem);
    // The throwing form must report the same problem as TryParse. Its path is empty because the
    // text came from no file. If nothing is thrown, ADD_FAILURE records that and the loop goes on
    // with the next case.
    try {
      JsonData::Parse(c.text);
      ADD_FAILURE() << "no JsonDataError for " << c.text;
    } catch (const JsonDataError& error) {
      EXPECT_EQ(error.path, "");
      EXPECT_EQ(error.what, c.problem);
    }
  }
  json value;
  std::string problem;
  // This is the largest finite double, so the overflow check must still let it through.
  EXPECT_TRUE(JsonData::TryParse("1.7976931348623157e308", value, problem)) << problem;
}

// A FIFO once hung the start and a link to /dev/zero aborted it with bad_alloc.
TEST(JsonDataTest, OnlyRegularFilesOfSaneSizeAreRead) {
  testing::TempDir dir;
  // Opening a FIFO for reading blocks until a writer appears, so the kind of file has to be known
  // before it is opened.
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero.json");
  fs::create_directory(dir / "folder.json");
  {
    // Opening the stream creates an empty file, and the inner scope closes it before it is
    // resized.
    std::ofstream big(dir / "big.json");
  }
  // One byte over the limit: 16 * 1024 * 1024 + 1 = 16777217, the size quoted in the message.
  fs::resize_file(dir / "big.json", JsonData::kMaxFileBytes + 1);
  testing::WriteFile(dir / "good.json", R"({"a": 1})");
  // Links are judged by what they lead to: this one reaches a regular file and is read, while
  // zero.json reaches a device and is refused.
  fs::create_symlink(dir / "good.json", dir / "link.json");

  struct Case {
    const char* file;
    const char* problem;
  } cases[] = {
      {"fifo.json", "cannot be read: it is not a regular file"},
      {"zero.json", "cannot be read: it is not a regular file"},
      {"folder.json", "cannot be read: it is a folder, not a file"},
      {"big.json", "cannot be read: it holds 16777217 bytes, more than the 16 MiB a data file may "
                   "hold"},
      {"missing.json", "cannot be read (No such file or directory)"},
  };
  for (const Case& c : cases) {
    // Filled beforehand to show that a failed read leaves the caller's text as it was.
    std::string text = "untouched";
    std::string problem;
    EXPECT_FALSE(JsonData::ReadFile(dir / c.file, text, problem)) << c.file;
    EXPECT_EQ(problem, c.problem);
    EXPECT_EQ(text, "untouched");
    EXPECT_FALSE(JsonData::CheckFile(dir / c.file, problem)) << c.file;
    EXPECT_EQ(problem, c.problem);
  }
  std::string text;
  std::string problem;
  ASSERT_TRUE(JsonData::ReadFile(dir / "link.json", text, problem)) << problem;
  EXPECT_EQ(text, R"({"a": 1})");
  try {
    // For a missing file ParseFile gives a hint about the data folder instead of the system's
    // message that ReadFile reports.
    JsonData::ParseFile(dir / "missing.json");
    ADD_FAILURE() << "no JsonDataError";
  } catch (const JsonDataError& error) {
    EXPECT_EQ(error.what, "cannot be read; is --data-dir the game's data folder?");
  }
}

TEST(JsonDataTest, ProblemsKeepEveryErrorOfASourceInOrder) {
  // Every field breaks one check below: a is text, b is not positive, c exceeds the largest float,
  // d has one entry instead of two. The field e is absent.
  const json root = JsonData::Parse(R"({"a": "x", "b": -1, "c": 3.5e38, "d": [1]})");
  JsonData::Problems problems("f.json");
  // Try returns true when the check inside passes. A failing check is recorded instead of
  // escaping, so the calls after it still run and one pass yields all five lines.
  EXPECT_TRUE(problems.Try([&] { JsonData::ExpectObject(root, "$", {"a", "b", "c", "d"}); }));
  problems.Try([&] { JsonData::Number(root, "$", "a", 0, 1); });
  problems.Try([&] { JsonData::Float(root, "$", "b", JsonData::kPositive); });
  problems.Try([&] { JsonData::Float(root, "$", "c", JsonData::kPositive); });
  problems.Try([&] { JsonData::Array(root, "$", "d", 2, 2); });
  problems.Try([&] { JsonData::Field(root, "$", "e"); });
  // Each line starts with the source name given to the constructor. Lines are separated by a
  // newline, with none after the last.
  EXPECT_EQ(problems.Text(),
            "f.json: $.a expected a number from 0 to 1, found the text \"x\"\n"
            "f.json: $.b expected a number greater than 0, found the number -1\n"
            "f.json: $.c is 3.5e+38, beyond the largest number it may hold (3.40282e+38)\n"
            "f.json: $.d expected an array of exactly 2 entries, found 1\n"
            "f.json: $.e is missing");
}

TEST(DataPathTest, DesignerPathsStayInsideTheDataFolder) {
  testing::TempDir dir;
  fs::create_directories(dir / "data" / "textures");
  testing::WriteFile(dir / "data" / "textures" / "a.png", "x");
  // This file really exists beside the data folder, so "../secret" is refused for where it leads
  // and not for being missing.
  testing::WriteFile(dir / "secret", "x");
  fs::create_symlink(dir / "secret", dir / "data" / "textures" / "out.png");
  // A relative link target is resolved from the link's own folder, so this one stays inside
  // textures.
  fs::create_symlink("a.png", dir / "data" / "textures" / "in.png");
  const fs::path data = dir / "data";

  struct Case {
    const char* path;
    const char* problem;  // empty: resolves
  } cases[] = {
      {"/etc/passwd", "\"/etc/passwd\" is an absolute path; name a file inside the data folder"},
      {"../secret",
       "\"../secret\" climbs out of the data folder with \"..\"; name a file inside the data "
       "folder"},
      {"textures/../../secret",
       "\"textures/../../secret\" climbs out of the data folder with \"..\"; name a file inside "
       "the data folder"},
      {"textures/out.png",
       "\"textures/out.png\" leads out of the data folder through a link; name a file inside "
       "the data folder"},
      {"", "is an empty path; name a file inside the data folder"},
      {"textures/../textures/a.png", ""},
      {"textures/in.png", ""},
      {"textures/not-there.png", ""},  // whether it exists is the loader's question
  };
  for (const Case& c : cases) {
    fs::path resolved;
    std::string problem;
    const bool ok = DataPath::Resolve(data, c.path, resolved, problem);
    // An empty expected problem marks a path that must resolve. Using ".." is allowed as long as
    // the path stays inside, as in "textures/../textures/a.png".
    EXPECT_EQ(ok, std::string(c.problem).empty()) << c.path << ": " << problem;
    if (!ok) {
      EXPECT_EQ(problem, c.problem);
    } else {
      // Finding the prefix at position 0 is a starts-with test. The added slash keeps a sibling
      // such as "data2" from passing as "data", and canonical() resolves links in the temporary
      // folder's own path.
      EXPECT_EQ(resolved.string().rfind(fs::canonical(data).string() + "/", 0), 0u);
    }
  }
}

}  // namespace
}  // namespace tuft
