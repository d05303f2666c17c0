#pragma once
// A developer helper: captures the screen as it stands into a PNG in the save folder, named
// "screenshot_" + the current second + the current millisecond (no leading zeros) + ".png".
// Two captures whose second and millisecond join to the same text overwrite each other.
#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/time/DateTime.h"

namespace tuft {

class ScreenshotTaker : public Component {
  TUFT_COMPONENT(ScreenshotTaker)
 public:
  ScreenshotTaker() { UseFrameHooks(0); }

  // Where the pictures go; empty: the folder of the installed save file, or the default save
  // folder when the store lives in memory.
  std::filesystem::path folder;

  // The file written, or an empty path (with a logged line) when the capture failed.
  std::filesystem::path MakeScreenshot();

  // "screenshot_" + second + millisecond of the local time `at` + ".png".
  static std::string FileName(const DateTime& at);
  std::filesystem::path Folder() const;
};

}  // namespace tuft
