#include "engine/render/Draw2D.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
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

Uint8 ToByte(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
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

SDL_FRect ToSdl(const Rect2D& rect) { return SDL_FRect{rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

// The renderer and what has been uploaded to it: textures by id (with the image version they
// show) and one texture per glyph and font size.
class Draw2D::Target {
 public:
  explicit Target(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Resources::Get().Targets().push_back(this);
  }

  ~Target() {
    auto& targets = Resources::Get().Targets();
    targets.erase(std::remove(targets.begin(), targets.end(), this), targets.end());
    for (auto& [id, upload] : uploads_) SDL_DestroyTexture(upload.texture);
    for (auto& [key, glyph] : glyphs_) SDL_DestroyTexture(glyph.texture);
  }

  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }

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
    auto found = uploads_.find(texture.value);
    if (found == uploads_.end()) return;
    SDL_DestroyTexture(found->second.texture);
    uploads_.erase(found);
  }

  struct Glyph {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int offsetX = 0;  // the glyph image starts this far left of the pen
  };

  const Glyph& GlyphFor(FontFace& face, int size, char32_t codepoint) {
    const std::uint64_t key = (static_cast<std::uint64_t>(size) << 32) | codepoint;
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    Glyph glyph;
    if (SDL_Surface* image =
            TTF_RenderGlyph32_Blended(face.font, codepoint, SDL_Color{255, 255, 255, 255})) {
      glyph.texture = SDL_CreateTextureFromSurface(renderer_, image);
      glyph.width = image->w;
      glyph.height = image->h;
      glyph.offsetX = std::max(0, -face.Metrics(codepoint).minX);
      SDL_FreeSurface(image);
      if (glyph.texture) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
    }
    return glyphs_.emplace(key, glyph).first->second;
  }

  std::vector<SDL_Vertex>& ScratchVertices() { return scratch_; }

 private:
  struct Upload {
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
  };

  SDL_Renderer* renderer_;
  std::unordered_map<std::uint32_t, Upload> uploads_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<SDL_Vertex> scratch_;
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

void Draw2D::Clear(Color color) {
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(target_->Renderer(), c.r, c.g, c.b, c.a);
  SDL_RenderClear(target_->Renderer());
}

void Draw2D::FillRect(const Rect2D& rect, Color color) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(target_->Renderer(), c.r, c.g, c.b, c.a);
  const SDL_FRect area = ToSdl(rect);
  SDL_RenderFillRectF(target_->Renderer(), &area);
}

void Draw2D::DrawTexture(TextureId texture, const Rect2D& destination, Color tint) {
  const Vector2 size = TextureSize(texture);
  DrawTexture(texture, Rect2D{0, 0, size.x, size.y}, destination, tint);
}

void Draw2D::DrawTexture(TextureId texture, const Rect2D& source, const Rect2D& destination,
                         Color tint) {
  SDL_Texture* uploaded = target_->Uploaded(texture);
  if (!uploaded) return;
  const SDL_Color c = ToSdl(tint);
  SDL_SetTextureColorMod(uploaded, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(uploaded, c.a);
  const SDL_Rect from{static_cast<int>(std::floor(source.x)), static_cast<int>(std::floor(source.y)),
                      static_cast<int>(std::lround(source.width)),
                      static_cast<int>(std::lround(source.height))};
  const SDL_FRect to = ToSdl(destination);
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
  SDL_Texture* uploaded = nullptr;
  if (texture) {
    uploaded = target_->Uploaded(texture);
    if (!uploaded) return;
    SDL_SetTextureColorMod(uploaded, 255, 255, 255);
    SDL_SetTextureAlphaMod(uploaded, 255);
  }
  std::vector<SDL_Vertex>& converted = target_->ScratchVertices();
  converted.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vertex2D& v = vertices[i];
    converted[i] = SDL_Vertex{SDL_FPoint{v.position.x, v.position.y}, ToSdl(v.color),
                              SDL_FPoint{v.uv.x, v.uv.y}};
  }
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
  const int lineSkip = TTF_FontLineSkip(face->font);
  float top = std::round(position.y);
  for (std::string_view line : SplitLines(utf8)) {
    float left = std::round(position.x);
    if (align != TextAlign::Left) {
      const int width = LayOutLine(*face, line, [](char32_t, int) {});
      left -= align == TextAlign::Center ? std::round(static_cast<float>(width) / 2.0f)
                                         : static_cast<float>(width);
    }
    LayOutLine(*face, line, [&](char32_t codepoint, int pen) {
      if (codepoint == ' ') return;
      const Target::Glyph& glyph = target_->GlyphFor(*face, size, codepoint);
      if (!glyph.texture) return;
      SDL_SetTextureColorMod(glyph.texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(glyph.texture, c.a);
      const SDL_FRect to{left + static_cast<float>(pen - glyph.offsetX), top,
                         static_cast<float>(glyph.width), static_cast<float>(glyph.height)};
      SDL_RenderCopyF(target_->Renderer(), glyph.texture, nullptr, &to);
    });
    top += static_cast<float>(lineSkip);
  }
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
  SDL_RenderSetClipRect(target_->Renderer(), &clip);
}

void Draw2D::ClearClipRect() { SDL_RenderSetClipRect(target_->Renderer(), nullptr); }

}  // namespace tuft
