#include "engine/render/Draw2D.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/SdlDraw2D.h"
#include "engine/core/Log.h"

namespace tuft {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kMaxFontSize = 512;
constexpr int kMaxTextureSide = 16384;
constexpr char32_t kReplacement = 0xFFFD;
// Glyphs of every size share pages of this side (a larger glyph gets a page of its own).
constexpr int kGlyphPageSide = 1024;
constexpr int kGlyphPadding = 1;  // clear texels between glyphs, so none bleeds into another

// Rounds half away from zero as lround does (the scaled value is never negative), without the
// library call: every vertex of every frame passes here. The sum is exact in double.
Uint8 ToByte(float value) {
  const float scaled = (value > 0 ? std::min(value, 1.0f) : 0.0f) * 255.0f;  // NaN: 0
  return static_cast<Uint8>(static_cast<double>(scaled) + 0.5);
}

SDL_Color ToSdl(Color color) {
  return SDL_Color{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

int FontSize(float pixelSize) {
  if (!std::isfinite(pixelSize)) return 1;
  return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kMaxFontSize);
}

// One code point from `text` at `index`, which moves past it; malformed bytes give U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& index) {
  const auto lead = static_cast<unsigned char>(text[index++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    return kReplacement;
  }
  for (int i = 0; i < extra; ++i) {
    if (index >= text.size()) return kReplacement;
    const auto next = static_cast<unsigned char>(text[index]);
    if ((next & 0xC0) != 0x80) return kReplacement;
    value = (value << 6) | (next & 0x3F);
    ++index;
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return kReplacement;
  }
  return value;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

struct GlyphMetrics {
  int minX = 0;
  int maxX = 0;
  int advance = 0;
};

// One opened size of the font with the metrics asked so far.
struct FontFace {
  TTF_Font* font = nullptr;
  std::unordered_map<char32_t, GlyphMetrics> metrics;
  std::unordered_map<char32_t, char32_t> substitutes;

  // The code point that is drawn for `wanted`: itself, or a stand-in the font has.
  char32_t Resolve(char32_t wanted) {
    if (wanted == '\t') return ' ';
    auto found = substitutes.find(wanted);
    if (found != substitutes.end()) return found->second;
    char32_t shown = wanted;
    if (!TTF_GlyphIsProvided32(font, wanted)) {
      shown = TTF_GlyphIsProvided32(font, kReplacement) ? kReplacement : U'?';
    }
    substitutes.emplace(wanted, shown);
    return shown;
  }

  const GlyphMetrics& Metrics(char32_t codepoint) {
    auto found = metrics.find(codepoint);
    if (found != metrics.end()) return found->second;
    GlyphMetrics m;
    int minY = 0;
    int maxY = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &m.minX, &m.maxX, &minY, &maxY, &m.advance) != 0) {
      m = GlyphMetrics{};
    }
    return metrics.emplace(codepoint, m).first->second;
  }
};

struct PixelImage {
  SDL_Surface* surface = nullptr;  // RGBA32
  std::uint32_t version = 1;
};

// What every render target shares for the whole run: the pixel images behind texture ids and
// the font at each size asked for.
class Resources {
 public:
  static Resources& Get() {
    static Resources resources;
    return resources;
  }

  ~Resources() {
    for (auto& [id, image] : images_) SDL_FreeSurface(image.surface);
    for (auto& [size, face] : faces_) TTF_CloseFont(face.font);
    if (ttfStarted_) TTF_Quit();
  }

