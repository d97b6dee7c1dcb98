// A game folder for the shell's tests: the game executable with a version resource.
#pragma once

#include <string>

#include "tests/support/temp_folder.h"
#include "tools/pe_writer/pe_writer.h"

namespace shell {

// Writes `relative`/Civ4BeyondSword.exe under `root` with the file version given, and returns
// the folder's path text.
inline std::string Game(const testing_support::TempFolder& root, const char* relative,
                        const char* version = "3, 1, 9, 0, (128100)") {
  tools::PeVersionOptions options;
  options.file_version = version;
  root.Write(std::string(relative) + "/Civ4BeyondSword.exe", tools::BuildPeWithVersion(options));
  return (root / relative).string();
}

}  // namespace shell
