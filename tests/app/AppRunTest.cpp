// Whole runs of the app, in-process: screenshots, the window on SDL's dummy driver, the save
// export and import, and the failures that stop a run before it starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/backend/OffscreenCanvas.h"
#include "engine/backend/PngImage.h"
#include "engine/backend/SceneFrame.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveFolder.h"
#include "support/AppRun.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

using nlohmann::json;
using testing::ReadFile;
using testing::RunAppWith;
using testing::WriteFile;

// GoogleTest makes a new fixture object for each test, so no test sees another's folder. That one
// folder holds the store, the files a run writes and, in the broken data tests, the app's data as
// well.
class AppRunTest : public ::testing::Test {
 protected:
  std::string Save() const { return dir_.Path().string(); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path StoreFile() const { return SaveFolder::StoreFile(dir_.Path()); }

  // The store is opened in a local, so it is let go on return; a store still held would stop the
  // run under test, as LockedStoreStopsRunsAndPrefsCommands shows. A failed ASSERT leaves this
  // helper but not the test that called it.
  void SeedStore(const std::vector<StoreEntry>& entries) {
    StoreOpenResult opened = KeyValueStore::Open(StoreFile());
    ASSERT_TRUE(opened) << opened.error;
    std::string error;
    ASSERT_TRUE(opened.store->ReplaceAll(entries, error)) << error;
  }

  // ASSERT needs a function returning void, so a failed open is recorded with EXPECT and yields an
  // empty list. Call it after the run has ended, since the store has to be free to open.
  std::vector<StoreEntry> StoredEntries() {
    StoreOpenResult opened = KeyValueStore::Open(StoreFile());
    EXPECT_TRUE(opened) << opened.error;
    return opened ? opened.store->Entries() : std::vector<StoreEntry>{};
  }

  testing::TempDir dir_;
};

// Runs the app in-process and keeps it, so that the scene as the run left it can be drawn again.
struct KeptRun {
  // Owns the app beyond Run(), because destroying it would take away the scene that is to be drawn
  // again.
  std::unique_ptr<GameApp> app;
  // Stays -1 until Run() returns, so it cannot be mistaken for a successful run.
  int exitCode = -1;
};

// Parse errors are recorded with EXPECT because the function returns a value; the run then goes on
// with whatever options were parsed.
KeptRun RunKept(const std::vector<std::string>& args) {
  CommandLineResult parsed = ParseCommandLine(args);
  EXPECT_TRUE(parsed.ok) << parsed.error;
  KeptRun run{std::make_unique<GameApp>(parsed.options)};
  run.exitCode = run.app->Run();
  return run;
}

// Glyph and picture edges blend a shade differently on a window's surface than on the offscreen
// canvas (one step a channel, alpha 254 against 255): those count as the same colour.
bool SameColour(const Pixel& a, const Pixel& b) {
  // The largest difference allowed in a channel: 100 against 102 counts as the same, 100 against
  // 103 does not. Alpha is left out of the comparison.
  constexpr int kShade = 2;
  auto near = [](std::uint8_t x, std::uint8_t y) { return std::abs(int{x} - int{y}) <= kShade; };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

// The screenshot is the frame after the run: the scene drawn once more (both with SDL's software
// renderer).
void ExpectShowsTheFinalFrame(const std::filesystem::path& file, int width, int height) {
  std::string error;
  const auto image = PngImage::Load(file, error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, width);
  EXPECT_EQ(image->height, height);
  auto canvas = OffscreenCanvas::Create(width, height, error);
  ASSERT_TRUE(canvas) << error;
  // No app is passed in: the drawing uses the scene as it now stands, so the caller's KeptRun must
  // still be alive here.
  DrawSceneFrame(canvas->Draw());
  // Counts pixels outside the tolerance. The limit below is one pixel in 200: 320 x 240 gives
  // 76800 / 200 = 384, and 300 x 200 gives 300.
  int differing = 0;
  bool uniform = true;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      differing += SameColour(image->At(x, y), canvas->PixelAt(x, y)) ? 0 : 1;
      // Compares exactly with the top left pixel, without the tolerance, so a single deviating
      // pixel is enough to clear the flag.
      uniform = uniform && image->At(x, y) == image->At(0, 0);
    }
  }
  // Anything beyond a few pixels is a different frame.
  EXPECT_LE(differing, width * height / 200);
  // Two blank pictures would agree pixel for pixel, so the comparison above could pass with
  // nothing drawn; this check rules that out.
  EXPECT_FALSE(uniform) << "the frame counter, at least, is drawn over the background";
}

