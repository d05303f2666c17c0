#pragma once
// Shared by the fuzz targets: a log that stays quiet and bounded over millions of inputs, the
// input as text, and a scratch folder for loaders that read files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "engine/core/Log.h"

namespace tuft::fuzz {

// Called at the start of every input: the console would drown the fuzzer's own output and the
// history would grow with every rejected input.
inline void QuietLog() {
  Log::SetConsoleEnabled(false);
  Log::ClearHistory();
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The first byte chooses among `choices` (a loader, a culture, an operation); the rest is the
// input proper. Seeds start with a digit so that they stay readable: '0' is choice 0.
struct Choice {
  std::size_t index = 0;
  std::string_view rest;
};

inline Choice Choose(std::string_view input, std::size_t choices) {
  if (input.empty() || choices == 0) return {0, input};
  const auto first = static_cast<unsigned char>(input.front());
  const std::size_t index = first >= '0' ? (first - '0') % choices : first % choices;
  return {index, input.substr(1)};
}

// One folder per fuzzing process, removed at a normal exit.
class ScratchDir {
 public:
  ScratchDir() {
    std::error_code ignored;
    path_ = std::filesystem::temp_directory_path(ignored) /
            ("tuftmire-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_, ignored);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, std::string_view content) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tuft::fuzz
