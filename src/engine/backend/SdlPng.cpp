/*
 * Turns an SDL surface into PNG bytes in memory and puts them in a file. EncodeSurfacePng gives
 * SDL_image a stream whose callbacks find their MemoryOutput through the stream's hidden pointer,
 * so what is written lands in the caller's string. SaveSurfacePng writes the file only after the
 * whole PNG has been encoded.
 */
#include "engine/backend/SdlPng.h"

#include <SDL_image.h>

#include <algorithm>
#include <system_error>

#include "engine/storage/AtomicFile.h"

namespace tuft {
namespace {

// An SDL stream that writes into a growing text; SDL_image may seek back to patch what it wrote.
struct MemoryOutput {
  std::string* bytes;
  Sint64 position = 0;
};

MemoryOutput& OutputOf(SDL_RWops* stream) {
  return *static_cast<MemoryOutput*>(stream->hidden.unknown.data1);
}

Sint64 SDLCALL OutputSize(SDL_RWops* stream) {
  return static_cast<Sint64>(OutputOf(stream).bytes->size());
}

// A position past the end is accepted, because OutputWrite grows the text to reach it. RW_SEEK_SET
// keeps the base at 0.
Sint64 SDLCALL OutputSeek(SDL_RWops* stream, Sint64 offset, int whence) {
  MemoryOutput& output = OutputOf(stream);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = output.position;
  if (whence == RW_SEEK_END) base = static_cast<Sint64>(output.bytes->size());
  if (base + offset < 0) return SDL_SetError("seek before the start of a memory PNG");
  output.position = base + offset;
  return output.position;
}

size_t SDLCALL OutputRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SDLCALL OutputWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  MemoryOutput& output = OutputOf(stream);
  const std::size_t length = size * count;
  const auto start = static_cast<std::size_t>(output.position);
  // Only grows, so a write after a seek back patches in place: with 100 bytes held, 8 bytes at 20
  // leave the size at 100, while 8 bytes at 96 make it 104.
  if (output.bytes->size() < start + length) output.bytes->resize(start + length);
  std::copy_n(static_cast<const char*>(data), length, output.bytes->data() + start);
  output.position += static_cast<Sint64>(length);
  return count;
}

int SDLCALL OutputClose(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

}  // namespace

bool EncodeSurfacePng(SDL_Surface* surface, std::string& png, std::string& why) {
  png.clear();
  MemoryOutput output{&png};
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) {
    why = SDL_GetError();
    return false;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = OutputSize;
  stream->seek = OutputSeek;
  stream->read = OutputRead;
  stream->write = OutputWrite;
  stream->close = OutputClose;
  // The stream points at a local, so it must not outlive this call. The final 1 passed to
  // IMG_SavePNG_RW has SDL_image close the stream, which frees it through OutputClose.
  stream->hidden.unknown.data1 = &output;
  if (IMG_SavePNG_RW(surface, stream, 1) != 0) {
    why = IMG_GetError();
    return false;
  }
  return true;
}

bool SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  const std::string prefix = "Cannot write the screenshot \"" + file.string() + "\": ";
  std::error_code ignored;
  const std::filesystem::path folder = file.parent_path();
  // A bare file name has an empty parent path and means the current folder, so it skips this
  // check.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
    error = prefix + "the folder \"" + folder.string() + "\" does not exist.";
    return false;
  }
  std::string png;
  std::string why;
  if (!EncodeSurfacePng(surface, png, why) || !WriteFileAtomically(file, png, why)) {
    error = prefix + why;
    return false;
  }
  return true;
}

}  // namespace tuft
