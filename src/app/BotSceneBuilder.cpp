/*
 * Creates the balancing tools' objects and links them to what the scene already holds. BuildBot
 * adds the bot, applies its settings and gives it two charts and a time label inside one container
 * on a separate canvas. BuildSpeedStatistic does the same linking for the sweep, without a
 * display. The links come from FindObjectOfType, so the objects they need have to exist before
 * either call.
 */
#include "app/BotSceneBuilder.h"

#include <memory>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Chart.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "field/DronesContainer.h"
#include "field/GrassField.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "game/tools/GameplayBot.h"
#include "game/tools/GameplayBotSettings.h"
#include "game/tools/GameplayBotStatistic.h"
#include "game/tools/SpeedStatisticSettings.h"
#include "game/tools/StaticticController.h"
#include "ui/UpgradePanel.h"

namespace tuft {
namespace {

// A box across the canvas at `top` (a share of the height from the top), `height` high.
void PlaceBand(GameObject& object, float top, float height) {
  auto* rect = object.GetComponent<RectTransform>();
  // Anchors count from the bottom, so the share from the top is turned round: top 0.18 and height
  // 0.44 give anchors from 0.38 to 0.82.
  rect->SetAnchors({0.02f, 1 - top - height}, {0.98f, 1 - top});
  rect->SetPivot({0.5f, 0.5f});
  // With no size of its own, the box is exactly as large as its anchors span and follows its
  // parent's size.
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
}

Chart* AddChart(const char* name, Transform& parent, const char* title, const char* xLabel,
                float top) {
  GameObject* object = UiFactory::CreateObject(name, parent);
  PlaceBand(*object, top, 0.32f);
  auto* chart = object->AddComponent<Chart>();
  chart->title = title;
  chart->xLabel = xLabel;
  chart->SetRaycastTarget(false);
  return chart;
}

}  // namespace

GameplayBot* BotSceneBuilder::BuildBot(Scene& scene, const GameplayBotSettings& settings) {
  GameObject* object = GameObject::Create(kBotName, &scene);
  auto* bot = object->AddComponent<GameplayBot>();
  settings.ApplyTo(*bot);
  bot->gc = FindObjectOfType<GameController>(true);
  bot->panel = FindObjectOfType<UpgradePanel>(true);
  bot->field = FindObjectOfType<GrassField>(true);
  bot->level = FindObjectOfType<LevelController>(true);
  // The record is made only when the settings ask for it, so code using the bot's statistic has to
  // allow for its absence.
  if (settings.grabStatistic) bot->statistic = std::make_shared<GameplayBotStatistic>();

  // Over the field, below the balance: the charts take no presses, so the game plays on.
  Canvas* canvas = UiFactory::CreateCanvas(kCanvasName, &scene, {1080, 1920}, 0, 40);
  GameObject* container = UiFactory::CreateObject("Diagrams", canvas->transform());
  PlaceBand(*container, 0.18f, 0.44f);
  bot->diagrams = container;
  // These shares are of the container, not of the canvas. The charts take 0 to 0.32 and 0.34 to
  // 0.66 and the label 0.70 to 0.86, so a change to one height has to leave room for the next.
  bot->realTimeDiagram = AddChart("Realtime Diagram", container->transform(), "income and cut rate",
                                  "game time, s", 0.0f);
  bot->diagramUpgrade = AddChart("Upgrade Diagram", container->transform(),
                                 "seconds between purchases and between levels",
                                 "purchases and levels, one step each", 0.34f);
  Text* label = UiFactory::CreateText("Time Text", container->transform(), "", 30);
  PlaceBand(label->gameObject(), 0.70f, 0.16f);
  label->SetRaycastTarget(false);
  bot->timeText = label;
  // The bot shows the charts at its start.
  container->SetActive(false);
  return bot;
}

StaticticController* BotSceneBuilder::BuildSpeedStatistic(Scene& scene,
                                                          const SpeedStatisticSettings& settings) {
  GameObject* object = GameObject::Create(kStatisticName, &scene);
  auto* controller = object->AddComponent<StaticticController>();
  settings.ApplyTo(*controller);
  controller->field = FindObjectOfType<GrassField>(true);
  controller->drones = FindObjectOfType<DronesContainer>(true);
  return controller;
}

}  // namespace tuft
