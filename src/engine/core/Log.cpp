#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tuft {
namespace {

struct LogState {
  std::vector<LogLine> history;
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

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  state.history.push_back(LogLine{level, std::string(text)});
  const LogLine& line = state.history.back();
  if (state.consoleEnabled && static_cast<int>(level) <= static_cast<int>(state.consoleLevel)) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.text.c_str());
  }
  // A sink may add or remove sinks while it runs: walk a snapshot.
  auto sinks = state.sinks;
  for (auto& [token, sink] : sinks) sink(line);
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
const std::vector<LogLine>& Log::History() { return State().history; }
void Log::ClearHistory() { State().history.clear(); }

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
