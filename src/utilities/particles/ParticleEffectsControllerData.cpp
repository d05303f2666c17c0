/*
 * Builds the effect catalogue in two passes: the catalogue file is read and checked into plain
 * name and cooldown pairs, and after that each name is turned into a template by
 * ParticleTemplateLoader. Entries and templates keep the file's order, so the last step can pair
 * them by index. A problem in either pass ends Load with nullptr and text in `error`. Find later
 * matches on the name of the template object, because the finished entries hold no name of their
 * own.
 */
#include "utilities/particles/ParticleEffectsControllerData.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/JsonData.h"
#include "utilities/particles/ParticleTemplateLoader.h"

namespace tuft::Utilities::Particles {
namespace {

using namespace JsonData;

// A name becomes a file name, so it stays within letters, digits, '_' and '-'.
bool IsPlainName(const std::string& name) {
  for (char c : name) {
    // Neither '.' nor '/' passes, so a name such as "../x" cannot lead out of the template folder.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

struct Entry {
  std::string name;
  float cooldown;
};

std::vector<Entry> ReadCatalogue(const json& root) {
  ExpectObject(root, "$", {"defaultParticles"});
  const json& list = Field(root, "$", "defaultParticles");
  if (!list.is_array()) {
    throw JsonDataError{"$.defaultParticles",
                        "expected an array of entries, found " + Describe(list)};
  }
  std::vector<Entry> entries;
  // Maps a name to the index where it first stood. For the names a, b, a the error is reported at
  // [2] and points back to [0].
  std::unordered_map<std::string, std::size_t> seen;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = "$.defaultParticles[" + std::to_string(i) + "]";
    ExpectObject(list[i], at, {"system", "cooldown"});
    Entry entry{Text(Field(list[i], at, "system"), at + ".system"), 0};
    if (!IsPlainName(entry.name)) {
      throw JsonDataError{at + ".system",
                          "\"" + entry.name + "\" may hold only letters, digits, '_' and '-'"};
    }
    if (auto [it, added] = seen.emplace(entry.name, i); !added) {
      throw JsonDataError{at + ".system", "\"" + entry.name + "\" is already listed at [" +
                                              std::to_string(it->second) +
                                              "]; names must be unique"};
    }
    entry.cooldown =
        static_cast<float>(Number(Field(list[i], at, "cooldown"), at + ".cooldown", 0, 3600));
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

const ParticleSettings* ParticleEffectsControllerData::Find(std::string_view name) const {
  for (const ParticleSettings& entry : defaultParticles) {
    // An entry whose reference is empty is passed over, so the name is read from an existing
    // template object.
    if (const ParticleSystem* system = entry.system.Get();
        system && system->gameObject().Name() == name) {
      return &entry;
    }
  }
  return nullptr;
}

std::shared_ptr<ParticleEffectsControllerData> ParticleEffectsControllerData::Load(
    const std::filesystem::path& catalogueFile, const std::filesystem::path& templateFolder,
    std::string& error) {
  const std::filesystem::path& catalogue = catalogueFile;
  std::vector<Entry> entries;
  try {
    entries = ReadCatalogue(ParseFile(catalogue));
  } catch (const JsonDataError& failure) {
    error = Message(catalogue, failure);
    return nullptr;
  }
  std::vector<ParticleSystem*> built;
  std::string problems;
  // Every template is read, so that one start names every bad one.
  for (const Entry& entry : entries) {
    // Starts empty for each entry, so one template's message cannot be carried into the next.
    std::string problem;
    ParticleSystem* system =
        ParticleTemplateLoader::Load(templateFolder / (entry.name + ".json"), entry.name, problem);
    if (system) {
      built.push_back(system);
    } else {
      // The newline goes before a message, from the second one on, so the text has no trailing
      // line break.
      problems += (problems.empty() ? "" : "\n") + problem;
    }
  }
  if (!problems.empty()) {
    // A catalogue that cannot be used whole leaves no templates behind.
    for (ParticleSystem* made : built) DestroyImmediate(&made->gameObject());
    error = problems;
    return nullptr;
  }
  auto data = std::make_shared<ParticleEffectsControllerData>(catalogue.stem().string());
  // `built` holds successes alone; its indexes match those of `entries` because a single failure
  // has already returned above.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    data->defaultParticles.push_back({Ref<ParticleSystem>(built[i]), entries[i].cooldown});
  }
  return data;
}

}  // namespace tuft::Utilities::Particles
