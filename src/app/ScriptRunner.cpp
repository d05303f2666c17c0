/*
 * Carries out parsed steps by turning them into host calls, queued input or clock jumps. Two
 * results are kept apart: the bool that a step returns says only whether the run may go on, while
 * a step that fails is logged and remembered in failed_. Pointer and key steps queue input without
 * running a frame themselves.
 */
#include "app/ScriptRunner.h"

#include <string>

#include "engine/backend/ClickTargets.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Clock.h"

namespace tuft {
namespace {

std::string Prefix(const ScriptStep& step) { return "[Script] line " + std::to_string(step.line) + ": "; }

// True tells the caller to skip its frames. This is only a warning: failed_ stays as it was.
bool WarnIfBackground(ScriptHost& host, const ScriptStep& step) {
  if (!host.InBackground()) return false;
  Log::Warning(Prefix(step) +
               "the app is in the background ({\"pause\": true}); no frames run until "
               "{\"pause\": false}.");
  return true;
}

}  // namespace

ScriptRunner::Outcome ScriptRunner::Run(const std::vector<ScriptStep>& steps) {
  for (const ScriptStep& step : steps) {
    // Caught before RunStep, whose false would be reported as Closed.
    if (step.kind == ScriptStep::Kind::Quit) return Outcome::Quit;
    if (!RunStep(step)) return Outcome::Closed;
  }
  return Outcome::Finished;
}

void ScriptRunner::Fail(const ScriptStep& step, const std::string& text) {
  // Nothing clears this again, so one failed step marks the runner for good, across further calls
  // of Run.
  failed_ = true;
  Log::Error(Prefix(step) + text);
}

bool ScriptRunner::RunStep(const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::Kind::Frames:
      if (WarnIfBackground(host_, step)) return true;
      return host_.RunFrames(step.frames);
    case ScriptStep::Kind::Seconds:
      if (WarnIfBackground(host_, step)) return true;
      return host_.RunSeconds(step.seconds);
    case ScriptStep::Kind::Pointer:
      Input::Push(step.pointer);
      return true;
    case ScriptStep::Kind::Click:
      return Click(step);
    case ScriptStep::Kind::Pause:
      host_.SetBackground(step.pause);
      return true;
    case ScriptStep::Kind::Clock:
      Clock::Advance(step.seconds);
      return true;
    case ScriptStep::Kind::Key:
      // The parser lets only "Escape" and "F12" through, so the else branch means F12.
      if (step.text == "Escape") {
        Input::PushBack();
      } else {
        Input::PushKey(Key::F12);
      }
      return true;
    case ScriptStep::Kind::Dump: {
      std::string error;
      if (!host_.WriteDump(step.text, error)) Fail(step, error);
      return true;
    }
    case ScriptStep::Kind::Quit:
      return false;
  }
  return true;
}

bool ScriptRunner::Click(const ScriptStep& step) {
  // Separates the two reasons for a null result: several matches or none.
  bool ambiguous = false;
  GameObject* object = FindGameObject(step.text, &ambiguous);
  if (!object) {
    Fail(step, ambiguous ? "\"" + step.text + "\" names more than one object; give its full scene path."
                         : "no object \"" + step.text + "\" to click.");
    return true;
  }
  if (!object->ActiveInHierarchy()) {
    Fail(step, "\"" + step.text + "\" is not active, so it cannot be clicked.");
    return true;
  }
  const auto point = ClickTargets::Locate(*object);
  if (!point) {
    Fail(step, "\"" + step.text + "\" is not a UI object on screen, so it cannot be clicked.");
    return true;
  }
  // Has to come before the press, which would otherwise stay queued with no frame to take it.
  // Coming after the object checks, it still lets a wrong path count as a failure in the
  // background.
  if (WarnIfBackground(host_, step)) return true;
  Input::Push({PointerEvent::Kind::Down, *point});
  // Press and release each get a frame of their own. The release reuses the point found earlier,
  // so `object` is not touched once a frame has run.
  if (!host_.RunFrames(1)) return false;
  Input::Push({PointerEvent::Kind::Up, *point});
  return host_.RunFrames(1);
}

}  // namespace tuft
