/*
 * Keeps a picture's pixels in memory bottom row first, while picture files and Draw2D take the top
 * row first, so Decode and TopDownBytes turn the rows over. Loading has two halves: Decode turns a
 * file into pixels or an error without touching Draw2D, and Make builds a texture from the result,
 * whose constructor uploads it. Later edits change memory and reach the drawn copy at Apply. Once
 * Apply has given up the memory copy, pixel reads and edits, further Apply calls and SavePng fail
 * with an error.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/backend/PngImage.h"
#include "engine/backend/SdlPng.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace tuft {
namespace {

// More decoders than this gain nothing for a start's few dozen small pictures.
constexpr std::size_t kMaxDecodeWorkers = 8;

// Index relies on sides of at least 1: its clamp needs an upper bound, side - 1, that is not below
// 0.
bool ValidSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= Texture2D::kMaxSide && height <= Texture2D::kMaxSide;
}

std::string Describe(const Texture2D& texture) {
  return texture.Name().empty() ? std::string("a texture") : "\"" + texture.Name() + "\"";
}

}  // namespace

// Public so that std::make_shared can call it, while Token stays private to the class. The size is
// not checked here: callers pass a valid one with exactly width * height pixels. The upload reads
// pixels_, so it follows the member initialisers.
Texture2D::Texture2D(Token, int width, int height, std::vector<Color32> pixels, std::string name)
    : Object(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)) {
  const std::vector<std::uint8_t> bytes = TopDownBytes();
  id_ = Draw2D::CreateTexture(width_, height_, bytes);
}

Texture2D::~Texture2D() { Draw2D::DestroyTexture(id_); }

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, std::string name) {
  if (!ValidSize(width, height)) {
    Log::Error("[Texture2D - Create] A texture of " + std::to_string(width) + "x" +
               std::to_string(height) + " pixels cannot be made; each side must be 1 to " +
               std::to_string(kMaxSide) + ".");
    return nullptr;
  }
  std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                              Color32{0, 0, 0, 0});
  return std::make_shared<Texture2D>(Token{}, width, height, std::move(pixels), std::move(name));
}

// A file's pixels as the texture keeps them, or why there are none; made on any thread.
struct Texture2D::Decoded {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;
  // Empty on success; Make tests this, not the pixels, to tell whether decoding worked.
  std::string error;
};

// Runs on several threads at once in LoadAll, so it works on its own locals and returns failures
// as text. The size is checked before the second pixel buffer is allocated.
Texture2D::Decoded Texture2D::Decode(const std::filesystem::path& file) {
  Decoded decoded;
  std::error_code ignored;
  // The overload with an error code reports a failed lookup as false instead of throwing, which on
  // a worker thread would end the program.
  if (!std::filesystem::is_regular_file(file, ignored)) {
    decoded.error = "Cannot read the texture \"" + file.string() + "\": the file does not exist.";
    return decoded;
  }
  std::string reason;
  const std::optional<PngImage> image = PngImage::Load(file, reason);
  if (!image) {
    decoded.error =
        "Cannot read the texture \"" + file.string() + "\": it is not a picture (" + reason + ").";
    return decoded;
  }
  if (!ValidSize(image->width, image->height)) {
    decoded.error = "Cannot read the texture \"" + file.string() + "\": " +
                    std::to_string(image->width) + "x" + std::to_string(image->height) +
                    " pixels is outside 1 to " + std::to_string(kMaxSide) + " a side.";
    return decoded;
  }
  const auto width = static_cast<std::size_t>(image->width);
  const auto height = static_cast<std::size_t>(image->height);
  decoded.width = image->width;
  decoded.height = image->height;
  decoded.pixels.resize(width * height);
  for (std::size_t row = 0; row < height; ++row) {
    // The file's top row is the texture's highest row.
    const std::uint8_t* source = image->rgba.data() + row * width * 4;
    // With a height of 3, file row 0 goes to texture row 2 and file row 2 to row 0.
    Color32* destination = decoded.pixels.data() + (height - 1 - row) * width;
    for (std::size_t x = 0; x < width; ++x) {
      destination[x] =
          Color32{source[x * 4], source[x * 4 + 1], source[x * 4 + 2], source[x * 4 + 3]};
    }
  }
  return decoded;
}

// Constructing the texture calls Draw2D, so LoadAll runs this on its caller's thread, not on the
// workers. The texture is named after the file without folder or extension: "art/tree.png" gives
// "tree".
std::shared_ptr<Texture2D> Texture2D::Make(Decoded decoded, const std::filesystem::path& file,
                                           std::string& error, bool readable) {
  if (!decoded.error.empty()) {
    error = std::move(decoded.error);
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(Token{}, decoded.width, decoded.height,
                                             std::move(decoded.pixels), file.stem().string());
  if (!readable) texture->Apply(true);
  return texture;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& file, std::string& error,
                                           bool readable) {
  return Make(Decode(file), file, error, readable);
}

std::vector<Texture2D::Loaded> Texture2D::LoadAll(std::span<const std::filesystem::path> files,
                                                  bool readable) {
  std::vector<Decoded> decoded(files.size());
  PngImage::PrepareDecoding();
  // No more workers than files, so an empty list starts none. hardware_concurrency may return 0
  // when the count is unknown, hence the floor of 1. With 30 files and 4 hardware threads, 4
  // workers start; with 3 files, 3.
  const std::size_t workers = std::min<std::size_t>(
      {files.size(), std::max(1u, std::thread::hardware_concurrency()), kMaxDecodeWorkers});
  std::atomic<std::size_t> next{0};
  {
    // A jthread joins when destroyed, so the end of this block waits for the workers. The results
    // are read only after that, and what the workers capture by reference outlives them.
    std::vector<std::jthread> threads;
    threads.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w) {
      threads.emplace_back([&] {
        // The atomic counter gives out each index once, so no two workers write the same slot, and
        // a worker with a quick file simply takes the next. The vector already has its full size
        // and never moves meanwhile.
        for (std::size_t i = next++; i < files.size(); i = next++) decoded[i] = Decode(files[i]);
        PngImage::ReleaseThread();
      });
    }
  }
  std::vector<Loaded> loaded(files.size());
  // Going by index keeps the results in the order of the files, whichever was decoded first; one
  // failed file leaves the others unaffected.
  for (std::size_t i = 0; i < files.size(); ++i) {
    loaded[i].texture = Make(std::move(decoded[i]), files[i], loaded[i].error, readable);
  }
  return loaded;
}

// On a 4 x 3 texture, (-1, 5) clamps to (0, 2) and gives 2 * 4 + 0 = 8.
std::size_t Texture2D::Index(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
         static_cast<std::size_t>(x);
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (!readable_) {
    Log::Error("[Texture2D - GetPixel] " + Describe(*this) +
               " is not readable; keep it readable to read its pixels.");
    return Color32{0, 0, 0, 0};
  }
  return pixels_[Index(x, y)];
}

void Texture2D::SetPixel(int x, int y, Color color) { SetPixel32(x, y, Color32::From(color)); }

void Texture2D::SetPixel32(int x, int y, Color32 color) {
  if (!readable_) {
    Log::Error("[Texture2D - SetPixel] " + Describe(*this) + " is not readable.");
    return;
  }
  // Checked before Index, which would clamp: a write at (-1, 0) would otherwise land on pixel (0,
  // 0).
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    Log::Error("[Texture2D - SetPixel] (" + std::to_string(x) + ", " + std::to_string(y) +
               ") is outside " + Describe(*this) + " of " + std::to_string(width_) + "x" +
               std::to_string(height_) + " pixels.");
    return;
  }
  pixels_[Index(x, y)] = color;
}

// All or nothing: a 4 x 3 texture takes exactly 12 entries, and any other count leaves the pixels
// as they were. The drawn copy changes at the next Apply.
bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
  if (!readable_) {
    Log::Error("[Texture2D - SetPixels32] " + Describe(*this) + " is not readable.");
    return false;
  }
  if (pixels.size() != pixels_.size()) {
    Log::Error("[Texture2D - SetPixels32] " + std::to_string(pixels.size()) + " pixels given for " +
               Describe(*this) + " of " + std::to_string(width_) + "x" + std::to_string(height_) +
               "; expected " + std::to_string(pixels_.size()) + ".");
    return false;
  }
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
  return true;
}

void Texture2D::Apply(bool makeNoLongerReadable) {
  if (!readable_) {
    Log::Error("[Texture2D - Apply] " + Describe(*this) +
               " is no longer readable; its pixels cannot change.");
    return;
  }
  const std::vector<std::uint8_t> bytes = TopDownBytes();
  // An existing drawable copy is updated under the same id, so ids handed out earlier stay in use.
  if (id_) {
    Draw2D::UpdateTexture(id_, bytes);
  } else {
    id_ = Draw2D::CreateTexture(width_, height_, bytes);
  }
  // There is no way back: nothing sets readable_ to true again, and the upload above must come
  // first because it reads the pixels.
  if (makeNoLongerReadable) {
    readable_ = false;
    pixels_ = {};
  }
}

// Copies whole rows as raw memory, which relies on Color32 being four bytes in the order red,
// green, blue, alpha.
std::vector<std::uint8_t> Texture2D::TopDownBytes() const {
  const auto width = static_cast<std::size_t>(width_);
  const auto height = static_cast<std::size_t>(height_);
  std::vector<std::uint8_t> bytes(width * height * 4);
  for (std::size_t row = 0; row < height; ++row) {
    const Color32* source = pixels_.data() + (height - 1 - row) * width;
    std::memcpy(bytes.data() + row * width * 4, source, width * 4);
  }
  return bytes;
}

bool Texture2D::SavePng(const std::filesystem::path& file, std::string& error) const {
  const std::string prefix = "Cannot write the texture \"" + file.string() + "\": ";
  if (!readable_) {
    error = prefix + Describe(*this) + " is not readable.";
    return false;
  }
  std::error_code ignored;
  const std::filesystem::path folder = file.parent_path();
  // A bare file name has an empty parent path and means the current folder, so it skips this test.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
    error = prefix + "the folder \"" + folder.string() + "\" does not exist.";
    return false;
  }
  std::vector<std::uint8_t> bytes = TopDownBytes();
  // SDL does not copy the bytes here, so the vector must live until the surface is freed. The
  // pitch is width * 4, as the rows have no padding.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width_, height_, 32,
                                                            width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = prefix + SDL_GetError();
    return false;
  }
  std::string png;
  std::string why;
  const bool encoded = EncodeSurfacePng(surface, png, why);
  SDL_FreeSurface(surface);
  // A failed encoding stops before the write, so an earlier file stays untouched; `why` holds the
  // reason of whichever step failed.
  if (!encoded || !WriteFileAtomically(file, png, why)) {
    error = prefix + why;
    return false;
  }
  return true;
}

}  // namespace tuft
