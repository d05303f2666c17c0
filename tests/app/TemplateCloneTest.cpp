// Every template of the assembled game, cloned: each reference a component declares either points
// at the same place inside the clone or, for one leading out of the template, where it pointed.
// And the panel's rows, which are clones, each show their own price.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/text/Culture.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

namespace tuft {
namespace {

using nlohmann::json;

// The place of `object` below `root` as child indices ("", "0", "2/1"), or nothing outside it.
std::optional<std::string> PlaceBelow(const GameObject& root, const GameObject& object) {
  // Built from the object upwards, so each index is put in front: the second child of the root's
  // third child gives "1" and then "2/1". The root itself gives an empty place, which is not the
  // same as nothing.
  std::string place;
  for (const GameObject* at = &object; at; at = at->Parent()) {
    if (at == &root) return place;
    const GameObject* parent = at->Parent();
    if (!parent) return std::nullopt;
    const auto& siblings = parent->Children();
    std::size_t index = 0;
    while (siblings[index].get() != at) ++index;
    place = std::to_string(index) + (place.empty() ? "" : "/" + place);
  }
  return std::nullopt;
}

// A reference as "inside at <place>" or "outside, object <id>".
FieldWriter PlaceWriter(const GameObject& root) {
  // The root is held by reference, so it has to outlive the writer.
  return FieldWriter([&root](const GameObject& object, json& out) {
    if (auto place = PlaceBelow(root, object)) {
      out = {{"inside", *place}};
    } else {
      out = {{"outside", object.InstanceId()}};
    }
  });
}

struct Checked {
  int templates = 0;
  int references = 0;
};

void CompareTrees(const GameObject& original, const GameObject& clone, const GameObject& originalRoot,
                  const GameObject& cloneRoot, Checked& checked) {
  // The loops below use one index for both trees, so the counts must match first. A failed ASSERT
  // leaves only this call; the callers go on with their next child.
  ASSERT_EQ(original.Components().size(), clone.Components().size()) << original.Path();
  const FieldWriter originalWriter = PlaceWriter(originalRoot);
  const FieldWriter cloneWriter = PlaceWriter(cloneRoot);
  for (std::size_t i = 0; i < original.Components().size(); ++i) {
    const Component& from = *original.Components()[i];
    const Component& to = *clone.Components()[i];
    for (const FieldInfo& field : from.Fields().Fields()) {
      if (!field.reference) continue;
      json expected, actual;
      // The original's field list writes both components, each with the writer of its own tree. A
      // reference from the template to its first child becomes {"inside": "0"} on both sides; if
      // the clone still pointed into the template, its side would say "outside" with an object id
      // and the two would differ.
      field.write(from, expected, originalWriter);
      field.write(to, actual, cloneWriter);
      EXPECT_EQ(actual, expected) << original.Path() << " " << from.Fields().TypeName() << "."
                                  << field.name;
      ++checked.references;
    }
  }
  ASSERT_EQ(original.Children().size(), clone.Children().size()) << original.Path();
  for (std::size_t i = 0; i < original.Children().size(); ++i) {
    // The two roots are passed down unchanged, since places are counted from the top of each tree
    // and not from the current pair.
    CompareTrees(*original.Children()[i], *clone.Children()[i], originalRoot, cloneRoot, checked);
  }
}

class TemplateCloneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppOptions options;
    options.headless = true;
    options.quiet = true;
    options.seed = 3;
    options.saveDir = dir / "save";
    app = std::make_unique<GameApp>(options);
    ASSERT_EQ(app->Prepare(), 0);
  }
  // Clock and culture are shared by the process and are put back after the app is gone, so that
  // the next test does not inherit them.
  void TearDown() override {
    app.reset();
    Clock::Reset();
    Culture::SetCurrent(Culture::FromEnvironment());
  }

  testing::TempDir dir;
  std::unique_ptr<GameApp> app;
};

TEST_F(TemplateCloneTest, EveryTemplatesReferencesStayInsideTheCloneOrWhereTheyPointed) {
  Scene& templates = Engine::Current().Scenes().TemplateScene();
  // The roots are listed before the holder and the clones are made, so nothing created below ends
  // up in the list or changes it during the loop.
  std::vector<GameObject*> originals;
  for (const auto& root : templates.Roots()) originals.push_back(root.get());
  // The clones stay templates: no hook of theirs runs.
  GameObject* holder = GameObject::CreateTemplate("Clones");
  Checked checked;
  for (GameObject* original : originals) {
    GameObject* clone = Instantiate(*original, &holder->transform());
    CompareTrees(*original, *clone, *original, *clone, checked);
    ++checked.templates;
  }
  // The lower limits keep the test from passing on an empty scene with nothing compared.
  EXPECT_GE(checked.templates, 5) << "the upgrade rows, money parts, drones, grass and particles";
  EXPECT_GT(checked.references, 20);
}

TEST_F(TemplateCloneTest, EachPanelRowShowsItsOwnPriceAndLevel) {
  ASSERT_TRUE(app->RunFrames(3));
  GameObject* content = FindGameObject("Upgrade Panel/List/Content");
  ASSERT_NE(content, nullptr);
  ASSERT_GE(content->Children().size(), 3u);
  for (const auto& row : content->Children()) {
    for (const char* label : {"Buy/Leveling/Cost", "Title", "Level"}) {
      Transform* found = row->transform().Find(label);
      ASSERT_NE(found, nullptr) << row->Name() << "/" << label;
      const Text* text = found->GetComponent<Text>();
      ASSERT_NE(text, nullptr);
      // The level text of the NoAds row may be empty; its price and title may not.
      if (std::string(label) != "Level" || row->Name() != "NoAds") {
        EXPECT_FALSE(text->GetText().empty()) << row->Name() << "/" << label;
      }
    }
  }
  const Text* price = FindGameObject("Upgrade Panel/List/Content/GrassCost/Buy/Leveling/Cost")
                          ->GetComponent<Text>();
  EXPECT_EQ(price->GetText().front(), '$');
}

}  // namespace
}  // namespace tuft
