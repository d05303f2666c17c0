#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "support/TempDir.h"

namespace tuft {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

std::string TemporaryName(const fs::path& file, int attempt) {
  std::string name = file.string() + ".tmp-" + std::to_string(::getpid());
  return attempt == 0 ? name : name + "-" + std::to_string(attempt);
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
};

// Links planted at the temporary names and at the target itself: none is written through, the
// files they point at stay as they were, and the output is a plain file of its own.
TEST_F(AtomicFileTest, PlantedLinksAreNeverFollowed) {
  const fs::path file = dir_ / "out.json";
  WriteFile(dir_ / "victim-a", "a's own content");
  WriteFile(dir_ / "victim-target", "the target link's own content");
  fs::create_symlink(dir_ / "victim-a", TemporaryName(file, 0));
  fs::create_symlink(dir_ / "victim-a", TemporaryName(file, 1));
  // A dangling link: following it would create the file it names.
  fs::create_symlink(dir_ / "created-through-link", TemporaryName(file, 2));
  fs::create_symlink(dir_ / "victim-target", file);

  std::string why;
  ASSERT_TRUE(WriteFileAtomically(file, "{\"written\": true}\n", why)) << why;

  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(ReadFile(file), "{\"written\": true}\n");
  EXPECT_EQ(ReadFile(dir_ / "victim-a"), "a's own content");
  EXPECT_EQ(ReadFile(dir_ / "victim-target"), "the target link's own content");
  EXPECT_FALSE(fs::exists(dir_ / "created-through-link"));
  // The planted links are someone else's: left where they are, and no temporary file is left.
  EXPECT_EQ(Names(dir_.Path()),
            (std::set<std::string>{"out.json", "victim-a", "victim-target",
                                   fs::path(TemporaryName(file, 0)).filename().string(),
                                   fs::path(TemporaryName(file, 1)).filename().string(),
                                   fs::path(TemporaryName(file, 2)).filename().string()}));
}

TEST_F(AtomicFileTest, ReplacesAnOldFileWhole) {
  const fs::path file = dir_ / "out.txt";
  WriteFile(file, "an old text, much longer than the new one");
  std::string why;
  ASSERT_TRUE(WriteFileAtomically(file, "new", why)) << why;
  EXPECT_EQ(ReadFile(file), "new");
  EXPECT_EQ(Names(dir_.Path()), (std::set<std::string>{"out.txt"}));
}

TEST_F(AtomicFileTest, FailuresSayWhyAndLeaveEverythingAsItWas) {
  std::string why;
  EXPECT_FALSE(WriteFileAtomically(dir_ / "missing" / "out.txt", "x", why));
  EXPECT_EQ(why, "No such file or directory");

  fs::create_directory(dir_ / "taken");
  EXPECT_FALSE(WriteFileAtomically(dir_ / "taken", "x", why));
  EXPECT_EQ(why, "Is a directory");
  EXPECT_EQ(Names(dir_.Path()), (std::set<std::string>{"taken"}));

  // Every temporary name taken: a plain failure, not an endless search or a write through a link.
  const fs::path file = dir_ / "blocked.txt";
  WriteFile(dir_ / "victim", "kept");
  for (int attempt = 0; attempt < 64; ++attempt) {
    fs::create_symlink(dir_ / "victim", TemporaryName(file, attempt));
  }
  EXPECT_FALSE(WriteFileAtomically(file, "x", why));
  EXPECT_EQ(why, "File exists");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(ReadFile(dir_ / "victim"), "kept");
}

}  // namespace
}  // namespace tuft
