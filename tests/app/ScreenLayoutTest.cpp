// A layout as the scene file gives it: what it reads, and the problems it names.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ScreenLayout.h"

namespace tuft {
namespace {

using nlohmann::json;

// Exercises ScreenLayout's JSON form in both directions. One test reads a valid layout, checks the
// fields and sends it through a write, read and write cycle; the other feeds in bad input and
// compares the path of the first reported error.
TEST(ScreenLayoutTest, ReadsOnlyTheValuesAPlacementChanges) {
  const json in = json::parse(R"({
    "name": "Landscape", "minAspect": 1.34, "minimumScale": 0.85, "fieldAlignment": [0, 0.5],
    "fitAspect": 1.5, "basedOn": "Wide",
    "placements": [
      {"path": "Hud Canvas/Money", "relativeTo": "Field", "anchorMin": [0.5, 1],
       "anchoredPosition": [0, 200]},
      {"path": "Upgrade Panel/List", "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5]}
    ]})");
  ScreenLayout layout;
  FieldReader reader;
  ASSERT_TRUE(ReadField(in, layout, reader));
  EXPECT_FALSE(reader.Failed());
  EXPECT_EQ(layout.name, "Landscape");
  EXPECT_FLOAT_EQ(layout.minAspect, 1.34f);
  EXPECT_FLOAT_EQ(layout.fitAspect, 1.5f);
  EXPECT_EQ(layout.basedOn, "Wide");
  ASSERT_EQ(layout.placements.size(), 2u);
  const LayoutPlacement& money = layout.placements[0];
  EXPECT_EQ(money.relativeTo, LayoutPlacement::Reference::Field);
  EXPECT_EQ(money.anchorMax, (Vector2{0.5f, 1})) << "one anchor is a point";
  // Keys the JSON leaves out stay empty optionals, so "not given" remains distinct from a given
  // zero.
  EXPECT_FALSE(money.pivot.has_value());
  EXPECT_FALSE(money.sizeDelta.has_value());
  // The second placement has no "relativeTo", so this pins Parent as the default.
  EXPECT_EQ(layout.placements[1].relativeTo, LayoutPlacement::Reference::Parent);
  EXPECT_FALSE(layout.placements[1].anchoredPosition.has_value());

  json out;
  WriteField(layout, out);
  ScreenLayout again;
  FieldReader rereader;
  ASSERT_TRUE(ReadField(out, again, rereader)) << out.dump();
  json twice;
  WriteField(again, twice);
  // Comparing the two written forms covers the optional values too: one that came back set after
  // being absent would add a key to the second.
  EXPECT_EQ(out, twice) << "written as read";
}

TEST(ScreenLayoutTest, NamesEachProblemAtItsPlace) {
  struct Case {
    const char* json;
    const char* path;
  } cases[] = {
      {R"({"name": "L", "minAspect": -1})", "$.minAspect"},
      {R"({"name": "L", "width": 3})", "$.width"},
      {R"({"name": "L", "fitAspect": -0.5})", "$.fitAspect"},
      {R"({"name": "L", "basedOn": 2})", "$.basedOn"},
      {R"({"placements": [{"anchorMin": [0, 0]}]})", "$.placements[0]"},
      {R"({"placements": [{"path": "A", "relativeTo": "Screen"}]})", "$.placements[0].relativeTo"},
      {R"({"placements": [{"path": "A", "pivot": "middle"}]})", "$.placements[0].pivot"},
      {R"({"placements": [{"path": "A", "offset": [1, 2]}]})", "$.placements[0].offset"},
      {R"([1, 2])", "$"},
  };
  // A fresh reader for each case keeps earlier errors out of front().
  for (const Case& c : cases) {
    ScreenLayout layout;
    FieldReader reader;
    EXPECT_FALSE(ReadField(json::parse(c.json), layout, reader)) << c.json;
    ASSERT_FALSE(reader.Errors().empty()) << c.json;
    // An unknown or badly typed key is reported at the key itself, such as $.placements[0].offset,
    // while a placement without "path" has no key to point at and is reported as $.placements[0].
    EXPECT_EQ(reader.Errors().front().first, c.path) << c.json;
  }
}

}  // namespace
}  // namespace tuft
