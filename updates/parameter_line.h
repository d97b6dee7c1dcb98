// The five words the configurator starts its checking program with, and their reading on the
// checking program's side:
//   1. the program name, 2. the check name, 3. the server folder (base address + "/NewVersion/"
//   or "/Components/"), 4. "-" or "AutoComponents", 5. "AppData" while the per-user folder is in
//   force, else empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace updates {

enum class CheckKind { kNewVersion, kComponents };

std::vector<std::string> ParameterWords(CheckKind kind, std::string_view server_base,
                                        std::string_view location_label);
// The words joined by single blanks; with an empty label the line ends in a blank.
std::string ParameterLine(const std::vector<std::string>& words);

struct CheckRequest {
  CheckKind kind = CheckKind::kNewVersion;
  std::string server_folder;  // ends in "/"
  bool per_user_folder = false;
};

// Reads the words after the program's own name. The fifth word may be missing (a line that ended
// in a blank). nullopt for anything else than the lines ParameterWords makes.
std::optional<CheckRequest> ParseParameterWords(const std::vector<std::string>& words);

}  // namespace updates
