#pragma once
// The mixer's channels as the audio layer shares them. Each channel remembers which source started
// its current sound, so that a source restarts, re-levels and stops only its own voices even after
// a finished channel was reused by someone else. Engine-internal; every call does nothing while no
// audio device is open. Main thread only.
#include <cstdint>

struct Mix_Chunk;

namespace tuft::mixer {

// One started sound: the channel and the start's serial number, which a later start on the same
// channel replaces.
struct Voice {
  int channel = -1;
  std::uint64_t serial = 0;
};

bool IsOpen();
// False while the open device is one that nobody hears (SDL's dummy driver): sounds then keep
// their timing and channels but need not carry their samples.
bool IsAudible();
// Called by AudioDevice right after the mixer opened and right before it closes.
void Opened(int channelCount, bool audible);
void Closing();

// Starts `chunk` for `owner` at `volume` × `volumeScale`: on `restart`'s channel when that voice
// is still sounding (a restart), else on a free channel, else on the oldest busy one. Returns a
// voice with channel -1 when nothing could start (no device).
Voice Start(std::uint32_t owner, Mix_Chunk& chunk, bool loop, float volume, float volumeScale,
            Voice restart);
bool IsSounding(Voice voice);
int SoundingCount(std::uint32_t owner);
// Re-levels every sounding voice of `owner` to `volume` × its own scale.
void SetOwnerVolume(std::uint32_t owner, float volume);
void StopOwner(std::uint32_t owner);
void Stop(Voice voice);
// For a clip that is going away or dropping a pitched variant: is the chunk still in a channel?
bool IsChunkSounding(const Mix_Chunk& chunk);
void StopChunk(const Mix_Chunk& chunk);

}  // namespace tuft::mixer
