// The files a run writes on request (the dump, the prefs export, the screenshot) never write
// through a link planted at their temporary name or at the target.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "app/DumpWriter.h"
#include "engine/storage/KeyValueStore.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunAppWith;
using testing::WriteFile;

// Runs each output writer against a folder where symbolic links already occupy both the target
// name and the temporary name, and checks that the linked files keep their content. An
// OutputWriter carries a callable that writes one kind of file and the bytes that file must begin
// with, so one test body serves the dump, the preferences export and the screenshot. The links
// have to be in place before the callable runs.
struct OutputWriter {
  const char* name;
  const char* fileName;
  std::function<bool(const fs::path& file, const fs::path& saveDir)> write;
  std::string_view header;  // how the written file starts
};

class OutputFilesTest : public ::testing::TestWithParam<OutputWriter> {
 protected:
  testing::TempDir dir_;
};

TEST_P(OutputFilesTest, PlantedLinksAreNotFollowed) {
  const OutputWriter& writer = GetParam();
  const fs::path saveDir = dir_ / "save";
  fs::create_directory(saveDir);
  const fs::path file = dir_ / writer.fileName;
  WriteFile(dir_ / "victim-temporary", "someone else's file");
  WriteFile(dir_ / "victim-target", "another file of someone else");
  // The temporary name is the target's name plus ".tmp-" and the process id, so the link lies in
  // the writer's way when the writer runs in this process and uses the same pattern. A change to
  // that pattern must be repeated here, or this half of the test checks nothing.
  fs::create_symlink(dir_ / "victim-temporary", file.string() + ".tmp-" + std::to_string(::getpid()));
  fs::create_symlink(dir_ / "victim-target", file);

  ASSERT_TRUE(writer.write(file, saveDir));

  EXPECT_EQ(ReadFile(dir_ / "victim-temporary"), "someone else's file");
  EXPECT_EQ(ReadFile(dir_ / "victim-target"), "another file of someone else");
  // Writing must leave a file of its own at the target, in place of the link.
  EXPECT_FALSE(fs::is_symlink(file));
  // For a file shorter than the header, substr returns what there is, so the comparison fails
  // without an exception.
  EXPECT_EQ(ReadFile(file).substr(0, writer.header.size()), writer.header);
}

INSTANTIATE_TEST_SUITE_P(
    EveryOutput, OutputFilesTest,
    ::testing::Values(
        OutputWriter{"Dump", "dump.json",
                     [](const fs::path& file, const fs::path&) {
                       // The dump is written directly from an empty in-memory store, with no app
                       // running; the other two writers go through the command line.
                       std::string error;
                       const bool written =
                           DumpWriter::Write(*KeyValueStore::InMemory(), file, error);
                       EXPECT_TRUE(written) << error;
                       return written;
                     },
                     "{"},
        OutputWriter{"PrefsExport", "prefs.json",
                     [](const fs::path& file, const fs::path& saveDir) {
                       return RunAppWith({"--save-dir", saveDir.string(), "prefs", "export",
                                          file.string()})
                                  .exitCode == 0;
                     },
                     "{"},
        OutputWriter{"Screenshot", "shot.png",
                     [](const fs::path& file, const fs::path& saveDir) {
                       // Zero seconds and a 40x30 window keep the run small, since the first four
                       // bytes of the picture are what gets compared.
                       return RunAppWith({"--headless", "--seconds", "0", "--size", "40x30",
                                          "--save-dir", saveDir.string(), "--screenshot",
                                          file.string()})
                                  .exitCode == 0;
                     },
                     "\x89PNG"}),
    [](const ::testing::TestParamInfo<OutputWriter>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tuft
