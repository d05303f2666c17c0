/*
 * Turns the program's arguments into AppOptions, or into a single error line. A table holds one
 * row per option with its name, its help and a function that checks and stores the value; the
 * parser and the help text both work from it. The parser goes through the arguments from left to
 * right, applies each option as it meets it and gathers the other words, which are read as a
 * command at the end. The first problem ends the parse.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/text/Culture.h"

namespace tuft {
namespace {

// Serves both the check in ReadSide and the wording of the message in ReadSize.
constexpr int kMaxWindowSide = 16384;

// A reader turns an option's text into its value, or says in `why` what the text should be.
template <class T>
using Reader = bool (*)(std::string_view text, T& value, std::string& why);

// The fields decide how the parser finds a value: an empty valueName makes a flag, optionalValue
// lets the next argument be taken or left, and otherwise valueCount arguments have to follow.
struct OptionSpec {
  std::string_view name;
  std::string_view valueName;  // empty for a flag
  std::string_view help;
  // Stores the value; returns false with `why` set when the text does not fit.
  std::function<bool(AppOptions&, std::string_view, std::string&)> apply;
  // The value may be left out ("--bot"); then `apply` gets an empty text.
  bool optionalValue = false;
  // Values taken from the following arguments ("--compare A B"); each is applied in turn.
  int valueCount = 1;
};

// The member pointer is captured in the stored function, so a row only names the bool to switch
// on. A flag can set its member but not clear it.
OptionSpec Flag(std::string_view name, std::string_view help, bool AppOptions::*member) {
  return {name, {}, help, [member](AppOptions& o, std::string_view, std::string&) {
            o.*member = true;
            return true;
          }};
}

template <class T>
OptionSpec Value(std::string_view name, std::string_view valueName, std::string_view help,
                 std::optional<T> AppOptions::*member, Reader<T> read) {
  return {name, valueName, help,
          [member, read](AppOptions& o, std::string_view text, std::string& why) {
            // Read into a local first, so a refused text leaves the member unset. When an option
            // is repeated, the later value replaces the earlier one.
            T value{};
            if (!read(text, value, why)) return false;
            o.*member = std::move(value);
            return true;
          }};
}

bool ReadSeconds(std::string_view text, double& value, std::string& why) {
  const char* end = text.data() + text.size();
  auto [stop, failure] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so comparing stop with end refuses
  // "10s". It also reads "inf" and "nan", which isfinite turns away.
  if (failure != std::errc() || stop != end || !std::isfinite(value) || value < 0) {
    why = "a number of seconds of 0 or more, such as 10 or 2.5";
    return false;
  }
  return true;
}

// Only an empty name is refused; whether the path exists is not looked at here.
bool ReadPath(std::string_view text, std::filesystem::path& value, std::string& why) {
  if (text.empty()) {
    why = "a file or folder name";
    return false;
  }
  value = std::filesystem::path(std::string(text));
  return true;
}

// An unknown culture is refused here, with the others listed, so that the run stops before anything
// has been read or stored in a culture the player did not ask for.
bool ReadCulture(std::string_view text, std::string& value, std::string& why) {
  if (!text.empty() && Culture::Find(text) != nullptr) {
    value = std::string(text);
    return true;
  }
  why = "a known culture: ";
  for (const std::string& name : Culture::AvailableNames()) {
    // An empty name would show as a stray comma, so it is left out, and the list closes with a
    // fixed word instead.
    if (!name.empty()) why += name + ", ";
  }
  why += "invariant";
  return false;
}

bool ReadSide(std::string_view text, int& side) {
  const char* end = text.data() + text.size();
  auto [stop, failure] = std::from_chars(text.data(), end, side);
  // A side too large for an int comes back as a failure, not as a wrapped number, so the range
  // test sees real values only.
  return failure == std::errc() && stop == end && side >= 1 && side <= kMaxWindowSide;
}

bool ReadSize(std::string_view text, WindowSize& value, std::string& why) {
  // Splits at the first x: "540x960" gives "540" and "960". In "540x960x2" the second part is
  // "960x2", which ReadSide refuses because its number ends early. The npos test has to come
  // before the two substr calls.
  const std::size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos || !ReadSide(text.substr(0, cross), value.width) ||
      !ReadSide(text.substr(cross + 1), value.height)) {
    why = "a size in pixels as WIDTHxHEIGHT, such as 540x960, each side 1 to " +
          std::to_string(kMaxWindowSide);
    return false;
  }
  return true;
}

bool ReadDroneCount(std::string_view text, int& value, std::string& why) {
  const char* end = text.data() + text.size();
  auto [stop, failure] = std::from_chars(text.data(), end, value);
  if (failure != std::errc() || stop != end || value < 0 || value > 22) {
    why = "a whole number of drones from 0 to 22";
    return false;
  }
  return true;
}

bool ReadSeed(std::string_view text, std::uint64_t& value, std::string& why) {
  const char* end = text.data() + text.size();
  auto [stop, failure] = std::from_chars(text.data(), end, value);
  // No range test is needed, since the type's limits are the range: 18446744073709551616 fails as
  // too large, and "-1" fails because from_chars takes no minus sign for an unsigned type.
  if (failure != std::errc() || stop != end) {
    why = "a whole number from 0 to 18446744073709551615";
    return false;
  }
  return true;
}

// "YYYY-MM-DD HH:MM:SS", local time.
bool ReadStartTime(std::string_view text, DateTime& value, std::string& why) {
  int parts[6] = {};
  const char separators[5] = {'-', '-', ' ', ':', ':'};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  // The length test guards the pointer steps below: 14 digits and 5 separators make 19 characters,
  // so at + width cannot pass the end of the text.
  bool ok = text.size() == 19;
  for (int i = 0; ok && i < 6; ++i) {
    const int width = i == 0 ? 4 : 2;
    auto [stop, failure] = std::from_chars(at, at + width, parts[i]);
    // A field has to fill its whole width, so a month written as "3 " is refused.
    ok = failure == std::errc() && stop == at + width;
    at += width;
    // The separator is checked and stepped over in one go. After the sixth field there is none
    // left to read.
    if (ok && i < 5) ok = at < end && *at++ == separators[i];
  }
  // The loop checks only the shape of the text; the values, such as a month of 13, are left to
  // IsValid. It runs only when all six parts have been read.
  if (!ok || !DateTime::IsValid(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5])) {
    why = "a local date and time as \"YYYY-MM-DD HH:MM:SS\", such as \"2026-03-10 18:00:00\"";
    return false;
  }
  value = DateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], 0, DateTimeKind::Local);
  return true;
}


bool ReadFieldCount(std::string_view text, int& value, std::string& why) {
  const char* end = text.data() + text.size();
  auto [stop, failure] = std::from_chars(text.data(), end, value);
  if (failure != std::errc() || stop != end || value < 1 || value > 1000) {
    why = "a whole number of fields from 1 to 1000";
    return false;
  }
  return true;
}

bool ReadHours(std::string_view text, double& value, std::string& why) {
  // ReadSeconds checks the number but lets 0 through and words its message for seconds, so 0 is
  // excluded here and why is written anew.
  if (!ReadSeconds(text, value, why) || value <= 0 || value > 10000) {
    why = "a number of game hours above 0 and at most 10000, such as 2 or 0.25";
    return false;
  }
  return true;
}

// "--bot" alone uses the data's bot settings; "--bot FILE" or "--bot=FILE" reads FILE.
OptionSpec BotOption() {
  OptionSpec spec{"--bot", "[FILE]",
                  "the balancing bot plays (settings from FILE, default balance/bot.json)",
                  [](AppOptions& o, std::string_view text, std::string&) {
                    o.bot = true;
                    // An empty text, from "--bot" alone or from "--bot=", still switches the bot
                    // on but leaves botFile as it is.
                    if (!text.empty()) o.botFile = std::filesystem::path(std::string(text));
                    return true;
                  }};
  spec.optionalValue = true;
  return spec;
}

OptionSpec CompareOption() {
  OptionSpec spec{"--compare", "A B",
                  "with simulate: set the runs in folders A and B side by side in --out",
                  [](AppOptions& o, std::string_view text, std::string& why) {
                    std::filesystem::path folder;
                    if (!ReadPath(text, folder, why)) return false;
                    // This runs once for each folder, so two calls make up the pair. When the
                    // option is given a second time, its first folder finds a full pair and clears
                    // it, and the last pair wins.
                    if (o.compare.size() == 2) o.compare.clear();
                    o.compare.push_back(std::move(folder));
                    return true;
                  }};
  spec.valueCount = 2;
  return spec;
}

// One line per option; the help text is made from this table.
const std::vector<OptionSpec>& Options() {
  // Built at the first call and kept until the program ends, because FindOption hands out pointers
  // into it.
  static const std::vector<OptionSpec> options = {
      Flag("--headless", "run without a window, 1/60 s a frame, as fast as the machine allows",
           &AppOptions::headless),
      Flag("--realtime", "with --headless: pace the frames at real time", &AppOptions::realtime),
      Flag("--unpaced", "with a window: draw frames as fast as the machine allows (for timing)",
           &AppOptions::unpaced),
      Value<double>("--seconds", "S", "end the run after S seconds of game time",
                    &AppOptions::seconds, ReadSeconds),
      Value<std::filesystem::path>("--screenshot", "FILE",
                                   "write a PNG of the last frame when the run ends",
                                   &AppOptions::screenshot, ReadPath),
      Value<WindowSize>("--size", "WxH", "window (or headless screen) size in pixels",
                        &AppOptions::size, ReadSize),
      Value<std::uint64_t>("--seed", "N", "fix the random generator, to repeat a run",
                           &AppOptions::seed, ReadSeed),
      Value<std::filesystem::path>("--script", "FILE",
                                   "run the automation script FILE (one JSON object a line)",
                                   &AppOptions::script, ReadPath),
      Value<std::filesystem::path>("--save-dir", "DIR",
                                   "keep the save in DIR (default: the user's XDG data folder)",
                                   &AppOptions::saveDir, ReadPath),
      Value<std::string>("--culture", "NAME",
                         "number and date culture, such as en-US or de-DE (default: LANG)",
                         &AppOptions::culture, ReadCulture),
      Value<DateTime>("--start-time", "\"YYYY-MM-DD HH:MM:SS\"",
                      "start the wall clock at this local moment (it runs on from there)",
                      &AppOptions::startTime, ReadStartTime),
      Value<std::filesystem::path>("--data-dir", "DIR", "read the designer data from DIR",
                                   &AppOptions::dataDir, ReadPath),
      Flag("--quiet", "print only warnings and errors", &AppOptions::quiet),
      Flag("--no-host", "run without the host application (reward buttons get no answer)",
           &AppOptions::noHost),
      Flag("--offline", "report no network connection (purchases show the offline message)",
           &AppOptions::offline),
      Flag("--cheats", "show the cheat buttons (money, level, field)", &AppOptions::cheats),
      Value<int>("--drones", "N", "debug: start with drones 1 to N flying", &AppOptions::drones,
                 ReadDroneCount),
      Flag("--debug-overlay", "debug: draw the frame counter over the game",
           &AppOptions::debugOverlay),
      BotOption(),
      Flag("--speed-statistics", "log the drones' cut rate over saw speeds and regrowth times",
           &AppOptions::speedStatistics),
      Value<int>("--fields", "N", "with simulate: stop once N fields are finished",
                 &AppOptions::fields, ReadFieldCount),
      Value<double>("--hours", "H", "with simulate: stop after H hours of game time",
                    &AppOptions::hours, ReadHours),
      Value<std::filesystem::path>("--expect", "FILE",
                                   "with simulate: check the pacing bounds of FILE (exit 1 "
                                   "when one breaks)",
                                   &AppOptions::expect, ReadPath),
      Value<std::filesystem::path>("--out", "DIR", "with simulate: write the run's files to DIR",
                                   &AppOptions::out, ReadPath),
      CompareOption(),
  };
  return options;
}

// Names have to match exactly, so a shortened option is unknown and gives null.
const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& option : Options()) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

constexpr std::string_view kSeeHelp = " (tuftmire --help lists what it accepts)";

// Keeps an option with an optional value from swallowing the command: in "--bot simulate" the
// second word is the command, not a settings file. A command added to ReadCommand needs its word
// here too.
bool IsCommandWord(std::string_view word) {
  return word == "simulate" || word == "check-data" || word == "prefs" || word == "scene";
}

// The words after the options: nothing, "prefs export FILE" / "prefs import FILE", "check-data"
// or "scene dump [FILE]".
bool ReadCommand(const std::vector<std::string>& words, AppOptions& options, std::string& error) {
  // Without words the command keeps its default, Run.
  if (words.empty()) return true;
  if (words[0] == "simulate") {
    if (words.size() != 1) {
      error = "simulate takes no words, only options such as --out DIR" + std::string(kSeeHelp);
      return false;
    }
    options.command = AppOptions::Command::Simulate;
    // simulate switches the bot on by itself, so --bot is needed there only to name a settings
    // file.
    options.bot = true;
    return true;
  }
  if (words[0] == "check-data") {
    if (words.size() != 1) {
      error = "check-data takes no words, only options such as --data-dir DIR" +
              std::string(kSeeHelp);
      return false;
    }
    options.command = AppOptions::Command::CheckData;
    return true;
  }
  if (words[0] == "scene") {
    // The file name may be left out but not be empty; when it is left out, sceneDumpFile stays
    // unset.
    if (words.size() < 2 || words.size() > 3 || words[1] != "dump" ||
        (words.size() == 3 && words[2].empty())) {
      error = "scene needs \"dump\" or \"dump FILE\"" + std::string(kSeeHelp);
      return false;
    }
    options.command = AppOptions::Command::SceneDump;
    if (words.size() == 3) options.sceneDumpFile = words[2];
    return true;
  }
  if (words[0] != "prefs") {
    error = "unknown command " + Quoted(words[0]) + std::string(kSeeHelp);
    return false;
  }
  if (words.size() != 3 || (words[1] != "export" && words[1] != "import") || words[2].empty()) {
    error = "prefs needs \"export FILE\" or \"import FILE\"" + std::string(kSeeHelp);
    return false;
  }
  options.command =
      words[1] == "export" ? AppOptions::Command::PrefsExport : AppOptions::Command::PrefsImport;
  options.prefsFile = words[2];
  return true;
}

}  // namespace

CommandLineResult ParseCommandLine(std::span<const std::string> args) {
  CommandLineResult result;
  // Returns a copy of the result, so a failure is a single return statement. Options applied
  // before the problem remain in that copy, so a caller has to look at ok before using them.
  auto fail = [&result](std::string error) {
    result.ok = false;
    result.error = "tuftmire: " + std::move(error);
    return result;
  };
  // Help is looked for before anything is checked, so "--bogus --help" gives the help and not an
  // error. The other options are still at their defaults at this point.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      result.options.command = AppOptions::Command::Help;
      return result;
    }
  }
  std::vector<std::string> words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument and a lone "-" count as words, not as options.
    if (arg.size() < 2 || arg[0] != '-') {
      words.push_back(arg);
      continue;
    }
    const std::size_t equals = arg.find('=');
    // Without an equals sign the position is npos, and substr then takes the whole argument.
    const std::string_view name = std::string_view(arg).substr(0, equals);
    const OptionSpec* option = FindOption(name);
    if (!option) return fail("unknown option " + Quoted(name) + std::string(kSeeHelp));
    std::vector<std::string_view> values;
    if (option->valueName.empty()) {
      if (equals != std::string::npos) return fail(std::string(name) + " takes no value");
      // A flag gets one empty value, because the loop that calls apply runs once per value and
      // would otherwise skip it.
      values.emplace_back();
    } else if (equals != std::string::npos && option->valueCount == 1) {
      // Only the first equals sign splits, so "--out=a=b" gives "a=b". This branch comes before
      // the optional one, which lets "--bot=simulate" name a file called simulate.
      values.push_back(std::string_view(arg).substr(equals + 1));
    } else if (option->optionalValue) {
      // The next argument belongs to the option only if it is not empty, has no leading dash and
      // is no command word. "--bot my.json simulate" takes my.json; "--bot --quiet" takes nothing
      // and leaves --quiet for the next round.
      const bool next = i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-' &&
                        !IsCommandWord(args[i + 1]);
      values.push_back(next ? std::string_view(args[++i]) : std::string_view());
    } else if (equals != std::string::npos) {
      // Reached by an option that takes several values but was written with an equals sign, such
      // as "--compare=A".
      return fail(std::string(name) + " needs " + std::string(option->valueName) +
                  " as separate words");
    } else {
      for (int n = 0; n < option->valueCount; ++n) {
        // Required values are taken as they stand, even with a leading dash, so "--seconds -5"
        // reaches ReadSeconds and is refused there with a fitting message.
        if (i + 1 >= args.size()) {
          return fail(std::string(name) + " needs a value " + std::string(option->valueName));
        }
        values.push_back(args[++i]);
      }
    }
    for (std::string_view value : values) {
      std::string why;
      // The reader's why finishes the sentence after "is not", as in: --seconds: "abc" is not a
      // number of seconds of 0 or more. A new reader has to phrase its text to fit.
      if (!option->apply(result.options, value, why)) {
        return fail(std::string(name) + ": " + Quoted(value) + " is not " + why);
      }
    }
  }
  std::string error;
  // The words are read after all options, so options may stand before or after the command.
  if (!ReadCommand(words, result.options, error)) return fail(error);
  return result;
}

std::string CommandLineHelp() {
  std::string text =
      "Usage: tuftmire [options]\n"
      "       tuftmire prefs export FILE   write the whole save to FILE as JSON\n"
      "       tuftmire prefs import FILE   replace the whole save by FILE's JSON\n"
      "       tuftmire check-data          check every data file (--data-dir DIR) and exit\n"
      "       tuftmire scene dump [FILE]   write the loaded scene as JSON (to FILE or the output)\n"
      "       tuftmire simulate --out DIR  play headless with the bot; write the pacing files\n"
      "                [--fields N] [--hours H] [--seed S] [--bot FILE] [--expect FILE]\n"
      "       tuftmire simulate --compare A B --out DIR   two runs side by side\n"
      "\nOptions:\n";
  for (const OptionSpec& option : Options()) {
    std::string left(2, ' ');
    left.append(option.name);
    if (!option.valueName.empty()) left.append(" ").append(option.valueName);
    // Pads the left column to 24 characters: "  --seconds S" is 13 long and gets 11 blanks.
    // Without the test, resize would cut longer entries; they keep their length and push their
    // help text to the right.
    if (left.size() < 24) left.resize(24, ' ');
    text.append(left).append(" ").append(option.help).append("\n");
  }
  // The parser handles --help before it uses the table, so there is no row for it and its line is
  // added by hand, aligned with the others.
  text += "  --help                 show this text\n";
  return text;
}

}  // namespace tuft
