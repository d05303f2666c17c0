#include "engine/ui/Canvas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HitTargets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace tuft {
namespace {

std::vector<Canvas*>& LiveRoots() {
  static std::vector<Canvas*> roots;
  return roots;
}

std::uint64_t NextDrawSequence() {
  static std::uint64_t next = 1;
  return next++;
}

float SafeDivide(float value, float by) { return by == 0 ? 0.0f : value / by; }

void ApplyClip(const std::optional<Rect>& clip, Draw2D& draw) {
  if (!clip) {
    draw.ClearClipRect();
    return;
  }
  // Interface boxes count y up from the bottom; the drawing layer counts it down from the top.
  draw.SetClipRect({clip->x, static_cast<float>(draw.Height()) - clip->YMax(), clip->width,
                    clip->height});
}

// The clip as the drawing layer applies it: whole pixels around the box.
Rect2D DrawClip(const Rect& clip, const Draw2D& draw) {
  const float top = static_cast<float>(draw.Height()) - clip.YMax();
  const float left = std::floor(clip.x);
  const float upper = std::floor(top);
  return {left, upper, std::ceil(clip.x + clip.width) - left, std::ceil(top + clip.height) - upper};
}

Rect2D Overlap(const Rect2D& a, const Rect2D& b) {
  const float left = std::max(a.x, b.x);
  const float top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float bottom = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

// The plain rectangles of a canvas pass in drawing order, each with the part of it an opaque fill
// covers (empty for a translucent one): what lies under an opaque fill never shows.
struct Covers {
  std::vector<Rect2D> opaque;
  std::size_t next = 0;  // the drawing pass's place in the list
};

void CollectCovers(GameObject& object, const Draw2D& draw, const std::optional<Rect>& clip,
                   Covers& covers) {
  if (!object.ActiveSelf()) return;
  for (const auto& component : object.Components()) {
    auto* image = dynamic_cast<Image*>(component.get());
    Rect2D area;
    Color color;
    if (!image || !image->IsActiveAndEnabled() || !image->SolidRect(draw, area, color)) continue;
    Rect2D cover;
    if (color.a >= 1) {
      if (const std::optional<Rect2D> pixels = draw.FilledPixels(area)) {
        cover = clip ? Overlap(*pixels, DrawClip(*clip, draw)) : *pixels;
      }
    }
    covers.opaque.push_back(cover);
  }
  const RectMask* mask = RectMask::LiveOn(object);
  std::optional<Rect> inner = clip;
  if (mask) {
    const Rect box = mask->ClipRectAsLaidOut();
    inner = clip ? RectMask::Intersect(*clip, box) : box;
  }
  for (const auto& child : object.Children()) CollectCovers(*child, draw, inner, covers);
}

// Fills `area` except where a later opaque fill covers it; blending what will not show costs as
// much as showing it. Both are cut as the pixels the target fills for them, so the pieces fill
// exactly the pixels the whole would have, whatever its edges.
void FillUncovered(Draw2D& draw, const Rect2D& area, Color color, Covers& covers) {
  const std::size_t self = covers.next++;
  const std::optional<Rect2D> pixels = draw.FilledPixels(area);
  if (!pixels) {
    draw.FillRect(area, color);
    return;
  }
  constexpr std::size_t kMostPieces = 16;
  std::vector<Rect2D> pieces;
  if (pixels->width > 0) pieces.push_back(*pixels);
  std::vector<Rect2D> cut;
  for (std::size_t i = self + 1; i < covers.opaque.size() && pieces.size() < kMostPieces; ++i) {
    const Rect2D& cover = covers.opaque[i];
    if (cover.width <= 0) continue;
    cut.clear();
    for (const Rect2D& p : pieces) {
      const Rect2D hidden = Overlap(p, cover);
      if (hidden.width <= 0) {
        cut.push_back(p);
        continue;
      }
      const float right = p.x + p.width;
      const float bottom = p.y + p.height;
      if (hidden.y > p.y) cut.push_back({p.x, p.y, p.width, hidden.y - p.y});
      if (hidden.y + hidden.height < bottom) {
        cut.push_back({p.x, hidden.y + hidden.height, p.width, bottom - hidden.y - hidden.height});
      }
      if (hidden.x > p.x) cut.push_back({p.x, hidden.y, hidden.x - p.x, hidden.height});
      if (hidden.x + hidden.width < right) {
        cut.push_back({hidden.x + hidden.width, hidden.y, right - hidden.x - hidden.width,
                       hidden.height});
      }
    }
    pieces.swap(cut);
  }
  for (const Rect2D& piece : pieces) draw.FillRect(piece, color);
}

// `clip` is the box the object draws inside, from the masks above it.
void DrawTree(GameObject& object, Draw2D& draw, const std::optional<Rect>& clip, Covers& covers) {
  if (!object.ActiveSelf()) return;
  const auto& components = object.Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    auto* graphic = dynamic_cast<Graphic*>(components[i].get());
    if (!graphic || !graphic->IsActiveAndEnabled()) continue;
    if (auto* image = dynamic_cast<Image*>(graphic)) {
      Rect2D area;
      Color color;
      if (image->SolidRect(draw, area, color)) {
        FillUncovered(draw, area, color, covers);
        continue;
      }
    }
    graphic->Draw(draw);
  }
  const auto& children = object.Children();
  if (children.empty()) return;
  const RectMask* mask = RectMask::LiveOn(object);
  if (!mask) {
    for (std::size_t i = 0; i < children.size(); ++i) DrawTree(*children[i], draw, clip, covers);
    return;
  }
  const Rect box = mask->ClipRectAsLaidOut();
  const std::optional<Rect> inner = clip ? RectMask::Intersect(*clip, box) : box;
  ApplyClip(inner, draw);
  for (std::size_t i = 0; i < children.size(); ++i) DrawTree(*children[i], draw, inner, covers);
  ApplyClip(clip, draw);
}

}  // namespace

