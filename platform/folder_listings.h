// Folder listings without a look at each entry: the system's listing tells each entry's type as a
// rule. A tree read many times in one run keeps them (FolderListings): resolving many paths
// without ASCII case in the same folders then costs one look at the disk per folder instead of
// several per path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

// An entry as a listing names it, with its type as lstat gives it (a link is a link); `unknown`
// for an entry that is no link, folder or regular file, or whose type cannot be told.
struct FolderEntry {
  std::string name;
  fs::file_type type = fs::file_type::unknown;
};

// A folder kept open after its listing, to open its entries by name; closed when it goes.
class OpenFolder {
 public:
  OpenFolder() = default;
  ~OpenFolder();
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  int fd() const;  // -1 when nothing is open

 private:
  friend class FolderReader;
  void* dir_ = nullptr;  // the system's DIR
};

// The entries of a folder in the order the system gives them, without "." and "..". nullopt when
// the folder cannot be listed, with the error number in `error`. With `keep`, the folder stays
// open in it.
std::optional<std::vector<FolderEntry>> ListFolder(const fs::path& folder, int& error,
                                                   OpenFolder* keep = nullptr);
// The same for `path` relative to the open folder `at` (or AT_FDCWD).
std::optional<std::vector<FolderEntry>> ListFolderAt(int at, const char* path, int& error);

// What the folders of a tree hold, each name looked at once and each folder listed at most once
// (when a name is not there as spelled), kept until Forget: whoever writes into the tree forgets
// them.
class FolderListings {
 public:
  // `base` is the tree's top folder: it is opened once, and paths below it are looked at from
  // there instead of from the root each time.
  explicit FolderListings(const fs::path& base = {});
  ~FolderListings();
  FolderListings(const FolderListings&) = delete;
  FolderListings& operator=(const FolderListings&) = delete;

  enum class Look {
    kFound,   // `found` is the entry
    kAbsent,  // the folder holds no such entry, or is missing, or is no folder
    kUnknown  // the folder cannot be examined: neither a listing nor a look at one name is sure
  };

  // The entry of `folder` whose name matches `name` without ASCII case: the exact spelling when
  // there is one, else the first in byte order (as ResolveCase chooses).
  Look Find(const std::string& folder, std::string_view name, FolderEntry& found);
  void Forget() {
    listings_.clear();
    exact_.clear();
  }

 private:
  struct Listing {
    bool examined = false;
    std::vector<FolderEntry> entries;  // in byte order of their names
  };
  const Listing& Of(const std::string& folder);
  static Look InListing(const Listing& listing, std::string_view name, FolderEntry& found);

  // The folder to look from and the path from there.
  std::pair<int, const char*> From(const std::string& path) const;

  std::string base_;  // without a separator at its end
  int base_fd_ = -1;
  std::unordered_map<std::string, Listing> listings_;     // by the folder's path
  std::unordered_map<std::string, fs::file_type> exact_;  // names found as spelled, by path
};

}  // namespace platform
