// What a killed game and a refusing disk leave behind: only whole commits, never a broken save.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveFolder.h"

namespace tuft {
namespace {

using test::FileSizeLimit;
using test::RunInKilledChild;
using test::TempFolder;

// Works on one store file per test. The parent process opens it with OpenStore; child processes
// open the same path themselves, because their exit or kill must not touch the parent's objects.
class StoreDurabilityTest : public ::testing::Test {
 protected:
  std::unique_ptr<KeyValueStore> OpenStore() {
    StoreOpenResult result = KeyValueStore::Open(file_);
    if (!result) {
      ADD_FAILURE() << result.error;
      return KeyValueStore::InMemory();
    }
    return std::move(result.store);
  }

  // Size of the log file beside the store, or 0 when it cannot be read. The error code must be
  // checked, as file_size returns the largest possible value on failure. The tests use the size to
  // place a write limit exactly where the log would grow.
  std::uintmax_t LogSize() const {
    std::error_code code;
    const auto size = std::filesystem::file_size(file_.string() + "-wal", code);
    return code ? 0 : size;
  }

  TempFolder folder_;
  // Must stay below folder_: members are initialised in declaration order, and this one uses the
  // folder's path.
  std::filesystem::path file_ = SaveFolder::StoreFile(folder_.Path());
};

TEST_F(StoreDurabilityTest, AKillLosesExactlyTheWritesSinceTheLastCommit) {
  const int reported = RunInKilledChild([&](const auto& report) {
    StoreOpenResult opened = KeyValueStore::Open(file_);
    // The letter tells the parent how far the child got: 'o' for a failed open, 'f' for a failed
    // flush, 'k' for the planned kill. Reporting kills the child, so nothing after it runs.
    if (!opened) return report('o');
    opened.store->SetInt("Committed", 1);
    opened.store->SetString("Text", "first");
    if (!opened.store->Flush()) return report('f');
    // An overwrite, a new key and a deletion, all unflushed: none of them may show after the kill.
    opened.store->SetInt("Committed", 2);
    opened.store->SetInt("Uncommitted", 3);
    opened.store->DeleteKey("Text");
    report('k');
  });
  ASSERT_EQ(reported, 'k');

  auto store = OpenStore();
  EXPECT_EQ(store->Entries(),
            (std::vector<StoreEntry>{{"Committed", StoreValue(1)},
                                     {"Text", StoreValue(std::string("first"))}}));
  // The recovered store must also accept and keep new commits, not just be readable.
  store->SetInt("Committed", 2);
  ASSERT_TRUE(store->Flush());
  store.reset();
  EXPECT_EQ(OpenStore()->GetInt("Committed"), 2);
}

// A kill lands anywhere inside a stream of commits; the save must open and hold one whole
// generation (every key of one commit), never a mix.
TEST_F(StoreDurabilityTest, KillsAtRandomMomentsLeaveOneWholeCommit) {
  // Gives each commit more bytes to write, so a kill has more chance to land inside one.
  const std::string filler(9000, 'x');
  int lastGeneration = 0;
  for (int round = 0; round < 6; ++round) {
    const pid_t child = ::fork();
    // The child leaves this branch only through _exit or the kill, so it never goes on to run the
    // parent's checks.
    if (child == 0) {
      StoreOpenResult opened = KeyValueStore::Open(file_);
      if (!opened) ::_exit(2);
      // Continues from the last saved generation, so numbers keep rising across rounds and the
      // parent can compare them.
      for (int generation = opened.store->GetInt("Generation") + 1;; ++generation) {
        opened.store->SetInt("Generation", generation);
        for (int key = 0; key < 20; ++key)
          opened.store->SetInt("K" + std::to_string(key), generation);
        opened.store->SetString("Filler", filler + std::to_string(generation));
        if (!opened.store->Flush()) ::_exit(3);
      }
    }
    // The delays are 20, 33, 46, 59, 72 and 85 ms, so the kills fall at different points of the
    // stream.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 13 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that exited by itself failed to open (2) or to flush (3).
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    const int generation = store->GetInt("Generation");
    // Equal is allowed, since a round may be killed before its first new commit.
    EXPECT_GE(generation, lastGeneration);
    // Before any commit the generation and the keys all read as 0, so the comparison also holds
    // for an empty save.
    for (int key = 0; key < 20; ++key) {
      EXPECT_EQ(store->GetInt("K" + std::to_string(key), 0), generation) << "round " << round;
    }
    if (generation > 0) {
      EXPECT_EQ(store->GetString("Filler"), filler + std::to_string(generation));
    }
    lastGeneration = generation;
  }
  EXPECT_GT(lastGeneration, 0) << "no commit finished in any round";
}

TEST_F(StoreDurabilityTest, AFailedFlushKeepsTheWritesAndRetriesThem) {
  auto store = OpenStore();
  store->SetInt("Level", 1);
  ASSERT_TRUE(store->Flush());
  store->SetInt("Level", 2);
  store->SetString("Big", std::string(50000, 'b'));
  {
    LogCapture log;
    // The limit equals the log's present size, so the flush fails as soon as it has to extend the
    // log. It ends with the block, before the retry below.
    FileSizeLimit limit(LogSize());
    EXPECT_FALSE(store->Flush());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Lines()[0].text.find("Could not save to '" + file_.string() + "'"),
              std::string::npos)
        << log.Lines()[0].text;
  }
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_EQ(store->GetInt("Level"), 2);
  // No value is set again: the store itself must have kept both writes from the failed flush.
  EXPECT_TRUE(store->Flush());
  store.reset();
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt("Level"), 2);
  EXPECT_EQ(reopened->GetString("Big").size(), 50000u);
}

