/*
 * Reads data files and turns JSON values into checked C++ values, with messages that name the
 * place of a fault. ReadFile, CheckFile and TryParse report through a bool and a problem text,
 * while Parse, ParseFile and the typed readers throw JsonDataError. The readers come in two
 * layers: one checks a value at a known path, the other takes an object and a field name, fetches
 * the value with Field and passes it on with the joined path. Problem texts start in mid-sentence,
 * such as "is missing", because Message puts the source and path before them.
 */
#include "engine/core/JsonData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

namespace tuft::JsonData {
namespace {

// Returns 0 to 15, or -1 for any other character, which HexColour takes as a refusal.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The stream's default of six significant digits keeps messages short: 0.5 gives "0.5" and 1234567
// gives "1.23457e+06". The text is for people and not for reading back.
std::string FormatNumber(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// Puts into words the test that InRange makes, so the two must change together. A maximum equal to
// kHuge counts as no upper limit: a minimum of 0 with that maximum gives "a number of at least 0",
// or "a number greater than 0" when the minimum is exclusive.
std::string DescribeRange(const NumberRange& range) {
  const bool unbounded = range.max == kHuge;
  if (range.minExclusive) {
    return unbounded ? "a number greater than " + FormatNumber(range.min)
                     : "a number greater than " + FormatNumber(range.min) + " and at most " +
                           FormatNumber(range.max);
  }
  if (range.min == std::numeric_limits<double>::lowest() && unbounded) return "a number";
  return unbounded ? "a number of at least " + FormatNumber(range.min)
                   : "a number from " + FormatNumber(range.min) + " to " + FormatNumber(range.max);
}

bool InRange(double value, const NumberRange& range) {
  // NaN and the infinities are refused first, so even a range without limits yields a finite
  // number.
  if (!std::isfinite(value)) return false;
  if (range.minExclusive ? !(value > range.min) : !(value >= range.min)) return false;
  return value <= range.max;
}

// nlohmann starts its messages with a tag such as "[json.exception.parse_error.101] ".
std::string WithoutTag(const std::string& message) {
  const auto end = message.find("] ");
  return end == std::string::npos ? message : message.substr(end + 2);
}

// Owns an open file descriptor and closes it on every way out of ReadFile. It cannot be copied, as
// two owners would close the same number twice. A negative value means that the open failed, and
// nothing is closed.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Refuses what is not a regular file of a sane size; `info` comes from stat or fstat.
bool CheckKind(const struct stat& info, std::string& problem) {
  if (!S_ISREG(info.st_mode)) {
    problem = S_ISDIR(info.st_mode) ? "cannot be read: it is a folder, not a file"
                                    : "cannot be read: it is not a regular file";
    return false;
  }
  // The size is signed in stat, so it is cast for an unsigned comparison. A file of exactly
  // kMaxFileBytes is still accepted.
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
    problem = "cannot be read: it holds " + std::to_string(info.st_size) +
              " bytes, more than the " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
              " MiB a data file may hold";
    return false;
  }
  return true;
}

std::string OpenProblem(int error) {
  return std::string("cannot be read (") + std::strerror(error) + ")";
}

}  // namespace

// On success `text` is replaced and `problem` left alone; on failure it is the other way round.
bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& problem) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) {
    problem = OpenProblem(errno);
    return false;
  }
  struct stat info {};
  // Asks the open descriptor rather than the path, so the file checked is the one that is read,
  // even if the path is replaced meanwhile.
  if (::fstat(fd.Get(), &info) != 0) {
    problem = OpenProblem(errno);
    return false;
  }
  if (!CheckKind(info, problem)) return false;
  std::string content;
  // The reported size is only a first guess; the loop below reads until the end of the file,
  // whatever its length turns out to be.
  content.resize(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  // A file that grows while it is read is read up to the limit and then refused.
  for (;;) {
    // A full buffer does not prove the end of the file, so it grows to leave room for one more
    // read. A file of 10 bytes fills the buffer, which grows to 4106; the next read returns 0, and
    // the text is cut back to 10. An empty file gets its first 4096 bytes here, because a read
    // into no space would return 0 anyway.
    if (filled == content.size()) {
      if (content.size() > kMaxFileBytes) {
        problem = "cannot be read: it grew beyond the " +
                  std::to_string(kMaxFileBytes / (1024 * 1024)) + " MiB a data file may hold";
        return false;
      }
      content.resize(content.size() + 4096);
    }
    const ssize_t got = ::read(fd.Get(), content.data() + filled, content.size() - filled);
    // A signal interrupted the read before any data came, so it is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      problem = OpenProblem(errno);
      return false;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  content.resize(filled);
  text = std::move(content);
  return true;
}

// Makes the checks of ReadFile without opening the file. A file that may not be read can pass
// here, since stat needs no read permission on the file itself.
bool CheckFile(const std::filesystem::path& file, std::string& problem) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    problem = OpenProblem(errno);
    return false;
  }
  return CheckKind(info, problem);
}

