/*
 * Gives the app loop a fixed frame length, paced to the steady clock only in realtime mode, and
 * draws only for a screenshot. A signal merely sets a flag; the next PumpEvents turns it into
 * closeRequested on the loop's own thread.
 */
#include "engine/backend/HeadlessBackend.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/backend/OffscreenCanvas.h"
#include "engine/backend/SceneFrame.h"
#include "engine/input/Input.h"

namespace tuft {
namespace {

volatile std::sig_atomic_t stopAsked = 0;

extern "C" void AskToStop(int) { stopAsked = 1; }

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The handlers that were installed before this backend, put back at its end.
struct HeadlessBackend::Signals {
  using Handler = void (*)(int);
  Handler previousInterrupt;
  Handler previousTerminate;

  Signals() {
    // Drops a request left from an earlier backend before the handlers go in.
    stopAsked = 0;
    previousInterrupt = std::signal(SIGINT, AskToStop);
    previousTerminate = std::signal(SIGTERM, AskToStop);
  }
  ~Signals() {
    // SIG_ERR is a failure result, not a handler that could be put back, so the default takes its
    // place.
    std::signal(SIGINT, previousInterrupt == SIG_ERR ? SIG_DFL : previousInterrupt);
    std::signal(SIGTERM, previousTerminate == SIG_ERR ? SIG_DFL : previousTerminate);
  }
};

HeadlessBackend::HeadlessBackend(HeadlessSettings settings)
    : settings_(settings), signals_(std::make_unique<Signals>()) {
  Screen::SetSize(settings_.width, settings_.height);
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::PumpEvents(const BackendEvents& events, bool wait) {
  if (stopAsked) {
    // Cleared so that one request is reported once; several signals between two calls count as
    // one.
    stopAsked = 0;
    if (events.closeRequested) events.closeRequested();
    return;
  }
  // Nothing can bring a headless run back from the background but the app itself; a short
  // sleep keeps a waiting loop from spinning.
  if (wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

float HeadlessBackend::NextFrameDelta() {
  if (!settings_.realtime) return kFrameDelta;
  const double now = SteadySeconds();
  // A short delay is caught up, a long one forgotten. With a frame due at 10.0, arriving at 10.1
  // runs it at once and keeps the schedule; arriving at 10.3 starts a new schedule there.
  if (nextFrameAt_ < 0 || now > nextFrameAt_ + 0.25) nextFrameAt_ = now;
  if (now < nextFrameAt_) {
    std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
  }
  // Counts from the due time, not from now, so that oversleeping does not add up.
  nextFrameAt_ += kFrameDelta;
  return kFrameDelta;
}

void HeadlessBackend::RestartPacing() { nextFrameAt_ = -1; }

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
  auto canvas = OffscreenCanvas::Create(Screen::Width(), Screen::Height(), error);
  if (!canvas) return false;
  DrawSceneFrame(canvas->Draw());
  return canvas->SavePng(file, error);
}

}  // namespace tuft
