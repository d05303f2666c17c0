/*
 * Takes every log line through Write, which records it in full, counts it as a repeat or records a
 * count in its place, and then hands the plain line to the sinks. One LogState, built on first
 * use, holds the history, the repeat table, the sinks and the console settings. LogCapture is a
 * sink that stores what it is given, so it also sees the repeats that the history leaves out.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>

namespace tuft {
namespace {

struct Repeats {
  // Stays 0 for the write that created the entry, so the total is count + 1 wherever it is used.
  long long count = 0;     // times written in all
  long long reported = 1;  // the count the console and history last heard of
};

struct LogState {
  std::deque<LogLine> history;
  // Keyed by level and text.
  std::unordered_map<std::string, Repeats> seen;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextToken = 1;
  LogLevel consoleLevel = LogLevel::Info;
  bool consoleEnabled = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Error: return "error";
    case LogLevel::Warning: return "warning";
    case LogLevel::Info: return "info";
  }
  return "info";
}

void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }

namespace {

// The console and the history; sinks are told separately.
void Record(LogState& state, const LogLine& line) {
  state.history.push_back(line);
  while (state.history.size() > Log::kHistoryLimit) state.history.pop_front();
  // A smaller enum value is more severe. The level and the switch limit the console only; the
  // history takes the line either way.
  if (state.consoleEnabled &&
      static_cast<int>(line.level) <= static_cast<int>(state.consoleLevel)) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level), line.text.c_str());
  }
}

std::string RepeatLine(long long count, const std::string& text) {
  return "(repeated " + std::to_string(count) + " times) " + text;
}

// Strips trailing zeros: 1000 ends at 1 and passes, 20 ends at 2 and fails.
bool IsPowerOfTen(long long n) {
  while (n >= 10 && n % 10 == 0) n /= 10;
  return n == 1;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  const LogLine line{level, std::string(text)};
  Repeats* repeats = nullptr;
  if (level != LogLevel::Info) {
    // The level becomes the first character, so one text written as an error and as a warning is
    // counted twice over. FlushRepeats takes the key apart again and depends on this layout.
    std::string key = std::string(1, static_cast<char>('0' + static_cast<int>(level))) + line.text;
    auto found = state.seen.find(key);
    if (found != state.seen.end()) {
      repeats = &found->second;
    } else if (state.seen.size() < kRepeatTextLimit) {
      state.seen.emplace(std::move(key), Repeats{});
    }
  }
  // Null for Info, for a text's first write and for a new text once the table is full; all three
  // are recorded as they stand.
  if (repeats == nullptr) {
    Record(state, line);
  } else if (IsPowerOfTen(++repeats->count + 1)) {
    // On the tenth write count goes from 8 to 9, so 10 is reported.
    repeats->reported = repeats->count + 1;
    Record(state, LogLine{level, RepeatLine(repeats->reported, line.text)});
  }
  // A sink may add or remove sinks while it runs: walk a snapshot.
  auto sinks = state.sinks;
  for (auto& [token, sink] : sinks) sink(line);
}

// A text written 25 times was last reported at 10, so it gets a line with 25; one written once has
// total 1, equal to the initial reported, and is skipped. Sinks are not told.
void Log::FlushRepeats() {
  LogState& state = State();
  for (auto& [key, repeats] : state.seen) {
    const long long total = repeats.count + 1;
    if (total == repeats.reported) continue;
    repeats.reported = total;
    Record(state, LogLine{static_cast<LogLevel>(key[0] - '0'), RepeatLine(total, key.substr(1))});
  }
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  int token = state.nextToken++;
  state.sinks.emplace_back(token, std::move(sink));
  return token;
}

void Log::RemoveSink(int token) {
  auto& sinks = State().sinks;
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                             [token](const auto& entry) { return entry.first == token; }),
              sinks.end());
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }
const std::deque<LogLine>& Log::History() { return State().history; }
// Counts not yet reported are lost here, so call FlushRepeats first if they matter. Sinks and
// console settings stay.
void Log::ClearHistory() {
  State().history.clear();
  State().seen.clear();
}

// The sink holds this object's address, which is why the class cannot be copied and must remove
// the sink when it dies.
LogCapture::LogCapture()
    : token_(Log::AddSink([this](const LogLine& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(token_); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.level == level && line.text == text;
  });
}

bool LogCapture::ContainsText(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.text.find(fragment) != std::string::npos;
  });
}

std::size_t LogCapture::Count(LogLevel level) const {
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [level](const LogLine& line) { return line.level == level; }));
}

}  // namespace tuft
