#pragma once
// Writes a mono signal as a 16-bit PCM WAV file, byte for byte the same on every run.
#include <filesystem>
#include <string>

#include "Synth.h"

namespace tuft::soundgen {

// Samples beyond [-1, 1] are clipped. False with `error` set when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Signal& signal, std::string& error);

}  // namespace tuft::soundgen
