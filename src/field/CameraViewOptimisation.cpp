/*
 * Fits a camera to a canvas rectangle by measuring the anchors on screen, scaling the orthographic
 * size, then measuring again to find the shift. Start queues the first fit and subscribes to the
 * banner event; each banner change moves the safe area and queues another fit. The subscription
 * token is zero while unsubscribed, which lets Subscribe and Unsubscribe be called in any state.
 */
#include "field/CameraViewOptimisation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Tasks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "utilities/CoroutineUtils.h"

namespace tuft {

using Utilities::CoroutineUtils;

// The token, the started flag and the cached screen size are left at their defaults. A copied
// token would let the copy remove the original's subscription.
CameraViewOptimisation::CameraViewOptimisation(const CameraViewOptimisation& other)
    : Component(other),
      targetCamera(other.targetCamera),
      anchorPoints(other.anchorPoints),
      targetScreenSpace(other.targetScreenSpace),
      targetCanvas(other.targetCanvas),
      saveArea(other.saveArea),
      bannerStateChanged_(other.bannerStateChanged_),
      bannerOwner_(other.bannerOwner_),
      bannerOwned_(other.bannerOwned_),
      bannerSize_(other.bannerSize_) {}

void CameraViewOptimisation::Start() {
  started_ = true;
  if (saveArea) initialOffsetY_ = saveArea->AnchorMin().y;
  StartCoroutine(CoroutineUtils::ExecuteAfter([this] { ScreenCalibrate(); }, Wait::EndOfFrame()));
  Subscribe();
}

void CameraViewOptimisation::OnDestroy() { Unsubscribe(); }

void CameraViewOptimisation::SetBannerSource(Event<bool>* bannerStateChanged,
                                             BannerSizeQuery bannerSize, const Object* owner) {
  // Must run before the fields change, since the token belongs to the old event.
  Unsubscribe();
  bannerStateChanged_ = bannerStateChanged;
  bannerOwner_ = Ref<Object>(const_cast<Object*>(owner));
  // Tells "no owner was given" from "the owner is gone"; bannerOwner_ reads as empty in both
  // cases.
  bannerOwned_ = owner != nullptr;
  bannerSize_ = std::move(bannerSize);
  if (started_) Subscribe();
}

void CameraViewOptimisation::Subscribe() {
  if (!bannerStateChanged_ || bannerToken_ != 0) return;
  bannerToken_ = bannerStateChanged_->Add([this](bool shown) { OnBannerStateChange(shown); });
}

void CameraViewOptimisation::Unsubscribe() {
  if (bannerToken_ == 0) return;
  // The event lives in its owner; once that is gone there is nothing to remove from.
  if (bannerStateChanged_ && (!bannerOwned_ || bannerOwner_))
    bannerStateChanged_->Remove(bannerToken_);
  bannerToken_ = 0;
}

CameraViewOptimisation::BannerDimensions CameraViewOptimisation::BannerSize() const {
  return bannerSize_ ? bannerSize_() : BannerDimensions{};
}

Vector2 CameraViewOptimisation::ScreenSize() {
  if (screenSize_ == Vector2{}) {
    screenSize_ = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  }
  return screenSize_;
}

float CameraViewOptimisation::PixelsPerUnit() {
  const Camera* camera = targetCamera.Get();
  if (!camera) return 0;
  // The orthographic size is half the visible height: 1920 pixels at size 10 give 1920 / 20 = 96
  // pixels per unit.
  return ScreenSize().y / (2 * camera->OrthographicSize());
}

std::vector<Vector2> CameraViewOptimisation::AnchorPointsOnScreen() const {
  std::vector<Vector2> points;
  const Camera* camera = targetCamera.Get();
  if (!camera) return points;
  points.reserve(anchorPoints.size());
  for (const Ref<Transform>& anchor : anchorPoints) {
    // Anchors that are unset or gone are skipped, so the result can be shorter than anchorPoints.
    if (!anchor) continue;
    const Vector3 screen = camera->WorldToScreenPoint(anchor->Position());
    points.emplace_back(screen.x, screen.y);
  }
  return points;
}

void CameraViewOptimisation::ScreenCalibrate() {
  Camera* camera = targetCamera.Get();
  RectTransform* target = targetScreenSpace.Get();
  Canvas* canvas = targetCanvas.Get();
  if (!camera || !target || !canvas) return;
  const std::vector<Vector2> before = AnchorPointsOnScreen();
  if (before.empty()) return;

  // Brings the rectangle up to date before its size and position are read.
  target->RefreshChain();
  const Vector3 canvasScale = canvas->transform().LocalScale();
  const Vector2 size = target->Size();
  const Vector2 targetSize{size.x * canvasScale.x, size.y * canvasScale.y};

  Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (Vector2 p : before) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  const Vector2 extent = high - low;
  // The larger ratio wins so that both axes fit. Anchors spanning 1200 by 800 in a 1000 by 1000
  // target give 1.2 and 0.8; size 10 becomes 12, and the span shrinks to 1000 by about 667.
  const float ratio = std::max(extent.x / targetSize.x, extent.y / targetSize.y);
  // Anchors on one point, or a target of no size, give no zoom to fit.
  if (!std::isfinite(ratio) || ratio <= 0) return;
  camera->SetOrthographicSize(camera->OrthographicSize() * ratio);

  Vector2 centre{};
  // The zoom has moved the anchors on screen, so their centre must be measured again.
  const std::vector<Vector2> after = AnchorPointsOnScreen();
  for (Vector2 p : after) centre = centre + p;
  centre = centre / static_cast<float>(after.size());

  const Vector3 targetPosition = target->transform().Position();
  // PixelsPerUnit reads the orthographic size just set, so the pixel offset converts at the new
  // zoom.
  const Vector2 offset = (Vector2{targetPosition.x, targetPosition.y} - centre) / PixelsPerUnit();
  Transform& placement = camera->transform();
  Vector3 position = placement.Position();
  // The camera moves against the offset: if the target lies 96 pixels to the right at 96 pixels
  // per unit, x drops by 1 and the anchors appear further right. Screen height maps to world z
  // because the camera looks down.
  position.x -= offset.x;
  position.z -= offset.y;
  placement.SetPosition(position);
}

void CameraViewOptimisation::OnBannerStateChange(bool shown) {
  const BannerDimensions banner = BannerSize();
  float inset = 0;
  if (shown) {
    float canvasScaleY = 1;
    if (Canvas* canvas = targetCanvas.Get()) {
      canvas->rectTransform().RefreshChain();
      canvasScaleY = canvas->transform().LocalScale().y;
    }
    // Scales the banner to the full screen width, then converts to canvas units. On a 1080 pixel
    // wide screen, 320 by 50 becomes 168.75 pixels high, or 112.5 units at a canvas scale of 1.5.
    inset =
        ScreenSize().x / static_cast<float>(banner.x) * static_cast<float>(banner.y) / canvasScaleY;
  }
  const Vector2 offsetMin{0, inset};
  // Writes both components, so hiding the banner sets the offset back to zero.
  if (saveArea) saveArea->SetOffsetMin(offsetMin);
  Log::Info(fmt::format("BannerSize = ({}, {}); OffsetMin = ({:.2f}, {:.2f}); State = {}", banner.x,
                        banner.y, offsetMin.x, offsetMin.y, shown ? "True" : "False"));
  // Each change queues its own run, so quick changes in a row calibrate more than once.
  StartCoroutine(CoroutineUtils::Delay(0.25f, [this] { ScreenCalibrate(); }));
}

// Only the designer links are listed; the banner source has to be supplied in code through
// SetBannerSource.
TUFT_FIELDS(CameraViewOptimisation, Component) {
  fields.Field("targetCamera", &CameraViewOptimisation::targetCamera);
  fields.Field("anchorPoints", &CameraViewOptimisation::anchorPoints);
  fields.Field("targetScreenSpace", &CameraViewOptimisation::targetScreenSpace);
  fields.Field("targetCanvas", &CameraViewOptimisation::targetCanvas);
  fields.Field("saveArea", &CameraViewOptimisation::saveArea);
}

}  // namespace tuft
