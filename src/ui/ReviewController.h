#pragma once
// The flag "rating window shown": the game controller sets it once its rating delay has run out,
// and the advertising facade reads it to decide whether advertisements may show in the first
// run. Kept in the store as "IsReviewGameWindowShowed" (1 or 0).
#include "engine/core/Event.h"

namespace tuft {

class ReviewController {
 public:
  static constexpr const char* kIsReviewGameWindowShowedKey = "IsReviewGameWindowShowed";

  // Raised with the value after every write of the flag.
  inline static Event<bool> ReviewWindowShowed;

  // The store holds 1.
  static bool IsReviewGameWindowShowed();
  // Stores 1 or 0, then raises ReviewWindowShowed with the value.
  static void SetIsReviewGameWindowShowed(bool value);
};

}  // namespace tuft
