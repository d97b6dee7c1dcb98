/*
 * Validates the component list that the checking program delivers and works out which entries to
 * offer. ListIsComplete only compares the line count with CntSize. ParseComponentList checks the
 * size limits before parsing and refuses the whole list at the first bad entry. OfferedEntries
 * filters the parsed entries against the lines of InstallComponents.ini.
 */
#include "updates/component_list.h"

#include <algorithm>
#include <set>

#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "updates/server_settings.h"

namespace updates {
namespace {

// Writes the reason only when the caller passed somewhere to put it.
bool Refuse(std::string* reason, std::string why) {
  if (reason) *reason = std::move(why);
  return false;
}

bool LinkUsable(std::string_view link) { return link.empty() || IsWebAddress(link); }

}  // namespace

bool ListIsComplete(std::string_view bytes) {
  const auto file = platform::IniFile::Parse(bytes);
  // With CntSize 120 and 80 lines, the list is incomplete. With no CntSize the expected count is
  // 0, so any text is complete.
  const int64_t expected = file.GetInt("List", "CntSize", 0);
  return static_cast<int64_t>(platform::SplitLines(bytes).size()) >= expected;
}

std::optional<ComponentList> ParseComponentList(std::string_view bytes, std::string* reason) {
  if (bytes.size() > kMaxListBytes) {
    Refuse(reason, "the list is larger than " + std::to_string(kMaxListBytes) + " bytes");
    return std::nullopt;
  }
  if (platform::SplitLines(bytes).size() > kMaxListLines) {
    Refuse(reason, "the list has more than " + std::to_string(kMaxListLines) + " lines");
    return std::nullopt;
  }
  const auto file = platform::IniFile::Parse(bytes);
  // A missing COA reads as 0 and yields an empty list, not a refusal.
  const int64_t count = file.GetInt("List", "COA", 0);
  if (count < 0 || count > kMaxListEntries) {
    Refuse(reason, "COA is not a number of entries from 0 to " + std::to_string(kMaxListEntries));
    return std::nullopt;
  }
  ComponentList list;
  for (int64_t k = 1; k <= count; ++k) {
    const std::string key = "N" + std::to_string(k);
    const std::string name(platform::Trim(file.GetString("List", key, "")));
    // A name "List", in any case, would point back at the header section, so it is refused like a
    // missing one.
    if (name.empty() || platform::EqualsNoCase(name, "List") || !file.HasSection(name)) {
      Refuse(reason, "entry " + key + " names no section of the list");
      return std::nullopt;
    }
    ComponentEntry entry;
    entry.name = name;
    entry.installed_name = file.GetString(name, "InNm", "");
    entry.group = file.GetString(name, "Prnt", "");
    entry.version = file.GetString(name, "Vrs", "");
    entry.date = file.GetString(name, "dt", "");
    entry.size = file.GetString(name, "Sz", "");
    entry.english = file.GetString(name, "EnT", "");
    entry.russian = file.GetString(name, "RuT", "");
    entry.link = file.GetString(name, "Lk", "");
    entry.english_link = file.GetString(name, "ELk", "");
    // An empty link passes; any other link must be a web address.
    if (!LinkUsable(entry.link) || !LinkUsable(entry.english_link)) {
      Refuse(reason, "entry " + name + " has a download link that is not a web address");
      return std::nullopt;
    }
    list.entries.push_back(std::move(entry));
  }
  return list;
}

std::vector<std::string> InstalledComponents(const std::filesystem::path& program_folder) {
  const auto bytes = platform::ReadFileBytes(program_folder / "Resource" / "InstallComponents.ini");
  // A missing file gives no lines, so every entry of the list is offered.
  return bytes ? platform::SplitLines(*bytes) : std::vector<std::string>{};
}

std::vector<ComponentEntry> OfferedEntries(const ComponentList& list,
                                           const std::vector<std::string>& installed) {
  const std::set<std::string> lines(installed.begin(), installed.end());
  std::vector<ComponentEntry> offered;
  std::copy_if(list.entries.begin(), list.entries.end(), std::back_inserter(offered),
               [&](const ComponentEntry& entry) { return !lines.contains(entry.installed_name); });
  return offered;
}

}  // namespace updates
