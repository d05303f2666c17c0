#pragma once
// The upgrade panel part of the scene "Game": a portrait canvas ("Upgrade Panel", 540 x 960
// reference) whose lower part (a column on the right in a wide window, as the scene's layouts
// place it) holds the list of upgrade buttons beside the field, the new-field
// confirmation window on a canvas of its own above the interface, and the button templates.
// Reads and checks the visibility rules (data/economy/panel.json) before the run; builds before
// the economy part, whose game controller creates the buttons at its start.
//
// The list is a vertical scroll view (drag or mouse wheel). Buttons are named after their
// upgrade: "Upgrade Panel/List/Content/Drone1" is the plate and ".../Drone1/Buy" its price box,
// both clickable.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "model/UpgradeData.h"
#include "ui/UpgradeTypeViewSettings.h"

namespace tuft {

class Scene;
class UpgradePanel;

class PanelSceneBuilder {
 public:
  static constexpr const char* kCanvasName = "Upgrade Panel";
  static constexpr const char* kListName = "List";  // the scroll view; rows go in "Content"
  static constexpr const char* kWindowCanvasName = "Restart Window Canvas";
  static constexpr const char* kWindowName = "RestartWindow";
  static constexpr Vector2 kReferenceResolution{540, 960};
  static constexpr int kSortingOrder = 5;      // under the interface's windows
  static constexpr int kWindowSortingOrder = 20;

  // False with one line in `error` naming the file, the JSON path and the problem.
  bool Load(const std::filesystem::path& dataDir, std::string& error);
  // Gives every upgrade whose visual data has no button template the template of its kind (the
  // new-field template knows `fieldCount` fields), then builds the panel with the loaded rules.
  UpgradePanel* Build(Scene& scene, const std::vector<std::shared_ptr<UpgradeData>>& upgrades,
                      std::size_t fieldCount) const;

  const std::vector<UpgradeTypeViewSettings>& Rules() const { return rules_; }

  // The panel's buttons for the automation dump: type, path, visible, interactable, level and
  // the captions.
  static nlohmann::json Dump(const UpgradePanel& panel);

 private:
  std::vector<UpgradeTypeViewSettings> rules_;
};

}  // namespace tuft
