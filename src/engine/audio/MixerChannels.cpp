/*
 * Keeps one slot per mixer channel, indexed by channel number, in a single shared state. Start
 * picks a channel, sets its level, plays the chunk and writes a fresh slot; the Voice it returns
 * stays valid only while that slot holds the same serial. The calls that take an owner or a chunk
 * walk the whole table instead. Opened sizes the table and Closing empties it, so sounds can start
 * only between the two.
 */
#include "engine/audio/MixerChannels.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tuft::mixer {
namespace {

// A sound that ends by itself leaves its slot filled, so a matching owner or serial does not prove
// that anything still plays; Mix_Playing has to be asked too. Serial 0 marks a slot with no start
// recorded.
struct Slot {
  std::uint32_t owner = 0;
  std::uint64_t serial = 0;
  float scale = 1;
};

struct State {
  bool open = false;
  bool audible = false;
  std::vector<Slot> slots;
  // Not reset by Opened or Closing, so a Voice kept across a reopen cannot match a newer sound.
  std::uint64_t nextSerial = 1;
};

State& Shared() {
  static State state;
  return state;
}

// The product is clamped, not the factors: volume 0.5 at scale 3 gives 1.5, cut to 1, the full
// 128; 0.5 at scale 0.5 gives 32.
int MixerVolume(float volume, float scale) {
  const float level = std::clamp(volume * scale, 0.0f, 1.0f);
  return static_cast<int>(std::lround(level * MIX_MAX_VOLUME));
}

bool InRange(int channel) {
  return channel >= 0 && static_cast<std::size_t>(channel) < Shared().slots.size();
}

// Takes the first idle channel. With all busy and serials 7, 5, 9 it gives channel 1; with an
// empty table it gives -1, which Start turns away through InRange.
int FreeChannel() {
  const auto& slots = Shared().slots;
  int oldest = -1;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int channel = static_cast<int>(i);
    if (!Mix_Playing(channel)) return channel;
    // Serials grow with every start, so the lowest is the sound that started first (the mixer's
    // own start times are milliseconds, too coarse to order a burst of one-shots).
    if (oldest < 0 || slots[i].serial < slots[static_cast<std::size_t>(oldest)].serial)
      oldest = channel;
  }
  // Every channel is busy: the longest-running sound gives way to the new one.
  return oldest;
}

}  // namespace

bool IsOpen() { return Shared().open; }

bool IsAudible() { return Shared().open && Shared().audible; }

void Opened(int channelCount, bool audible) {
  State& state = Shared();
  state.open = true;
  state.audible = audible;
  state.slots.assign(static_cast<std::size_t>(std::max(channelCount, 0)), Slot{});
}

void Closing() {
  State& state = Shared();
  if (state.open) Mix_HaltChannel(-1);
  state.open = false;
  state.audible = false;
  state.slots.clear();
}

Voice Start(std::uint32_t owner, Mix_Chunk& chunk, bool loop, float volume, float volumeScale,
            Voice restart) {
  State& state = Shared();
  // Returns before any channel is touched, so an empty chunk leaves the sound named by `restart`
  // playing.
  if (!state.open || chunk.alen == 0) return {};
  const int channel = IsSounding(restart) ? restart.channel : FreeChannel();
  if (!InRange(channel)) return {};
  // The level is set before the start so that no mixed buffer carries the channel's old level.
  Mix_Volume(channel, MixerVolume(volume, volumeScale));
  if (Mix_PlayChannel(channel, &chunk, loop ? -1 : 0) != channel) return {};
  Slot& slot = state.slots[static_cast<std::size_t>(channel)];
  // The scale is stored apart from the volume so that SetOwnerVolume can work out the level again
  // later.
  slot = Slot{owner, state.nextSerial++, volumeScale};
  return Voice{channel, slot.serial};
}

bool IsSounding(Voice voice) {
  if (!Shared().open || !InRange(voice.channel)) return false;
  // The serial fails once a later start took the channel; Mix_Playing fails once the sound ended.
  return Shared().slots[static_cast<std::size_t>(voice.channel)].serial == voice.serial &&
         Mix_Playing(voice.channel) != 0;
}

int SoundingCount(std::uint32_t owner) {
  if (!Shared().open) return 0;
  int count = 0;
  const auto& slots = Shared().slots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].owner == owner && Mix_Playing(static_cast<int>(i))) ++count;
  }
  return count;
}

void SetOwnerVolume(std::uint32_t owner, float volume) {
  if (!Shared().open) return;
  const auto& slots = Shared().slots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int channel = static_cast<int>(i);
    if (slots[i].owner == owner && Mix_Playing(channel)) {
      Mix_Volume(channel, MixerVolume(volume, slots[i].scale));
    }
  }
}

void StopOwner(std::uint32_t owner) {
  if (!Shared().open) return;
  auto& slots = Shared().slots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].owner != owner) continue;
    Mix_HaltChannel(static_cast<int>(i));
    // Clearing the slot makes Voices still held for it fail the serial test.
    slots[i] = Slot{};
  }
}

void Stop(Voice voice) {
  // An outdated voice must not halt the sound that has since taken its channel.
  if (IsSounding(voice)) {
    Mix_HaltChannel(voice.channel);
    Shared().slots[static_cast<std::size_t>(voice.channel)] = Slot{};
  }
}

bool IsChunkSounding(const Mix_Chunk& chunk) {
  if (!Shared().open) return false;
  const int count = static_cast<int>(Shared().slots.size());
  for (int channel = 0; channel < count; ++channel) {
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == &chunk) return true;
  }
  return false;
}

// Matches by chunk address whoever the owner is, and goes on after a match because several
// channels can play one chunk.
void StopChunk(const Mix_Chunk& chunk) {
  if (!Shared().open) return;
  const int count = static_cast<int>(Shared().slots.size());
  for (int channel = 0; channel < count; ++channel) {
    // Mix_GetChunk keeps the last chunk of a finished channel too; halting that one is harmless.
    if (Mix_GetChunk(channel) == &chunk) {
      Mix_HaltChannel(channel);
      Shared().slots[static_cast<std::size_t>(channel)] = Slot{};
    }
  }
}

}  // namespace tuft::mixer
