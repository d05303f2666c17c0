#pragma once
// The run's notification service for the scene's "Notifications" object (the designer's
// reminders are its fields in data/scenes/game.json). The app owns the service for the run;
// headless runs keep the schedule for the dump and show nothing.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/DumpSections.h"

namespace tuft {

class DesktopNotificationService;

class OptionsSceneBuilder {
 public:
  OptionsSceneBuilder();
  ~OptionsSceneBuilder();
  OptionsSceneBuilder(const OptionsSceneBuilder&) = delete;
  OptionsSceneBuilder& operator=(const OptionsSceneBuilder&) = delete;

  // Installs the run's notification service (and the dump's "notifications" section).
  void OpenServices(bool headless);
  // Shows the reminders that came due; called every pass of the app's loop.
  void Deliver();

 private:
  std::unique_ptr<DesktopNotificationService> notifications_;
  DumpSections::Token dump_ = 0;
};

}  // namespace tuft
