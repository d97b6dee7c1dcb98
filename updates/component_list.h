// The list of available components that the checking program delivers (initialisation-file
// syntax): section "List" with COA (number of entries), N1 … N<COA> (each entry's name, which is
// also its section) and CntSize (number of lines of the complete file); each entry's section with
// InNm, Prnt ("Add" or "Patch"), Vrs, dt, Sz, EnT, RuT, Lk, ELk.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace updates {

inline constexpr size_t kMaxListBytes = 256 * 1024;
inline constexpr size_t kMaxListLines = 10'000;
inline constexpr int kMaxListEntries = 500;

struct ComponentEntry {
  std::string name;
  std::string installed_name;  // InNm: its line in InstallComponents.ini once installed
  std::string group;           // Prnt
  std::string version;         // Vrs
  std::string date;            // dt
  std::string size;            // Sz, megabytes as text
  std::string english;         // EnT
  std::string russian;         // RuT
  std::string link;            // Lk, for the Russian description
  std::string english_link;    // ELk
};

struct ComponentList {
  std::vector<ComponentEntry> entries;
};

// The list has at least as many lines as its CntSize says (a missing CntSize counts as 0).
bool ListIsComplete(std::string_view bytes);

// The whole list, or nullopt with the reason when any part of it is unusable: too large, too many
// lines or entries, an entry named but missing, or a download link that is neither empty nor an
// http or https address. A list is never taken in part.
std::optional<ComponentList> ParseComponentList(std::string_view bytes,
                                                std::string* reason = nullptr);

// The lines of <program folder>/Resource/InstallComponents.ini (none when it is missing).
std::vector<std::string> InstalledComponents(const std::filesystem::path& program_folder);

// The entries to offer: those whose InNm is not, exactly and case-sensitively, a line of the
// installed list.
std::vector<ComponentEntry> OfferedEntries(const ComponentList& list,
                                           const std::vector<std::string>& installed);

}  // namespace updates
