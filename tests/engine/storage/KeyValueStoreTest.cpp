/*
 * Checks a store of integers and strings kept under text keys, mostly by writing through one store
 * and reading the result through a second one opened on the same file. Changes are visible in
 * memory at once and stay pending until Flush, an autosave in Tick, ReplaceAll or the store's
 * destruction commits them. The inner blocks matter for this: they destroy the first store before
 * the file is opened again. In-memory stores serve the tests that need no file, and one test
 * covers writers registered with PlayerPrefs, which hand over held values when the store in use
 * commits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveFolder.h"

namespace tuft {
namespace {

using test::TempFolder;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Opens the test's file. A failure is recorded without ending the test, and an in-memory store
  // is returned in place of the missing one, so that callers can use the result without a null
  // check.
  std::unique_ptr<KeyValueStore> OpenStore() {
    StoreOpenResult result = KeyValueStore::Open(file_);
    if (!result) {
      ADD_FAILURE() << result.error;
      return KeyValueStore::InMemory();
    }
    return std::move(result.store);
  }

  TempFolder folder_;
  // Built from folder_, so it has to be declared after it: members are initialised in the order of
  // their declaration.
  std::filesystem::path file_ = SaveFolder::StoreFile(folder_.Path());
};

TEST_F(KeyValueStoreTest, EntriesSurviveReopenWithTheirKinds) {
  // Entries are compared as a vector, so their order counts; the list is in byte order of its keys
  // and is written in that order too. The values include both integer limits and a string with a
  // zero byte inside, which needs its length of 3 given explicitly. The last literal is split
  // because the hex escape would otherwise take in the following "e".
  const std::vector<StoreEntry> expected = {
      {"", StoreValue(std::string("empty key"))},
      {"GlobalLevel", StoreValue(3)},
      {"LastSession", StoreValue(std::string("23.12.2024 04:48:00"))},
      {"Max", StoreValue(std::numeric_limits<std::int32_t>::max())},
      {"Min", StoreValue(std::numeric_limits<std::int32_t>::min())},
      {"Nul", StoreValue(std::string("a\0b", 3))},
      {"Text", StoreValue(std::string())},
      {"Unicode \xE9\xA3\x93", StoreValue(std::string("Gr\xC3\xBC\xC3\x9F"
                                                      "e"))},
  };
  {
    auto store = OpenStore();
    for (const StoreEntry& entry : expected) {
      // The kind held by the value picks the setter; anything that is not an integer has to be a
      // string, or std::get would throw.
      if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
        store->SetInt(entry.key, *number);
      } else {
        store->SetString(entry.key, std::get<std::string>(entry.value));
      }
    }
    EXPECT_EQ(store->Entries(), expected) << "writes are visible before any flush";
    EXPECT_TRUE(store->Flush());
    // Checked before the block ends, because destruction would commit pending writes as well and
    // hide a Flush that did nothing.
    EXPECT_FALSE(store->HasPendingWrites());
  }
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->Entries(), expected);
  EXPECT_EQ(reopened->File(), file_);
}

TEST_F(KeyValueStoreTest, ReadsOfTheOtherKindGiveTheDefault) {
  auto store = KeyValueStore::InMemory();
  store->SetInt("Level", 7);
  store->SetString("Money", "12");
  EXPECT_EQ(store->GetString("Level"), "");
  EXPECT_EQ(store->GetString("Level", "fallback"), "fallback");
  // The text "12" is not converted to a number; a read of the other kind gives the caller's
  // default, as a missing key does.
  EXPECT_EQ(store->GetInt("Money", -1), -1);
  EXPECT_EQ(store->GetInt("Missing", 42), 42);
  EXPECT_TRUE(store->HasKey("Level"));
  EXPECT_TRUE(store->HasKey("Money"));
  EXPECT_FALSE(store->HasKey("Missing"));

  // A key holds one value of one kind, so the string replaces the integer 7 instead of standing
  // beside it.
  store->SetString("Level", "now text");
  EXPECT_EQ(store->GetInt("Level", -1), -1);
  EXPECT_EQ(store->GetString("Level"), "now text");
}

TEST_F(KeyValueStoreTest, AKindChangeAndDeletionsReachTheFile) {
  {
    auto store = OpenStore();
    store->SetInt("Saw7Level", 2);
    store->SetInt("Kind", 1);
    store->SetString("Gone", "x");
    // Puts all three keys in the file first, so that the second flush has to remove or change
    // stored entries and not just skip pending ones.
    ASSERT_TRUE(store->Flush());
    store->DeleteKey("Saw7Level");
    store->DeleteKey("NeverThere");
    store->SetString("Kind", "text now");
    // Written and then deleted before the same flush: the later operation wins, and the older "x"
    // in the file has to go too.
    store->SetString("Gone", "y");
    store->DeleteKey("Gone");
    EXPECT_FALSE(store->HasKey("Saw7Level"));
    ASSERT_TRUE(store->Flush());
  }
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->Entries(),
            (std::vector<StoreEntry>{{"Kind", StoreValue(std::string("text now"))}}));
}

TEST_F(KeyValueStoreTest, DeleteAllEmptiesTheFileAndLaterWritesStay) {
  {
    auto store = OpenStore();
    store->SetInt("A", 1);
    store->SetInt("B", 2);
    ASSERT_TRUE(store->Flush());
    store->DeleteAll();
    EXPECT_EQ(store->Count(), 0u);
    EXPECT_TRUE(store->HasPendingWrites());
    // Written after DeleteAll but before the flush. The commit has to clear the old entries first
    // and then write B, or the new 3 would be lost with them.
    store->SetInt("B", 3);
    ASSERT_TRUE(store->Flush());
  }
  EXPECT_EQ(OpenStore()->Entries(), (std::vector<StoreEntry>{{"B", StoreValue(3)}}));
}

TEST_F(KeyValueStoreTest, ReplaceAllCommitsTheNewContentAndDropsPendingWrites) {
  {
    auto store = OpenStore();
    store->SetInt("Old", 1);
    ASSERT_TRUE(store->Flush());
    // Left uncommitted on purpose. If ReplaceAll did not drop it, the store's destruction at the
    // end of the block would write it over the new content.
    store->SetInt("Pending", 5);
    std::string error;
    // Commits by itself, with no Flush. For a key given twice the last value wins, so "Twice" ends
    // as 2.
    ASSERT_TRUE(store->ReplaceAll(
        {{"New", StoreValue(std::string("n"))}, {"Twice", StoreValue(1)}, {"Twice", StoreValue(2)}},
        error))
        << error;
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_FALSE(store->HasKey("Pending"));
  }
  EXPECT_EQ(OpenStore()->Entries(), (std::vector<StoreEntry>{{"New", StoreValue(std::string("n"))},
                                                             {"Twice", StoreValue(2)}}));
}

TEST_F(KeyValueStoreTest, RewritingTheSameValueLeavesNothingPending) {
  auto store = OpenStore();
  store->SetInt("A", 1);
  store->SetString("B", "b");
  ASSERT_TRUE(store->Flush());
  store->SetInt("A", 1);
  store->SetString("B", "b");
  // Deleting a key that does not exist is no change either, so it leaves nothing to commit.
  store->DeleteKey("Missing");
  EXPECT_FALSE(store->HasPendingWrites());
}

TEST_F(KeyValueStoreTest, AutosaveFlushesOncePendingAndThePeriodHasPassed) {
  auto store = OpenStore();
  EXPECT_FLOAT_EQ(store->AutosavePeriod(), KeyValueStore::kDefaultAutosavePeriod);
  // Time counts even while nothing is pending, which is why the zero-length Tick after the write
  // is enough to flush.
  store->Tick(5.0f);
  store->SetInt("A", 1);
  store->Tick(0.0f);
  EXPECT_FALSE(store->HasPendingWrites()) << "the period had passed before the write";

  store->SetInt("A", 2);
  // 1.5 s after the last flush is still too early, while the 0.5 s that follows completes the
  // period.
  store->Tick(1.5f);
  EXPECT_TRUE(store->HasPendingWrites());
  store->Tick(0.5f);
  EXPECT_FALSE(store->HasPendingWrites());

  store->SetInt("A", 3);
  store->Tick(1.0f);
  store->Flush();
  store->SetInt("A", 4);
  // 1.0 + 1.5 s would have passed the period had the Flush between them not restarted it.
  store->Tick(1.5f);
  EXPECT_TRUE(store->HasPendingWrites()) << "an explicit flush restarts the period";

  // With a period of zero, any Tick flushes what is pending, even one of no length.
  store->SetAutosavePeriod(0.0f);
  store->Tick(0.0f);
  EXPECT_FALSE(store->HasPendingWrites());
}

TEST_F(KeyValueStoreTest, ABadAutosavePeriodIsRefusedWithAWarning) {
  auto store = KeyValueStore::InMemory();
  LogCapture log;
  store->SetAutosavePeriod(-1.0f);
  // NaN compares false with every number, so a plain test for a negative period would let it
  // through.
  store->SetAutosavePeriod(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(store->AutosavePeriod(), KeyValueStore::kDefaultAutosavePeriod);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(KeyValueStoreTest, DestructionCommitsPendingWrites) {
  // The temporary store is destroyed at the end of this statement, so its commit is done before
  // the next line opens the file.
  OpenStore()->SetInt("Quit", 1);
  EXPECT_EQ(OpenStore()->GetInt("Quit"), 1);
}

// A change held in memory (the money's batch) reaches the file with the store's own commits, even
// when nothing else was pending; a store that is not in use does not run the writers.
TEST_F(KeyValueStoreTest, BatchedWritersGoIntoEveryCommitOfTheStoreInUse) {
  int held = 0;
  int written = 0;
  // The writer passes on the held value only if it changed since the last time, so a commit
  // without news adds no write. It captures the two counters by reference and must be removed
  // before they go out of scope.
  const PlayerPrefs::WriterToken token = PlayerPrefs::AddBatchedWriter([&] {
    if (held == written) return;
    PlayerPrefs::SetInt("Held", held);
    written = held;
  });
  {
    auto store = OpenStore();
    auto other = KeyValueStore::InMemory();
    PlayerPrefs::SetStore(store.get());
    held = 1;
    other->Flush();
    other->Tick(10.0f);
    EXPECT_FALSE(store->HasKey("Held")) << "another store's commits are not this one's";
    // Half a period is not enough for an autosave, so the writer has not run yet.
    store->Tick(store->AutosavePeriod() / 2);
    EXPECT_FALSE(store->HasKey("Held"));
    store->Tick(store->AutosavePeriod() / 2);
    EXPECT_EQ(store->GetInt("Held"), 1);
    EXPECT_FALSE(store->HasPendingWrites()) << "written and committed in the same autosave";
    held = 2;
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasPendingWrites());
    // PlayerPrefs was given a plain pointer, so it has to let go of the store before the block
    // destroys it.
    PlayerPrefs::SetStore(nullptr);
  }
  PlayerPrefs::RemoveBatchedWriter(token);
  EXPECT_EQ(OpenStore()->GetInt("Held"), 2);
}

TEST_F(KeyValueStoreTest, AnInMemoryStoreNeedsNoFile) {
  auto store = KeyValueStore::InMemory();
  store->SetInt("A", 1);
  EXPECT_TRUE(store->Flush());
  EXPECT_TRUE(store->File().empty());
  std::string error;
  EXPECT_TRUE(store->ReplaceAll({{"B", StoreValue(2)}}, error));
  EXPECT_EQ(store->Entries(), (std::vector<StoreEntry>{{"B", StoreValue(2)}}));
  // The fixture's folder stays empty, so neither the flush nor ReplaceAll created a file.
  EXPECT_TRUE(folder_.Names().empty());
}

}  // namespace
}  // namespace tuft