TEST_F(AppRunTest, HeadlessScreenshotWithoutADisplay) {
  testing::ScopedEnvironment environment;
  // With both variables gone, the run cannot lean on a driver or X display set in the surroundings
  // of the test.
  environment.Unset("SDL_VIDEODRIVER");
  environment.Unset("DISPLAY");
  const KeptRun run = RunKept({"--headless", "--seconds", "0.5", "--size", "320x240", "--seed", "1",
                               "--save-dir", Save(), "--screenshot", Path("shot.png")});
  ASSERT_EQ(run.exitCode, 0);
  // The PNG header: signature, then the IHDR chunk with big-endian width and height.
  const std::string bytes = ReadFile(dir_ / "shot.png");
  // The signature takes 8 bytes, the chunk's length and type 4 each, then width and height 4 each:
  // width starts at 16, height at 20 and ends at 24. Without this check the reads below could pass
  // the end of the string.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // The casts matter where char is signed: a byte of 0x80 or more would turn negative and spoil
  // the sum. A width of 320 is stored as 0, 0, 1, 64, which gives 256 + 64.
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  EXPECT_EQ(be32(16), 320);
  EXPECT_EQ(be32(20), 240);
  ExpectShowsTheFinalFrame(dir_ / "shot.png", 320, 240);
}

TEST_F(AppRunTest, WindowRunOnTheDummyDriver) {
  testing::ScopedEnvironment environment;
  environment.Set("SDL_VIDEODRIVER", "dummy");
  LogCapture log;
  // Taken before the app is built, so start-up counts towards the wall time and the upper bound on
  // the run's own seconds holds.
  const auto begin = std::chrono::steady_clock::now();
  const KeptRun run = RunKept({"--seconds", "0.2", "--size", "300x200", "--seed", "1",
                               "--save-dir", Save(), "--screenshot", Path("window.png")});
  // Read before the screenshot is compared, so that the comparison does not loosen the bound.
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Window renderer: software."));
  EXPECT_GE(run.app->FramesRun(), 2);
  // Window frames take real time: the run reaches its seconds and never counts more time than
  // passed on the wall (a busy machine stretches a frame, so no closer bound holds).
  EXPECT_GE(run.app->ElapsedSeconds(), 0.2 - 1e-6);
  EXPECT_LE(run.app->ElapsedSeconds(), wall);
  ExpectShowsTheFinalFrame(dir_ / "window.png", 300, 200);
}

// All three variables are removed, because any one of them could still lead SDL to a video driver.
// The single log line has to offer both ways out: running without a window, or under a virtual
// display.
TEST_F(AppRunTest, MissingDisplayNamesHeadlessAndXvfb) {
  testing::ScopedEnvironment environment;
  environment.Unset("SDL_VIDEODRIVER");
  environment.Unset("DISPLAY");
  environment.Unset("WAYLAND_DISPLAY");
  const auto run = RunAppWith({"--seconds", "1", "--seed", "3", "--save-dir", Save()});
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.log.size(), 1u);
  EXPECT_EQ(run.log[0].level, LogLevel::Error);
  EXPECT_NE(run.log[0].text.find("--headless"), std::string::npos) << run.log[0].text;
  EXPECT_NE(run.log[0].text.find("xvfb-run"), std::string::npos) << run.log[0].text;
}