void Canvas::SetSortingOrder(int order) {
  if (order != sortingOrder_) HitTargets::MarkChanged();
  sortingOrder_ = order;
  if (drawing_.Registered()) {
    // Re-registering puts the canvas behind those already at the new order, as the queue does.
    drawing_.Register(RenderOrderValue(), [this](Draw2D& draw) { Draw(draw); });
    drawSequence_ = NextDrawSequence();
  }
}

void Canvas::SetScaleFactor(float scale) {
  if (!(scale > 0) || !std::isfinite(scale)) {
    Log::Error("[Canvas - SetScaleFactor] The scale factor " + fmt::format("{}", scale) +
               " is not usable: give a positive number.");
    return;
  }
  ownScale_ = scale;
  if (IsActiveAndEnabled()) LayOut();
}

int Canvas::RenderOrderValue() const {
  return RenderOrder::kUi + 500 + std::clamp(sortingOrder_, -500, 499);
}

const Canvas::RootLookup& Canvas::Lookup() const {
  const std::uint64_t hierarchy = Transform::HierarchyVersion();
  const std::uint64_t structure = GameObject::StructureVersion();
  if (lookup_.hierarchy == hierarchy && lookup_.structure == structure) return lookup_;
  lookup_.root = true;
  for (GameObject* o = gameObject().Parent(); o && lookup_.root; o = o->Parent()) {
    if (o->GetComponent<Canvas>()) lookup_.root = false;
  }
  lookup_.scaler = GetComponent<CanvasScaler>();
  lookup_.hierarchy = hierarchy;
  lookup_.structure = structure;
  return lookup_;
}

bool Canvas::IsRootCanvas() const { return HasOwner() && Lookup().root; }

RectTransform& Canvas::rectTransform() const {
  RectTransform* rect = rect_.Get();
  if (rect && rect->HasOwner() && &rect->gameObject() == &gameObject()) return *rect;
  rect = &RectTransform::Of(gameObject());
  rect_ = rect;
  return *rect;
}

