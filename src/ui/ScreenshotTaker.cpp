/*
 * Renders the scene into an offscreen canvas of the screen's size and saves it as a PNG.
 * MakeScreenshot prepares the folder before it draws; a failed folder, canvas or save ends in a
 * logged line and an empty path.
 */
#include "ui/ScreenshotTaker.h"

#include <system_error>

#include "engine/backend/OffscreenCanvas.h"
#include "engine/backend/SceneFrame.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveFolder.h"
#include "engine/time/Clock.h"

namespace tuft {

std::string ScreenshotTaker::FileName(const DateTime& at) {
  // Second 5 and millisecond 42 give "screenshot_542.png".
  return "screenshot_" + std::to_string(at.Second()) + std::to_string(at.Millisecond()) + ".png";
}

std::filesystem::path ScreenshotTaker::Folder() const {
  if (!folder.empty()) return folder;
  const std::filesystem::path& store = PlayerPrefs::Store().File();
  return store.empty() ? SaveFolder::Default() : store.parent_path();
}

std::filesystem::path ScreenshotTaker::MakeScreenshot() {
  const std::filesystem::path file = Folder() / FileName(Clock::Now());
  std::error_code made;
  // A folder that already exists is not an error here; the error code is set only when the folder
  // cannot be made.
  std::filesystem::create_directories(file.parent_path(), made);
  if (made) {
    Log::Error("[ScreenshotTaker - MakeScreenshot] Cannot write a screenshot into " +
               file.parent_path().string() + ": " + made.message());
    return {};
  }
  std::string error;
  auto canvas = OffscreenCanvas::Create(Screen::Width(), Screen::Height(), error);
  if (canvas) {
    DrawSceneFrame(canvas->Draw());
    // A missing canvas and a failed save both leave their reason in `error` and share the log line
    // below.
    if (canvas->SavePng(file, error)) return file;
  }
  Log::Error("[ScreenshotTaker - MakeScreenshot] " + error);
  return {};
}

TUFT_FIELDS(ScreenshotTaker, Component) {}

}  // namespace tuft
