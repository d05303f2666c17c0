#pragma once
// The sound data of the game as the designer writes it (data/audio/sounds.json): the catalogue
// entries with their clip files, and the sound controller's switches and repeat intervals.
// Loading checks everything, clips included; a problem is one line naming the file, the JSON path
// and what is wrong, and nothing is taken.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundsController.h"

namespace tuft {

class SoundSettings;

struct SoundCatalogue {
  std::shared_ptr<SoundSettings> settings;
  // The controller's designer fields.
  bool soundMute = false;
  bool soundsLoggingEnabled = false;
  std::vector<SoundsController::SoundSetting> repeatIntervals;

  // Reads `file`; clip names are files of `clipFolder`. False with `error` set on any problem.
  static bool Load(const std::filesystem::path& file, const std::filesystem::path& clipFolder,
                   SoundCatalogue& catalogue, std::string& error);
  // Copies the designer fields onto a controller that has not woken yet.
  void Apply(SoundsController& controller) const;
};

}  // namespace tuft