bool TryParse(std::string_view text, json& out, std::string& problem) {
  try {
    // parse throws before the assignment, so `out` keeps its old value when the text is broken.
    out = json::parse(text);
    return true;
  } catch (const json::exception& failure) {
    // parse_error for broken syntax, out_of_range for numbers beyond a double ("1e309").
    problem = "is not valid JSON: " + WithoutTag(failure.what());
  } catch (const std::exception& failure) {
    problem = std::string("is not valid JSON: ") + failure.what();
  }
  return false;
}

json Parse(std::string_view text) {
  json out;
  std::string problem;
  // The path is empty because broken syntax concerns the whole text and not one field.
  if (!TryParse(text, out, problem)) throw JsonDataError{"", problem};
  return out;
}

json ParseFile(const std::filesystem::path& file) {
  std::string text;
  std::string problem;
  if (!ReadFile(file, text, problem)) {
    std::error_code ignored;
    // A data file that is not there most often means the wrong folder.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) {
      problem = "cannot be read; is --data-dir the game's data folder?";
    }
    throw JsonDataError{"", problem};
  }
  return Parse(text);
}

// For the source "a.json", the path "items[0]" and the text "is missing" this gives "a.json:
// items[0] is missing". With an empty path only the source and the text remain.
std::string Message(const std::string& source, const JsonDataError& error) {
  return source + ": " + (error.path.empty() ? "" : error.path + " ") + error.what;
}

bool ReadDataFile(const std::filesystem::path& file, std::string& text, std::string& error) {
  std::string problem;
  if (ReadFile(file, text, problem)) return true;
  error = Message(file, {"", problem});
  return false;
}

std::vector<std::string> Problems::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(errors_.size());
  for (const JsonDataError& error : errors_) lines.push_back(Message(source_, error));
  return lines;
}

std::string Problems::Text() const {
  std::string text;
  // The line break goes before each line but the first, so the text has none at its end and is
  // empty when there are no errors.
  for (const std::string& line : Lines()) text += (text.empty() ? "" : "\n") + line;
  return text;
}

std::string Describe(const json& value) {
  if (value.is_string()) {
    // A message quotes a long text only by its start.
    constexpr std::size_t kQuoted = 60;
    const std::string& text = value.get_ref<const std::string&>();
    const bool cut = text.size() > kQuoted;
    // dump adds the quotes and escapes control characters, which keeps the message on one line.
    // The cut counts bytes and may split a UTF-8 character; the replace handler then puts in a
    // substitute where dump would otherwise throw.
    return "the text " +
           json(cut ? text.substr(0, kQuoted) : text).dump(-1, ' ', false,
                                                           json::error_handler_t::replace) +
           (cut ? " (cut short)" : "");
  }
  if (value.is_boolean()) return value.dump();
  if (value.is_number()) return "the number " + value.dump();
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return "null";
}

// Refuses fields outside the list, which catches misspelt names. It does not ask that the listed
// ones be present; Field does that when each is read.
void ExpectObject(const json& value, const std::string& path,
                  std::initializer_list<const char*> fields) {
  if (!value.is_object()) throw JsonDataError{path, "expected an object, found " + Describe(value)};
  for (const auto& [key, unused] : value.items()) {
    bool known = false;
    for (const char* field : fields) known = known || key == field;
    if (!known) throw JsonDataError{path + "." + key, "is not a known field"};
  }
}

// The result refers into `object` and is valid only as long as that lives unchanged, so it must
// not be called on a temporary whose result is kept.
const json& Field(const json& object, const std::string& path, const char* name) {
  if (!object.is_object()) {
    throw JsonDataError{path, "expected an object, found " + Describe(object)};
  }
  auto found = object.find(name);
  if (found == object.end()) throw JsonDataError{Join(path, name), "is missing"};
  return *found;
}

std::string Text(const json& value, const std::string& path) {
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    throw JsonDataError{path, "expected a text that is not empty, found " + Describe(value)};
  }
  return value.get<std::string>();
}

bool Boolean(const json& value, const std::string& path) {
  if (!value.is_boolean()) {
    throw JsonDataError{path, "expected true or false, found " + Describe(value)};
  }
  return value.get<bool>();
}

double Number(const json& value, const std::string& path, NumberRange range) {
  // The type is tested first because get<double> throws the library's own exception, without our
  // path, for a text or an array.
  if (!value.is_number() || !InRange(value.get<double>(), range)) {
    throw JsonDataError{path, "expected " + DescribeRange(range) + ", found " + Describe(value)};
  }
  return value.get<double>();
}

double Number(const json& value, const std::string& path, double min, double max) {
  return Number(value, path, NumberRange{min, max});
}

std::int32_t Integer(const json& value, const std::string& path, std::int32_t min,
                     std::int32_t max) {
  // Judged as a double, so 3.0 passes as 3 while 3.5 is refused. NAN stands for a value that is
  // not a number and fails the finite test. The limits are compared before the cast, which would
  // be undefined for a number outside the range of the type; a double holds each 32-bit integer
  // exactly.
  const double number = value.is_number() ? value.get<double>() : NAN;
  const bool whole = std::isfinite(number) && std::floor(number) == number;
  if (!whole || number < min || number > max) {
    throw JsonDataError{path, "expected a whole number from " + std::to_string(min) + " to " +
                                  std::to_string(max) + ", found " + Describe(value)};
  }
  return static_cast<std::int32_t>(number);
}

