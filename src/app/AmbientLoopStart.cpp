/*
 * Starts the ambient loop through the sound singleton from the component's Start, and does nothing
 * when there is no sound controller.
 */
#include "app/AmbientLoopStart.h"

#include "audio/SoundsController.h"
#include "engine/core/Fields.h"

namespace tuft {

void AmbientLoopStart::Start() {
  if (SoundsController* sounds = SoundsController::Instance()) sounds->PlayLoop(SoundType::Ambient);
}

TUFT_FIELDS(AmbientLoopStart, Component) {}

}  // namespace tuft
