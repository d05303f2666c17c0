/*
 * Pairs an SDL surface in memory with a software renderer that draws into it, and a Draw2D on top.
 * Drawing can wait in both the Draw2D and SDL's own queue, so reading or saving pixels flushes the
 * Draw2D first and the renderer second.
 */
#include "engine/backend/OffscreenCanvas.h"

#include <SDL.h>

#include "engine/backend/SdlDraw2D.h"
#include "engine/backend/SdlPng.h"

namespace tuft {
namespace {
constexpr int kMaxSide = 16384;
}  // namespace

struct OffscreenCanvas::Surface {
  SDL_Surface* pixels = nullptr;
  SDL_Renderer* renderer = nullptr;

  // The renderer draws into the surface, so it is destroyed first. Either may be null when Create
  // stopped halfway.
  ~Surface() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (pixels) SDL_FreeSurface(pixels);
  }
};

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::Create(int width, int height,
                                                         std::string& error) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    error = "A canvas of " + std::to_string(width) + "x" + std::to_string(height) +
            " pixels cannot be made; each side must be 1 to " + std::to_string(kMaxSide) + ".";
    return nullptr;
  }
  auto surface = std::make_unique<Surface>();
  surface->pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface->pixels) surface->renderer = SDL_CreateSoftwareRenderer(surface->pixels);
  // The renderer stays null if the surface failed, so this one test covers both steps.
  if (!surface->renderer) {
    error = std::string("Cannot make a software renderer: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<OffscreenCanvas>(new OffscreenCanvas(std::move(surface)));
}

// The draw_ initialiser reads surface_, which works because surface_ is declared before it in the
// class.
OffscreenCanvas::OffscreenCanvas(std::unique_ptr<Surface> surface)
    : surface_(std::move(surface)), draw_(CreateDraw2D(surface_->renderer)) {}

// The Draw2D's uploads go before the renderer they live in.
OffscreenCanvas::~OffscreenCanvas() { draw_.reset(); }

int OffscreenCanvas::Width() const { return surface_->pixels->w; }
int OffscreenCanvas::Height() const { return surface_->pixels->h; }

Pixel OffscreenCanvas::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return {};
  draw_->Flush();
  SDL_RenderFlush(surface_->renderer);
  // Rows are `pitch` bytes apart, which may be more than width × 4. With a pitch of 40, pixel (2,
  // 1) starts at byte 40 + 8 = 48.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels->pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface_->pixels->pitch;
  const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
  return Pixel{p[0], p[1], p[2], p[3]};
}

bool OffscreenCanvas::SavePng(const std::filesystem::path& file, std::string& error) const {
  draw_->Flush();
  SDL_RenderFlush(surface_->renderer);
  return SaveSurfacePng(surface_->pixels, file, error);
}

}  // namespace tuft
