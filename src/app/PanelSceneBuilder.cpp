/*
 * Prepares the upgrade panel in two steps: Load parses the visibility rules, and Build hands them
 * to the panel found in the scene, together with its restart window. Build also writes button
 * templates into the shared upgrade data, so those links remain after it returns. Dump is
 * independent of both and reads a panel's live buttons into JSON.
 */
#include "app/PanelSceneBuilder.h"

#include <map>

#include "boosters/OkWindow.h"
#include "boosters/RewardWindowFactory.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "ui/RestartUpgradeButton.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradeButtonFactory.h"
#include "ui/UpgradePanel.h"
#include "ui/UpgradePanelRules.h"

namespace tuft {
namespace {

using json = nlohmann::json;
using Kind = UpgradeButtonFactory::Kind;


// One picture per field for the new-field button: the look of the Restart level of that field.
std::vector<std::shared_ptr<Sprite>> FieldPictures(const UpgradeData* restart,
                                                   std::size_t fieldCount) {
  // Slots start null and the size is fixed here, so a field without a look keeps a null picture
  // and the indices still match the fields.
  std::vector<std::shared_ptr<Sprite>> pictures(fieldCount);
  if (!restart || !restart->visual) return pictures;
  for (std::size_t field = 0; field < fieldCount; ++field) {
    if (const LevelVisualData* look = (*restart->visual)[static_cast<std::int32_t>(field)]) {
      pictures[field] = look->upgradeSprite;
    }
  }
  return pictures;
}

void LinkTemplates(const std::vector<std::shared_ptr<UpgradeData>>& upgrades,
                   std::size_t fieldCount) {
  // Upgrades of one kind share a template: the first of two creates it, the second gets the same
  // pointer.
  std::map<Kind, UpgradeButton*> made;
  for (const std::shared_ptr<UpgradeData>& data : upgrades) {
    // Data that already has a prefab keeps it, so building again with the same data makes no
    // second template.
    if (!data || !data->visual || data->visual->buttonPrefab) continue;
    const Kind kind = UpgradeButtonFactory::KindFor(data->upgradeTypedData);
    // A reference into the map, so the assignment below also stores the template for later
    // upgrades of this kind.
    UpgradeButton*& prefab = made[kind];
    if (!prefab) {
      prefab = UpgradeButtonFactory::CreateTemplate(kind);
      if (auto* restart = dynamic_cast<RestartUpgradeButton*>(prefab)) {
        // The pictures come from the upgrade that caused the template to be made; later ones of
        // its kind do not change them.
        restart->sprites = FieldPictures(data.get(), fieldCount);
      }
    }
    data->visual->buttonPrefab = &prefab->gameObject();
  }
}

std::string TextOf(const Ref<Text>& label) { return label ? label->GetText() : std::string(); }

}  // namespace

bool PanelSceneBuilder::Load(const std::filesystem::path& dataDir, std::string& error) {
  std::vector<UpgradeTypeViewSettings> rules;
  // Parsing into a local list leaves the rules of an earlier Load untouched when this one fails.
  if (!LoadUpgradePanelRules(dataDir / kUpgradePanelRulesFile, rules, error)) return false;
  rules_ = std::move(rules);
  return true;
}

UpgradePanel* PanelSceneBuilder::Build(Scene& scene,
                                       const std::vector<std::shared_ptr<UpgradeData>>& upgrades,
                                       std::size_t fieldCount) const {
  // Runs before the scene is checked, so the templates are linked even when null is returned
  // below.
  LinkTemplates(upgrades, fieldCount);

  // The canvases, the background, the list and its content are the scene file's.
  GameObject* windowCanvas = FindGameObject(kWindowCanvasName);
  GameObject* canvas = FindGameObject(kCanvasName);
  auto* panel = canvas ? canvas->GetComponent<UpgradePanel>() : nullptr;
  if (!windowCanvas || !panel) {
    Log::Error(std::string("[PanelSceneBuilder - Build] No \"") + kWindowCanvasName + "\" or \"" +
               kCanvasName + "\" with an UpgradePanel in the scene: data/scenes/game.json must hold them.");
    return nullptr;
  }
  panel->settings = rules_;
  panel->restartUpgradeWindow = BuildOkWindow(windowCanvas->transform(), kWindowName);
  return panel;
}

json PanelSceneBuilder::Dump(const UpgradePanel& panel) {
  json buttons = json::array();
  for (const Ref<UpgradeButton>& ref : panel.Buttons()) {
    const UpgradeButton* button = ref.Get();
    // Refs that give no button are skipped, so the array can be shorter than Buttons().
    if (!button) continue;
    // "visible" takes the parents into account, while "maxLevel" reads only the mark's own flag
    // and can be true under a hidden panel.
    buttons.push_back({{"type", UpgradeTypeName(button->type)},
                       {"path", button->gameObject().Path()},
                       {"visible", button->gameObject().ActiveInHierarchy()},
                       {"interactable", button->Interactable()},
                       {"level", button->CurrentLevel()},
                       {"title", TextOf(button->title)},
                       {"description", TextOf(button->description)},
                       {"levelText", TextOf(button->levelText)},
                       {"cost", TextOf(button->costText)},
                       {"maxLevel", button->maxLevel && button->maxLevel->ActiveSelf()}});
  }
  return {
      {"field", panel.CurrentField()}, {"globalLevel", panel.CurrentLevel()}, {"buttons", buttons}};
}

}  // namespace tuft
