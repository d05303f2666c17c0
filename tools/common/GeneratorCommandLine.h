#pragma once
// The command line the asset generators share: `TOOL OUTPUT_DIR` writes every file into the
// folder (created when missing), `TOOL --list` prints what the files are.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace tuft::tools {

struct GeneratorCommandLine {
  std::optional<std::filesystem::path> folder;  // set when the tool should write its files
  int exitCode = 0;                             // otherwise, what main returns
};

// `printList` prints the --list lines.
template <class PrintList>
GeneratorCommandLine ParseGeneratorCommandLine(int argc, char** argv, const char* tool,
                                               PrintList printList) {
  const std::string_view argument = argc == 2 ? argv[1] : "";
  if (argument == "--list") {
    printList();
    return {};
  }
  if (argc != 2 || argument.empty() || argument.starts_with("-")) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR | %s --list\n", tool, tool);
    return {std::nullopt, 2};
  }
  const std::filesystem::path folder(argument);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "%s: cannot create %s: %s\n", tool, folder.c_str(),
                 error.message().c_str());
    return {std::nullopt, 1};
  }
  return {folder, 0};
}

}  // namespace tuft::tools
