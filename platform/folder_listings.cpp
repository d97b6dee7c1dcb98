#include "platform/folder_listings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/text.h"

namespace platform {
namespace {

fs::file_type TypeOfMode(mode_t mode) {
  if (S_ISLNK(mode)) return fs::file_type::symlink;
  if (S_ISDIR(mode)) return fs::file_type::directory;
  if (S_ISREG(mode)) return fs::file_type::regular;
  return fs::file_type::unknown;
}

}  // namespace

std::optional<std::vector<FolderEntry>> ListFolder(const fs::path& folder, int& error) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    error = errno;
    return std::nullopt;
  }
  std::vector<FolderEntry> entries;
  while (true) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (!entry) break;
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    fs::file_type type = fs::file_type::unknown;
    switch (entry->d_type) {
      case DT_LNK:
        type = fs::file_type::symlink;
        break;
      case DT_DIR:
        type = fs::file_type::directory;
        break;
      case DT_REG:
        type = fs::file_type::regular;
        break;
      case DT_UNKNOWN: {
        // A file system that does not tell: one look at the entry.
        struct stat info {};
        if (fstatat(dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) == 0)
          type = TypeOfMode(info.st_mode);
        break;
      }
      default:
        break;
    }
    entries.push_back({name, type});
  }
  const int read_error = errno;
  closedir(dir);
  if (read_error != 0) {
    error = read_error;
    return std::nullopt;
  }
  return entries;
}

const FolderListings::Listing& FolderListings::Of(const std::string& folder) {
  const auto [it, added] = listings_.try_emplace(folder);
  Listing& listing = it->second;
  if (!added) return listing;
  int error = 0;
  auto entries = ListFolder(folder, error);
  if (!entries) {
    // A missing folder holds nothing; any other failure leaves it unknown.
    listing.examined = error == ENOENT || error == ENOTDIR;
    return listing;
  }
  listing.entries = std::move(*entries);
  std::sort(listing.entries.begin(), listing.entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  listing.examined = true;
  return listing;
}

FolderListings::Look FolderListings::Find(const std::string& folder, std::string_view name,
                                          FolderEntry& found) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  // The exact spelling first, with one look at it (kept for the next time): most names in data
  // are spelled as on disk, and a folder seen only once is not worth its listing.
  if (const auto known = exact_.find(path); known != exact_.end()) {
    found = {std::string(name), known->second};
    return Look::kFound;
  }
  if (const auto listed = listings_.find(folder);
      listed != listings_.end() && listed->second.examined) {
    return InListing(listed->second, name, found);
  }
  struct stat info {};
  if (lstat(path.empty() ? "." : path.c_str(), &info) == 0) {
    found = {std::string(name), TypeOfMode(info.st_mode)};
    exact_.emplace(std::move(path), found.type);
    return Look::kFound;
  }
  // A file on the way holds nothing; a failure other than a missing name leaves it unknown. A
  // name that is missing proves the folder searchable, so its listing names what can be looked
  // at.
  if (errno == ENOTDIR) return Look::kAbsent;
  if (errno != ENOENT) return Look::kUnknown;
  const Listing& listing = Of(folder);
  if (!listing.examined) return Look::kUnknown;
  return InListing(listing, name, found);
}

FolderListings::Look FolderListings::InListing(const Listing& listing, std::string_view name,
                                               FolderEntry& found) {
  const auto exact = std::lower_bound(
      listing.entries.begin(), listing.entries.end(), name,
      [](const FolderEntry& entry, std::string_view wanted) { return entry.name < wanted; });
  if (exact != listing.entries.end() && exact->name == name) {
    found = *exact;
    return Look::kFound;
  }
  // Sorted, so the first that matches without case is the first in byte order.
  for (const FolderEntry& entry : listing.entries) {
    if (EqualsNoCase(entry.name, name)) {
      found = entry;
      return Look::kFound;
    }
  }
  return Look::kAbsent;
}

}  // namespace platform
