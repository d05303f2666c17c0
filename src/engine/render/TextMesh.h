#pragma once
// A text label standing in the world, drawn through the main camera facing the screen (in
// RenderOrder::kField plus its sorting order, above the renderers of the same order). Its
// characterSize is the line height in world units, times the object's scale on y; the anchor
// places the text block on the object's position.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderQueue.h"

namespace tuft {

class ViewProjection;

class TextMesh final : public Component {
  TUFT_COMPONENT(TextMesh)
 public:
  enum class Anchor { UpperLeft, UpperCenter, MiddleCenter, LowerCenter };

  TextMesh() { UseFrameHooks(0); }

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  tuft::Color Color() const { return color_; }
  void SetColor(tuft::Color color) { color_ = color; }
  float CharacterSize() const { return characterSize_; }  // world units per line
  void SetCharacterSize(float size) { characterSize_ = size; }
  Anchor GetAnchor() const { return anchor_; }
  void SetAnchor(Anchor anchor) { anchor_ = anchor; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  // Where the text block lands on a target seen through `view`: its top left corner in pixels
  // and its pixel size (font size).
  struct Placement {
    Vector2 topLeft;
    float pixelSize = 0;
    Vector2 box;
  };
  Placement Place(const ViewProjection& view) const;
  void Draw(Draw2D& draw) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string text_;
  tuft::Color color_ = tuft::Color::White();
  float characterSize_ = 0.5f;
  Anchor anchor_ = Anchor::MiddleCenter;
  int sortingOrder_ = 0;
  RenderRegistration registration_;
};

}  // namespace tuft
