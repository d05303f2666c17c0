#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tuft {
namespace {

// A folder where every name we try is taken fails plainly instead of looping.
constexpr int kNameAttempts = 64;

std::string ErrnoText(int code) { return std::error_code(code, std::generic_category()).message(); }

// "FILE.tmp-PID", then "FILE.tmp-PID-1", ...: predictable, which is harmless since a name that is
// taken, by a planted link or anything else, is skipped rather than opened.
std::string TemporaryName(const std::filesystem::path& file, int attempt) {
  std::string name = file.string() + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
  if (attempt > 0) name += "-" + std::to_string(attempt);
  return name;
}

// O_EXCL refuses any existing entry, a symbolic link included, and O_NOFOLLOW says so twice.
int CreateTemporary(const std::filesystem::path& file, std::string& temporary, int& failure) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary = TemporaryName(file, attempt);
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor >= 0) return descriptor;
    failure = errno;
    if (failure != EEXIST) return -1;
  }
  return -1;
}

bool WriteAll(int descriptor, std::string_view content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t count = ::write(descriptor, content.data() + written, content.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

// The rename itself is only durable once the folder's entry is on disk.
void SyncFolder(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         std::string& why) {
  std::string temporary;
  int failure = 0;
  const int descriptor = CreateTemporary(file, temporary, failure);
  if (descriptor < 0) {
    why = ErrnoText(failure);
    return false;
  }
  errno = 0;
  bool ok = WriteAll(descriptor, content) && ::fsync(descriptor) == 0;
  failure = ok ? 0 : (errno != 0 ? errno : EIO);
  if (::close(descriptor) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok && std::rename(temporary.c_str(), file.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    why = ErrnoText(failure);
    return false;
  }
  SyncFolder(file);
  return true;
}

}  // namespace tuft
