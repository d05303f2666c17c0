/*
 * Checks that preferences survive a trip through a JSON file and that a refused import or export
 * leaves things as they were. Exports start from memory stores, while the main import tests use a
 * store file in a temporary folder, closed and reopened to see what really reached the disk. The
 * refused files are a parameter table: each row gives the file's content and a part of the message
 * it must produce.
 */
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PrefsJson.h"
#include "engine/storage/SaveFolder.h"

namespace tuft {
namespace {

using nlohmann::json;
using test::TempFolder;

class PrefsJsonTest : public ::testing::Test {
 protected:
  std::unique_ptr<KeyValueStore> OpenStore() {
    // Each call opens the same file, so a second call in a test sees what the first store left on
    // disk. The first store must be closed by then, which is why the tests put it in a block.
    StoreOpenResult result = KeyValueStore::Open(SaveFolder::StoreFile(folder_.Path()));
    if (!result) {
      ADD_FAILURE() << result.error;
      // The failure is already recorded; an empty memory store lets callers go on dereferencing
      // the result without a null check.
      return KeyValueStore::InMemory();
    }
    return std::move(result.store);
  }

  TempFolder folder_;
};

TEST_F(PrefsJsonTest, ExportThenImportGivesBackTheSameStore) {
  auto source = KeyValueStore::InMemory();
  source->SetInt("GlobalLevel", 3);
  source->SetInt("Max", 2147483647);
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so its negation would
  // not be an int literal.
  source->SetInt("Min", -2147483647 - 1);
  source->SetString("Money", "1,5");
  // The literal is split before the "e" because a hex escape takes every hex digit that follows:
  // "\x9Fe" would be read as one escape too large for a char.
  source->SetString("Unicode",
                    "Gr\xC3\xBC\xC3\x9F"
                    "e \xE9\xA3\x93");
  source->SetString("Empty", "");
  const auto exported = folder_ / "prefs.json";
  std::string error;
  ASSERT_TRUE(ExportJson(*source, exported, error)) << error;
  // Both sides are parsed, so key order and white space in the file do not matter.
  EXPECT_EQ(json::parse(test::ReadBytes(exported)),
            json::parse(R"({"Empty": "", "GlobalLevel": 3, "Max": 2147483647, "Min": -2147483648,
                           "Money": "1,5", "Unicode": "Grüße 飓"})"));

  {
    auto target = OpenStore();
    // One committed and one pending key that the file lacks: the import must drop both, since it
    // replaces the content rather than merging into it.
    target->SetInt("OnlyHere", 1);
    ASSERT_TRUE(target->Flush());
    target->SetInt("PendingHere", 2);
    ASSERT_TRUE(ImportJson(*target, exported, error)) << error;
    EXPECT_EQ(target->Entries(), source->Entries());
    EXPECT_FALSE(target->HasPendingWrites()) << "an import is one commit of its own";
  }
  // The block has closed the first store, so this reads what the import put on disk.
  EXPECT_EQ(OpenStore()->Entries(), source->Entries());
}

struct BadImport {
  const char* name;
  const char* content;  // nullptr: the file does not exist
  const char* message;
};

// GoogleTest finds this by argument type and prints the case name instead of the bytes of the
// struct.
void PrintTo(const BadImport& file, std::ostream* out) { *out << file.name; }

class PrefsJsonBadImportTest : public PrefsJsonTest,
                               public ::testing::WithParamInterface<BadImport> {};

TEST_P(PrefsJsonBadImportTest, ChangesNothing) {
  const auto file = folder_ / "import.json";
  // An empty string still creates a file of zero bytes; only nullptr leaves the path missing.
  if (GetParam().content != nullptr) test::WriteBytes(file, GetParam().content);
  {
    auto store = OpenStore();
    store->SetInt("Keep", 1);
    ASSERT_TRUE(store->Flush());
    // Left unflushed on purpose: a refused import may neither lose this write nor commit it.
    store->SetString("Pending", "p");
    const auto before = store->Entries();

    std::string error;
    EXPECT_FALSE(ImportJson(*store, file, error));
    // Searching backwards from position 0 can match only at the start, so this means "begins with
    // the file name".
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_NE(error.find("Nothing was imported."), std::string::npos) << error;
    EXPECT_EQ(store->Entries(), before);
    EXPECT_TRUE(store->HasPendingWrites());
    // Closing a store commits what is pending, so the key is removed first and the reopened file
    // should hold "Keep" alone.
    store->DeleteKey("Pending");
  }
  EXPECT_EQ(OpenStore()->Entries(), (std::vector<StoreEntry>{{"Keep", StoreValue(1)}}));
}

// The "Ok" keys hold the exact 32-bit limits, and "A" lies one step beyond, so the message must
// name "A" and not its neighbour. 18446744073709551615 is the largest unsigned 64-bit value, which
// would turn into -1 if it were read as signed. The broken text has 8 characters, so the parser
// meets the end of input at column 9. 1e309 is above the largest double, about 1.8e308, and fails
// in the parser before any key is looked at.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsJsonBadImportTest,
    ::testing::Values(BadImport{"Array", "[1, 2]",
                                "must be one JSON object of key to integer or text, not an array"},
                      BadImport{"Text", "\"prefs\"", "not the text \"prefs\""},
                      BadImport{"Null", "null", "not null"},
                      BadImport{"Fraction", R"({"A": 1, "B": 3.5})",
                                "key 'B' holds the fraction number 3.5"},
                      BadImport{"Boolean", R"({"A": true})", "key 'A' holds the boolean true"},
                      BadImport{"NullValue", R"({"A": null})", "key 'A' holds null"},
                      BadImport{"NestedArray", R"({"A": [1]})", "key 'A' holds an array"},
                      BadImport{"NestedObject", R"({"A": {"x": 1}})", "key 'A' holds an object"},
                      BadImport{"AboveInt32", R"({"Ok": 2147483647, "A": 2147483648})",
                                "key 'A' holds 2147483648, outside the 32-bit integer range"},
                      BadImport{"BelowInt32", R"({"A": -2147483649, "Ok": -2147483648})",
                                "key 'A' holds -2147483649, outside the 32-bit integer range"},
                      BadImport{"HugeUnsigned", R"({"A": 18446744073709551615})",
                                "key 'A' holds 18446744073709551615, outside"},
                      BadImport{"BrokenJson", R"({"A": 1,)",
                                "is not valid JSON: parse error at line 1, column 9: syntax error"},
                      BadImport{"NumberBeyondDouble", R"({"Balance": 1e309})",
                                "is not valid JSON: number overflow parsing '1e309'"},
                      BadImport{"EmptyFile", "", "is not valid JSON"},
                      BadImport{"Missing", nullptr, "(No such file or directory)"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PrefsJsonTest, ImportingAFolderIsRefused) {
  auto store = KeyValueStore::InMemory();
  std::string error;
  EXPECT_FALSE(ImportJson(*store, folder_.Path(), error));
  EXPECT_NE(error.find("it is a folder, not a file"), std::string::npos) << error;
}

TEST_F(PrefsJsonTest, ExportReplacesAnOldFileWholeAndLeavesNoTemporaryFile) {
  const auto file = folder_ / "prefs.json";
  // Longer than the new export, so writing over it without truncating would leave a tail that
  // breaks the parse below.
  test::WriteBytes(file, "old content that is much longer than the new export will be");
  auto store = KeyValueStore::InMemory();
  store->SetInt("A", 1);
  std::string error;
  ASSERT_TRUE(ExportJson(*store, file, error)) << error;
  EXPECT_EQ(json::parse(test::ReadBytes(file)), json::parse(R"({"A": 1})"));
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"prefs.json"}));
}

