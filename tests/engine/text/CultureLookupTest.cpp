/*
 * Checks how a culture is chosen: by name with Find, from the locale variables with
 * FromEnvironment, and as the shared current culture with SetCurrent. The tests change the process
 * environment and the current culture, so each restores what it changed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Culture.h"

namespace tuft {
namespace {

TEST(CultureLookupTest, FindAcceptsLocaleSpellings) {
  // Case, underscore, encoding and modifier make no difference, and a bare language picks one
  // region, as "en" does en-US. An unknown region is not replaced by a known one: "de-CH" finds
  // nothing, whereas FromEnvironment below maps de_AT to de-DE.
  struct Case {
    const char* name;
    const char* culture;  // nullptr: unknown
  } cases[] = {
      {"de-DE", "de-DE"},
      {"de_DE.UTF-8", "de-DE"},
      {"DE_de", "de-DE"},
      {"fr_FR@euro", "fr-FR"},
      {"ru", "ru-RU"},
      {"en", "en-US"},
      {"en_GB.utf8", "en-GB"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"", ""},
      {"invariant", ""},
      {"xx-YY", nullptr},
      {"de-CH", nullptr},
      {"klingon", nullptr},
  };
  for (const auto& c : cases) {
    const Culture* found = Culture::Find(c.name);
    if (c.culture == nullptr) {
      EXPECT_EQ(found, nullptr) << c.name;
    } else {
      ASSERT_NE(found, nullptr) << c.name;
      EXPECT_EQ(found->Name(), c.culture) << c.name;
    }
  }
  // Compares addresses: Find hands out the shared invariant culture, not a copy.
  EXPECT_EQ(&Culture::Invariant(), Culture::Find("C"));
}

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment {
 public:
  LocaleEnvironment(const char* lcAll, const char* lcNumeric, const char* lang) {
    Set("LC_ALL", lcAll);
    Set("LC_NUMERIC", lcNumeric);
    Set("LANG", lang);
  }
  ~LocaleEnvironment() {
    // A variable that was not set is removed again, as setting it to an empty string would leave a
    // different environment.
    for (auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may not survive setenv.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(CultureLookupTest, EnvironmentPicksTheCulture) {
  // A null pointer leaves the variable unset. LC_ALL wins over LANG; if it is empty it is passed
  // over, and LC_NUMERIC wins over LANG. Without a known language the result is en-US.
  struct Case {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    const char* culture;
  } cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de-DE"},
      {nullptr, nullptr, "C.UTF-8", ""},
      {nullptr, nullptr, nullptr, "en-US"},
      {nullptr, nullptr, "xx_YY.UTF-8", "en-US"},
      {nullptr, nullptr, "de_AT.UTF-8", "de-DE"},  // known language, unknown region
      {"fr_FR.UTF-8", nullptr, "de_DE.UTF-8", "fr-FR"},
      {"", "ru_RU.UTF-8", "de_DE.UTF-8", "ru-RU"},
  };
  for (const auto& c : cases) {
    // Destroyed at the end of each pass, so every row starts from the original environment.
    LocaleEnvironment environment(c.lcAll, c.lcNumeric, c.lang);
    EXPECT_EQ(Culture::FromEnvironment().Name(), c.culture)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST(CultureLookupTest, SetCurrentByNameRefusesUnknownNames) {
  // The copy keeps the old culture for the last line, while the reference after it is bound before
  // the change in order to see it.
  const Culture saved = Culture::Current();
  const Culture& current = Culture::Current();
  EXPECT_TRUE(Culture::SetCurrent("de-DE"));
  EXPECT_EQ(current.Name(), "de-DE") << "a reference to the current culture follows it";
  LogCapture log;
  EXPECT_FALSE(Culture::SetCurrent("xx-YY"));
  EXPECT_EQ(Culture::Current().Name(), "de-DE");
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Culture: unknown culture 'xx-YY'; known cultures are en-US, en-GB, "
                           "de-DE, fr-FR, ru-RU, invariant. Keeping 'de-DE'."));
  Culture::SetCurrent(saved);
}

}  // namespace
}  // namespace tuft