TEST_F(AppRunTest, ScreenshotIntoMissingFolderFailsTheRun) {
  // Nothing creates the folder "none", so the file cannot be opened for writing. The run must
  // report that in its exit code as well as in the log.
  const auto run = RunAppWith({"--headless", "--seconds", "0.1", "--save-dir", Save(),
                               "--screenshot", Path("none/shot.png")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.Logged(LogLevel::Error, "Cannot write the screenshot \"" + Path("none/shot.png")));
}

// Help is a success and goes to the standard output; a bad option gives 2 and goes to the error
// output. Code 2 marks command line errors, while the failures of start and run in the other tests
// give 1.
TEST_F(AppRunTest, HelpAndBadCommandLine) {
  const auto help = RunAppWith({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage: tuftmire"), std::string::npos);

  const auto bad = RunAppWith({"--speed", "2"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.err, "tuftmire: unknown option \"--speed\" (tuftmire --help lists what it accepts)\n");
}

TEST_F(AppRunTest, UnknownCultureIsACommandLineError) {
  const auto run = RunAppWith({"--headless", "--seconds", "0", "--culture", "xx-YY", "--save-dir", Save()});
  EXPECT_EQ(run.exitCode, 2);
  // One line that says the run stops, not a note that an old culture is kept.
  EXPECT_EQ(run.err,
            "tuftmire: --culture: \"xx-YY\" is not a known culture: en-US, en-GB, de-DE, fr-FR, "
            "ru-RU, invariant\n");
  // The message goes to the error output alone, and the absent store file shows that the culture
  // is checked before a store is created.
  EXPECT_TRUE(run.log.empty());
  EXPECT_FALSE(std::filesystem::exists(StoreFile()));
}

// The second comparison is the important one: a file that cannot be read as a store must not be
// replaced by a fresh one, as it may be the user's data.
TEST_F(AppRunTest, CorruptStoreStopsTheRunAndStaysAsItWas) {
  WriteFile(StoreFile(), "this is not a save file, but someone's data");
  const auto run = RunAppWith({"--headless", "--seconds", "1", "--save-dir", Save()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.Logged(LogLevel::Error, StoreFile().string()));
  EXPECT_EQ(ReadFile(StoreFile()), "this is not a save file, but someone's data");
}

TEST_F(AppRunTest, LockedStoreStopsRunsAndPrefsCommands) {
  SeedStore({{"Coins", StoreValue(5)}});
  // Keeps the store open until the test ends, so both the run and the export below meet a store
  // that is in use.
  StoreOpenResult holder = KeyValueStore::Open(StoreFile());
  ASSERT_TRUE(holder) << holder.error;

  const auto run = RunAppWith({"--headless", "--seconds", "1", "--save-dir", Save()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.log.size(), 1u);
  const auto exported = RunAppWith({"--save-dir", Save(), "prefs", "export", Path("out.json")});
  EXPECT_EQ(exported.exitCode, 1);
  // The export has to fail before it creates its output, or an empty file could pass for a backup.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.json"));
  // The first holder can still read its value, so the refused attempts did not disturb it.
  EXPECT_EQ(holder.store->GetInt("Coins"), 5);
}

TEST_F(AppRunTest, UnusableSaveFolder) {
  WriteFile(dir_ / "plain-file", "x");
  // A plain file stands where a folder is expected, a case that fails whatever rights the user
  // has.
  std::vector<std::filesystem::path> folders = {dir_ / "plain-file"};
  const std::filesystem::path locked = dir_ / "locked";
  std::filesystem::create_directory(locked);
  // Read and execute let the folder be listed and entered; without write permission no store can
  // be created in it.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_exec);
  // Permissions bind only users who are not allowed everything.
  if (::access(locked.c_str(), W_OK) != 0) folders.push_back(locked);
  for (const auto& folder : folders) {
    const auto run = RunAppWith({"--headless", "--seconds", "1", "--save-dir", folder.string()});
    EXPECT_EQ(run.exitCode, 1) << folder;
    EXPECT_TRUE(run.Logged(LogLevel::Error, folder.string())) << folder;
  }
  EXPECT_EQ(ReadFile(dir_ / "plain-file"), "x");
}

TEST_F(AppRunTest, BrokenAppDataNamesFileAndPath) {
  struct Case {
    std::string content;
    std::string error;
  };
  const std::string file = Path("app.json");
  // Each case pairs a file's content with the start of the expected message. The JSON path leads
  // to the bad field: the text "big" as a size is reported at $.frameCounter.fontSize, a missing
  // height at $.window.height. For the unclosed "{0" the expected text ends after the path, which
  // leaves the wording of the reason open.
  const std::vector<Case> cases = {
      {"", file + ": is not valid JSON: "},
      {R"({"window": {"title": "T", "width": 540, "height": 960}, "camera": {"background": "#5A8F3C"},
          "frameCounter": {"format": "F {0}", "fontSize": "big", "color": "#FFFFFF", "x": 0, "y": 0}})",
       file + ": $.frameCounter.fontSize expected a number from 4 to 256, found the text \"big\""},
      {R"({"window": {"title": "T", "width": 540, "height": 960}, "camera": {"background": "green"},
          "frameCounter": {"format": "F {0}", "fontSize": 18, "color": "#FFFFFF", "x": 0, "y": 0}})",
       file + ": $.camera.background expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", found the "
              "text \"green\""},
      {R"({"window": {"title": "T", "width": 540}, "camera": {"background": "#000000"},
          "frameCounter": {"format": "F {0}", "fontSize": 18, "color": "#FFFFFF", "x": 0, "y": 0}})",
       file + ": $.window.height is missing"},
      {R"({"window": {"title": "T", "width": 540, "height": 960}, "camera": {"background": "#000000"},
          "frameCounter": {"format": "F {0", "fontSize": 18, "color": "#FFFFFF", "x": 0, "y": 0}})",
       file + ": $.frameCounter.format "},
  };
  for (const Case& c : cases) {
    WriteFile(dir_ / "app.json", c.content);
    // The same folder serves as data and save folder, so the check for the store file below looks
    // where the run would have made it.
    const auto run = RunAppWith({"--headless", "--seconds", "1", "--data-dir", Save(), "--save-dir", Save()});
    EXPECT_EQ(run.exitCode, 1) << c.content;
    EXPECT_TRUE(run.Logged(LogLevel::Error, c.error)) << (run.log.empty() ? "" : run.log[0].text);
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
  }
}