  FontFace* Face(float pixelSize) {
    const int size = FontSize(pixelSize);
    auto found = faces_.find(size);
    if (found != faces_.end()) return &found->second;
    if (fontFailed_ || !StartTtf()) return nullptr;
    TTF_Font* font = TTF_OpenFont(kFontFile, size);
    if (!font) {
      fontFailed_ = true;
      Log::Error(std::string("[Draw2D - Text] Cannot open the font \"") + kFontFile +
                 "\" (" + TTF_GetError() + "); install the package fonts-dejavu-core.");
      return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return &faces_.emplace(size, FontFace{font, {}, {}}).first->second;
  }

  TextureId Add(SDL_Surface* surface) {
    const std::uint32_t id = nextId_++;
    images_.emplace(id, PixelImage{surface, 1});
    return TextureId{id};
  }

  PixelImage* Image(TextureId texture) {
    auto found = images_.find(texture.value);
    return found == images_.end() ? nullptr : &found->second;
  }

  bool Remove(TextureId texture) {
    auto found = images_.find(texture.value);
    if (found == images_.end()) return false;
    SDL_FreeSurface(found->second.surface);
    images_.erase(found);
    return true;
  }

  std::vector<Draw2D::Target*>& Targets() { return targets_; }

 private:
  Resources() = default;

  bool StartTtf() {
    if (ttfStarted_) return true;
    if (TTF_Init() != 0) {
      fontFailed_ = true;
      Log::Error(std::string("[Draw2D - Text] Cannot start the font renderer: ") + TTF_GetError());
      return false;
    }
    ttfStarted_ = true;
    return true;
  }

  std::map<int, FontFace> faces_;
  std::unordered_map<std::uint32_t, PixelImage> images_;
  std::vector<Draw2D::Target*> targets_;
  std::uint32_t nextId_ = 1;
  bool ttfStarted_ = false;
  bool fontFailed_ = false;
};

// Lays out one line: calls place(codepoint, penX) for every glyph and returns the line's width.
template <class Place>
int LayOutLine(FontFace& face, std::string_view line, Place&& place) {
  int pen = 0;
  int right = 0;
  char32_t previous = 0;
  for (std::size_t i = 0; i < line.size();) {
    const char32_t wanted = NextCodepoint(line, i);
    if (wanted == '\r') continue;
    const char32_t shown = face.Resolve(wanted);
    if (previous != 0) pen += TTF_GetFontKerningSizeGlyphs32(face.font, previous, shown);
    const GlyphMetrics& m = face.Metrics(shown);
    place(shown, pen);
    right = std::max(right, pen + m.maxX);
    pen += m.advance;
    previous = shown;
  }
  return std::max(pen, right);
}

SDL_Surface* NewImageSurface(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

void CopyPixels(SDL_Surface* surface, std::span<const std::uint8_t> rgba) {
  const auto rowBytes = static_cast<std::size_t>(surface->w) * 4;
  auto* destination = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    std::memcpy(destination + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                rgba.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
  }
}

// The first pixel whose centre lies at or beyond `edge`, or nothing when the centre is so near
// the edge that the rasteriser's rounding of it decides.
std::optional<int> FirstCentreFrom(float edge) {
  constexpr float kDoubt = 1.0f / 64.0f;
  const float centre = edge - 0.5f;
  if (std::fabs(centre - std::round(centre)) < kDoubt) return std::nullopt;
  return static_cast<int>(std::ceil(centre));
}

SDL_FRect ToSdl(const Rect2D& rect) { return SDL_FRect{rect.x, rect.y, rect.width, rect.height}; }

// The smallest box of an RGBA32 image that holds every pixel that is not fully clear; empty
// (zero width) for a clear image.
SDL_Rect InkBox(const SDL_Surface* image) {
  int left = image->w;
  int right = -1;
  int top = image->h;
  int bottom = -1;
  for (int y = 0; y < image->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(image->pixels) +
                      static_cast<std::ptrdiff_t>(y) * image->pitch;
    for (int x = 0; x < image->w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

// The renderer and what has been uploaded to it: textures by id (with the image version they
// show) and the glyphs of every font size, packed into a few pages. Glyph quads wait in one
// batch, drawn with one geometry call when anything else is drawn (or the clip changes), so a
// frame's text costs a few calls instead of one per glyph.
class Draw2D::Target {
 public:
  explicit Target(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                std::strcmp(info.name, "software") == 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Resources::Get().Targets().push_back(this);
  }

  ~Target() {
    auto& targets = Resources::Get().Targets();
    targets.erase(std::remove(targets.begin(), targets.end(), this), targets.end());
    for (auto& [id, upload] : uploads_) SDL_DestroyTexture(upload.texture);
    for (GlyphPage& page : pages_) SDL_DestroyTexture(page.texture);
    for (auto& [key, glyph] : glyphs_) {
      if (glyph.alone) SDL_DestroyTexture(glyph.alone);
    }
    for (auto& [key, layer] : layers_) SDL_DestroyTexture(layer);
    for (Scaled& scaled : scaled_) {
      if (scaled.texture) SDL_DestroyTexture(scaled.texture);
    }
    for (auto& [key, label] : labels_) {
      if (label.texture) SDL_DestroyTexture(label.texture);
    }
  }

  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  // SDL's own rasteriser, which places rectangles by cutting their corner and size to whole
  // pixels; the GPU renderers fill the pixels whose centres lie inside.
  bool Software() const { return software_; }

  SDL_Texture* Uploaded(TextureId texture) {
    PixelImage* image = Resources::Get().Image(texture);
    if (!image) return nullptr;
    Upload& upload = uploads_[texture.value];
    if (upload.texture && upload.version == image->version) return upload.texture;
    int width = 0;
    int height = 0;
    if (upload.texture) SDL_QueryTexture(upload.texture, nullptr, nullptr, &width, &height);
    if (!upload.texture || width != image->surface->w || height != image->surface->h) {
      if (upload.texture) SDL_DestroyTexture(upload.texture);
      upload.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, image->surface->w,
                                         image->surface->h);
      if (!upload.texture) {
        uploads_.erase(texture.value);
        Log::Error(std::string("[Draw2D - DrawTexture] Cannot upload a texture: ") + SDL_GetError());
        return nullptr;
      }
      SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(upload.texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(upload.texture, nullptr, image->surface->pixels, image->surface->pitch);
    upload.version = image->version;
    return upload.texture;
  }

  void Forget(TextureId texture) {
    DropScaled([&](const Scaled& scaled) { return scaled.key.texture == texture.value; });
    auto found = uploads_.find(texture.value);
    if (found == uploads_.end()) return;
    SDL_DestroyTexture(found->second.texture);
    uploads_.erase(found);
  }

  struct Glyph {
    int page = -1;    // -1: nothing to draw, unless alone
    SDL_Rect source{};  // in the page
    // A glyph first met after its page was drawn from in this frame waits in a texture of its own
    // until the next frame starts: writing into a page the frame already drew from makes the
    // renderer finish all the drawing queued so far first.
    SDL_Texture* alone = nullptr;
    int offsetX = 0;  // the glyph image starts this far left of the pen
    int offsetY = 0;  // and this far below the line's top
    std::vector<std::uint8_t> ink;  // its pixels (RGBA, rows packed), for drawing whole labels
  };

  // Calls each(glyph, x, y) for every glyph drawn of `utf8`, at the corner of its image from the
  // text's rounded position.
  template <class Each>
  void PlaceGlyphs(FontFace& face, int size, std::string_view utf8, TextAlign align, Each&& each) {
    const int lineSkip = TTF_FontLineSkip(face.font);
    int top = 0;
    for (std::string_view line : SplitLines(utf8)) {
      int left = 0;
      if (align != TextAlign::Left) {
        const int width = LayOutLine(face, line, [](char32_t, int) {});
        left -= align == TextAlign::Center
                    ? static_cast<int>(std::round(static_cast<float>(width) / 2.0f))
                    : width;
      }
      LayOutLine(face, line, [&](char32_t codepoint, int pen) {
        if (codepoint == ' ') return;
        const Glyph& glyph = GlyphFor(face, size, codepoint);
        if (glyph.page < 0 && !glyph.alone) return;
        each(glyph, left + pen - glyph.offsetX, top + glyph.offsetY);
      });
      top += lineSkip;
    }
  }

  // A text drawn the same (words, size, alignment) in two frames running is drawn from a texture
  // of its own, made at the next frame's start: one quad instead of one a glyph, which costs the
  // GPU renderers far more than the few pixels between glyphs. True when it was drawn so.
  bool DrawLabel(FontFace& face, int size, std::string_view utf8, TextAlign align, float left,
                 float top, SDL_Color color) {
    if (software_ || utf8.size() > kLongestLabel) return false;
    labelKey_.assign(utf8);
    labelKey_.push_back('\0');
    labelKey_ += std::to_string(size);
    labelKey_.push_back(static_cast<char>('0' + static_cast<int>(align)));
    auto found = labels_.find(labelKey_);
    if (found == labels_.end()) {
      if (labels_.size() < kMostLabels) {
        Label label;
        label.face = &face;
        label.size = size;
        label.align = align;
        label.text.assign(utf8);
        label.usedInFrame = frame_;
        labels_.emplace(labelKey_, std::move(label));
      }
      return false;
    }
    Label& label = found->second;
    if (!label.texture) {
      if (label.usedInFrame + 1 == frame_) label.wanted = true;
      label.usedInFrame = frame_;
      return false;
    }
    label.usedInFrame = frame_;
    const SDL_FRect to{left + static_cast<float>(label.box.x), top + static_cast<float>(label.box.y),
                       static_cast<float>(label.box.w), static_cast<float>(label.box.h)};
    if (!OutsideClip(to)) QueueQuad(label.texture, -1, to, color, 0, 0, 1, 1);
    return true;
  }

  const Glyph& GlyphFor(FontFace& face, int size, char32_t codepoint) {
    const std::uint64_t key = (static_cast<std::uint64_t>(size) << 32) | codepoint;
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    Glyph glyph;
    if (SDL_Surface* rendered =
            TTF_RenderGlyph32_Blended(face.font, codepoint, SDL_Color{255, 255, 255, 255})) {
      glyph.offsetX = std::max(0, -face.Metrics(codepoint).minX);
      if (SDL_Surface* image = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0)) {
        // Only the inked part is kept and drawn: clear texels would blend to nothing anyway.
        const SDL_Rect ink = InkBox(image);
        const auto* pixels = static_cast<const std::uint8_t*>(image->pixels) +
                             static_cast<std::ptrdiff_t>(ink.y) * image->pitch + ink.x * 4;
        bool placed = false;
        if (ink.w > 0 && !pages_.empty() && pages_.back().drawnThisFrame) {
          placed = MakeAlone(key, glyph, ink, pixels, image->pitch);
        } else if (ink.w > 0 && Pack(ink.w, ink.h, glyph.page, glyph.source)) {
          SDL_UpdateTexture(pages_[static_cast<std::size_t>(glyph.page)].texture, &glyph.source,
                            pixels, image->pitch);
          placed = true;
        }
        if (placed) {
          glyph.offsetX -= ink.x;
          glyph.offsetY = ink.y;
          glyph.ink.resize(static_cast<std::size_t>(ink.w) * static_cast<std::size_t>(ink.h) * 4);
          for (int y = 0; y < ink.h; ++y) {
            std::memcpy(glyph.ink.data() + static_cast<std::size_t>(y) * ink.w * 4,
                        pixels + static_cast<std::ptrdiff_t>(y) * image->pitch,
                        static_cast<std::size_t>(ink.w) * 4);
          }
        }
        SDL_FreeSurface(image);
      }
      SDL_FreeSurface(rendered);
    }
    return glyphs_.emplace(key, glyph).first->second;
  }

  // Queues a glyph at `to`, tinted; drawn at the next Flush.
  void QueueGlyph(const Glyph& glyph, const SDL_FRect& to, SDL_Color color) {
    SDL_Texture* texture = glyph.alone;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (!texture) {
      const GlyphPage& page = pages_[static_cast<std::size_t>(glyph.page)];
      texture = page.texture;
      const float side = static_cast<float>(page.side);
      u0 = static_cast<float>(glyph.source.x) / side;
      v0 = static_cast<float>(glyph.source.y) / side;
      u1 = static_cast<float>(glyph.source.x + glyph.source.w) / side;
      v1 = static_cast<float>(glyph.source.y + glyph.source.h) / side;
    }
    QueueQuad(texture, glyph.alone ? -1 : glyph.page, to, color, u0, v0, u1, v1);
  }

  // Queues a textured quad; `page` is the glyph page the texture is, or -1.
  void QueueQuad(SDL_Texture* texture, int page, const SDL_FRect& to, SDL_Color color, float u0,
                 float v0, float u1, float v1) {
    if (texture != queuedTexture_) Flush();
    queuedTexture_ = texture;
    queuedPage_ = page;
    const int first = static_cast<int>(queued_.size());
    queued_.push_back({{to.x, to.y}, color, {u0, v0}});
    queued_.push_back({{to.x + to.w, to.y}, color, {u1, v0}});
    queued_.push_back({{to.x + to.w, to.y + to.h}, color, {u1, v1}});
    queued_.push_back({{to.x, to.y + to.h}, color, {u0, v1}});
    for (int corner : {0, 1, 2, 0, 2, 3}) queuedIndices_.push_back(first + corner);
  }

  // Draws what is queued; everything that draws otherwise calls it first, to keep the order.
  void Flush() {
    if (!queuedIndices_.empty()) {
      SDL_RenderGeometry(renderer_, queuedTexture_, queued_.data(),
                         static_cast<int>(queued_.size()), queuedIndices_.data(),
                         static_cast<int>(queuedIndices_.size()));
      if (queuedPage_ >= 0) pages_[static_cast<std::size_t>(queuedPage_)].drawnThisFrame = true;
    }
    queued_.clear();
    queuedIndices_.clear();
    queuedTexture_ = nullptr;
    queuedPage_ = -1;
  }

  // A frame begins (the target is cleared): the glyphs that waited on their own join the pages.
  void StartFrame() {
    ++frame_;
    sized_ = !software_ && SDL_GetRendererOutputSize(renderer_, &width_, &height_) == 0;
    MakeWantedScaled();
    MakeWantedLabels();
    for (GlyphPage& page : pages_) page.drawnThisFrame = false;
    for (Waiting& waiting : waiting_) {
      auto found = glyphs_.find(waiting.key);
      if (found == glyphs_.end()) continue;
      Glyph& glyph = found->second;
      if (Pack(waiting.width, waiting.height, glyph.page, glyph.source)) {
        SDL_UpdateTexture(pages_[static_cast<std::size_t>(glyph.page)].texture, &glyph.source,
                          waiting.pixels.data(), waiting.width * 4);
        SDL_DestroyTexture(glyph.alone);
        glyph.alone = nullptr;
      }
    }
    waiting_.clear();
  }

  std::vector<SDL_Vertex>& ScratchVertices() { return scratch_; }
  std::vector<int>& ScratchIndices() { return scratchIndices_; }
  std::vector<std::uint8_t>& ScratchMarks() { return scratchMarks_; }

  // What lies wholly outside the clip, or on the GPU renderers outside the target (a scrolled
  // list's rows below the window), cannot show: it is not drawn at all. SDL's own renderer is left
  // to clip at the target's edges, where it cuts a fractional corner towards zero. The target's
  // size is taken when a frame starts.
  void SetClip(const SDL_Rect* clip) {
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
  }
  bool OutsideClip(const SDL_FRect& area) const {
    if (clipped_ && Outside(area, clip_)) return true;
    return sized_ && Outside(area, SDL_Rect{0, 0, width_, height_});
  }

  // The layer's texture, made (or made again) at the target's size; null when it cannot be.
  SDL_Texture* LayerFor(int key, bool make) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    auto found = layers_.find(key);
    if (found != layers_.end()) {
      int w = 0;
      int h = 0;
      SDL_QueryTexture(found->second, nullptr, nullptr, &w, &h);
      if (w == width && h == height) return found->second;
      SDL_DestroyTexture(found->second);
      layers_.erase(found);
    }
    if (!make || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    layers_.emplace(key, texture);
    return texture;
  }

  // A copy of `from` of `texture` as it samples onto the screen at `to`, drawn texel for pixel at
  // `at`: sampling a scaled texture costs the GPU renderers several texture reads a pixel, a copy
  // one. A size and place first met are drawn as they are and the copy is made at the start of
  // the next frame (making it mid-frame would have the renderer finish the frame's drawing
  // first); null until then, and for what SDL's own renderer draws or what is drawn 1:1.
  SDL_Texture* Prescaled(TextureId texture, const SDL_Rect& from, const SDL_FRect& to,
                         SDL_Rect& at) {
    if (software_ || !(to.w > 0) || !(to.h > 0) || to.w > kMostScaledSide ||
        to.h > kMostScaledSide || std::fabs(to.x) > kFarOff || std::fabs(to.y) > kFarOff) {
      return nullptr;
    }
    const PixelImage* image = Resources::Get().Image(texture);
    if (!image) return nullptr;
    // The pixels whose centres the quad covers; the copy keeps the quad's place inside them. An
    // edge through a row of centres is left to the renderer: drawing into a texture it may
    // round the other way.
    const std::optional<int> left = FirstCentreFrom(to.x);
    const std::optional<int> top = FirstCentreFrom(to.y);
    const std::optional<int> right = FirstCentreFrom(to.x + to.w);
    const std::optional<int> bottom = FirstCentreFrom(to.y + to.h);
    if (!left || !top || !right || !bottom || *right <= *left || *bottom <= *top) return nullptr;
    const ScaledKey key{texture.value, image->version, from.x, from.y, from.w, from.h,
                        to.w, to.h, to.x - static_cast<float>(*left),
                        to.y - static_cast<float>(*top)};
    if (static_cast<float>(from.w) == to.w && static_cast<float>(from.h) == to.h &&
        key.offsetX == 0 && key.offsetY == 0) {
      return nullptr;  // already texel for pixel
    }
    at = SDL_Rect{*left, *top, *right - *left, *bottom - *top};
    for (Scaled& scaled : scaled_) {
      if (!(scaled.key == key)) continue;
      // What moves or changes size draws somewhere new every frame: only what stays for two
      // frames running gets its copy.
      if (scaled.usedInFrame + 1 == frame_) scaled.wanted = true;
      scaled.usedInFrame = frame_;
      return scaled.texture;
    }
    if (scaled_.size() < kMostScaled) {
      scaled_.push_back(Scaled{key, nullptr, at.w, at.h, frame_, false});
    }
    return nullptr;
  }

  static bool Outside(const SDL_FRect& area, const SDL_Rect& box) {
    return area.x >= static_cast<float>(box.x + box.w) ||
           area.y >= static_cast<float>(box.y + box.h) ||
           area.x + area.w <= static_cast<float>(box.x) ||
           area.y + area.h <= static_cast<float>(box.y);
  }

  // Opaque colour replaces what is below exactly as blending it would, for less work per pixel.
  void DrawOpaque(bool opaque) {
    if (opaque == opaque_) return;
    opaque_ = opaque;
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }

 private:
  struct Upload {
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
  };
  // Glyphs packed in shelves: rows as tall as their tallest glyph, filled from the left.
  struct GlyphPage {
    SDL_Texture* texture = nullptr;
    int side = 0;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    bool drawnThisFrame = false;
  };
  struct ScaledKey {
    std::uint32_t texture;
    std::uint32_t version;
    int fromX, fromY, fromWidth, fromHeight;
    float width, height;  // the quad's size on the screen
    float offsetX, offsetY;  // its corner inside its first pixel's box
    bool operator==(const ScaledKey&) const = default;
  };
  struct Scaled {
    ScaledKey key;
    SDL_Texture* texture = nullptr;  // null: asked for, made at the next frame's start
    int width = 0;
    int height = 0;
    std::uint64_t usedInFrame = 0;
    bool wanted = false;  // asked for in two frames running
  };
  static constexpr float kMostScaledSide = 2048;
  static constexpr float kFarOff = 1e6f;
  static constexpr std::size_t kMostScaled = 256;
  static constexpr std::size_t kMostMadePerFrame = 16;
  static constexpr std::uint64_t kScaledFramesUnused = 120;

  template <class Drop>
  void DropScaled(Drop&& drop) {
    auto gone = std::remove_if(scaled_.begin(), scaled_.end(), [&](Scaled& scaled) {
      if (!drop(scaled)) return false;
      if (scaled.texture) SDL_DestroyTexture(scaled.texture);
      return true;
    });
    scaled_.erase(gone, scaled_.end());
  }

  // Copies that went unused for a while go; those asked for are drawn into textures of their own
  // with the filtering the screen would have used, without blending, so each texel holds what
  // the screen pixel would have been given.
  void MakeWantedScaled() {
    DropScaled([&](const Scaled& scaled) {
      const std::uint64_t unused = frame_ - scaled.usedInFrame;
      return scaled.texture ? unused > kScaledFramesUnused : unused > 1;
    });
    std::size_t made = 0;
    for (Scaled& scaled : scaled_) {
      if (scaled.texture || !scaled.wanted || made == kMostMadePerFrame) continue;
      SDL_Texture* source = Uploaded(TextureId{scaled.key.texture});
      if (!source) continue;
      SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_TARGET, scaled.width, scaled.height);
      if (!copy) continue;
      ++made;
      if (SDL_SetRenderTarget(renderer_, copy) != 0) {
        SDL_DestroyTexture(copy);
        continue;
      }
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      SDL_RenderClear(renderer_);
      SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
      SDL_SetTextureColorMod(source, 255, 255, 255);
      SDL_SetTextureAlphaMod(source, 255);
      const SDL_Rect from{scaled.key.fromX, scaled.key.fromY, scaled.key.fromWidth,
                          scaled.key.fromHeight};
      const SDL_FRect to{scaled.key.offsetX, scaled.key.offsetY, scaled.key.width,
                         scaled.key.height};
      SDL_RenderCopyF(renderer_, source, &from, &to);
      SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
      scaled.texture = copy;
    }
  }

  struct Label {
    FontFace* face = nullptr;
    int size = 0;
    TextAlign align = TextAlign::Left;
    std::string text;
    SDL_Texture* texture = nullptr;  // null: seen once, or asked for and made at the next frame
    SDL_Rect box{};  // the texture's place from the text's rounded position
    std::uint64_t usedInFrame = 0;
    bool wanted = false;
  };
  static constexpr std::size_t kLongestLabel = 512;
  static constexpr std::size_t kMostLabels = 512;
  static constexpr std::size_t kMostLabelsMadePerFrame = 32;

  // Labels that went unused for a while go; those asked for are put together from their glyphs'
  // pixels, each laid over the ones before as blending them one by one would.
  void MakeWantedLabels() {
    std::size_t made = 0;
    for (auto it = labels_.begin(); it != labels_.end();) {
      Label& label = it->second;
      const std::uint64_t unused = frame_ - label.usedInFrame;
      if (label.texture ? unused > kScaledFramesUnused : unused > 1) {
        if (label.texture) SDL_DestroyTexture(label.texture);
        it = labels_.erase(it);
        continue;
      }
      if (!label.texture && label.wanted && made < kMostLabelsMadePerFrame) {
        ++made;
        MakeLabel(label);
        label.wanted = false;
      }
      ++it;
    }
  }

  void MakeLabel(Label& label) {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    PlaceGlyphs(*label.face, label.size, label.text, label.align,
                [&](const Glyph& glyph, int x, int y) {
                  const int r = x + glyph.source.w;
                  const int b = y + glyph.source.h;
                  left = any ? std::min(left, x) : x;
                  top = any ? std::min(top, y) : y;
                  right = any ? std::max(right, r) : r;
                  bottom = any ? std::max(bottom, b) : b;
                  any = true;
                });
    const int width = right - left;
    const int height = bottom - top;
    if (!any || width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
      return;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    bool complete = true;
    PlaceGlyphs(*label.face, label.size, label.text, label.align,
                [&](const Glyph& glyph, int x, int y) {
                  if (glyph.ink.size() != static_cast<std::size_t>(glyph.source.w) *
                                              static_cast<std::size_t>(glyph.source.h) * 4) {
                    complete = false;
                    return;
                  }
                  for (int row = 0; row < glyph.source.h; ++row) {
                    const std::uint8_t* from =
                        glyph.ink.data() + static_cast<std::size_t>(row) * glyph.source.w * 4;
                    std::uint8_t* to = pixels.data() +
                                       (static_cast<std::size_t>(y - top + row) * width +
                                        static_cast<std::size_t>(x - left)) * 4;
                    for (int column = 0; column < glyph.source.w; ++column, from += 4, to += 4) {
                      LayOver(from, to);
                    }
                  }
                });
    if (!complete) return;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    label.texture = texture;
    label.box = SDL_Rect{left, top, width, height};
  }

  // `over` laid over `under`, both straight alpha: where glyphs overlap, the label holds what
  // blending the second over the first gives.
  static void LayOver(const std::uint8_t* over, std::uint8_t* under) {
    const int a = over[3];
    if (a == 0) return;
    const int b = under[3];
    if (b == 0 || a == 255) {
      std::memcpy(under, over, 4);
      return;
    }
    const int alpha = a * 255 + b * (255 - a);  // in 255ths of 255ths
    for (int i = 0; i < 3; ++i) {
      under[i] = static_cast<std::uint8_t>(
          (over[i] * a * 255 + under[i] * b * (255 - a) + alpha / 2) / alpha);
    }
    under[3] = static_cast<std::uint8_t>((alpha + 127) / 255);
  }

  struct Waiting {
    std::uint64_t key;
    int width;
    int height;
    std::vector<std::uint8_t> pixels;  // RGBA, rows packed
  };

  bool FitsOn(GlyphPage& page, int width, int height, SDL_Rect& at) {
    const int w = width + kGlyphPadding;
    const int h = height + kGlyphPadding;
    if (page.shelfX + w > page.side) {
      page.shelfY += page.shelfHeight;
      page.shelfX = 0;
      page.shelfHeight = 0;
    }
    if (page.shelfY + h > page.side || w > page.side) return false;
    at = SDL_Rect{page.shelfX, page.shelfY, width, height};
    page.shelfX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
  }

  // The glyph in a texture of its own, its pixels kept to join a page at the next frame.
  bool MakeAlone(std::uint64_t key, Glyph& glyph, const SDL_Rect& ink, const std::uint8_t* pixels,
                 int pitch) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, ink.w, ink.h);
    if (!texture) return false;
    SDL_UpdateTexture(texture, nullptr, pixels, pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    glyph.alone = texture;
    glyph.source = SDL_Rect{0, 0, ink.w, ink.h};
    Waiting waiting{key, ink.w, ink.h, {}};
    waiting.pixels.resize(static_cast<std::size_t>(ink.w) * static_cast<std::size_t>(ink.h) * 4);
    for (int y = 0; y < ink.h; ++y) {
      std::memcpy(waiting.pixels.data() + static_cast<std::size_t>(y) * ink.w * 4,
                  pixels + static_cast<std::ptrdiff_t>(y) * pitch,
                  static_cast<std::size_t>(ink.w) * 4);
    }
    waiting_.push_back(std::move(waiting));
    return true;
  }

  bool Pack(int width, int height, int& pageIndex, SDL_Rect& at) {
    if (width <= 0 || height <= 0) return false;
    if (!pages_.empty() && FitsOn(pages_.back(), width, height, at)) {
      pageIndex = static_cast<int>(pages_.size() - 1);
      return true;
    }
    const int side = std::max(kGlyphPageSide, std::max(width, height) + kGlyphPadding);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, side, side);
    if (!texture) {
      Log::Error(std::string("[Draw2D - Text] Cannot make a glyph texture: ") + SDL_GetError());
      return false;
    }
    // A new texture holds anything: the padding between glyphs must be clear.
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(side) * side * 4, 0);
    SDL_UpdateTexture(texture, nullptr, clear.data(), side * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    pages_.push_back(GlyphPage{texture, side, 0, 0, 0, false});
    pageIndex = static_cast<int>(pages_.size() - 1);
    return FitsOn(pages_.back(), width, height, at);
  }

  SDL_Renderer* renderer_;
  bool software_ = false;
  std::unordered_map<std::uint32_t, Upload> uploads_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<GlyphPage> pages_;
  std::vector<SDL_Vertex> scratch_;
  std::vector<int> scratchIndices_;
  std::vector<std::uint8_t> scratchMarks_;
  std::vector<SDL_Vertex> queued_;
  std::vector<int> queuedIndices_;
  SDL_Texture* queuedTexture_ = nullptr;
  int queuedPage_ = -1;  // the page queuedTexture_ is, -1 for a glyph's own texture
  std::vector<Waiting> waiting_;
  SDL_Rect clip_{};
  bool clipped_ = false;
  bool sized_ = false;  // width_ and height_ hold the target's size, to cull against
  int width_ = 0;
  int height_ = 0;
  bool opaque_ = false;
  std::unordered_map<int, SDL_Texture*> layers_;
  std::vector<Scaled> scaled_;
  std::unordered_map<std::string, Label> labels_;
  std::string labelKey_;  // kept for its capacity
  std::uint64_t frame_ = 0;
};

std::unique_ptr<Draw2D> CreateDraw2D(SDL_Renderer* renderer) {
  return std::make_unique<Draw2D>(std::make_unique<Draw2D::Target>(renderer));
}

Draw2D::Draw2D(std::unique_ptr<Target> target) : target_(std::move(target)) {}

Draw2D::~Draw2D() = default;

// ---- Resources

TextureId Draw2D::LoadTexture(const std::filesystem::path& pngFile) {
  SDL_Surface* loaded = IMG_Load(pngFile.c_str());
  if (!loaded) {
    Log::Error("[Draw2D - LoadTexture] Cannot read the picture \"" + pngFile.string() + "\": " +
               IMG_GetError());
    return {};
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!converted) {
    Log::Error("[Draw2D - LoadTexture] Cannot convert the picture \"" + pngFile.string() +
               "\": " + SDL_GetError());
    return {};
  }
  return Resources::Get().Add(converted);
}

TextureId Draw2D::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
    Log::Error("[Draw2D - CreateTexture] A texture of " + std::to_string(width) + "x" +
               std::to_string(height) + " pixels cannot be made; each side must be 1 to " +
               std::to_string(kMaxTextureSide) + ".");
    return {};
  }
  const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (rgba.size() != expected) {
    Log::Error("[Draw2D - CreateTexture] " + std::to_string(rgba.size()) + " bytes given for " +
               std::to_string(width) + "x" + std::to_string(height) + " pixels; expected " +
               std::to_string(expected) + ".");
    return {};
  }
  SDL_Surface* surface = NewImageSurface(width, height);
  if (!surface) {
    Log::Error(std::string("[Draw2D - CreateTexture] ") + SDL_GetError());
    return {};
  }
  CopyPixels(surface, rgba);
  return Resources::Get().Add(surface);
}

bool Draw2D::UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) {
  PixelImage* image = Resources::Get().Image(texture);
  if (!image) {
    Log::Error("[Draw2D - UpdateTexture] No texture " + std::to_string(texture.value) + ".");
    return false;
  }
  const auto expected = static_cast<std::size_t>(image->surface->w) *
                        static_cast<std::size_t>(image->surface->h) * 4;
  if (rgba.size() != expected) {
    Log::Error("[Draw2D - UpdateTexture] " + std::to_string(rgba.size()) + " bytes given; the " +
               std::to_string(image->surface->w) + "x" + std::to_string(image->surface->h) +
               " texture needs " + std::to_string(expected) + ".");
    return false;
  }
  CopyPixels(image->surface, rgba);
  ++image->version;
  return true;
}

void Draw2D::DestroyTexture(TextureId texture) {
  if (!Resources::Get().Remove(texture)) return;
  for (Target* target : Resources::Get().Targets()) target->Forget(texture);
}

bool Draw2D::TextureExists(TextureId texture) { return Resources::Get().Image(texture) != nullptr; }

Vector2 Draw2D::TextureSize(TextureId texture) {
  PixelImage* image = Resources::Get().Image(texture);
  if (!image) return {};
  return {static_cast<float>(image->surface->w), static_cast<float>(image->surface->h)};
}

Vector2 Draw2D::MeasureText(std::string_view utf8, float pixelSize) {
  FontFace* face = Resources::Get().Face(pixelSize);
  if (!face) return {};
  int widest = 0;
  const auto lines = SplitLines(utf8);
  for (std::string_view line : lines) {
    widest = std::max(widest, LayOutLine(*face, line, [](char32_t, int) {}));
  }
  const int height = TTF_FontHeight(face->font) +
                     static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(face->font);
  return {static_cast<float>(widest), static_cast<float>(height)};
}

float Draw2D::LineHeight(float pixelSize) {
  FontFace* face = Resources::Get().Face(pixelSize);
  return face ? static_cast<float>(TTF_FontLineSkip(face->font)) : 0.0f;
}

// ---- Drawing

int Draw2D::Width() const {
  int width = 0;
  SDL_GetRendererOutputSize(target_->Renderer(), &width, nullptr);
  return width;
}

int Draw2D::Height() const {
  int height = 0;
  SDL_GetRendererOutputSize(target_->Renderer(), nullptr, &height);
  return height;
}

void Draw2D::Flush() { target_->Flush(); }

bool Draw2D::BeginLayer(int key) {
  target_->Flush();
  SDL_Renderer* renderer = target_->Renderer();
  if (!SDL_RenderTargetSupported(renderer)) return false;
  SDL_Texture* layer = target_->LayerFor(key, true);
  if (!layer || SDL_SetRenderTarget(renderer, layer) != 0) return false;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  return true;
}

void Draw2D::EndLayer() {
  target_->Flush();
  SDL_SetRenderTarget(target_->Renderer(), nullptr);
}

bool Draw2D::DrawLayer(int key, const Rect2D& area) {
  SDL_Texture* layer = target_->LayerFor(key, false);
  if (!layer) return false;
  target_->Flush();
  const SDL_Rect box{static_cast<int>(area.x), static_cast<int>(area.y),
                     static_cast<int>(area.width), static_cast<int>(area.height)};
  if (box.w <= 0 || box.h <= 0) return true;
  SDL_RenderCopy(target_->Renderer(), layer, &box, &box);
  return true;
}

void Draw2D::Clear(Color color) {
  target_->Flush();
  target_->StartFrame();
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(target_->Renderer(), c.r, c.g, c.b, c.a);
  SDL_RenderClear(target_->Renderer());
}

void Draw2D::FillRect(const Rect2D& rect, Color color) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const SDL_FRect area = ToSdl(rect);
  if (target_->OutsideClip(area)) return;
  target_->Flush();
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(target_->Renderer(), c.r, c.g, c.b, c.a);
  target_->DrawOpaque(c.a == 255);
  SDL_RenderFillRectF(target_->Renderer(), &area);
}