std::optional<Color> HexColour(std::string_view text) {
  // The length test comes first, so text[0] exists and the digits below come in full pairs.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // Steps through pairs of digits: "#FF8000" gives 255, 128 and 0, thus 1, about 0.502 and 0.
  // Alpha keeps its preset 1 unless a fourth pair is there.
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

Color Colour(const json& value, const std::string& path) {
  const std::optional<Color> colour =
      value.is_string() ? HexColour(value.get<std::string>()) : std::nullopt;
  if (!colour) {
    throw JsonDataError{
        path, "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", found " + Describe(value)};
  }
  return *colour;
}

AnimationCurve Curve(const json& value, const std::string& path) {
  std::string error;
  std::optional<AnimationCurve> curve = AnimationCurve::FromJson(value, error);
  if (!curve) {
    // FromJson names the place inside the array first ("[2].time: ..."), or starts with a word.
    const bool inside = !error.empty() && error.front() == '[';
    const auto colon = error.find(": ");
    // Moves the place into the path: for the path "fade" and the error "[2].time: is bad", the
    // thrown path is "fade[2].time" and the text "is bad". Other errors are kept whole under the
    // path of the curve.
    if (inside && colon != std::string::npos) {
      throw JsonDataError{path + error.substr(0, colon), error.substr(colon + 2)};
    }
    throw JsonDataError{path, error};
  }
  return *curve;
}

std::string Text(const json& object, const std::string& path, const char* name) {
  return Text(Field(object, path, name), Join(path, name));
}

bool Boolean(const json& object, const std::string& path, const char* name) {
  return Boolean(Field(object, path, name), Join(path, name));
}

double Number(const json& object, const std::string& path, const char* name, NumberRange range) {
  return Number(Field(object, path, name), Join(path, name), range);
}

double Number(const json& object, const std::string& path, const char* name, double min,
              double max) {
  return Number(Field(object, path, name), Join(path, name), NumberRange{min, max});
}

float Float(const json& value, const std::string& path, NumberRange range) {
  const double number = Number(value, path, range);
  // A double beyond a float's range would become infinite.
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  // Tested before the cast, and on the absolute value so that large negative numbers are caught
  // too. 1e39 is a valid double but is refused here.
  if (std::abs(number) > kFloatMax) {
    throw JsonDataError{path, "is " + FormatNumber(number) + ", beyond the largest number it may hold (" +
                                  FormatNumber(kFloatMax) + ")"};
  }
  return static_cast<float>(number);
}

float Float(const json& object, const std::string& path, const char* name, NumberRange range) {
  return Float(Field(object, path, name), Join(path, name), range);
}

std::int32_t Integer(const json& object, const std::string& path, const char* name,
                     std::int32_t min, std::int32_t max) {
  return Integer(Field(object, path, name), Join(path, name), min, max);
}

Color Colour(const json& object, const std::string& path, const char* name) {
  return Colour(Field(object, path, name), Join(path, name));
}

AnimationCurve Curve(const json& object, const std::string& path, const char* name) {
  return Curve(Field(object, path, name), Join(path, name));
}

const json& Array(const json& object, const std::string& path, const char* name,
                  std::size_t minSize, std::size_t maxSize) {
  const json& value = Field(object, path, name);
  if (!value.is_array()) {
    throw JsonDataError{Join(path, name), "expected an array, found " + Describe(value)};
  }
  if (value.size() < minSize || value.size() > maxSize) {
    // SIZE_MAX means no upper limit. Limits of 2 and 4 read "2 to 4", and equal limits of 3 read
    // "exactly 3".
    std::string expected = maxSize == SIZE_MAX
                               ? "at least " + std::to_string(minSize)
                               : (minSize == maxSize ? "exactly " + std::to_string(minSize)
                                                     : std::to_string(minSize) + " to " +
                                                           std::to_string(maxSize));
    throw JsonDataError{Join(path, name), "expected an array of " + expected +
                                              " entries, found " + std::to_string(value.size())};
  }
  return value;
}

Vector2 Vector2Field(const json& object, const std::string& path, const char* name,
                     NumberRange range) {
  const json& value = Field(object, path, name);
  const std::string at = Join(path, name);
  // Refuses extra members such as a "z" here; a missing "x" or "y" is reported by the Float calls
  // below, under its own path.
  ExpectObject(value, at, {"x", "y"});
  return {Float(value, at, "x", range), Float(value, at, "y", range)};
}

Vector3 Vector3Field(const json& object, const std::string& path, const char* name,
                     NumberRange range) {
  const json& value = Field(object, path, name);
  const std::string at = Join(path, name);
  ExpectObject(value, at, {"x", "y", "z"});
  // A braced list is evaluated from left to right, so with several bad members the first of x, y
  // and z is the one reported.
  return {Float(value, at, "x", range), Float(value, at, "y", range), Float(value, at, "z", range)};
}

}  // namespace tuft::JsonData
