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

// Hands a listed folder over to an OpenFolder.
class FolderReader {
 public:
  static void Keep(OpenFolder& keep, DIR* dir) {
    if (keep.dir_) closedir(static_cast<DIR*>(keep.dir_));
    keep.dir_ = dir;
  }
};

OpenFolder::~OpenFolder() {
  if (dir_) closedir(static_cast<DIR*>(dir_));
}

int OpenFolder::fd() const { return dir_ ? dirfd(static_cast<DIR*>(dir_)) : -1; }

namespace {

std::optional<std::vector<FolderEntry>> ListOpen(DIR* dir, int& error, OpenFolder* keep);

}  // namespace

std::optional<std::vector<FolderEntry>> ListFolder(const fs::path& folder, int& error,
                                                   OpenFolder* keep) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    error = errno;
    return std::nullopt;
  }
  return ListOpen(dir, error, keep);
}

std::optional<std::vector<FolderEntry>> ListFolderAt(int at, const char* path, int& error) {
  const int fd = openat(at, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr;
  if (!dir) {
    error = errno;
    if (fd >= 0) close(fd);
    return std::nullopt;
  }
  return ListOpen(dir, error, nullptr);
}

namespace {

std::optional<std::vector<FolderEntry>> ListOpen(DIR* dir, int& error, OpenFolder* keep) {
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
        if (fstatat(dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
          type = TypeOfMode(info.st_mode);
        }
        break;
      }
      default:
        break;
    }
    entries.push_back({name, type});
  }
  const int read_error = errno;
  if (read_error != 0) {
    closedir(dir);
    error = read_error;
    return std::nullopt;
  }
  if (keep) {
    FolderReader::Keep(*keep, dir);
  } else {
    closedir(dir);
  }
  return entries;
}

}  // namespace

FolderListings::FolderListings(const fs::path& base) : base_(base.native()) {
  while (base_.size() > 1 && base_.back() == '/') base_.pop_back();
  if (!base_.empty()) base_fd_ = open(base_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

FolderListings::~FolderListings() {
  if (base_fd_ >= 0) close(base_fd_);
}

std::pair<int, const char*> FolderListings::From(const std::string& path) const {
  if (base_fd_ >= 0 && base_ != "/" && path.compare(0, base_.size(), base_) == 0) {
    if (path.size() == base_.size()) return {base_fd_, "."};
    if (path[base_.size()] == '/') return {base_fd_, path.c_str() + base_.size() + 1};
  }
  return {AT_FDCWD, path.empty() ? "." : path.c_str()};
}

const FolderListings::Listing& FolderListings::Of(const std::string& folder) {
  const auto [it, added] = listings_.try_emplace(folder);
  Listing& listing = it->second;
  if (!added) return listing;
  int error = 0;
  const auto [at, relative] = From(folder);
  auto entries = ListFolderAt(at, relative, error);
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
  const auto [at, relative] = From(path);
  if (fstatat(at, relative, &info, AT_SYMLINK_NOFOLLOW) == 0) {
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