std::optional<Rect2D> Draw2D::FilledPixels(const Rect2D& rect) const {
  if (!(rect.width > 0) || !(rect.height > 0)) return Rect2D{};
  constexpr float kFar = 1e7f;  // beyond any target, and still exact as a whole number
  if (!(std::fabs(rect.x) < kFar && std::fabs(rect.y) < kFar && rect.width < kFar &&
        rect.height < kFar)) {
    return std::nullopt;
  }
  if (target_->Software()) {
    // As SDL's software renderer converts a rectangle: corner and size cut towards zero, at
    // least one pixel a side.
    const int x = static_cast<int>(rect.x);
    const int y = static_cast<int>(rect.y);
    const int width = std::max(static_cast<int>(rect.width), 1);
    const int height = std::max(static_cast<int>(rect.height), 1);
    return Rect2D{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                  static_cast<float>(height)};
  }
  const std::optional<int> left = FirstCentreFrom(rect.x);
  const std::optional<int> right = FirstCentreFrom(rect.x + rect.width);
  const std::optional<int> top = FirstCentreFrom(rect.y);
  const std::optional<int> bottom = FirstCentreFrom(rect.y + rect.height);
  if (!left || !right || !top || !bottom) return std::nullopt;
  if (*right <= *left || *bottom <= *top) return Rect2D{};
  return Rect2D{static_cast<float>(*left), static_cast<float>(*top),
                static_cast<float>(*right - *left), static_cast<float>(*bottom - *top)};
}

