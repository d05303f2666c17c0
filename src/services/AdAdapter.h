#pragma once
// The seam for an advertising mediation service: a scene component that a real service would
// implement. None is attached in this game; the facade (Ad) serves every request itself and uses
// only BannerSize, IsVideoLoaded, IsInterstitialLoaded and ShowDebagMenu of an adapter.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "services/Vector2Int.h"

namespace tuft {

class AdAdapter : public Component {
 public:
  inline static Event<> BannerShowed;
  inline static Event<> BannerClosed;
  inline static Event<> BannerLoaded;
  inline static Event<std::string> BannerFailedToLoad;
  inline static Event<> BannerClicked;
  inline static Event<> InterstitialShowed;
  inline static Event<> InterstitialClosed;
  inline static Event<std::string> InterstitialFailedToLoad;
  inline static Event<> InterstitialClicked;
  inline static Event<> InterstitialLoaded;
  inline static Event<> VideoLoaded;
  inline static Event<> VideoShowed;
  inline static Event<> VideoStartPlaying;
  inline static Event<> VideoRewarded;
  inline static Event<> VideoClosed;

  // Pixels.
  virtual Vector2Int BannerSize() const = 0;
  virtual bool IsEnableBanner() const = 0;
  virtual bool IsBannerLoaded() const = 0;
  virtual bool IsBannerShow() const = 0;
  virtual bool IsEnableInterstitial() const = 0;
  virtual bool IsInterstitialLoaded() const = 0;
  virtual bool IsInterstitialShow() const = 0;
  virtual bool IsEnableVideo() const = 0;
  virtual bool IsVideoLoaded() const = 0;
  virtual bool IsVideoShow() const = 0;
  virtual bool IsEnableDebugMenu() const = 0;

  virtual void Init() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool ShowInterstitial() = 0;
  virtual bool ShowVideo() = 0;
  virtual void ShowDebagMenu() = 0;

 protected:
  AdAdapter() = default;
  AdAdapter(const AdAdapter& other) = default;

  // The service's own state changes go through these.
  virtual void SetBannerSize(Vector2Int size) = 0;
  virtual void SetIsEnableBanner(bool value) = 0;
  virtual void SetIsBannerLoaded(bool value) = 0;
  virtual void SetIsBannerShow(bool value) = 0;
  virtual void SetIsEnableInterstitial(bool value) = 0;
  virtual void SetIsInterstitialLoaded(bool value) = 0;
  virtual void SetIsInterstitialShow(bool value) = 0;
  virtual void SetIsEnableVideo(bool value) = 0;
  virtual void SetIsVideoLoaded(bool value) = 0;
  virtual void SetIsVideoShow(bool value) = 0;
  virtual void SetIsEnableDebugMenu(bool value) = 0;
};

}  // namespace tuft
