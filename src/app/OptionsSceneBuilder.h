#pragma once
// The reminders and the options menu of the scene "Game", as the designer's scene holds them:
// the "Notifications" object with the designer's reminders on the run's notification service.
// The app owns the service for the run; headless runs keep the schedule for the dump and show
// nothing.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/DumpSections.h"

namespace tuft {

class Scene;
class DesktopNotificationService;

class OptionsSceneBuilder {
 public:
  OptionsSceneBuilder();
  ~OptionsSceneBuilder();
  OptionsSceneBuilder(const OptionsSceneBuilder&) = delete;
  OptionsSceneBuilder& operator=(const OptionsSceneBuilder&) = delete;

  // Reads and checks the reminders; false with every problem in `error`, one a line.
  bool Load(const std::filesystem::path& dataDir, std::string& error);
  // Installs the run's notification service (and the dump's "notifications" section).
  void OpenServices(bool headless);
  void Build(Scene& scene) const;
  // Shows the reminders that came due; called every pass of the app's loop.
  void Deliver();

 private:
  std::string reminders_;
  std::string source_;
  std::unique_ptr<DesktopNotificationService> notifications_;
  DumpSections::Token dump_ = 0;
};

}  // namespace tuft
