#pragma once
// A text label in the DejaVu font, laid out inside its rectangle: wrapped at spaces (and inside a
// word too long for a line) unless horizontal overflow is allowed, aligned by one of nine anchors,
// and with lines that do not fit the height dropped unless vertical overflow is allowed. With best
// fit the largest font size between the minimum and the maximum that fits is used. Font sizes are
// in canvas units: the label is laid out and drawn in whole screen pixels at the canvas's scale.
// Only the text's own lines ('\n') and the wrapping break lines; the text is drawn unrotated.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace tuft {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text final : public Graphic {
  TUFT_COMPONENT(Text)
 public:
  struct Line {
    std::string text;
    float width = 0;  // pixels
  };
  // The label as drawn: pixel font size, line height and the lines kept.
  struct TextLayout {
    float pixelSize = 0;
    float lineHeight = 0;
    std::vector<Line> lines;
    bool truncated = false;  // lines were dropped to fit the height
  };

  Text() = default;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int FontSize() const { return fontSize_; }
  // Refused (logged) below 1.
  void SetFontSize(int size);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
  VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }
  // A factor of the font's line height; refused (logged) unless positive.
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool ResizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool bestFit) { bestFit_ = bestFit; }
  int ResizeTextMinSize() const { return bestFitMin_; }
  int ResizeTextMaxSize() const { return bestFitMax_; }
  // Sizes below 1 are raised to 1; a maximum below the minimum is raised to it.
  void SetResizeTextSizes(int minSize, int maxSize);
  void SetResizeTextMinSize(int minSize) { SetResizeTextSizes(minSize, bestFitMax_); }
  void SetResizeTextMaxSize(int maxSize) { SetResizeTextSizes(bestFitMin_, maxSize); }

  // The layout for the current text, rectangle and canvas scale (kept until one of them changes).
  const TextLayout& Layout();
  // The font size best fit chose, or the font size without best fit (canvas units).
  int ShownFontSize();
  // The width the text needs without wrapping, and the height it needs wrapped in the current
  // width (without best fit), in canvas units.
  float PreferredWidth();
  float PreferredHeight();

  // Breaks text into lines no wider than maxWidth pixels at the given pixel size: at '\n', at
  // spaces, and inside a word that does not fit a line on its own (every line keeps at least one
  // character). The space at a break is dropped.
  static std::vector<Line> WrapLines(std::string_view text, float pixelSize, float maxWidth);
  // The lines of the text broken only at '\n'.
  static std::vector<Line> SplitLines(std::string_view text, float pixelSize);

  void Draw(Draw2D& draw) override;

 private:
  struct LayoutKey {
    std::string text;
    float widthPixels = 0, heightPixels = 0, scale = 0, lineSpacing = 0;
    int fontSize = 0, bestFitMin = 0, bestFitMax = 0;
    HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical = VerticalWrapMode::Truncate;
    bool bestFit = false;
    bool operator==(const LayoutKey&) const = default;
  };

  LayoutKey CurrentKey() const;
  TextLayout Build(const LayoutKey& key, int fontSize) const;
  bool Fits(const LayoutKey& key, int fontSize) const;

  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  int bestFitMin_ = 10;
  int bestFitMax_ = 40;

  LayoutKey cachedKey_;
  TextLayout cachedLayout_;
  int cachedFontSize_ = 0;
  bool cacheValid_ = false;
};

}  // namespace tuft
