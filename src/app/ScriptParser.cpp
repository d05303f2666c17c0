/*
 * Turns script text into a list of checked steps. The text is cut at newlines, each non-blank line
 * is parsed as JSON, its one command key is picked out, and a branch for that command validates
 * the values before it fills the step. The helpers report through a returned string, where empty
 * means success, and the outer loop alone puts the line number in front. A bad line does not end
 * the loop, so one pass gathers the problems of the whole text.
 */
#include "app/ScriptParser.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/JsonData.h"

namespace tuft {
namespace {

using JsonData::Describe;
using nlohmann::json;

// These names decide which key of a line is its command. A new name also needs its own branch in
// ReadStep, because the last else there handles whatever is left as quit, and a mention in
// kCommandList.
constexpr std::array<std::string_view, 9> kCommands = {"frames", "seconds", "pointer",
                                                        "click",  "pause",   "clock",
                                                        "key",    "dump",    "quit"};
// 2^53 fits a signed 64-bit integer, so the later conversion to long long cannot overflow. It is
// also the limit up to which a double holds every whole number exactly.
constexpr unsigned long long kMaxFrames = 1ULL << 53;
constexpr double kMaxPixel = 1e9;
constexpr std::string_view kCommandList =
    "frames, seconds, pointer, click, pause, clock, key, dump or quit";

bool IsCommand(std::string_view key) {
  for (std::string_view command : kCommands) {
    if (command == key) return true;
  }
  return false;
}

// The result is a view into `text`, so it lives only as long as that text. Stripping "\r" lets
// files with Windows line ends parse the same way.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text has to leave here: substr throws when its start is npos.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The type test comes first because get<double>() throws on a value that is not a number.
bool FiniteNumber(const json& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

// Fills `step` from the object's one command; returns "" or what is wrong (without the line).
std::string ReadStep(const json& object, const std::string& command, ScriptStep& step) {
  const json& value = object.at(command);
  const std::string name = "\"" + command + "\"";
  // Refuses stray keys, so a misplaced or misspelt one is reported instead of being ignored:
  // {"frames": 60, "x": 1} gives "frames" takes no "x". Only pointer may carry x and y beside its
  // command.
  for (const auto& [key, unused] : object.items()) {
    const bool coordinate = command == "pointer" && (key == "x" || key == "y");
    if (key != command && !coordinate) return name + " takes no \"" + key + "\"";
  }
  if (command == "frames") {
    // The JSON library stores a parsed 60 as unsigned and -1 as signed, so each form needs its own
    // range test. 60 passes the first, -1 fails the second, and 60.0 is a floating-point value
    // that passes neither.
    const bool whole = value.is_number_unsigned()
                           ? value.get<unsigned long long>() <= kMaxFrames
                           : value.is_number_integer() && value.get<long long>() >= 0;
    if (!whole) {
      return name + " needs a whole number of frames of 0 or more, found " + Describe(value);
    }
    step.kind = ScriptStep::Kind::Frames;
    step.frames = value.get<long long>();
  } else if (command == "seconds") {
    if (!FiniteNumber(value) || value.get<double>() < 0) {
      return name + " needs a number of seconds of 0 or more, found " + Describe(value);
    }
    step.kind = ScriptStep::Kind::Seconds;
    step.seconds = value.get<double>();
  } else if (command == "pointer") {
    // A value that is not text becomes "", which matches none of the three words and so ends in
    // the same error.
    const std::string kind = value.is_string() ? value.get<std::string>() : "";
    if (kind != "down" && kind != "move" && kind != "up") {
      return name + " needs \"down\", \"move\" or \"up\", found " + Describe(value);
    }
    // The order of the tests matters: at() throws on a missing key and get<double>() on a value
    // that is not a number.
    for (const char* axis : {"x", "y"}) {
      // Beyond a float a coordinate would not even convert.
      if (!object.contains(axis) || !FiniteNumber(object.at(axis)) ||
          std::abs(object.at(axis).get<double>()) > kMaxPixel) {
        return name + " needs a number \"" + axis + "\" (window pixels from the top left)" +
               (object.contains(axis) ? ", found " + Describe(object.at(axis)) : "");
      }
    }
    step.kind = ScriptStep::Kind::Pointer;
    step.pointer.kind = kind == "down"   ? PointerEvent::Kind::Down
                        : kind == "move" ? PointerEvent::Kind::Move
                                         : PointerEvent::Kind::Up;
    step.pointer.position = Vector2(object.at("x").get<float>(), object.at("y").get<float>());
  } else if (command == "click" || command == "dump") {
    // get_ref throws on another type, so is_string() has to be tested first.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
      return name + (command == "click" ? " needs the object's scene path as text"
                                        : " needs a file name as text") +
             ", found " + Describe(value);
    }
    step.kind = command == "click" ? ScriptStep::Kind::Click : ScriptStep::Kind::Dump;
    step.text = value.get<std::string>();
  } else if (command == "pause") {
    if (!value.is_boolean()) return name + " needs true or false, found " + Describe(value);
    step.kind = ScriptStep::Kind::Pause;
    step.pause = value.get<bool>();
  } else if (command == "key") {
    // Comparing whole JSON values checks type and text together: the number 12 is simply unequal
    // and nothing throws. Case counts, so "escape" is refused.
    if (value != json("Escape") && value != json("F12")) {
      return name + " needs \"Escape\" or \"F12\", found " + Describe(value);
    }
    step.kind = ScriptStep::Kind::Key;
    step.text = value.get<std::string>();
  } else if (command == "clock") {
    // Unlike "seconds", a negative number is accepted here. Both commands store their value in the
    // same field.
    if (!FiniteNumber(value)) return name + " needs a number of seconds, found " + Describe(value);
    step.kind = ScriptStep::Kind::Clock;
    step.seconds = value.get<double>();
  } else {
    // Only quit gets this far, since the caller passes names from kCommands alone. {"quit": false}
    // is an error, not a step that does nothing.
    if (value != json(true)) return name + " needs true, found " + Describe(value);
    step.kind = ScriptStep::Kind::Quit;
  }
  return {};
}

// "" or what is wrong with the line.
std::string ParseLine(std::string_view line, ScriptStep& step) {
  json object;
  std::string problem;
  if (!JsonData::TryParse(line, object, problem)) return problem;
  if (!object.is_object()) {
    return "expected a JSON object such as {\"frames\": 60}, found " + Describe(object);
  }
  std::vector<std::string> commands;
  // Only known commands are collected. An unknown key beside a single command is left for ReadStep
  // to refuse.
  for (const auto& [key, unused] : object.items()) {
    if (IsCommand(key)) commands.push_back(key);
  }
  if (commands.size() > 1) {
    return "one command a line, found \"" + commands[0] + "\" and \"" + commands[1] + "\"";
  }
  if (commands.empty()) {
    // The empty object needs its own answer, because begin() has no key to name there.
    if (object.empty()) return "the object names no command; use one of " + std::string(kCommandList);
    return "unknown command \"" + object.begin().key() + "\"; use one of " +
           std::string(kCommandList);
  }
  return ReadStep(object, commands[0], step);
}

}  // namespace

// Both lists are appended to, never cleared. Steps from good lines are added even when other lines
// fail, so a caller must look at the result before running them.
bool ParseScript(std::string_view text, std::vector<ScriptStep>& steps,
                 std::vector<std::string>& errors) {
  // `errors` may already hold entries from elsewhere, so success means that this call added none.
  const std::size_t errorsBefore = errors.size();
  int number = 0;
  std::size_t start = 0;
  // With <=, a text that ends in a newline gets one last pass over an empty line, which is
  // skipped. Empty text therefore yields no steps and counts as success.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Counted before the blank-line skip, so that the numbers match what an editor shows.
    ++number;
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    ScriptStep step;
    step.line = number;
    const std::string problem = ParseLine(line, step);
    if (problem.empty()) {
      steps.push_back(std::move(step));
    } else {
      errors.push_back("line " + std::to_string(number) + ": " + problem);
    }
  }
  return errors.size() == errorsBefore;
}

bool LoadScript(const std::filesystem::path& file, std::vector<ScriptStep>& steps,
                std::vector<std::string>& errors) {
  std::string content;
  std::string problem;
  if (!JsonData::ReadFile(file, content, problem)) {
    errors.push_back(problem);
    return false;
  }
  return ParseScript(content, steps, errors);
}

}  // namespace tuft
