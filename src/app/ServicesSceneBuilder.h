#pragma once
// The host services of the scene "Game": the Android host bridge's sender and receiver, the
// scene announcement and the advertising facade, as the designer's scene holds them. On desktop
// the app installs the desktop host for the run (unless --no-host), which answers reward requests
// after its advertisement card.
#include <memory>

namespace tuft {

class Scene;
class DesktopAndroidHost;

class ServicesSceneBuilder {
 public:
  // The scene object that the host answers; its name is part of the host's protocol.
  static constexpr const char* kReceiverName = "AndroidMsgReceiver";

  explicit ServicesSceneBuilder(bool withHost);
  ~ServicesSceneBuilder();
  ServicesSceneBuilder(const ServicesSceneBuilder&) = delete;
  ServicesSceneBuilder& operator=(const ServicesSceneBuilder&) = delete;

  void Build(Scene& scene) const;

 private:
  std::unique_ptr<DesktopAndroidHost> host_;
};

}  // namespace tuft
