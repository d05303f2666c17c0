#pragma once
// The engine's log: three levels, a history that the automation dump reads, and sinks that tests
// use to capture and assert exact lines. Main thread only.
//
// A long run must not drown in one fault that recurs every frame: an error or warning whose text
// was already written goes to the sinks again but not to the console or the history; instead it
// is counted, and a line "(repeated N times) <text>" reports the count at 10, 100, 1000, ... and
// when FlushRepeats runs (at quit). The history keeps the last kHistoryLimit lines.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tuft {

enum class LogLevel { Error, Warning, Info };

struct LogLine {
  LogLevel level;
  std::string text;
};

// "error", "warning" or "info", as the dump writes them.
const char* LogLevelName(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Error(std::string_view text);
  static void Warning(std::string_view text);
  static void Info(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Sinks see every line after it has entered the history. The returned token removes the sink.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);

  // Lines at this level or more severe go to stderr; Info by default, Warning with --quiet.
  static void SetConsoleLevel(LogLevel level);
  static void SetConsoleEnabled(bool enabled);

  static constexpr std::size_t kHistoryLimit = 2000;
  // Texts remembered for counting repeats; beyond this many distinct texts, new ones are written
  // every time (and not counted).
  static constexpr std::size_t kRepeatTextLimit = 4096;

  // The last kHistoryLimit lines written since start (or since the last ClearHistory).
  static const std::deque<LogLine>& History();
  // Also forgets which texts were seen, so a new run counts afresh.
  static void ClearHistory();
  // Writes the count of every text repeated since its last report, one line each.
  static void FlushRepeats();
};

// Captures every line written while it lives; tests assert on the exact texts.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(LogLevel level, std::string_view text) const;
  bool ContainsText(std::string_view fragment) const;
  std::size_t Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int token_;
};

}  // namespace tuft