TEST_F(PrefsJsonTest, ExportFailuresSayWhyAndWriteNothing) {
  auto store = KeyValueStore::InMemory();
  store->SetInt("A", 1);
  std::string error;
  EXPECT_FALSE(ExportJson(*store, folder_ / "missing" / "prefs.json", error));
  EXPECT_NE(error.find("Cannot write '"), std::string::npos) << error;
  EXPECT_NE(error.find("(No such file or directory)"), std::string::npos) << error;

  // A folder already has the target's name, so the export cannot put a file there.
  std::filesystem::create_directory(folder_ / "taken");
  EXPECT_FALSE(ExportJson(*store, folder_ / "taken", error));
  EXPECT_NE(error.find("Cannot write '"), std::string::npos) << error;

  // The bytes FF and FE occur nowhere in valid UTF-8, and JSON text has to be valid Unicode.
  store->SetString("Broken", "\xFF\xFE");
  EXPECT_FALSE(ExportJson(*store, folder_ / "prefs.json", error));
  EXPECT_NE(error.find("the entry 'Broken' holds text that is not valid UTF-8"), std::string::npos)
      << error;
  // The folder made by the test is the only name left: no partial export and no temporary file.
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"taken"}));
}

TEST(PrefsJsonFormTest, PrefsToJsonIsTheDumpForm) {
  auto store = KeyValueStore::InMemory();
  store->SetInt("IsSoundOn", 1);
  store->SetString("GlobalLevelValue", "12.5");
  // "12.5" stays text in the JSON although it looks like a number.
  EXPECT_EQ(PrefsToJson(*store), json::parse(R"({"GlobalLevelValue": "12.5", "IsSoundOn": 1})"));
  // An empty store gives an empty object, not null, which an import would refuse.
  EXPECT_EQ(PrefsToJson(*KeyValueStore::InMemory()), json::object());
}

}  // namespace
}  // namespace tuft
