#pragma once
// The host of the scene "Game"'s services. The Android host bridge's sender and receiver, the
// scene announcement and the advertising facade are objects of data/scenes/game.json; on desktop
// the app installs the desktop host for the run (unless --no-host), which answers reward requests
// after its advertisement card.
#include <memory>

namespace tuft {

class DesktopAndroidHost;

class ServicesSceneBuilder {
 public:
  // The scene object that the host answers; its name is part of the host's protocol, so the
  // scene file's receiver keeps it.
  static constexpr const char* kReceiverName = "AndroidMsgReceiver";

  explicit ServicesSceneBuilder(bool withHost);
  ~ServicesSceneBuilder();
  ServicesSceneBuilder(const ServicesSceneBuilder&) = delete;
  ServicesSceneBuilder& operator=(const ServicesSceneBuilder&) = delete;

 private:
  std::unique_ptr<DesktopAndroidHost> host_;
};

}  // namespace tuft
