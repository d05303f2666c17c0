#pragma once
// The app's designer data (data/app.json): the window, the camera background and the frame
// counter. Loading checks every field; a problem is one line naming the file, the JSON path and
// what is wrong, and the game does not start.
#include <filesystem>
#include <string>

#include "engine/core/Math.h"

namespace tuft {

struct FrameCounterSettings {
  std::string format = "Frame {0}";  // composite format; {0} is the frame number
  float fontSize = 18;
  Color color = Color::White();
  Vector2 position{8, 6};  // top left, window pixels
};

struct AppSettings {
  static constexpr const char* kFileName = "app.json";

  std::string windowTitle = "Tuftmire";
  int windowWidth = 540;
  int windowHeight = 960;
  Color background{0.33f, 0.55f, 0.22f, 1};
  FrameCounterSettings frameCounter;

  // Reads dataDir/app.json; false with `error` set when it is missing or wrong.
  static bool Load(const std::filesystem::path& dataDir, AppSettings& settings, std::string& error);
};

}  // namespace tuft
