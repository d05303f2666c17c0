/*
 * Reads the settings file section by section into one AppSettings value. The reader does not
 * return errors: the JSON helpers and the format check throw JsonDataError at the first problem,
 * and Load turns that into a message with the file's name.
 */
#include "app/AppSettings.h"

#include "engine/core/JsonData.h"
#include "engine/text/CompositeFormat.h"

namespace tuft {
namespace {

using JsonData::ExpectObject;
using JsonData::Field;
using JsonData::json;
using JsonData::Number;
using JsonData::Text;

void Read(const json& root, AppSettings& s) {
  ExpectObject(root, "$", {"window", "camera", "frameCounter"});

  const json& window = Field(root, "$", "window");
  ExpectObject(window, "$.window", {"title", "width", "height"});
  s.windowTitle = Text(window, "$.window", "title");
  // The bounds match the 1 to 16384 that --size accepts on the command line.
  s.windowWidth = static_cast<int>(Number(window, "$.window", "width", 1, 16384));
  s.windowHeight = static_cast<int>(Number(window, "$.window", "height", 1, 16384));

  const json& camera = Field(root, "$", "camera");
  ExpectObject(camera, "$.camera", {"background"});
  s.background = JsonData::Colour(camera, "$.camera", "background");

  const std::string counterPath = "$.frameCounter";
  const json& counter = Field(root, "$", "frameCounter");
  ExpectObject(counter, counterPath, {"format", "fontSize", "color", "x", "y"});
  FrameCounterSettings& c = s.frameCounter;
  c.format = Text(counter, counterPath, "format");
  std::string formatError;
  // The format is tried with the single argument 0, so one that cannot be formatted stops the load
  // here, reported under $.frameCounter.format.
  const FormatArg sample[] = {FormatArg(0LL)};
  if (!TryFormatComposite(c.format, sample, Culture::Invariant(), &formatError)) {
    throw JsonDataError{counterPath + ".format", formatError};
  }
  c.fontSize = static_cast<float>(Number(counter, counterPath, "fontSize", 4, 256));
  c.color = JsonData::Colour(counter, counterPath, "color");
  c.position = Vector2(static_cast<float>(Number(counter, counterPath, "x", -16384, 16384)),
                       static_cast<float>(Number(counter, counterPath, "y", -16384, 16384)));
}

}  // namespace

bool AppSettings::Load(const std::filesystem::path& dataDir, AppSettings& settings,
                       std::string& error) {
  const std::filesystem::path file = dataDir / kFileName;
  // Filled apart from the caller's settings, so a failure halfway through the file leaves those as
  // they were.
  AppSettings loaded;
  try {
    Read(JsonData::ParseFile(file), loaded);
  } catch (const JsonDataError& failure) {
    error = JsonData::Message(file, failure);
    return false;
  }
  settings = loaded;
  return true;
}

}  // namespace tuft
