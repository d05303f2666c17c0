#pragma once
// Engine-internal: binds Draw2D to an SDL renderer. Only engine/backend sources include this; the
// rest of the code sees Draw2D without SDL.
#include <SDL.h>

#include <memory>

#include "engine/render/Draw2D.h"

namespace tuft {

// The renderer stays the caller's and must outlive the result.
std::unique_ptr<Draw2D> CreateDraw2D(SDL_Renderer* renderer);

}  // namespace tuft
