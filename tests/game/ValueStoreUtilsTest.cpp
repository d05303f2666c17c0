/*
 * Checks how amounts are stored as text and read back under the current culture. The fixture puts
 * an in-memory store behind PlayerPrefs, so a test can write raw text to the store and read it
 * through ValueStoreUtils, or the other way round. Reads that fail give the caller's default, and
 * a log capture shows whether the failure was reported.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "game/ValueStoreUtils.h"

namespace tuft {
namespace {

class ValueStoreUtilsTest : public ::testing::Test {
 protected:
  ValueStoreUtilsTest() { PlayerPrefs::SetStore(store_.get()); }
  ~ValueStoreUtilsTest() override {
    PlayerPrefs::SetStore(nullptr);
    // The culture is shared by the whole process, so it is put back for the tests that follow.
    Culture::SetCurrent(previous_);
  }

  void UseCulture(const char* name) { ASSERT_TRUE(Culture::SetCurrent(name)) << name; }

  // Initialised with the fixture, before a test can switch the culture.
  const Culture& previous_ = Culture::Current();
  std::unique_ptr<KeyValueStore> store_ = KeyValueStore::InMemory();
};

// One amount with its expected text in each culture. readBack is separate because the text keeps
// 15 significant digits: 0.1 + 0.2 is slightly above 0.3 as a double, is written as 0.3 and comes
// back as 0.3. The 15 digits of 999999999999999 stay plain, while 1e15 needs 16 and turns to an
// exponent.
struct StoredDouble {
  double value;
  const char* enUs;
  const char* deDe;
  double readBack;
};

TEST_F(ValueStoreUtilsTest, WritesTheGeneralFormOfTheCultureAndReadsItBack) {
  const StoredDouble cases[] = {
      {0.0, "0", "0", 0.0},
      {1.5, "1.5", "1,5", 1.5},
      {-2.25, "-2.25", "-2,25", -2.25},
      {123456.789, "123456.789", "123456,789", 123456.789},
      {0.1 + 0.2, "0.3", "0,3", 0.3},
      {999999999999999.0, "999999999999999", "999999999999999", 999999999999999.0},
      {1e15, "1E+15", "1E+15", 1e15},
      {1e30, "1E+30", "1E+30", 1e30},
      {1.0 / 3.0, "0.333333333333333", "0,333333333333333", 0.333333333333333},
      {0.00001, "1E-05", "1E-05", 0.00001},
  };
  for (const char* culture : {"en-US", "de-DE"}) {
    UseCulture(culture);
    for (const StoredDouble& item : cases) {
      LogCapture log;
      ValueStoreUtils::SetDouble("Money", item.value);
      const char* expected = std::string(culture) == "en-US" ? item.enUs : item.deDe;
      EXPECT_EQ(store_->GetString("Money"), expected) << culture << " " << item.value;
      // The default of -1 matches no case, so a failed read cannot pass for a good one.
      EXPECT_DOUBLE_EQ(ValueStoreUtils::GetDouble("Money", -1), item.readBack)
          << culture << " " << expected;
      EXPECT_TRUE(log.Lines().empty());
    }
  }
}

TEST_F(ValueStoreUtilsTest, ReadsWhiteSpaceSignsAndGroupSeparators) {
  UseCulture("en-US");
  store_->SetString("Money", "  +1,234.5  ");
  EXPECT_DOUBLE_EQ(ValueStoreUtils::GetDouble("Money"), 1234.5);
  UseCulture("de-DE");
  // In German the point groups and the comma divides, so this is -1234.5 times 100.
  store_->SetString("Money", " -1.234,5e2 ");
  EXPECT_DOUBLE_EQ(ValueStoreUtils::GetDouble("Money"), -123450.0);
}

TEST_F(ValueStoreUtilsTest, AMissingKeyGivesTheDefaultSilently) {
  LogCapture log;
  EXPECT_DOUBLE_EQ(ValueStoreUtils::GetDouble("Money"), 0.0);
  EXPECT_DOUBLE_EQ(ValueStoreUtils::GetDouble("Money", 12.5), 12.5);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(store_->HasKey("Money")) << "reading writes nothing";
}

TEST_F(ValueStoreUtilsTest, UnparsableTextLogsTheKeyAndGivesTheDefault) {
  UseCulture("en-US");
  store_->SetString("Money", "lots");
  store_->SetString("Empty", "");
  store_->SetInt("Level", 5);  // an integer entry reads as empty text
  for (const char* key : {"Money", "Empty", "Level"}) {
    // A fresh capture for each key keeps the count below at one error per read.
    LogCapture log;
    EXPECT_DOUBLE_EQ(ValueStoreUtils::GetDouble(key, 7.0), 7.0) << key;
    ASSERT_EQ(log.Lines().size(), 1u) << key;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text,
              std::string("ValueStoreUtils - GetDouble: Key '") + key + "' try parse error.");
  }
  EXPECT_EQ(store_->GetString("Money"), "lots") << "the bad entry stays until it is overwritten";
}

// What parses as a number but is none a stored amount can be reads as the default, and a
// non-finite result is never written over a good entry.
TEST_F(ValueStoreUtilsTest, NonFiniteNumbersAreNeitherReadNorWritten) {
  UseCulture("en-US");
  // 1e999 looks like an ordinary number but overflows a double, so it has to be caught after
  // parsing and not by its spelling.
  for (const char* text : {"NaN", "Infinity", "-Infinity", "1e999"}) {
    store_->SetString("Progress", text);
    LogCapture log;
    EXPECT_DOUBLE_EQ(ValueStoreUtils::GetDouble("Progress", 3.0), 3.0) << text;
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "ValueStoreUtils - GetDouble: Key 'Progress' try parse error."))
        << text;
  }
  // A good entry comes first, so the loop can tell a refused write from one that replaced it.
  ValueStoreUtils::SetDouble("Progress", 12.5);
  for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    LogCapture log;
    ValueStoreUtils::SetDouble("Progress", bad);
    EXPECT_EQ(store_->GetString("Progress"), "12.5") << bad;
    // A refused write is reported once, so the lost amount does not go unnoticed.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << bad;
  }
}

}  // namespace
}  // namespace tuft
