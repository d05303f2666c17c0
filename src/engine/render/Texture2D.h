#pragma once
// A picture the program can read and draw: pixels kept in memory (8 bits a channel) and a copy
// made by Draw2D for drawing. Pixel (0, 0) is the bottom-left pixel; x runs to the right and y
// upwards, as the engine's textures count them. SetPixel changes only the memory copy; Apply()
// hands the pixels to Draw2D. A texture that is not readable keeps no pixels in memory.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Color32.h"
#include "engine/render/Draw2D.h"

namespace tuft {

class Texture2D : public Object {
 public:
  static constexpr int kMaxSide = 16384;

  // A texture of transparent black pixels; nullptr (logged) for a side outside 1..kMaxSide.
  static std::shared_ptr<Texture2D> Create(int width, int height, std::string name = {});
  // Reads a PNG (or any picture SDL_image reads). Nullptr with `error` set when the file is
  // missing or is not a picture; nothing is logged, the caller names the context.
  static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file, std::string& error,
                                         bool readable = true);
  // What Load gives for one file of LoadAll: the texture, or nullptr and the reason.
  struct Loaded {
    std::shared_ptr<Texture2D> texture;
    std::string error;
  };
  // Loads every file as Load would, in order. Decoding is most of the cost of a start's pictures,
  // so the files are decoded side by side on worker threads; the textures are made on this one.
  static std::vector<Loaded> LoadAll(std::span<const std::filesystem::path> files,
                                     bool readable = true);

  ~Texture2D() override;
  Texture2D(const Texture2D&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsReadable() const { return readable_; }

  // Coordinates outside the picture are clamped to its edge. An unreadable texture logs an error
  // and gives transparent black.
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  // Ignored (logged) outside the picture or on an unreadable texture.
  void SetPixel(int x, int y, Color color);
  void SetPixel32(int x, int y, Color32 color);
  // Bottom row first, width * height entries.
  std::span<const Color32> Pixels32() const { return pixels_; }
  // False (logged) when the count is not width * height or the texture is not readable.
  bool SetPixels32(std::span<const Color32> pixels);

  // Uploads the pixels to Draw2D; with makeNoLongerReadable the memory copy is released.
  void Apply(bool makeNoLongerReadable = false);
  // The drawable copy as of the last Apply (a loaded or created texture starts applied).
  TextureId Id() const { return id_; }

  // Writes the pixels as a PNG file (replacing an earlier file whole); false with `error` set.
  bool SavePng(const std::filesystem::path& file, std::string& error) const;

 private:
  struct Token {};
  struct Decoded;
  static Decoded Decode(const std::filesystem::path& file);
  static std::shared_ptr<Texture2D> Make(Decoded decoded, const std::filesystem::path& file,
                                         std::string& error, bool readable);

 public:
  Texture2D(Token, int width, int height, std::vector<Color32> pixels, std::string name);

 private:
  std::size_t Index(int x, int y) const;
  // Top row first, as Draw2D takes them.
  std::vector<std::uint8_t> TopDownBytes() const;

  int width_;
  int height_;
  bool readable_ = true;
  std::vector<Color32> pixels_;  // bottom row first
  TextureId id_;
};

}  // namespace tuft
