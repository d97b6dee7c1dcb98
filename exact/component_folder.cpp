#include "exact/component_folder.h"

#include <system_error>

#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/system_error.h"
#include "platform/text.h"

namespace exact {

const std::vector<ComponentFolder::Entry>& ComponentFolder::Listing(const fs::path& folder) const {
  const auto known = listings_.find(folder);
  if (known != listings_.end()) return known->second;
  std::vector<Entry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_error;
    entries.push_back(
        {platform::PathToAnsi(it->path().filename()), it->symlink_status(type_error).type()});
  }
  return listings_.emplace(folder, std::move(entries)).first->second;
}

fs::path ComponentFolder::Find(std::string_view relative, fs::file_type wanted) const {
  const auto confined = platform::ConfineRelative(relative);
  if (!confined) return {};
  fs::path current = path_;
  fs::file_type type = fs::file_type::directory;
  for (const fs::path& part : *confined) {
    if (type != fs::file_type::directory) return {};
    const std::string name = platform::PathToAnsi(part);
    const auto& entries = Listing(current);
    const Entry* found = nullptr;
    for (const Entry& entry : entries) {
      if (entry.name == name) {
        found = &entry;
        break;
      }
      if (!found && platform::EqualsNoCase(entry.name, name)) found = &entry;
    }
    if (!found) return {};
    current /= platform::PathFromAnsi(found->name);
    type = found->type;
    if (type == fs::file_type::symlink) {
      if (!platform::StaysInside(path_, current)) return {};
      std::error_code ec;
      type = fs::status(current, ec).type();
    }
  }
  return type == wanted ? current : fs::path();
}

std::vector<std::string> ComponentFolder::Lines(std::string_view relative) const {
  const fs::path file = File(relative);
  if (file.empty()) return {};
  const auto bytes = platform::ReadFileBytes(file);
  if (!bytes) throw platform::SystemError("cannot read " + file.string());
  return platform::SplitLines(*bytes);
}

}  // namespace exact
