/*
 * Completes the booster and first-run part of a loaded scene and makes its state readable in
 * dumps. Build finds the HUD canvas among the scene's roots, looks up the booster button and the
 * tutorial, clones the rating window under the HUD and registers two dump writers. The writers
 * keep their own Refs and resolve them at each dump, so they go on working after Build has
 * returned.
 */
#include "app/BoosterSceneBuilder.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "boosters/IncomeBusterButton.h"
#include "engine/backend/DumpSections.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "ui/TutorialController.h"

namespace tuft {
namespace {

using json = nlohmann::json;

const char* StateName(IncomeBusterButton::StateType state) {
  switch (state) {
    case IncomeBusterButton::StateType::Show: return "Show";
    case IncomeBusterButton::StateType::Timer: return "Timer";
    case IncomeBusterButton::StateType::Hide: return "Hide";
  }
  return "?";
}

json BoosterDump(const Ref<IncomeBusterButton>& booster) {
  const IncomeBusterButton* b = booster.Get();
  // Without a booster the section is an empty object, so made-up values never stand in for it.
  if (!b) return json::object();
  json dump = {{"state", StateName(b->State())},
               {"active", b->IsActive()},
               {"multiplier", b->Multiplier()},
               {"idleFace", b->disableParent && b->disableParent->ActiveSelf()},
               {"activeFace", b->enableParent && b->enableParent->ActiveSelf()}};
  // Null marks a booster without a timer label, which an empty text would not show.
  dump["countdown"] = b->timer ? json(b->timer->GetText()) : json(nullptr);
  return dump;
}

json TutorialDump(const Ref<TutorialController>& tutorial) {
  const TutorialController* t = tutorial.Get();
  return {{"passed", TutorialController::PlayerPassedTutorial()},
          {"shown", t && t->gameObject().ActiveInHierarchy()},
          {"taps", t ? t->countClick : 0}};
}

}  // namespace

void BoosterSceneBuilder::Build(Scene& scene) {
  Transform* hud = nullptr;
  // The loop runs on after a match, so the last of several roots with this name is used.
  for (const auto& root : scene.Roots()) {
    if (root->Name() == kHudCanvasName) hud = &root->transform();
  }
  if (!hud) {
    Log::Error(std::string("[BoosterSceneBuilder - Build] No \"") + kHudCanvasName +
               "\" in the scene: data/scenes/game.json must hold it.");
    return;
  }
  // The booster button and the first-run hint are the scene file's.
  Ref<IncomeBusterButton> booster = FindObjectOfType<IncomeBusterButton>(true);
  Ref<TutorialController> tutorial = FindObjectOfType<TutorialController>(true);
  // A missing canvas ends the build, but this does not: the window is still cloned, and the dump
  // sections cope with an empty Ref.
  if (!booster || !tutorial) {
    Log::Error("[BoosterSceneBuilder - Build] No income booster button or tutorial in the scene: "
               "data/scenes/game.json must hold them.");
  }
  // The rating window is the designer's template, over everything else on the canvas.
  InstantiateTemplate(kRateWindowTemplate, *hud, kRateWindowName);

  // A writer for the same name replaces the last scene's, so every load keeps one of each.
  DumpSections::Add("booster", [booster] { return BoosterDump(booster); });
  DumpSections::Add("tutorial", [tutorial] { return TutorialDump(tutorial); });
}

}  // namespace tuft
