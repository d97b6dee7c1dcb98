// The scan of <data>/EXACT at start-up: every folder with an Info.ini is a component; each one is
// validated (Exact.ini, Check.ini and the files it lists, Info.ini, the UI script, the version it
// needs) and either loaded or refused with a warning. One broken component never stops the scan.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact/component.h"
#include "exact/component_folder.h"

namespace exact {

inline constexpr std::string_view kWarningCaption =
    "Vornak.TQ - External additional components warning";

enum class Refusal { kNoScript, kNoCheckList, kCheckList, kInfo, kScript, kVersion };

// The warning of a refused component, in both languages (ANSI).
std::string RefusalMessage(Refusal refusal, std::string_view folder);

struct ScanWarning {
  std::string folder;
  Refusal refusal;
  std::string message;  // ANSI, as the message box shows it
};

struct ScanResult {
  std::vector<Component> components;  // loaded, in listing order
  int found = 0;                      // folders with Info.ini
  std::array<int, kCategoryCount> per_category{};
  std::array<int, 4> totals{};  // Info.ini lines 8 to 11 of every component read
  std::vector<ScanWarning> warnings;
  // Problems for the error log: a script that stopped part of the way (its earlier rows stay).
  std::vector<std::string> problems;

  int loaded() const { return static_cast<int>(components.size()); }
};

// Info.ini read by its table; nullopt when invalid. `totals` receives lines 8 to 11 as far as
// they were read, also when a later line makes the file invalid.
std::optional<ComponentInfo> ReadInfo(const std::vector<std::string>& lines,
                                      std::array<int, 4>& totals);

// Check.ini: each line a path relative to the data folder (leading backslash) naming a file that
// exists inside it; at least one non-empty line.
// `own`, when given, is the component whose folder holds most of the files listed.
bool CheckListHolds(const fs::path& data_folder, const std::vector<std::string>& lines,
                    const ComponentFolder* own = nullptr);

// The scan of <data_folder>/EXACT, folders in name order.
ScanResult ScanComponents(const fs::path& data_folder, int program_version = kProgramVersion);

}  // namespace exact