bool Canvas::FitToScreen() {
  if (!HasOwner()) return false;
  // One lookup serves the root test and the scaler: every root canvas fits every frame.
  const RootLookup& lookup = Lookup();
  if (!lookup.root) return false;
  const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  CanvasScaler* scaler = lookup.scaler;
  float scale = scaler && scaler->Enabled() ? scaler->ComputeScale(screen) : ownScale_;
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;

  RectTransform& rect = rectTransform();
  Transform& t = transform();
  const Transform* parent = t.Parent();
  const Vector2 size = screen / scale;
  const Vector3 position{screen.x / 2, screen.y / 2, 0};
  const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
  const Vector3 localScale{SafeDivide(scale, parentScale.x), SafeDivide(scale, parentScale.y),
                           SafeDivide(1, parentScale.z)};
  // A canvas at a scene's root (the usual one) stands in world space as it stands locally.
  const Vector3 worldPosition = parent ? t.Position() : t.LocalPosition();
  const Quaternion worldRotation = parent ? t.Rotation() : t.LocalRotation();
  const bool changed = scale != scaleFactor_ || rect.sizeDelta_ != size ||
                       rect.anchorMin_ != Vector2{} || rect.anchorMax_ != Vector2{} ||
                       rect.pivot_ != Vector2{0.5f, 0.5f} || worldPosition != position ||
                       t.LocalScale() != localScale || worldRotation != Quaternion::Identity();
  if (!changed) return false;
  RectTransform::GeometryChanged();
  scaleFactor_ = scale;
  rect.anchorMin_ = {};
  rect.anchorMax_ = {};
  rect.pivot_ = {0.5f, 0.5f};
  rect.sizeDelta_ = size;
  t.SetLocalScale(localScale);
  t.SetRotation(Quaternion::Identity());
  t.SetPosition(position);
  rect.anchorReference_ = rect.ComputeAnchorReference();
  return true;
}

void Canvas::LayOut() {
  RectTransform::SyncWithHierarchy();
  LayOutMarked();
}

void Canvas::LayOutAll() {
  RectTransform::SyncWithHierarchy();
  // Root canvases lay out independently of each other, so their drawing order does not matter
  // here; laying out enables and disables nothing, so the list holds still.
  const auto& roots = LiveRoots();
  for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->LayOutMarked();
}

void Canvas::LayOutMarked() {
  RectTransform& rect = rectTransform();
  if (FitToScreen()) rect.book_.dirty = true;
  rect.RefreshDirty();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> result = LiveRoots();
  std::stable_sort(result.begin(), result.end(), [](const Canvas* a, const Canvas* b) {
    if (a->RenderOrderValue() != b->RenderOrderValue()) {
      return a->RenderOrderValue() < b->RenderOrderValue();
    }
    return a->drawSequence_ < b->drawSequence_;
  });
  return result;
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() {
  if (!IsRootCanvas()) return;
  HitTargets::MarkChanged();
  LiveRoots().push_back(this);
  drawing_.Register(RenderOrderValue(), [this](Draw2D& draw) { Draw(draw); });
  drawSequence_ = NextDrawSequence();
  LayOut();
}

void Canvas::OnDisable() {
  HitTargets::MarkChanged();
  auto& roots = LiveRoots();
  roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  drawing_.Reset();
}

void Canvas::Start() {
  // An interface needs someone to route the pointer to it; a scene that brought no event system
  // gets one beside its first canvas.
  if (!UiEventSystem::Current() && gameObject().GetScene()) {
    GameObject::Create("EventSystem", gameObject().GetScene())->AddComponent<UiEventSystem>();
  }
}

void Canvas::Draw(Draw2D& draw) {
  LayOut();
  // Kept for its capacity, as the frame's other lists are.
  static Covers covers;
  covers.opaque.clear();
  covers.next = 0;
  CollectCovers(gameObject(), draw, std::nullopt, covers);
  DrawTree(gameObject(), draw, std::nullopt, covers);
}

TUFT_FIELDS(Canvas, Component) {
  fields.Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder);
}

}  // namespace tuft
