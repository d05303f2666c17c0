#pragma once
// What a script drives: the app's frame loop and its background state. The game app implements
// it; tests drive the runner with their own.
#include <filesystem>
#include <string>

namespace tuft {

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  // Both return false once the run is over (the window was closed or the process interrupted).
  virtual bool RunFrames(long long frames) = 0;
  // Frames until `seconds` more seconds of game time (unscaled) have passed.
  virtual bool RunSeconds(double seconds) = 0;
  // Whether a script step sent the app to the background; then no frames run.
  virtual bool InBackground() const = 0;
  // Pause hooks (and a store flush) going to the background, resume hooks coming back.
  virtual void SetBackground(bool background) = 0;
  // The automation dump; false with `error` set when the file cannot be written.
  virtual bool WriteDump(const std::filesystem::path& file, std::string& error) = 0;
};

}  // namespace tuft
