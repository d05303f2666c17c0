#pragma once
// A countdown on the wall clock, shown in a text label and/or as an image's fill, that raises
// Elapsed once when it runs out. The label shows the time left as a clock text (hours, minutes
// and seconds, colon-separated and zero-padded: "01:05:09") or, with OutputType Seconds, as whole
// seconds ("3909"); seconds are truncated. The image's fill runs from 1 down to 0.
//
// A timer with an id (0 or more) keeps its countdown in the store, so it goes on across restarts
// of the app: the record under "Timer" followed by the id is JSON text
// {"Id":..,"StartDate":..,"ElapseDate":..,"IsStarted":..} with the dates in milliseconds since
// 1970-01-01 UTC. It is written when the timer starts and when it elapses or stops (IsStarted
// false), and read before the timer's first frame: a started record resumes the countdown (one
// already over elapses in that frame). A record that cannot be read is reported and ignored.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace tuft {

class Image;
class Text;

class Timer : public Component {
  TUFT_COMPONENT(Timer)
 public:
  enum class OutputType { All = 0, Seconds = 1 };

  struct Record {
    int Id = 0;
    std::uint64_t StartDate = 0;   // ms since 1970-01-01 UTC
    std::uint64_t ElapseDate = 0;  // ms since 1970-01-01 UTC
    bool IsStarted = false;
    bool operator==(const Record&) const = default;
  };

  Timer() { UseFrameHooks(kUpdate); }

  int id = -1;  // negative: nothing is stored
  OutputType outputType = OutputType::All;
  Ref<tuft::Text> text;
  Ref<tuft::Image> image;

  Event<> Elapsed;

  // Starts a countdown of `seconds` from now, replacing a running one; a negative or non-finite
  // length is refused (logged).
  void StartTimer(double seconds);
  // Ends the countdown without raising Elapsed.
  void StopTimer();
  bool IsStarted() const { return started_; }
  // Seconds left (0 when not running), and the whole length of the countdown.
  double RemainingSeconds() const;
  double DurationSeconds() const;

  // The label texts for a number of seconds left.
  static std::string FormatAll(double seconds);
  static std::string FormatSeconds(double seconds);
  static std::string RecordKey(int id);
  static std::string RecordToJson(const Record& record);
  // Nothing, with `error` set, for text that is not such a record.
  static std::optional<Record> RecordFromJson(const std::string& json, std::string& error);

  void Start() override;
  void Update() override;

 private:
  void Show();
  void Store() const;

  std::uint64_t startMs_ = 0;
  std::uint64_t elapseMs_ = 0;
  bool started_ = false;
};

}  // namespace tuft
