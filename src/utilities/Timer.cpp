/*
 * Runs a countdown against the wall clock: StartTimer fixes a start and an end in Unix
 * milliseconds, and the time left is computed anew from the end, so nothing adds up per frame.
 * Update refreshes the label and the fill image and, once the end is reached, stops the countdown
 * and fires Elapsed. With a non-negative id, each start, stop and expiry writes a JSON record to
 * PlayerPrefs; Start reads it back and resumes a countdown that was still running.
 */
#include "utilities/Timer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonData.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tuft {
namespace {

std::uint64_t NowMs() {
  const std::int64_t now = Clock::UnixMilliseconds();
  // Clamped because the times are unsigned: a negative clock value would turn into a huge one.
  return now > 0 ? static_cast<std::uint64_t>(now) : 0;
}

long long WholeSeconds(double seconds) {
  // Part seconds are dropped, so 59.9 gives 59; negative values and NaN fail the comparison and
  // give 0.
  return seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
}

}  // namespace

std::string Timer::RecordKey(int timerId) { return "Timer" + std::to_string(timerId); }

std::string Timer::RecordToJson(const Record& record) {
  nlohmann::ordered_json json;
  json["Id"] = record.Id;
  json["StartDate"] = record.StartDate;
  json["ElapseDate"] = record.ElapseDate;
  json["IsStarted"] = record.IsStarted;
  return json.dump();
}

std::optional<Timer::Record> Timer::RecordFromJson(const std::string& text, std::string& error) {
  nlohmann::json json;
  std::string ignored;
  if (!JsonData::TryParse(text, json, ignored) || !json.is_object()) {
    error = "it is not a JSON object";
    return std::nullopt;
  }
  Record record;
  auto field = [&](const char* name, auto check) {
    auto it = json.find(name);
    if (it == json.end() || !check(*it)) {
      // Keeps the first message only; the && chain below also stops at the first field that fails.
      if (error.empty())
        error = std::string("the field \"") + name + "\" is missing or of the wrong type";
      return false;
    }
    return true;
  };
  error.clear();
  const bool ok =
      field("Id", [](const nlohmann::json& v) { return v.is_number_integer(); }) &&
      field("StartDate", [](const nlohmann::json& v) { return v.is_number_unsigned(); }) &&
      field("ElapseDate", [](const nlohmann::json& v) { return v.is_number_unsigned(); }) &&
      field("IsStarted", [](const nlohmann::json& v) { return v.is_boolean(); });
  if (!ok) return std::nullopt;
  // The type checks above must come first, since get throws on a value of the wrong type.
  record.Id = json["Id"].get<int>();
  record.StartDate = json["StartDate"].get<std::uint64_t>();
  record.ElapseDate = json["ElapseDate"].get<std::uint64_t>();
  record.IsStarted = json["IsStarted"].get<bool>();
  return record;
}

std::string Timer::FormatAll(double seconds) {
  const long long total = WholeSeconds(seconds);
  // 3725.9 seconds give 01:02:05. Hours do not wrap into days, so 100 hours read 100:00:00.
  return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

std::string Timer::FormatSeconds(double seconds) { return std::to_string(WholeSeconds(seconds)); }

double Timer::RemainingSeconds() const {
  if (!started_) return 0;
  const std::uint64_t now = NowMs();
  // Compared before subtracting, because the unsigned difference would wrap once the end has
  // passed.
  return now >= elapseMs_ ? 0.0 : static_cast<double>(elapseMs_ - now) / 1000.0;
}

double Timer::DurationSeconds() const {
  return elapseMs_ > startMs_ ? static_cast<double>(elapseMs_ - startMs_) / 1000.0 : 0.0;
}

void Timer::StartTimer(double seconds) {
  // Written as a negation so that NaN is refused too.
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    Log::Error(
        fmt::format("[Timer - StartTimer] A countdown of {} seconds cannot start: give 0 "
                    "or more seconds.",
                    seconds));
    return;
  }
  startMs_ = NowMs();
  // Rounded to the nearest millisecond: 1.5 seconds put the end 1500 ms after the start.
  elapseMs_ = startMs_ + static_cast<std::uint64_t>(std::llround(seconds * 1000.0));
  started_ = true;
  Store();
  Show();
}

void Timer::StopTimer() {
  if (!started_) return;
  started_ = false;
  // The stored record now says stopped, so Start will not resume it. Elapsed is not fired.
  Store();
}

void Timer::Store() const {
  if (id < 0) return;
  PlayerPrefs::SetString(RecordKey(id), RecordToJson({id, startMs_, elapseMs_, started_}));
}

void Timer::Start() {
  if (id < 0) return;
  const std::string key = RecordKey(id);
  if (!PlayerPrefs::HasKey(key)) return;
  std::string error;
  const auto record = RecordFromJson(PlayerPrefs::GetString(key), error);
  if (!record) {
    Log::Warning("[Timer - Start] The stored record \"" + key + "\" cannot be read (" + error +
                 "); the timer starts stopped.");
    return;
  }
  if (!record->IsStarted) return;
  // The end may already lie in the past; the first Update then shows zero and fires Elapsed.
  startMs_ = record->StartDate;
  elapseMs_ = record->ElapseDate;
  started_ = true;
}

void Timer::Update() {
  if (!started_) return;
  Show();
  if (NowMs() < elapseMs_) return;
  // Cleared and stored before the event, so that a subscriber can call StartTimer without its new
  // run being overwritten here.
  started_ = false;
  Store();
  Elapsed.Invoke();
}

void Timer::Show() {
  const double remaining = RemainingSeconds();
  if (tuft::Text* label = text.Get()) {
    label->SetText(outputType == OutputType::Seconds ? FormatSeconds(remaining)
                                                     : FormatAll(remaining));
  }
  if (tuft::Image* fill = image.Get()) {
    const double duration = DurationSeconds();
    // The share still left: 2.5 of 10 seconds fill 0.25. A zero-length countdown gives 0 instead
    // of dividing by zero.
    fill->SetFillAmount(duration > 0 ? static_cast<float>(remaining / duration) : 0.0f);
  }
}

TUFT_FIELDS(Timer, Component) {
  fields.Field("id", &Timer::id).Unit("store key number; negative: not stored");
  fields.Enum("outputType", &Timer::outputType, EnumNames<OutputType>{{"All", OutputType::All}, {"Seconds", OutputType::Seconds}});
  fields.Field("text", &Timer::text);
  fields.Field("image", &Timer::image);
}

}  // namespace tuft
