#pragma once
// Runs the scene without a window: every frame is kFrameDelta seconds long, as fast as the
// machine allows (or paced to real time), and nothing is drawn until a screenshot is asked for,
// which draws the scene once into a software canvas. SIGINT and SIGTERM ask for an orderly end.
#include <memory>

#include "engine/backend/Backend.h"

namespace tuft {

struct HeadlessSettings {
  int width = 540;
  int height = 960;
  bool realtime = false;  // sleep so that frames follow the wall clock
};

class HeadlessBackend final : public Backend {
 public:
  static constexpr float kFrameDelta = 1.0f / 60.0f;

  // Sets the screen size; installs the signal handlers until destruction.
  explicit HeadlessBackend(HeadlessSettings settings);
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  bool IsHeadless() const override { return true; }
  void PumpEvents(const BackendEvents& events, bool wait) override;
  float NextFrameDelta() override;
  void RestartPacing() override;
  FrameRenderer* Renderer() override { return nullptr; }
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;

 private:
  struct Signals;

  HeadlessSettings settings_;
  std::unique_ptr<Signals> signals_;
  double nextFrameAt_ = -1;  // seconds on the steady clock, for realtime pacing
};

}  // namespace tuft
