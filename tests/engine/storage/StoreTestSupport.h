#pragma once
// Helpers for the store tests: a temporary folder, raw file bytes, a child process that is killed.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>

#include "engine/storage/StoreEntry.h"

namespace tuft {

// Readable entries in failure messages.
inline void PrintTo(const StoreEntry& entry, std::ostream* out) {
  *out << '"' << entry.key << "\": ";
  if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
    *out << *number;
  } else {
    *out << '"' << std::get<std::string>(entry.value) << '"';
  }
}

}  // namespace tuft

namespace tuft::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tuft-store-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream input(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream output(file, std::ios::binary | std::ios::trunc);
  output << bytes;
}

// Runs `body` in a child process and returns the one byte it reported on a pipe (or -1 when it
// reported none). `report` sends the byte and kills the child on the spot, with every object of
// `body` still alive: no destructor and no flush runs, as when a game is killed.
inline int RunInKilledChild(
    const std::function<void(const std::function<void(char)>& report)>& body) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    body([&](char byte) {
      (void)!::write(pipeEnds[1], &byte, 1);
      ::raise(SIGKILL);
    });
    ::_exit(99);
  }
  ::close(pipeEnds[1]);
  char byte = 0;
  const bool reported = ::read(pipeEnds[0], &byte, 1) == 1;
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return reported ? byte : -1;
}

// Makes every write past `bytes` in any file of this process fail (EFBIG) while it lives: a real
// disk refusal that works for root as well.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uintmax_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

inline bool RunningAsRoot() { return ::geteuid() == 0; }

}  // namespace tuft::test