TEST_F(StoreDurabilityTest, AFailedReplaceAllChangesNothing) {
  auto store = OpenStore();
  store->SetInt("Level", 1);
  ASSERT_TRUE(store->Flush());
  store->SetInt("Pending", 2);
  // Includes the unflushed "Pending", which a failed replacement must keep pending.
  const auto before = store->Entries();
  std::string error;
  {
    FileSizeLimit limit(LogSize());
    EXPECT_FALSE(store->ReplaceAll({{"Imported", StoreValue(std::string(50000, 'i'))}}, error));
  }
  EXPECT_NE(error.find("Nothing was changed"), std::string::npos) << error;
  EXPECT_EQ(store->Entries(), before);
  EXPECT_TRUE(store->HasPendingWrites());
  // Closing commits the pending write, so the reopened file holds "Pending" although the test
  // never flushed it.
  store.reset();
  EXPECT_EQ(OpenStore()->Entries(), before);
}

// The disk refuses in the middle of a commit (some of its pages are written, then no more) and
// the game dies before it can retry: the save still holds the last whole commit.
TEST_F(StoreDurabilityTest, ACommitCutOffHalfwayLeavesThePreviousState) {
  const int reported = RunInKilledChild([&](const auto& report) {
    StoreOpenResult opened = KeyValueStore::Open(file_);
    if (!opened) return report('o');
    KeyValueStore& store = *opened.store;
    store.SetInt("Level", 1);
    store.SetString("Name", "before");
    if (!store.Flush()) return report('f');
    // 40 texts of 2000 characters make at least 80000 bytes, far more than the 3 * 4096 = 12288
    // bytes the limit below leaves for the log.
    for (int key = 0; key < 40; ++key)
      store.SetString("Big" + std::to_string(key), std::string(2000, 'z'));
    store.SetInt("Level", 2);
    store.DeleteKey("Name");
    const std::uintmax_t before = LogSize();
    // Passed through a file because the child's memory is not shared with the parent.
    test::WriteBytes(folder_ / "log-size-before", std::to_string(before));
    FileSizeLimit limit(before + 3 * 4096);
    // The child dies while the writes are still pending, so no destructor gets a chance to commit
    // them.
    report(store.Flush() ? 'w' : 'r');
  });
  ASSERT_EQ(reported, 'r') << "the limited flush must fail";
  // Without this check the test could pass on a commit refused before its first byte, which would
  // prove nothing about a half-written one.
  EXPECT_GT(LogSize(), std::stoull(test::ReadBytes(folder_ / "log-size-before")))
      << "part of the commit reached the log before the disk refused";

  auto store = OpenStore();
  EXPECT_EQ(store->Entries(),
            (std::vector<StoreEntry>{{"Level", StoreValue(1)},
                                     {"Name", StoreValue(std::string("before"))}}));
}

}  // namespace
}  // namespace tuft