TEST_F(AppRunTest, BrokenLocalizationStopsTheStart) {
  // The shipped app.json is copied so that the start gets past it and the localization file is the
  // one that fails.
  std::filesystem::copy_file(std::filesystem::path(TUFT_DATA_DIR) / "app.json", dir_ / "app.json");
  std::filesystem::create_directory(dir_ / "localization");
  // The number 3 stands where a text is expected; "level" is well formed, so the fault lies in one
  // entry.
  WriteFile(dir_ / "localization" / "en.json", R"({"level": "Level", "ok": 3})");
  const auto run = RunAppWith({"--headless", "--seconds", "1", "--data-dir", Save(), "--save-dir", Save()});
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.log.size(), 1u);
  EXPECT_NE(run.log[0].text.find((dir_ / "localization" / "en.json").string()), std::string::npos)
      << run.log[0].text;
  EXPECT_FALSE(std::filesystem::exists(StoreFile()));
}

TEST_F(AppRunTest, PrefsExportAndImportRoundTrip) {
  // One integer and one string, so that both kinds of value pass through the export.
  SeedStore({{"Coins", StoreValue(1234)}, {"LastSession", StoreValue(std::string("1/2/2025 3:04:05 PM"))}});
  const auto exported = RunAppWith({"--save-dir", Save(), "prefs", "export", Path("save.json")});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_EQ(exported.out, "Exported 2 entries to " + Path("save.json") + ".\n");
  const json written = json::parse(ReadFile(dir_ / "save.json"));
  // The comparison also covers the types: 1234 must come out as a number, not as the text "1234".
  // The order of the keys does not matter to it.
  EXPECT_EQ(written, (json{{"Coins", 1234}, {"LastSession", "1/2/2025 3:04:05 PM"}}));

  // Covers a negative number and text outside ASCII. LastSession is absent, so it must be gone
  // after the import.
  WriteFile(dir_ / "new.json", R"({"Coins": -7, "Stage": 2, "Name": "Björk"})");
  const auto imported = RunAppWith({"--save-dir", Save(), "prefs", "import", Path("new.json")});
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  // Listed by key, as Entries() returns them, although the file gives Stage before Name.
  const std::vector<StoreEntry> expected = {{"Coins", StoreValue(-7)},
                                            {"Name", StoreValue(std::string("Björk"))},
                                            {"Stage", StoreValue(2)}};
  EXPECT_EQ(StoredEntries(), expected) << "the import replaces the whole store";
}

TEST_F(AppRunTest, FailedImportLeavesTheStoreUntouched) {
  const std::vector<StoreEntry> before = {{"Coins", StoreValue(10)}, {"Stage", StoreValue(1)}};
  SeedStore(before);
  // Four ways to fail: a fraction, a number too large for 32 bits (4294967296 is 2 to the power of
  // 32), an array in place of an object, and JSON that is cut off. In the three objects a valid
  // Coins of 20 comes first, so an import that wrote as it read would show 20 instead of 10.
  for (const char* content : {R"({"Coins": 20, "Stage": 1.5})", R"({"Coins": 20, "Big": 4294967296})",
                              R"(["Coins", 20])", R"({"Coins": 20,)"}) {
    WriteFile(dir_ / "bad.json", content);
    const auto run = RunAppWith({"--save-dir", Save(), "prefs", "import", Path("bad.json")});
    EXPECT_EQ(run.exitCode, 1) << content;
    EXPECT_TRUE(run.Logged(LogLevel::Error, "Nothing was imported")) << content;
    // Checked within the loop because the cases share one store; a change is then tied to the
    // content that caused it.
    EXPECT_EQ(StoredEntries(), before) << content;
  }
  // A file that does not exist must fail in the same way, without emptying the store.
  const auto missing = RunAppWith({"--save-dir", Save(), "prefs", "import", Path("none.json")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(StoredEntries(), before);
}

}  // namespace
}  // namespace tuft
