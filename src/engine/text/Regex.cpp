/*
 * Replaces and finds patterns in UTF-8 text with PCRE2. Both operations get their compiled pattern
 * from Compile, which keeps it in a cache for the rest of the run. Failures are logged and not
 * thrown: Replace then returns its input and IsMatch returns false. The cache is shared and has no
 * lock, so calls must not overlap on several threads.
 */
#include "engine/text/Regex.h"

// Has to come before the include: pcre2.h uses it to map the generic names to the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <unordered_map>

#include "engine/core/Log.h"

namespace tuft {
namespace {

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using CodePtr = std::unique_ptr<pcre2_code, CodeDeleter>;

// An empty view may carry a null pointer, which PCRE2 refuses even with a length of 0.
PCRE2_SPTR Text(std::string_view text) {
  return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  int length = pcre2_get_error_message(code, buffer, sizeof buffer);
  // A negative length means PCRE2 gave no complete message, so the bare code is shown.
  if (length < 0) return "error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

// Compiled patterns by their text; a pattern that failed to compile is kept as null so that
// its error is reported on every use without compiling it again.
std::unordered_map<std::string, CodePtr>& Cache() {
  static std::unordered_map<std::string, CodePtr> cache;
  return cache;
}

// Returns null for a pattern that does not compile, after logging it under the name in operation.
// The cache owns the result and drops no entry, so callers must not free it.
const pcre2_code* Compile(std::string_view pattern, const char* operation) {
  auto& cache = Cache();
  auto found = cache.find(std::string(pattern));
  if (found == cache.end()) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // UTF makes PCRE2 work on characters instead of bytes, and UCP lets classes such as \w and \d
    // follow Unicode properties.
    pcre2_code* code = pcre2_compile(Text(pattern), pattern.size(), PCRE2_UTF | PCRE2_UCP,
                                     &errorCode, &errorOffset, nullptr);
    CodePtr owned(code);
    std::string message;
    if (!code) message = ErrorText(errorCode) + " at offset " + std::to_string(errorOffset);
    // Ownership moves into the cache here, so the test below uses the raw pointer.
    found = cache.emplace(std::string(pattern), std::move(owned)).first;
    if (!code) {
      Log::Error(std::string("Regex - ") + operation + ": the pattern \"" + std::string(pattern) +
                 "\" does not compile: " + message + "; the text is left unchanged.");
      return nullptr;
    }
    return found->second.get();
  }
  if (!found->second) {
    Log::Error(std::string("Regex - ") + operation + ": the pattern \"" + std::string(pattern) +
               "\" does not compile; the text is left unchanged.");
  }
  return found->second.get();
}

}  // namespace

std::string Regex::Replace(std::string_view input, std::string_view pattern,
                           std::string_view replacement) {
  const pcre2_code* code = Compile(pattern, "Replace");
  if (!code) return std::string(input);
  // A first guess that often saves the second call: 100 bytes of input get 182 bytes of room.
  std::string output(input.size() + input.size() / 2 + 32, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Passes the capacity in; after success it holds the length written, without the terminator.
    PCRE2_SIZE length = output.size();
    int result = pcre2_substitute(code, Text(input), input.size(), 0,
                                  PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH,
                                  nullptr, nullptr, Text(replacement), replacement.size(),
                                  reinterpret_cast<PCRE2_UCHAR*>(output.data()), &length);
    // The result is the number of replacements. Zero is a success too, and the output is then a
    // copy of the input.
    if (result >= 0) {
      output.resize(length);
      return output;
    }
    // Other errors, such as a replacement that names an unknown group, would recur with a larger
    // buffer, so there is no second attempt.
    if (result != PCRE2_ERROR_NOMEMORY) {
      Log::Error("Regex - Replace: replacing \"" + std::string(pattern) + "\" by \"" +
                 std::string(replacement) + "\" failed: " + ErrorText(result) +
                 "; the text is left unchanged.");
      return std::string(input);
    }
    // With OVERFLOW_LENGTH the failed call reports the size it needs, terminator included.
    output.assign(length, '\0');
  }
  return std::string(input);
}

// The match may lie anywhere in the input: the pattern a matches cat. A pattern has to carry its
// own anchors to cover the whole text.
bool Regex::IsMatch(std::string_view input, std::string_view pattern) {
  const pcre2_code* code = Compile(pattern, "IsMatch");
  if (!code) return false;
  std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
      pcre2_match_data_create_from_pattern(code, nullptr));
  int result = pcre2_match(code, Text(input), input.size(), 0, 0, data.get(), nullptr);
  if (result >= 0) return true;
  // No match is an ordinary answer and stays silent; other negative codes, such as the one for
  // invalid UTF-8 input, are logged before the same false.
  if (result != PCRE2_ERROR_NOMATCH) {
    Log::Error("Regex - IsMatch: matching \"" + std::string(pattern) +
               "\" failed: " + ErrorText(result) + ".");
  }
  return false;
}

}  // namespace tuft
