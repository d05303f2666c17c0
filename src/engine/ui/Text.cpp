/*
 * Turns a string into measured lines in screen pixels and draws them aligned inside the label's
 * rectangle. Layout gathers its inputs in a LayoutKey and returns the cached result while that key
 * is unchanged; otherwise it picks a font size and has Build wrap or split the text and drop the
 * lines past the height. The setters therefore only store values and have no cache to clear. Draw
 * works from Layout, while the preferred sizes build lines of their own from the plain font size
 * and leave the cache alone.
 */
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/RectTransform.h"

namespace tuft {
namespace {

// Heights that fit "exactly" must not fail on float rounding.
constexpr float kFitTolerance = 0.01f;

// Rounded to whole pixels and never below 1: size 14 at scale 1.25 is 17.5 and becomes 18, and
// scale 0 gives 1.
float PixelSizeFor(int fontSize, float scale) {
  return std::max(1.0f, std::round(static_cast<float>(fontSize) * scale));
}

float Width(std::string_view text, float pixelSize) {
  return text.empty() ? 0.0f : Draw2D::MeasureText(text, pixelSize).x;
}

// The byte length of the UTF-8 sequence starting at `i` (1 for a stray byte).
std::size_t CodepointLength(std::string_view text, std::size_t i) {
  // Bytes of the form 10xxxxxx continue a character, so a three-byte character gives 3. The result
  // is at least 1, which keeps the callers' loops moving.
  std::size_t n = 1;
  while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Appends the lines of one paragraph (no '\n' inside).
void WrapParagraph(std::string_view paragraph, float pixelSize, float maxWidth,
                   std::vector<Text::Line>& out) {
  std::string current;
  auto flush = [&] {
    out.push_back({current, Width(current, pixelSize)});
    current.clear();
  };
  std::size_t start = 0;
  bool first = true;
  // The test includes the end so that an empty paragraph still runs once and yields a blank line.
  // Doubled or trailing spaces give empty words, which puts those spaces back into the line when
  // it is joined.
  while (start <= paragraph.size()) {
    std::size_t space = paragraph.find(' ', start);
    if (space == std::string_view::npos) space = paragraph.size();
    const std::string_view word = paragraph.substr(start, space - start);
    std::string candidate = first ? std::string(word) : current + " " + std::string(word);
    // The first word is taken without a width test, since flushing before it would emit an empty
    // line. A flag is used rather than a test for an empty line so that leading spaces survive: "
    // a" gives an empty first word and then " a".
    if (first || Width(candidate, pixelSize) <= maxWidth) {
      current = std::move(candidate);
    } else {
      flush();
      current = std::string(word);
    }
    first = false;
    // A word wider than a line is broken between characters; each line keeps one at least.
    while (Width(current, pixelSize) > maxWidth && CodepointLength(current, 0) < current.size()) {
      // Starting one character in makes each pass consume something, even when the width is less
      // than a glyph. With glyphs 10 pixels wide and a limit of 35, "abcdefgh" gives the lines
      // "abc" and "def", and "gh" stays in current, where the next word may join it.
      std::size_t cut = CodepointLength(current, 0);
      while (cut < current.size()) {
        const std::size_t next = cut + CodepointLength(current, cut);
        if (Width(std::string_view(current).substr(0, next), pixelSize) > maxWidth) break;
        cut = next;
      }
      if (cut >= current.size()) break;
      std::string rest = current.substr(cut);
      current.resize(cut);
      flush();
      current = std::move(rest);
    }
    start = space + 1;
  }
  flush();
}

// Calls back once more than there are line breaks: "a\n" gives "a" and an empty paragraph, and an
// empty text gives one empty paragraph.
template <class PerParagraph>
void ForEachParagraph(std::string_view text, PerParagraph&& perParagraph) {
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    perParagraph(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

}  // namespace

void Text::SetFontSize(int size) {
  if (size < 1) {
    Log::Error("[Text - SetFontSize] The font size " + std::to_string(size) + " of '" +
               (HasOwner() ? gameObject().Path() : std::string("?")) +
               "' is not usable: give 1 or more.");
    return;
  }
  fontSize_ = size;
}

void Text::SetLineSpacing(float spacing) {
  if (!(spacing > 0) || !std::isfinite(spacing)) {
    Log::Error("[Text - SetLineSpacing] The line spacing " + fmt::format("{}", spacing) +
               " is not usable: give a positive factor.");
    return;
  }
  lineSpacing_ = spacing;
}

// Keeps 1 <= minimum <= maximum, so the search in Layout starts with a range that is not empty.
// Raising the minimum to 50 over a maximum of 40 gives 50 to 50, and lowering it again leaves the
// maximum at 50.
void Text::SetResizeTextSizes(int minSize, int maxSize) {
  bestFitMin_ = std::max(1, minSize);
  bestFitMax_ = std::max(bestFitMin_, maxSize);
}

std::vector<Text::Line> Text::WrapLines(std::string_view text, float pixelSize, float maxWidth) {
  std::vector<Line> lines;
  ForEachParagraph(text, [&](std::string_view paragraph) {
    WrapParagraph(paragraph, pixelSize, maxWidth, lines);
  });
  return lines;
}

std::vector<Text::Line> Text::SplitLines(std::string_view text, float pixelSize) {
  std::vector<Line> lines;
  ForEachParagraph(text, [&](std::string_view paragraph) {
    lines.push_back({std::string(paragraph), Width(paragraph, pixelSize)});
  });
  return lines;
}

// Each label setting that can change the lines must be copied in here, or Layout would go on
// returning lines made for the old value. Alignment is left out because only Draw uses it.
Text::LayoutKey Text::CurrentKey() const {
  LayoutKey key;
  key.text = text_;
  if (RectTransform* rect = rectTransform()) {
    const Vector3 scale = transform().LossyScale();
    const Vector2 size = rect->Size();
    // The absolute value keeps the extents positive under a mirrored scale. A rectangle of 200 by
    // 40 units at scale 1.5 gives 300 by 60 pixels; the font follows the vertical scale alone.
    key.widthPixels = size.x * std::fabs(scale.x);
    key.heightPixels = size.y * std::fabs(scale.y);
    key.scale = std::fabs(scale.y);
  }
  key.lineSpacing = lineSpacing_;
  key.fontSize = fontSize_;
  key.bestFitMin = bestFitMin_;
  key.bestFitMax = bestFitMax_;
  key.horizontal = horizontalOverflow_;
  key.vertical = verticalOverflow_;
  key.bestFit = bestFit_;
  return key;
}

// Takes the font size apart from the key, so that best fit can try sizes other than the label's
// own.
Text::TextLayout Text::Build(const LayoutKey& key, int fontSize) const {
  TextLayout layout;
  layout.pixelSize = PixelSizeFor(fontSize, key.scale);
  layout.lineHeight = Draw2D::LineHeight(layout.pixelSize) * key.lineSpacing;
  layout.lines = key.horizontal == HorizontalWrapMode::Wrap
                     ? WrapLines(key.text, layout.pixelSize, key.widthPixels)
                     : SplitLines(key.text, layout.pixelSize);
  if (key.vertical == VerticalWrapMode::Truncate && layout.lineHeight > 0) {
    // A height of 59.995 with lines of 20 still keeps three: 60.005 / 20 rounds down to 3. A
    // rectangle lower than one line keeps none.
    const auto fitting = static_cast<std::size_t>(
        std::floor((key.heightPixels + kFitTolerance) / layout.lineHeight));
    if (layout.lines.size() > fitting) {
      layout.lines.resize(fitting);
      layout.truncated = true;
    }
  }
  return layout;
}

bool Text::Fits(const LayoutKey& key, int fontSize) const {
  LayoutKey whole = key;
  // Truncation is switched off for the trial, since a layout that had already dropped lines would
  // seem to fit at any size.
  whole.vertical = VerticalWrapMode::Overflow;
  const TextLayout layout = Build(whole, fontSize);
  if (static_cast<float>(layout.lines.size()) * layout.lineHeight >
      key.heightPixels + kFitTolerance) {
    return false;
  }
  // Wrapped lines can fail this only through a single character wider than the rectangle; with
  // horizontal overflow it is what limits the size.
  return std::all_of(layout.lines.begin(), layout.lines.end(), [&](const Line& line) {
    return line.width <= key.widthPixels + kFitTolerance;
  });
}

const Text::TextLayout& Text::Layout() {
  LayoutKey key = CurrentKey();
  if (cacheValid_ && key == cachedKey_) return cachedLayout_;
  int size = fontSize_;
  if (bestFit_) {
    // Binary search for the largest size that fits, which relies on the sizes below a fitting one
    // fitting too. From 10 to 40 it tries 25, then 33 if that fits or 17 if not. When no size
    // fits, the minimum stands.
    size = bestFitMin_;
    int low = bestFitMin_, high = bestFitMax_;
    while (low <= high) {
      const int middle = low + (high - low) / 2;
      if (Fits(key, middle)) {
        size = middle;
        low = middle + 1;
      } else {
        high = middle - 1;
      }
    }
  }
  cachedLayout_ = Build(key, size);
  cachedFontSize_ = size;
  cachedKey_ = std::move(key);
  cacheValid_ = true;
  return cachedLayout_;
}

int Text::ShownFontSize() {
  Layout();
  return cachedFontSize_;
}

float Text::PreferredWidth() {
  LayoutKey key = CurrentKey();
  const float pixelSize = PixelSizeFor(fontSize_, key.scale);
  float widest = 0;
  for (const Line& line : SplitLines(text_, pixelSize)) widest = std::max(widest, line.width);
  // Measured at the rounded pixel size and then scaled back, so the answer matches what is drawn:
  // 90 pixels at scale 1.25 are 72 units. A zero scale gives 0 instead of a division by zero.
  return key.scale > 0 ? widest / key.scale : 0.0f;
}

float Text::PreferredHeight() {
  LayoutKey key = CurrentKey();
  // Without this the lines cut off by the present rectangle would be missing from the height.
  key.vertical = VerticalWrapMode::Overflow;
  const TextLayout layout = Build(key, fontSize_);
  const float pixels = static_cast<float>(layout.lines.size()) * layout.lineHeight;
  return key.scale > 0 ? pixels / key.scale : 0.0f;
}

void Text::Draw(Draw2D& draw) {
  RectTransform* rect = rectTransform();
  const tuft::Color color = DrawColor();
  if (!rect || text_.empty() || color.a <= 0) return;
  const TextLayout& layout = Layout();
  if (layout.lines.empty()) return;

  const Rect box = rect->WorldRectAsLaidOut();
  const float blockHeight = static_cast<float>(layout.lines.size()) * layout.lineHeight;
  // Relies on TextAnchor listing the anchors row by row, three to a row: MiddleRight is 5, so
  // column 2 and row 1. Reordering the enum would break the alignment.
  const int column = static_cast<int>(alignment_) % 3;
  const int row = static_cast<int>(alignment_) / 3;
  // World rectangles measure y upwards and drawing measures it downwards: on a screen 600 high, a
  // box whose top is at 500 starts at 100.
  float top = static_cast<float>(draw.Height()) - box.YMax();
  if (row == 1) top += (box.height - blockHeight) / 2;
  // A block taller than the box moves up past its top: 100 pixels of lines in a box of 60 start 40
  // above it.
  if (row == 2) top += box.height - blockHeight;
  for (const Line& line : layout.lines) {
    float left = box.x;
    if (column == 1) left += (box.width - line.width) / 2;
    if (column == 2) left += box.width - line.width;
    draw.DrawText(line.text, {left, top}, layout.pixelSize, color);
    top += layout.lineHeight;
  }
}

namespace {
const EnumNames<TextAnchor>& TextAnchorNames() {
  static const EnumNames<TextAnchor> names{
      {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
  return names;
}
}  // namespace

TUFT_FIELDS(Text, Graphic) {
  fields.Property("text", &Text::GetText, &Text::SetText);
  fields.Property("fontSize", &Text::FontSize, &Text::SetFontSize).Unit("UI units").Min(1);
  fields.EnumProperty("alignment", &Text::Alignment, &Text::SetAlignment, TextAnchorNames());
  fields.EnumProperty("horizontalOverflow", &Text::HorizontalOverflow, &Text::SetHorizontalOverflow, EnumNames<HorizontalWrapMode>{{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
  fields.EnumProperty("verticalOverflow", &Text::VerticalOverflow, &Text::SetVerticalOverflow, EnumNames<VerticalWrapMode>{{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
  fields.Property("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing).Unit("multiple of the line height").Min(0);
  fields.Property("bestFit", &Text::ResizeTextForBestFit, &Text::SetResizeTextForBestFit);
  // Each of these two setters clamps against the other's present value, so the order matters. From
  // the defaults 10 and 40, setting minimum 5 and then maximum 8 gives 5 to 8, while the reverse
  // order gives 5 to 10.
  fields.Property("bestFitMinSize", &Text::ResizeTextMinSize, &Text::SetResizeTextMinSize).Unit("UI units").Min(1);
  fields.Property("bestFitMaxSize", &Text::ResizeTextMaxSize, &Text::SetResizeTextMaxSize).Unit("UI units").Min(1);
}

}  // namespace tuft
