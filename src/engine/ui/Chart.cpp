/*
 * Keeps named lines of samples and draws them with axes and a legend inside the chart's rectangle.
 * AddLine hands out an index into the line list as the handle that AddPoint takes; lines are
 * appended and not removed here, so handles stay good. Draw takes one x range over all lines but a
 * separate y range for each, and gathers the axes and curves into one triangle list that it
 * submits after the legend.
 */
#include "engine/ui/Chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/RectTransform.h"

namespace tuft {
namespace {

constexpr tuft::Color kPalette[] = {
    {1, 0.8f, 0.2f, 1}, {0.7f, 0.5f, 1, 1}, {1, 0.5f, 0.8f, 1}, {0.6f, 1, 0.6f, 1}};

// The unit is chosen by absolute value, so negative numbers are shortened alike: 12345 gives
// "12.3K", -2500000 gives "-2.5M" and 0.123456 gives "0.1235".
std::string Short(double value) {
  char text[32];
  const double size = std::fabs(value);
  if (size >= 1e15) {
    std::snprintf(text, sizeof text, "%.2e", value);
  } else if (size >= 1e9) {
    std::snprintf(text, sizeof text, "%.1fB", value / 1e9);
  } else if (size >= 1e6) {
    std::snprintf(text, sizeof text, "%.1fM", value / 1e6);
  } else if (size >= 1e4) {
    std::snprintf(text, sizeof text, "%.1fK", value / 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.4g", value);
  }
  return text;
}

// A segment as a quad `width` pixels wide.
void Segment(std::vector<Vertex2D>& vertices, Vector2 a, Vector2 b, float width, tuft::Color c) {
  Vector2 along{b.x - a.x, b.y - a.y};
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  // A segment this short has no usable direction, and the division by its length below could be by
  // zero.
  if (length < 1e-4f) return;
  // The perpendicular, half the width long. From (0, 0) to (10, 0) with width 2 it is (0, 1), so
  // the quad spans y from -1 to 1.
  const Vector2 side{-along.y / length * width / 2, along.x / length * width / 2};
  const Vertex2D quad[] = {{{a.x + side.x, a.y + side.y}, c}, {{b.x + side.x, b.y + side.y}, c},
                           {{b.x - side.x, b.y - side.y}, c}, {{a.x + side.x, a.y + side.y}, c},
                           {{b.x - side.x, b.y - side.y}, c}, {{a.x - side.x, a.y - side.y}, c}};
  vertices.insert(vertices.end(), std::begin(quad), std::end(quad));
}

}  // namespace

Chart::LineId Chart::AddLine(const std::string& name, std::optional<tuft::Color> color) {
  // The existing line keeps its colour; the one passed in is ignored.
  if (const LineId found = FindLine(name); found != kNoLine) return found;
  Line line;
  line.name = name;
  // The position counts all lines, so one with its own colour still uses up a palette slot, and
  // the fifth line starts over at the first colour.
  line.color = color.value_or(kPalette[lines_.size() % std::size(kPalette)]);
  lines_.push_back(std::move(line));
  return static_cast<LineId>(lines_.size() - 1);
}

void Chart::AddPoint(LineId id, double step, double value) {
  if (id < 0 || static_cast<std::size_t>(id) >= lines_.size()) return;
  // nextX is a running sum, so a single NaN or infinite step would spoil the x of later points as
  // well.
  if (!std::isfinite(step) || !std::isfinite(value)) return;
  Line& line = lines_[static_cast<std::size_t>(id)];
  // The step is added before the point is stored: on a new line, steps 0.5 and 0.5 put points at x
  // 0.5 and 1, not at 0.
  line.nextX += step;
  // The limit is applied as points arrive, so lowering maxPoints trims a line at its next point.
  // It counts as at least 1, which keeps the point just added.
  line.points.push_back({line.nextX, value});
  while (line.points.size() > static_cast<std::size_t>(std::max(maxPoints, 1))) line.points.pop_front();
}

Chart::LineId Chart::FindLine(const std::string& name) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].name == name) return static_cast<LineId>(i);
  }
  return kNoLine;
}

