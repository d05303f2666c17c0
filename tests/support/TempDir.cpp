/*
 * Makes a uniquely named folder and removes it again, and reads and writes whole files in binary
 * mode, so bytes pass through unchanged.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace tuft::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tuftmire-test-XXXXXX").string();
  // Overwrites the six X characters in place, so afterwards `pattern` holds the real name.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  // Taking an error code keeps these calls from throwing filesystem errors out of the destructor.
  std::error_code ignored;
  // Tests make folders read-only to provoke failures; give them back before removing.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::filesystem::path& file) {
  // A file that cannot be opened reads as an empty string, just like an empty file.
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::filesystem::path& file, std::string_view content) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << content;
}

}  // namespace tuft::testing
