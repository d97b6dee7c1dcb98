/*
 * Finds names inside one component's folder by walking cached listings, and reads the files found
 * that way. Find splits the relative text through ConfineRelative. It looks up each part in the
 * Listing of the path built so far and descends only through folders. Listing caches each folder's
 * entries in listings_, keyed by relative path. Listing the component's own folder also opens
 * root_, and later listings and reads go through root_ while it holds a descriptor.
 */
#include "exact/component_folder.h"

#include <system_error>

#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/system_error.h"
#include "platform/text.h"

namespace exact {

// A folder that fails to list is cached as empty. A later lookup in it then finds nothing, and the
// listing is not tried again.
const std::vector<ComponentFolder::Entry>& ComponentFolder::Listing(const fs::path& inside) const {
  const auto known = listings_.find(inside);
  if (known != listings_.end()) return known->second;
  int error = 0;
  // There are three routes: the component's own folder by its full path, which also opens root_; a
  // subfolder relative to root_ when root_ has a descriptor; otherwise the subfolder by its full
  // path.
  const auto listed = inside.empty()    ? platform::ListFolder(path_, error, &root_)
                      : root_.fd() >= 0 ? platform::ListFolderAt(root_.fd(), inside.c_str(), error)
                                        : platform::ListFolder(path_ / inside, error);
  std::vector<Entry> entries;
  if (listed) {
    entries.reserve(listed->size());
    for (const platform::FolderEntry& entry : *listed) entries.push_back({entry.name, entry.type});
  }
  return listings_.emplace(inside, std::move(entries)).first->second;
}

std::optional<fs::path> ComponentFolder::Find(std::string_view relative,
                                              fs::file_type wanted) const {
  const auto confined = platform::ConfineRelative(relative);
  if (!confined) return std::nullopt;
  fs::path inside;
  fs::file_type type = fs::file_type::directory;
  for (const fs::path& part : *confined) {
    if (type != fs::file_type::directory) return std::nullopt;
    const std::string name = platform::PathToAnsi(part);
    const auto& entries = Listing(inside);
    const Entry* found = nullptr;
    // The loop stops at the first exact match and until then keeps the first match without ASCII
    // case. With entries "info.ini" then "Info.ini" and the name "Info.ini", the first is held and
    // the second, exact, wins.
    for (const Entry& entry : entries) {
      if (entry.name == name) {
        found = &entry;
        break;
      }
      if (!found && platform::EqualsNoCase(entry.name, name)) found = &entry;
    }
    if (!found) return std::nullopt;
    inside /= platform::PathFromAnsi(found->name);
    type = found->type;
    // A link's target type replaces the symlink type only after StaysInside accepts the path. A
    // link leading out ends the search.
    if (type == fs::file_type::symlink) {
      const fs::path current = path_ / inside;
      if (!platform::StaysInside(path_, current)) return std::nullopt;
      std::error_code ec;
      type = fs::status(current, ec).type();
    }
  }
  // A missing part, a file met partway along the path, or a final type other than `wanted` all
  // give nullopt.
  if (type != wanted) return std::nullopt;
  return inside;
}

std::vector<std::string> ComponentFolder::Lines(std::string_view relative) const {
  const auto inside = Find(relative, fs::file_type::regular);
  if (!inside) return {};
  // Find listed the component's folder, so it is open unless it could not be opened.
  const auto bytes = root_.fd() >= 0 ? platform::ReadFileBytesAt(root_.fd(), *inside)
                                     : platform::ReadFileBytes(path_ / *inside);
  // A file that is found but cannot be read throws, whereas a missing one gave an empty result
  // above.
  if (!bytes) throw platform::SystemError("cannot read " + (path_ / *inside).string());
  return platform::SplitLines(*bytes);
}

}  // namespace exact