void Draw2D::DrawTexture(TextureId texture, const Rect2D& destination, Color tint) {
  const Vector2 size = TextureSize(texture);
  DrawTexture(texture, Rect2D{0, 0, size.x, size.y}, destination, tint);
}

void Draw2D::DrawTexture(TextureId texture, const Rect2D& source, const Rect2D& destination,
                         Color tint) {
  const SDL_FRect to = ToSdl(destination);
  if (target_->OutsideClip(to)) return;
  target_->Flush();
  SDL_Texture* uploaded = target_->Uploaded(texture);
  if (!uploaded) return;
  const SDL_Color c = ToSdl(tint);
  SDL_SetTextureColorMod(uploaded, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(uploaded, c.a);
  const SDL_Rect from{static_cast<int>(std::floor(source.x)), static_cast<int>(std::floor(source.y)),
                      static_cast<int>(std::lround(source.width)),
                      static_cast<int>(std::lround(source.height))};
  SDL_Rect at;
  if (SDL_Texture* scaled = target_->Prescaled(texture, from, to, at)) {
    SDL_SetTextureColorMod(scaled, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(scaled, c.a);
    SDL_RenderCopy(target_->Renderer(), scaled, nullptr, &at);
    return;
  }
  SDL_RenderCopyF(target_->Renderer(), uploaded, &from, &to);
}

void Draw2D::DrawGeometry(std::span<const Vertex2D> vertices, std::span<const int> indices,
                          TextureId texture) {
  if (vertices.empty()) return;
  const std::size_t corners = indices.empty() ? vertices.size() : indices.size();
  if (corners % 3 != 0) {
    Log::Error("[Draw2D - DrawGeometry] " + std::to_string(corners) +
               " corners do not make whole triangles.");
    return;
  }
  for (int index : indices) {
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
      Log::Error("[Draw2D - DrawGeometry] Index " + std::to_string(index) + " is outside the " +
                 std::to_string(vertices.size()) + " vertices.");
      return;
    }
  }
  // Kept geometry holds room for what may grow back as triangles of one corner repeated; they
  // draw nothing, but a renderer still transforms their corners and sets each one up.
  std::size_t collapsed = 0;
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    collapsed += indices[i] == indices[i + 1] && indices[i] == indices[i + 2] ? 1 : 0;
  }
  if (collapsed > 0) {
    if (collapsed * 3 == indices.size()) return;
    std::vector<int>& kept = target_->ScratchIndices();
    kept.clear();
    for (std::size_t i = 0; i < indices.size(); i += 3) {
      if (indices[i] == indices[i + 1] && indices[i] == indices[i + 2]) continue;
      kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    indices = kept;
  }
  target_->Flush();
  SDL_Texture* uploaded = nullptr;
  if (texture) {
    uploaded = target_->Uploaded(texture);
    if (!uploaded) return;
    SDL_SetTextureColorMod(uploaded, 255, 255, 255);
    SDL_SetTextureAlphaMod(uploaded, 255);
  }
  std::vector<SDL_Vertex>& converted = target_->ScratchVertices();
  converted.resize(vertices.size());
  bool opaque = !uploaded;
  // Neighbouring corners mostly share a colour (a blade, a particle's quad): the last one
  // converted is kept.
  Color lastColor = vertices[0].color;
  SDL_Color lastSdl = ToSdl(lastColor);
  const auto convert = [&](std::size_t i) {
    const Vertex2D& v = vertices[i];
    if (!(v.color == lastColor)) {
      lastColor = v.color;
      lastSdl = ToSdl(lastColor);
    }
    converted[i] = SDL_Vertex{SDL_FPoint{v.position.x, v.position.y}, lastSdl,
                              SDL_FPoint{v.uv.x, v.uv.y}};
    opaque = opaque && lastSdl.a == 255;
  };
  if (collapsed > 0) {
    // Only the corners of the triangles left are read: the room's unused corners stay as they
    // are (the renderer never reads them).
    std::vector<std::uint8_t>& used = target_->ScratchMarks();
    used.assign(vertices.size(), 0);
    for (int index : indices) used[static_cast<std::size_t>(index)] = 1;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      if (used[i]) convert(i);
    }
  } else {
    for (std::size_t i = 0; i < vertices.size(); ++i) convert(i);
  }
  // The renderer's draw mode governs untextured geometry; textured geometry blends by its texture.
  target_->DrawOpaque(opaque);
  SDL_RenderGeometry(target_->Renderer(), uploaded, converted.data(),
                     static_cast<int>(converted.size()), indices.empty() ? nullptr : indices.data(),
                     static_cast<int>(indices.size()));
}

