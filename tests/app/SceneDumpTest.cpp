// `tuftmire scene dump FILE`: the loaded scene in the scene file's form, every component by a
// type name the loader knows.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/ComponentTypes.h"
#include "support/AppRun.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

using nlohmann::json;

// Runs the dump command into a temporary directory and parses the JSON it writes, then checks that
// the roots include four expected names and that a recursive walk meets no component type unknown
// to GameComponentTypes(). A nonzero exit code ends the test before the file is read.
TEST(SceneDumpTest, WritesEveryObjectWithRegisteredComponentTypes) {
  testing::TempDir dir;
  const auto run = testing::RunAppWith(
      {"scene", "dump", (dir / "scene.json").string(), "--save-dir", (dir / "save").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json scene = json::parse(testing::ReadFile(dir / "scene.json"));

  std::set<std::string> roots;
  for (const json& object : scene["objects"]) roots.insert(object["name"].get<std::string>());
  for (const char* expected : {"Main Camera", "Hud Canvas", "Upgrade Panel", "GameController"}) {
    EXPECT_TRUE(roots.count(expected)) << expected;
  }
  // Gathered in a set and asserted once after the walk, so a failure lists each unknown type once,
  // however many objects carry it.
  std::set<std::string> unknown;
  // A named std::function lets the lambda call itself through the reference capture.
  std::function<void(const json&)> visit = [&](const json& object) {
    for (const json& component : object.value("components", json::array())) {
      const std::string type = component["component"].get<std::string>();
      if (!GameComponentTypes().Find(type)) unknown.insert(type);
    }
    // A missing "children" key yields an empty array, which ends the recursion at leaf objects.
    for (const json& child : object.value("children", json::array())) visit(child);
  };
  for (const json& object : scene["objects"]) visit(object);
  EXPECT_TRUE(unknown.empty()) << "register these in app/ComponentTypes.cpp: "
                               << ::testing::PrintToString(unknown);
}

}  // namespace
}  // namespace tuft