void Chart::Draw(Draw2D& draw) {
  RectTransform* rect = rectTransform();
  if (!rect) return;
  const Rect box = rect->WorldRectAsLaidOut();
  if (box.width < 8 || box.height < 8) return;
  const float left = box.x;
  // The rectangle counts y up from the bottom and Draw2D counts down from the top: on a screen
  // 1000 high, a box whose top edge is at 900 starts at 100.
  const float top = static_cast<float>(draw.Height()) - box.YMax();
  const float textSize = std::clamp(box.height / 12, 9.0f, 22.0f);
  const float line = Draw2D::LineHeight(textSize);
  draw.FillRect({left, top, box.width, box.height}, background * Tint());

  // The plot sits below the title and legend and above the x label.
  const float plotLeft = left + textSize * 0.5f;
  // One row is kept for the title, even an empty one, and one for each legend entry.
  const float plotTop = top + line * (1 + static_cast<float>(lines_.size()));
  const float plotRight = left + box.width - textSize * 0.5f;
  const float plotBottom = top + box.height - line * 1.2f;
  // Many lines in a low box can use up all the height; then just the background is drawn.
  if (plotBottom - plotTop < 4 || plotRight - plotLeft < 4) return;
  if (!title.empty()) draw.DrawText(title, {left + textSize * 0.5f, top}, textSize, axisColor);

  double xMin = 0, xMax = 0;
  bool any = false;
  for (const Line& l : lines_) {
    if (l.points.empty()) continue;
    // Reading the ends of the deque instead of scanning it relies on steps not being negative.
    xMin = any ? std::min(xMin, l.points.front().x) : l.points.front().x;
    xMax = any ? std::max(xMax, l.points.back().x) : l.points.back().x;
    any = true;
  }
  // With a single x the span becomes 1, which avoids dividing by zero and puts the point at the
  // left edge.
  const double xSpan = xMax > xMin ? xMax - xMin : 1;

  std::vector<Vertex2D> vertices;
  Segment(vertices, {plotLeft, plotBottom}, {plotRight, plotBottom}, 1.5f, axisColor);
  Segment(vertices, {plotLeft, plotTop}, {plotLeft, plotBottom}, 1.5f, axisColor);
  float legendY = top + line;
  for (const Line& l : lines_) {
    std::string legend = l.name;
    if (!l.points.empty()) {
      double yMin = l.points.front().y, yMax = yMin;
      for (const Point& p : l.points) {
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
      }
      // A flat line gets span 1 for the same reason and runs along the bottom of the plot.
      const double ySpan = yMax > yMin ? yMax - yMin : 1;
      auto at = [&](const Point& p) {
        return Vector2{
            plotLeft + static_cast<float>((p.x - xMin) / xSpan) * (plotRight - plotLeft),
            plotBottom - static_cast<float>((p.y - yMin) / ySpan) * (plotBottom - plotTop)};
      };
      // A line with one point has no segment yet, but its legend already shows the value.
      for (std::size_t i = 1; i < l.points.size(); ++i) {
        Segment(vertices, at(l.points[i - 1]), at(l.points[i]), 2, l.color);
      }
      legend += ": " + Short(l.points.back().y) + "  (" + Short(yMin) + " .. " + Short(yMax) + ")";
    }
    draw.DrawText(legend, {left + textSize * 0.5f, legendY}, textSize, l.color);
    legendY += line;
  }
  if (!vertices.empty()) draw.DrawGeometry(vertices);
  draw.DrawText(xLabel + "  " + Short(xMin) + " .. " + Short(xMax), {plotRight, plotBottom + 1},
                textSize, axisColor, TextAlign::Right);
}

TUFT_FIELDS(Chart, Graphic) {
  fields.Field("title", &Chart::title);
  fields.Field("xLabel", &Chart::xLabel);
  fields.Field("maxPoints", &Chart::maxPoints).Min(1);
  fields.Field("background", &Chart::background);
  fields.Field("axisColor", &Chart::axisColor);
}

}  // namespace tuft
