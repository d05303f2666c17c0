#pragma once
// Fits the top-down game camera to the phone's screen: it zooms so that the designer's anchor
// points fit into a target rectangle of a screen-space canvas, then shifts the camera so that the
// anchors' centre lands on the rectangle's centre. It runs at the end of the first frame and
// 0.25 s of game time after every banner change, when the safe area has made room for the
// advertising banner at the bottom. Each run multiplies the current orthographic size, so repeated
// runs converge on the same fit.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tuft {

class Camera;
class Canvas;
class RectTransform;

class CameraViewOptimisation : public Component {
  TUFT_COMPONENT(CameraViewOptimisation)
 public:
  // The banner's design size in pixels, as the advertising facade reports it.
  struct BannerDimensions {
    std::int32_t x = 320;
    std::int32_t y = 50;
    bool operator==(const BannerDimensions&) const = default;
  };
  using BannerSizeQuery = std::function<BannerDimensions()>;

  CameraViewOptimisation() { UseFrameHooks(0); }
  // A copy keeps the designer links and the banner source; it subscribes at its own Start.
  CameraViewOptimisation(const CameraViewOptimisation& other);

  Ref<Camera> targetCamera;
  std::vector<Ref<Transform>> anchorPoints;
  Ref<RectTransform> targetScreenSpace;  // where the anchors must fit
  Ref<Canvas> targetCanvas;              // its scale turns the rectangle's size into pixels
  Ref<RectTransform> saveArea;  // the safe area; its bottom offset makes room for the banner

  // Where banner changes come from: the facade (which must outlive this component unless `owner`,
  // the object that carries the event, is given and checked) raises `bannerStateChanged` with the
  // banner's new state, and `bannerSize` reports its design size. Without a size query the size is
  // (320, 50). Subscribes at Start, or at once when Start has run.
  void SetBannerSource(Event<bool>* bannerStateChanged, BannerSizeQuery bannerSize,
                       const Object* owner = nullptr);

  // Zooms and shifts the camera so that the anchors fit the target rectangle.
  void ScreenCalibrate();
  // Insets the safe area's bottom by the banner's height (in canvas units) or removes the inset,
  // logs it, and recalibrates 0.25 s of game time later.
  void OnBannerStateChange(bool shown);

  // Screen width and height in pixels, read once (again while they read as zero).
  Vector2 ScreenSize();
  // Screen pixels per world unit at the camera's current orthographic size.
  float PixelsPerUnit();
  // The anchors' screen positions in pixels, in list order.
  std::vector<Vector2> AnchorPointsOnScreen() const;
  BannerDimensions BannerSize() const;
  float InitialOffsetY() const { return initialOffsetY_; }

  void Start() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();

  Vector2 screenSize_{};
  float initialOffsetY_ = 0;
  bool started_ = false;
  Event<bool>* bannerStateChanged_ = nullptr;
  Ref<Object> bannerOwner_;
  bool bannerOwned_ = false;
  BannerSizeQuery bannerSize_;
  EventToken bannerToken_ = 0;
};

}  // namespace tuft
