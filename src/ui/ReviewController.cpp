/*
 * Persists a yes/no flag as the integer 1 or 0; a missing key, or any number other than 1, reads
 * as false.
 */
#include "ui/ReviewController.h"

#include "engine/storage/PlayerPrefs.h"

namespace tuft {

bool ReviewController::IsReviewGameWindowShowed() {
  return PlayerPrefs::GetInt(kIsReviewGameWindowShowedKey, 0) == 1;
}

void ReviewController::SetIsReviewGameWindowShowed(bool value) {
  PlayerPrefs::SetInt(kIsReviewGameWindowShowedKey, value ? 1 : 0);
  ReviewWindowShowed.Invoke(value);
}

}  // namespace tuft
