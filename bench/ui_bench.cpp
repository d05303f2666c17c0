// What the interface's layout costs a frame: a portrait canvas with a scroll view of 30 rows
// (a button with an icon and three labels each, as an upgrade list has) and a status bar of
// labels. Laid out unchanged, with one row shown or hidden each frame, with the list scrolled
// each frame, and the whole tree refreshed from the root (what every frame used to do); whole
// frames with the pointer still and moving.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFactory.h"

namespace tuft {
namespace {

struct Interface {
  Canvas* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<GameObject*> rows;
};

Interface BuildInterface() {
  Screen::SetSize(540, 960);
  Interface ui;
  ui.canvas = UiFactory::CreateCanvas("Canvas", nullptr, {540, 960});
  Transform& root = ui.canvas->transform();
  GameObject* bar = UiFactory::CreateObject("Status Bar", root, {540, 120});
  for (int i = 0; i < 20; ++i) {
    UiFactory::CreateText("Label " + std::to_string(i), bar->transform(), "1.5K", 24);
  }
  RectTransform* content = UiFactory::CreateScrollView("Panel", root, {520, 420}, 8);
  RectTransform::Of(*content->gameObject().Parent()).SetAnchoredPosition({0, -250});
  ui.scroll = content->gameObject().Parent()->GetComponent<ScrollRect>();
  for (int i = 0; i < 30; ++i) {
    Button* row = UiFactory::CreateButton("Upgrade " + std::to_string(i), content->transform(),
                                          "Buy", {500, 110});
    Transform& placement = row->transform();
    UiFactory::CreateImage("Icon", placement, Color::White(), {80, 80});
    UiFactory::CreateText("Title", placement, "Faster regrowth", 26, {300, 40});
    UiFactory::CreateText("Price", placement, "$ 12.5K", 26, {140, 40});
    ui.rows.push_back(&row->gameObject());
  }
  GameObject::Create("EventSystem")->AddComponent<UiEventSystem>();
  Canvas::LayOutAll();
  return ui;
}

void BM_LayOutUnchanged(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  Engine engine;
  BuildInterface();
  for (auto _ : state) Canvas::LayOutAll();
}
BENCHMARK(BM_LayOutUnchanged)->Unit(benchmark::kMicrosecond);

void BM_LayOutWithOneRowToggled(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  Engine engine;
  Interface ui = BuildInterface();
  bool shown = true;
  for (auto _ : state) {
    shown = !shown;
    ui.rows[7]->SetActive(shown);
    Canvas::LayOutAll();
  }
}
BENCHMARK(BM_LayOutWithOneRowToggled)->Unit(benchmark::kMicrosecond);

void BM_LayOutWhileScrolling(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  Engine engine;
  Interface ui = BuildInterface();
  float position = 0;
  for (auto _ : state) {
    position = position >= 1 ? 0 : position + 0.01f;
    ui.scroll->SetNormalizedPosition(position);
    Canvas::LayOutAll();
  }
}
BENCHMARK(BM_LayOutWhileScrolling)->Unit(benchmark::kMicrosecond);

void BM_RefreshWholeTree(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  Engine engine;
  Interface ui = BuildInterface();
  for (auto _ : state) ui.canvas->rectTransform().RefreshTree();
}
BENCHMARK(BM_RefreshWholeTree)->Unit(benchmark::kMicrosecond);

// A whole frame of an idle interface, the event system's pointer routing included.
void BM_FrameOfAnIdleInterface(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  Engine engine;
  BuildInterface();
  Input::Push({PointerEvent::Kind::Move, {270, 700}});
  for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameOfAnIdleInterface)->Unit(benchmark::kMicrosecond);

// The pointer moving over the list every frame: a hit test a frame, through the kept targets.
void BM_FrameWithThePointerMoving(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  Engine engine;
  BuildInterface();
  float y = 300;
  for (auto _ : state) {
    y = y >= 700 ? 300 : y + 1;
    Input::Push({PointerEvent::Kind::Move, {270, y}});
    engine.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_FrameWithThePointerMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tuft

BENCHMARK_MAIN();
