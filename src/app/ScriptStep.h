#pragma once
// One line of an automation script, parsed.
#include <string>

#include "engine/input/Input.h"

namespace tuft {

struct ScriptStep {
  enum class Kind {
    Frames,   // {"frames": N}: run N frames
    Seconds,  // {"seconds": S}: run frames until S more seconds of game time have passed
    Pointer,  // {"pointer": "down"|"move"|"up", "x": X, "y": Y}: window pixels, origin top left
    Click,    // {"click": "Path/To/Object"}: press and release on a UI object, a frame each
    Pause,    // {"pause": true|false}: the app goes to the background, or comes back
    Clock,    // {"clock": S}: the wall clock jumps S seconds
    Key,      // {"key": "Escape"|"F12"}: a key press for the next frame
    Dump,     // {"dump": "FILE"}: write prefs, log and the registered sections as JSON
    Quit,     // {"quit": true}: quit hooks, then the run ends
  };

  int line = 0;  // 1-based line in the script file
  Kind kind = Kind::Frames;
  long long frames = 0;
  double seconds = 0;         // Seconds, Clock
  PointerEvent pointer{PointerEvent::Kind::Move, {}};
  std::string text;           // Click: the object's path; Dump: the file; Key: the key
  bool pause = false;
};

}  // namespace tuft
