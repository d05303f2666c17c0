/*
 * Checks the table of translated terms: loading language files from a folder, choosing the
 * language, looking terms up and reporting bad input. Most tests write small JSON files into a
 * scratch folder, load them and then compare both the table's answers and the exact log lines. One
 * test reads the real data folder instead and holds every language against the English file. A
 * file with any bad entry is rejected as a whole, while the good files next to it still load.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/Localization.h"

namespace tuft {
namespace {

namespace fs = std::filesystem;

// A scratch folder of language files, removed with the fixture.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run side by side out of each
    // other's folder.
    folder_ = fs::temp_directory_path() /
              ("tuft-localization-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended early under the same name may have left, since a stray JSON
    // file would count as a language.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be loaded right after it. Binary mode keeps the bytes as given.
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }

  fs::path folder_;
  Localization table_;
};

TEST_F(LocalizationTest, EveryShippedTableLoads) {
  LogCapture log;
  ASSERT_TRUE(table_.LoadDirectory(fs::path(TUFT_DATA_DIR) / "localization"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  auto languages = table_.AvailableLanguages();
  EXPECT_NE(std::find(languages.begin(), languages.end(), "en"), languages.end());
  EXPECT_NE(std::find(languages.begin(), languages.end(), "de"), languages.end());
  // Every language translates every English term.
  std::ifstream englishFile(fs::path(TUFT_DATA_DIR) / "localization" / "en.json");
  nlohmann::json english = nlohmann::json::parse(englishFile);
  ASSERT_FALSE(english.empty());
  for (const std::string& language : languages) {
    ASSERT_TRUE(table_.SetLanguage(language));
    // Only the English terms are walked, so a term that exists in another language alone goes
    // unnoticed here.
    for (const auto& [term, text] : english.items()) {
      EXPECT_TRUE(table_.HasTranslation(term)) << language << " lacks " << term;
    }
  }
  ASSERT_TRUE(table_.SetLanguage("de"));
  EXPECT_EQ(table_.Translate("level"), "Stufe");
}

TEST_F(LocalizationTest, LooksUpTheCurrentLanguageAndSaysWhenATermIsMissing) {
  Write("en.json", R"({"level": "Level", "only_en": "English"})");
  Write("de.json", R"({"level": "Stufe"})");
  Write("notes.txt", "ignored");
  ASSERT_TRUE(table_.LoadDirectory(folder_));
  // The languages come back sorted by name although en.json was written first, and notes.txt adds
  // none.
  EXPECT_EQ(table_.AvailableLanguages(), (std::vector<std::string>{"de", "en"}));
  ASSERT_TRUE(table_.SetLanguage("de"));
  EXPECT_EQ(table_.CurrentLanguage(), "de");
  std::string text = "unchanged";
  EXPECT_TRUE(table_.TryGetTranslation("level", text));
  EXPECT_EQ(text, "Stufe");
  // Reset so that the next check can tell an untouched output from one that was cleared or
  // overwritten.
  text = "unchanged";
  EXPECT_FALSE(table_.TryGetTranslation("only_en", text)) << "no fallback to another language";
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(table_.Translate("only_en"), "only_en");

  LogCapture log;
  EXPECT_FALSE(table_.SetLanguage("fr"));
  EXPECT_EQ(table_.CurrentLanguage(), "de");
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Localization: no table for the language 'fr' "
                           "(loaded: de, en); keeping 'de'."));
}

TEST_F(LocalizationTest, DefaultLanguageFollowsTheCulture) {
  Write("en.json", R"({"level": "Level"})");
  Write("de.json", R"({"level": "Stufe"})");
  ASSERT_TRUE(table_.LoadDirectory(folder_));
  // The current culture is shared by the whole process, so a copy is kept and restored at the end.
  // The checks in between are EXPECTs, which carry on after a failure and so still reach the
  // restore.
  const Culture saved = Culture::Current();
  Culture::SetCurrent(*Culture::Find("de-DE"));
  EXPECT_EQ(table_.CurrentLanguage(), "de");
  Culture::SetCurrent(*Culture::Find("fr-FR"));
  // There is no French table, so the choice falls to English. No language was set by hand and
  // nothing is loaded again between the two checks, so the answer has to follow the culture at the
  // time of the call.
  EXPECT_EQ(table_.CurrentLanguage(), "en");
  Culture::SetCurrent(saved);
}

TEST_F(LocalizationTest, ABrokenFileLoadsNothingAndSaysWhy) {
  struct Case {
    const char* json;
    const char* problem;
  } cases[] = {
      {R"(["level"])", "$ expected an object of term to text, found an array"},
      {R"({"level": "Level", "count": 3})", "$.count expected a text, found the number 3"},
      {R"({"level": "Level",})",
       "is not valid JSON: parse error at line 1, column 19: syntax error while parsing object "
       "key - unexpected '}'; expected string literal"},
      {"",
       "is not valid JSON: parse error at line 1, column 1: syntax error while parsing value - "
       "unexpected end of input; expected '[', '{', or a literal"},
      {R"({"level": 8E333})", "is not valid JSON: number overflow parsing '8E333'"},
  };
  // Each round overwrites fr.json and starts with a new table and log, so neither languages nor
  // errors carry over. The load reports failure because of the one bad file, yet English must be
  // there.
  for (const auto& c : cases) {
    Write("en.json", R"({"level": "Level"})");
    Write("fr.json", c.json);
    Localization table;
    LogCapture log;
    EXPECT_FALSE(table.LoadDirectory(folder_)) << c.json;
    EXPECT_EQ(table.AvailableLanguages(), std::vector<std::string>{"en"}) << c.json;
    // Must stop the test on failure, because front() on an empty list of lines is undefined.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.json;
    EXPECT_EQ(log.Lines().front().text,
              (folder_ / "fr.json").string() + ": " + c.problem + "; nothing was loaded from this file.");
  }
}

TEST_F(LocalizationTest, EveryEntryThatIsNotATextIsNamed) {
  Write("en.json", R"({"level": "Level"})");
  Write("fr.json", R"({"a b": {}, "c": null, "ok": "ok", "d": true})");
  Localization table;
  LogCapture log;
  EXPECT_FALSE(table.LoadDirectory(folder_));
  const std::string file = (folder_ / "fr.json").string() + ": ";
  const std::string tail = "; nothing was loaded from this file.";
  ASSERT_EQ(log.Count(LogLevel::Error), 3u);
  // A term that is not a plain identifier, here one with a space, is shown in brackets and quotes,
  // the others after a dot.
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + "$[\"a b\"] expected a text, found an object" + tail));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + "$.c expected a text, found null" + tail));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file + "$.d expected a text, found true" + tail));
}

TEST_F(LocalizationTest, ReloadingABrokenFileKeepsTheEarlierTable) {
  ASSERT_TRUE(table_.LoadJson("en", R"({"level": "Level"})", "first"));
  LogCapture log;
  EXPECT_FALSE(table_.LoadJson("en", R"({"level": 1})", "second"));
  // The second text was refused before it could replace anything, so the first one still answers.
  EXPECT_EQ(table_.Translate("level"), "Level");
}

TEST_F(LocalizationTest, AMissingOrEmptyFolderIsAnError) {
  LogCapture log;
  EXPECT_FALSE(table_.LoadDirectory(folder_ / "absent"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization: the folder " +
                                                (folder_ / "absent").string() +
                                                " does not exist; no translations were loaded."));
  EXPECT_FALSE(table_.LoadDirectory(folder_));
  EXPECT_TRUE(log.Contains(
      LogLevel::Error,
      "Localization: no language tables (<language>.json) in " + folder_.string() + "."));
  // With no table there is no language to choose: the name is empty and a lookup gives back the
  // term itself.
  EXPECT_EQ(table_.CurrentLanguage(), "");
  EXPECT_EQ(table_.Translate("level"), "level");
}

}  // namespace
}  // namespace tuft