void Draw2D::DrawText(std::string_view utf8, Vector2 position, float pixelSize, Color color,
                      TextAlign align) {
  FontFace* face = Resources::Get().Face(pixelSize);
  if (!face || utf8.empty()) return;
  const int size = FontSize(pixelSize);
  const SDL_Color c = ToSdl(color);
  const float left = std::round(position.x);
  const float top = std::round(position.y);
  if (target_->DrawLabel(*face, size, utf8, align, left, top, c)) return;
  target_->PlaceGlyphs(*face, size, utf8, align, [&](const Target::Glyph& glyph, int x, int y) {
    const SDL_FRect to{left + static_cast<float>(x), top + static_cast<float>(y),
                       static_cast<float>(glyph.source.w), static_cast<float>(glyph.source.h)};
    if (!target_->OutsideClip(to)) target_->QueueGlyph(glyph, to, c);
  });
}

void Draw2D::SetClipRect(const Rect2D& rect) {
  const int left = static_cast<int>(std::floor(rect.x));
  const int topEdge = static_cast<int>(std::floor(rect.y));
  const int right = static_cast<int>(std::ceil(rect.x + rect.width));
  const int bottom = static_cast<int>(std::ceil(rect.y + rect.height));
  // SDL reads an empty rectangle as "no clipping"; a one-pixel rectangle outside the target
  // clips everything instead.
  SDL_Rect clip{left, topEdge, std::max(0, right - left), std::max(0, bottom - topEdge)};
  if (clip.w == 0 || clip.h == 0) clip = SDL_Rect{-2, -2, 1, 1};
  target_->Flush();
  target_->SetClip(&clip);
  SDL_RenderSetClipRect(target_->Renderer(), &clip);
}

void Draw2D::ClearClipRect() {
  target_->Flush();
  target_->SetClip(nullptr);
  SDL_RenderSetClipRect(target_->Renderer(), nullptr);
}

}  // namespace tuft
