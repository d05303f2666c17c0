#pragma once
// A live line chart: named lines, each with an optional colour, to which points are appended as
// (step along x, value). A line advances along x by each point's step, so a caller that samples
// "time since the last sample" gets a time axis and one that appends step 1 gets a count axis.
// Every line keeps its newest maxPoints points and is scaled to its own range, so lines of very
// different sizes share one chart; the legend names each line with its colour and latest value,
// and the axes carry the x label and each line's range.
//
// Draws as part of its canvas pass, inside its rectangle.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace tuft {

class Chart : public Graphic {
  TUFT_COMPONENT(Chart)
 public:
  struct Point {
    double x = 0;
    double y = 0;
  };
  struct Line {
    std::string name;
    tuft::Color color = tuft::Color::White();
    std::deque<Point> points;
    double nextX = 0;  // where the next point's step starts
  };
  using LineId = int;
  static constexpr LineId kNoLine = -1;

  std::string title;
  std::string xLabel = "time, s";
  int maxPoints = 600;  // per line; older points scroll out
  tuft::Color background{0, 0, 0, 0.55f};
  tuft::Color axisColor{1, 1, 1, 0.8f};

  // A new line (an unnamed colour takes the next of a fixed set); returns its handle. A name
  // already present returns that line.
  LineId AddLine(const std::string& name, std::optional<tuft::Color> color = std::nullopt);
  // Appends (previous x + step, value); a step or value that is not finite is dropped, and an
  // unknown handle is ignored.
  void AddPoint(LineId line, double step, double value);
  LineId FindLine(const std::string& name) const;
  const std::vector<Line>& Lines() const { return lines_; }

  void Draw(Draw2D& draw) override;

 private:
  std::vector<Line> lines_;
};

}  // namespace tuft
