/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples, and then writes
 * it in one call. Numbers are laid out byte by byte from the lowest, so the result does not depend
 * on the machine's byte order.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace tuft::soundgen {
namespace {

// RIFF is little-endian whatever the machine.
void Put(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Signal& signal, std::string& error) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(signal.size() * 2);
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 bytes of header, plus the
  // data.
  Put(bytes, 36 + dataBytes, 4);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put(bytes, 16, 4);
  Put(bytes, 1, 2);  // PCM
  Put(bytes, 1, 2);  // mono
  Put(bytes, kRate, 4);
  Put(bytes, kRate * 2, 4);
  Put(bytes, 2, 2);
  Put(bytes, 16, 2);
  PutTag(bytes, "data");
  Put(bytes, dataBytes, 4);
  for (double v : signal) {
    // Full scale maps to 32767 in both directions, so 0.5 becomes 16384 and -0.5 becomes -16384.
    const long sample = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    Put(bytes,
        static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(sample))),
        2);
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot open " + file.string() + " for writing";
    return false;
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace tuft::soundgen
