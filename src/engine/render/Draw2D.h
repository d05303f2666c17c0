#pragma once
// A thin immediate-mode 2D drawing layer over the backend's renderer: what the render queue's
// callbacks draw with. Coordinates are pixels with the origin at the top left.
//
// Textures and fonts belong to the whole run, not to a render target: they can be made, sized
// and measured in a headless run that never draws, and each target uploads what it draws on first
// use (and again after UpdateTexture). Text is drawn from glyphs cached per size in a few shared
// textures, batched into one geometry call per run of text, so a changing counter costs no more
// than a fixed label and a panel of labels costs a few calls. On the GPU renderers a text drawn
// the same in two frames running is then drawn whole from a texture of its own, and a texture
// drawn scaled at one place from a copy at its drawn size (both made at the next frame's start).
// Failures (a missing file, a bad size) log one line and give the empty TextureId; drawing the
// empty id draws nothing. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace tuft {

struct Rect2D {
  float x = 0, y = 0, width = 0, height = 0;
};

struct Vertex2D {
  Vector2 position;  // pixels
  Color color = Color::White();
  Vector2 uv;  // 0..1 across the texture; unused without one

  constexpr Vertex2D() = default;
  constexpr Vertex2D(Vector2 at, Color tint = Color::White(), Vector2 texel = {})
      : position(at), color(tint), uv(texel) {}
};

// A texture made by Draw2D; the default value is no texture.
struct TextureId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const TextureId&) const = default;
};

enum class TextAlign { Left, Center, Right };

class Draw2D {
 public:
  // The renderer a Draw2D draws into and what it has uploaded; made by engine/backend.
  class Target;

  explicit Draw2D(std::unique_ptr<Target> target);
  ~Draw2D();
  Draw2D(const Draw2D&) = delete;
  Draw2D& operator=(const Draw2D&) = delete;

  // ---- Resources: no render target needed.
  static TextureId LoadTexture(const std::filesystem::path& pngFile);
  // `rgba` holds width * height pixels of four bytes (red, green, blue, alpha), top row first.
  static TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba);
  // New pixels of the same size; false (logged) for an unknown texture or a size mismatch.
  static bool UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba);
  static void DestroyTexture(TextureId texture);
  static bool TextureExists(TextureId texture);
  static Vector2 TextureSize(TextureId texture);  // zero for an unknown texture
  // The box the text takes when drawn: the widest line, and lines times the line height.
  // '\n' starts a new line; bytes that are not UTF-8 show as a replacement character.
  static Vector2 MeasureText(std::string_view utf8, float pixelSize);
  static float LineHeight(float pixelSize);

  // ---- Drawing into this target.
  int Width() const;
  int Height() const;
  void Clear(Color color);
  void FillRect(const Rect2D& rect, Color color);
  // The whole pixels FillRect(rect) fills on this target, known without drawing (renderers place
  // a fractional edge differently), so that a caller can cut a fill into pieces that fill exactly
  // the same pixels. Nothing when an edge lies too near a pixel's centre to be sure.
  std::optional<Rect2D> FilledPixels(const Rect2D& rect) const;
  void DrawTexture(TextureId texture, const Rect2D& destination, Color tint = Color::White());
  // `source` in texture pixels.
  void DrawTexture(TextureId texture, const Rect2D& source, const Rect2D& destination,
                   Color tint);
  // Triangles: three indices (or, without indices, three vertices) each, coloured per vertex and
  // multiplied by the texture when one is given.
  void DrawGeometry(std::span<const Vertex2D> vertices, std::span<const int> indices = {},
                    TextureId texture = {});
  // `position` is the top left of the text box, or its top centre or top right by `align`;
  // every line is aligned on its own.
  void DrawText(std::string_view utf8, Vector2 position, float pixelSize, Color color,
                TextAlign align = TextAlign::Left);
  // Drawing is limited to the rectangle until ClearClipRect.
  void SetClipRect(const Rect2D& rect);
  void ClearClipRect();
  // Text waits to be drawn in batches: anything else drawn (or a clip change) draws it first, and
  // whoever reads or presents the target calls Flush before.
  void Flush();

  // ---- Kept layers: drawing captured once into a texture of this target's size and drawn again
  // in later frames as one copy. Keys are the caller's.
  // Drawing goes into the layer `key`, cleared to transparent, until EndLayer; false (drawing
  // stays on the target) when the renderer cannot draw into textures. Not while a clip is set.
  bool BeginLayer(int key);
  void EndLayer();
  // Copies `area` of the layer to the same place on the target, texel for pixel; false when the
  // target has no such layer of its current size.
  bool DrawLayer(int key, const Rect2D& area);

 private:
  std::unique_ptr<Target> target_;
};

}  // namespace tuft
