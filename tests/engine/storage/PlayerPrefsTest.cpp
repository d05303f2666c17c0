/*
 * Checks the static preference facade against a swapped-in memory store, and the save folder rule
 * against a changed environment. The first test writes through the facade, reads back from the
 * store itself, then lets that store die and uses the facade again. The second relies on a scoped
 * guard that sets or clears a variable and restores it on scope exit.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveFolder.h"

namespace tuft {
namespace {

TEST(PlayerPrefsTest, WorksOnTheInstalledStoreAndFallsBackWhenItGoes) {
  // The facade's state outlives a test, so it is emptied here and again at the end.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("BuiltIn", 1);
  {
    auto store = KeyValueStore::InMemory();
    PlayerPrefs::SetStore(store.get());
    EXPECT_EQ(&PlayerPrefs::Store(), store.get());
    EXPECT_FALSE(PlayerPrefs::HasKey("BuiltIn"));
    PlayerPrefs::SetInt("Level", 3);
    PlayerPrefs::SetString("Money", "1.5");
    PlayerPrefs::DeleteKey("Money");
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_FALSE(store->HasKey("Money"));
  }
  // The installed store was destroyed: the facade must not point at it any more.
  EXPECT_EQ(PlayerPrefs::GetInt("BuiltIn"), 1);
  // "Level" went only to the destroyed store, so the default comes back.
  EXPECT_EQ(PlayerPrefs::GetString("Level", "none"), "none");
  PlayerPrefs::DeleteAll();
}

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Not copied: the name must outlive the guard, as the literals here do.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(SaveFolderTest, FollowsTheXdgDataHomeElseTheHomeFolder) {
  ScopedEnvironment home("HOME", "/home/ann");
  {
    ScopedEnvironment data("XDG_DATA_HOME", "/data/ann");
    EXPECT_EQ(SaveFolder::Default(), std::filesystem::path("/data/ann/tuftmire"));
  }
  {
    // A relative path counts as unset, so HOME decides.
    ScopedEnvironment data("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(SaveFolder::Default(), std::filesystem::path("/home/ann/.local/share/tuftmire"));
  }
  {
    ScopedEnvironment data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(SaveFolder::Default(), std::filesystem::path("/home/ann/.local/share/tuftmire"));
  }
  EXPECT_EQ(SaveFolder::StoreFile("/saves"), std::filesystem::path("/saves/tuftmire.db"));
}

}  // namespace
}  // namespace tuft
