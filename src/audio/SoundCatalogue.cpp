/*
 * Turns the sound JSON into a SoundCatalogue in one pass: Load parses the file, Read walks the
 * root, the controller block and then the entries, and small readers convert single values. Any
 * reader reports a problem by throwing a JsonDataError with the JSON path, which Load turns into
 * its error text. The catalogue is built in a local and moved out only at the end, so the caller's
 * object changes only on success. Apply then hands the result to a controller.
 */
#include "audio/SoundCatalogue.h"

#include <algorithm>
#include <map>

#include "audio/SoundSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/JsonData.h"

namespace tuft {
namespace {

using JsonData::Describe;
using JsonData::ExpectObject;
using JsonData::Field;
using JsonData::json;

// The game loops these types, and a loop's period is the entry's audioClip.
constexpr SoundType kLoopedTypes[] = {SoundType::Ambient, SoundType::RainSound};

// The fallback covers only an absent field; a present one is always read through
// JsonData::Boolean.
bool Flag(const json& object, const std::string& path, const char* name, bool fallback) {
  if (!object.contains(name)) return fallback;
  return JsonData::Boolean(object, path, name);
}

// This overload takes the value itself, for array elements whose path the caller has already
// built; the next one looks a field up by name. Both narrow to float only after JsonData has had
// the value and its range as doubles.
float Number(const json& value, const std::string& path, double min, double max) {
  return static_cast<float>(JsonData::Number(value, path, min, max));
}

float Number(const json& object, const std::string& path, const char* name, double min,
             double max) {
  return static_cast<float>(JsonData::Number(object, path, name, min, max));
}

// A value that is not a string and a string that names no type end in the same error, so an
// unknown type never falls back to a default.
SoundType TypeField(const json& object, const std::string& path, const char* name) {
  const json& value = Field(object, path, name);
  if (value.is_string()) {
    if (auto type = ParseSoundType(value.get_ref<const std::string&>())) return *type;
  }
  throw JsonDataError{
      path + "." + name,
      "expected the name of a sound type such as \"CutGrassFinger\", found " + Describe(value)};
}

// Loads each clip file once: entries that name the same file share its clip.
class ClipLoader {
 public:
  // The folder is fixed for the loader's life, so the bare file name is enough as the key of the
  // clip map.
  explicit ClipLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Accepts a bare file name only: "click.wav" passes, while "ui/click.wav", "..", an empty string
  // and a number are refused. A value that is not a string becomes the empty name, so one test
  // covers both cases.
  std::shared_ptr<AudioClip> Load(const json& value, const std::string& path) {
    const std::string name = value.is_string() ? value.get<std::string>() : "";
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
      throw JsonDataError{path, "expected the name of a WAV file in " + folder_.string() +
                                    ", such as \"click.wav\", found " + Describe(value)};
    }
    if (auto known = clips_.find(name); known != clips_.end()) return known->second;
    const std::filesystem::path file = folder_ / name;
    // Tested before loading so that a missing file and an unreadable one get different messages.
    if (!std::filesystem::is_regular_file(file)) {
      throw JsonDataError{path, "names " + file.string() + ", which does not exist"};
    }
    std::shared_ptr<AudioClip> clip = AudioClip::Load(file);
    if (!clip)
      throw JsonDataError{path, "names " + file.string() + ", which is not a readable WAV file"};
    // Reached only with a loaded clip, so the map never holds a null.
    clips_.emplace(name, clip);
    return clip;
  }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;
};

// Equal bounds are accepted: [1, 1] gives a constant pitch, while [1.2, 0.9] is refused.
PitchRange ReadPitchRange(const json& object, const std::string& path) {
  const std::string at = path + ".pitchRange";
  const json& value = Field(object, path, "pitchRange");
  if (!value.is_array() || value.size() != 2) {
    throw JsonDataError{at, "expected [min, max], two pitches, found " + Describe(value)};
  }
  PitchRange range{Number(value[0], at + "[0]", -3, 3), Number(value[1], at + "[1]", -3, 3)};
  if (range.min > range.max) throw JsonDataError{at, "has its minimum above its maximum"};
  return range;
}

// Fields are checked in a fixed order and the first problem throws, so an entry with several
// mistakes reports one at a time. Fields left out keep the defaults of Sound, such as a pitch of
// 1.
Sound ReadSound(const json& entry, const std::string& path, ClipLoader& clips) {
  ExpectObject(
      entry, path,
      {"soundType", "isSoundEnabled", "audioClip", "audioClipsList", "useRandomAudioClipsRange",
       "soundVolume", "pitch", "pitchRange", "usePitchRange", "hasDelay", "delay"});
  Sound sound;
  sound.soundType = TypeField(entry, path, "soundType");
  // Required explicitly, because Flag would read a missing switch as false and the entry would be
  // silent without a message.
  if (!entry.contains("isSoundEnabled"))
    throw JsonDataError{path + ".isSoundEnabled", "is missing"};
  sound.isSoundEnabled = Flag(entry, path, "isSoundEnabled", false);
  sound.soundVolume = Number(entry, path, "soundVolume", 0, 1);

  sound.useRandomAudioClipsRange = Flag(entry, path, "useRandomAudioClipsRange", false);
  const bool looped = std::find(std::begin(kLoopedTypes), std::end(kLoopedTypes),
                                sound.soundType) != std::end(kLoopedTypes);
  // A looped type needs audioClip even when it plays random clips, since PlayLoop takes its period
  // from that clip. So RainSound with only useRandomAudioClipsRange and a list fails here, while
  // CutGrassFinger with the same fields passes.
  if (entry.contains("audioClip")) {
    sound.audioClip = clips.Load(entry["audioClip"], path + ".audioClip");
  } else if (looped) {
    throw JsonDataError{path + ".audioClip",
                        "is missing: the game loops this sound, and the loop's "
                        "period is the length of audioClip"};
  } else if (!sound.useRandomAudioClipsRange) {
    throw JsonDataError{path + ".audioClip",
                        "is missing (or set useRandomAudioClipsRange and list the clips in "
                        "audioClipsList)"};
  }
  // The list is also read when the random switch is off, so wrong names in it show up before
  // someone turns the switch on. An empty array is accepted, and random plays of such an entry are
  // silent.
  if (sound.useRandomAudioClipsRange || entry.contains("audioClipsList")) {
    const json& list = Field(entry, path, "audioClipsList");
    if (!list.is_array()) {
      throw JsonDataError{path + ".audioClipsList",
                          "expected an array of WAV file names, found " + Describe(list)};
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      sound.audioClipsList.push_back(
          clips.Load(list[i], path + ".audioClipsList[" + std::to_string(i) + "]"));
    }
  }

  if (entry.contains("pitch")) sound.pitch = Number(entry, path, "pitch", -3, 3);
  sound.usePitchRange = Flag(entry, path, "usePitchRange", false);
  // As with the clip list, a range that is present is checked even while its switch is off; the
  // delay below follows the same rule.
  if (sound.usePitchRange || entry.contains("pitchRange")) {
    sound.pitchRange = ReadPitchRange(entry, path);
  }
  sound.hasDelay = Flag(entry, path, "hasDelay", false);
  if (sound.hasDelay || entry.contains("delay")) sound.delay = Number(entry, path, "delay", 0, 60);
  return sound;
}

// Without a "sounds" field the result is empty, which is no error. Otherwise the settings keep the
// file's order, with each type at most once.
std::vector<SoundsController::SoundSetting> ReadRepeatIntervals(const json& controller,
                                                                const std::string& path) {
  std::vector<SoundsController::SoundSetting> settings;
  if (!controller.contains("sounds")) return settings;
  const std::string listPath = path + ".sounds";
  const json& list = controller["sounds"];
  if (!list.is_array()) {
    throw JsonDataError{listPath,
                        "expected an array of {\"type\", \"delta\"}, found " + Describe(list)};
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = listPath + "[" + std::to_string(i) + "]";
    ExpectObject(list[i], at, {"type", "delta"});
    SoundsController::SoundSetting setting{TypeField(list[i], at, "type"),
                                           Number(list[i], at, "delta", 0, 60)};
    // Compares with the settings accepted so far, so the later of two equal types is blamed: if
    // items 0 and 2 match, the path ends in sounds[2].type.
    for (const auto& earlier : settings) {
      if (earlier.type == setting.type) {
        throw JsonDataError{at + ".type", "repeats " + SoundTypeName(setting.type) +
                                              ": give each type one repeat interval"};
      }
    }
    settings.push_back(setting);
  }
  return settings;
}

// Fills the controller switches before the entries are checked, so a throw can leave `catalogue`
// partly written. Callers must pass an object they can discard, as Load does.
void Read(const json& root, const std::filesystem::path& clipFolder, SoundCatalogue& catalogue) {
  ExpectObject(root, "$", {"masterVolume", "controller", "sounds"});
  auto settings = std::make_shared<SoundSettings>();
  settings->masterVolume = Number(root, "$", "masterVolume", 0, 1);

  const json& controller = Field(root, "$", "controller");
  ExpectObject(controller, "$.controller", {"soundMute", "soundsLoggingEnabled", "sounds"});
  catalogue.soundMute = Flag(controller, "$.controller", "soundMute", false);
  catalogue.soundsLoggingEnabled = Flag(controller, "$.controller", "soundsLoggingEnabled", false);
  catalogue.repeatIntervals = ReadRepeatIntervals(controller, "$.controller");

  const json& sounds = Field(root, "$", "sounds");
  if (!sounds.is_array()) {
    throw JsonDataError{"$.sounds",
                        "expected an array of sound entries, found " + Describe(sounds)};
  }
  // One loader serves the whole list, which is what lets different entries share a clip.
  ClipLoader clips(clipFolder);
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    const std::string path = "$.sounds[" + std::to_string(i) + "]";
    Sound sound;
    try {
      sound = ReadSound(sounds[i], path, clips);
    } catch (JsonDataError& problem) {
      // Once the entry's type is known, the message names the entry as the designer sees it.
      if (sounds[i].is_object() && sounds[i].contains("soundType") &&
          sounds[i]["soundType"].is_string()) {
        if (auto type = ParseSoundType(sounds[i]["soundType"].get_ref<const std::string&>())) {
          Sound named;
          named.soundType = *type;
          problem.what += " (the \"" + named.DisplayName() + "\" entry)";
        }
      }
      // Rethrows the same object, caught by reference, so the text added above reaches Load.
      throw;
    }
    // GetSound returns the first match, so a second entry of the same type would never be found;
    // it is refused before it is added.
    if (const Sound* earlier = settings->GetSound(sound.soundType)) {
      throw JsonDataError{path + ".soundType", "repeats " + SoundTypeName(earlier->soundType) +
                                                   ": the catalogue holds one entry per type"};
    }
    settings->sounds.push_back(std::move(sound));
  }
  // Set last, so `settings` stays null unless every entry was read.
  catalogue.settings = std::move(settings);
}

}  // namespace

bool SoundCatalogue::Load(const std::filesystem::path& file,
                          const std::filesystem::path& clipFolder, SoundCatalogue& catalogue,
                          std::string& error) {
  // Only JsonDataError becomes a false result; other exceptions, such as a failed allocation, pass
  // through to the caller.
  SoundCatalogue loaded;
  try {
    Read(JsonData::ParseFile(file), clipFolder, loaded);
  } catch (const JsonDataError& failure) {
    error = JsonData::Message(file, failure);
    return false;
  }
  catalogue = std::move(loaded);
  return true;
}

// Overwrites all four fields and leaves the catalogue unchanged, so it can be applied again.
void SoundCatalogue::Apply(SoundsController& controller) const {
  controller.soundMute = soundMute;
  controller.soundsLoggingEnabled = soundsLoggingEnabled;
  controller.sounds = repeatIntervals;
  controller.soundSettings = settings;
}

}  // namespace tuft
