// The chart widget: lines by name, points that step along x, the scrolling window of points and
// the values it refuses.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Chart.h"

namespace tuft {
namespace {

TEST(ChartTest, LinesTakeStepsAlongXAndKeepTheNewestPoints) {
  Engine engine;
  auto* chart = GameObject::Create("Chart")->AddComponent<Chart>();
  chart->maxPoints = 3;
  const Chart::LineId money = chart->AddLine("Money", Color{1, 0, 0, 1});
  const Chart::LineId count = chart->AddLine("Count");
  EXPECT_EQ(chart->AddLine("Money"), money);
  EXPECT_EQ(chart->FindLine("Count"), count);
  EXPECT_EQ(chart->FindLine("Nothing"), Chart::kNoLine);
  EXPECT_EQ(chart->Lines()[money].color.r, 1);

  for (double y : {5.0, 6.0, 7.0, 8.0}) chart->AddPoint(money, 0.5, y);
  chart->AddPoint(count, 1, std::numeric_limits<double>::quiet_NaN());
  chart->AddPoint(count, std::numeric_limits<double>::infinity(), 1);
  chart->AddPoint(count, 1, 2);
  chart->AddPoint(7, 1, 2);  // no such line

  const auto& points = chart->Lines()[money].points;
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points.front().x, 1.0);  // the first point scrolled out
  EXPECT_EQ(points.back().x, 2.0);
  EXPECT_EQ(points.back().y, 8.0);
  ASSERT_EQ(chart->Lines()[count].points.size(), 1u);
  EXPECT_EQ(chart->Lines()[count].points[0].x, 1.0);  // refused points take no step
}

}  // namespace
}  // namespace tuft
