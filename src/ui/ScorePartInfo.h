#pragma once
// One floating income label of the money display, from its spawn until it lands.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tuft {

class Text;

struct ScorePartInfo {
  Ref<Text> scoreText;    // owned by the object pool; held from spawn until arrival
  Vector2 startPosition;  // where it spawned, local to the parts' parent
  double scoreCount = 0;  // what it adds to the display on arrival
  double scoreView = 0;   // the number written on it
  bool multiplier = false;
};

}  // namespace tuft
