// One component's folder, listed once: every name the component's files and scripts use is found
// there without ASCII case (the exact spelling first), and a link is followed only while it stays
// inside the component, so nothing a component names reads outside its own folder. The scan asks
// for a dozen names per component; listing each folder once keeps a hundred components cheap.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_listings.h"

namespace exact {

namespace fs = std::filesystem;

class ComponentFolder {
 public:
  explicit ComponentFolder(fs::path folder) : path_(std::move(folder)) {}

  const fs::path& path() const { return path_; }
  // The file or folder at `relative` ('\' or '/' separated); empty when it is missing, when the
  // text climbs out, or when a link on the way leads out of the component.
  fs::path File(std::string_view relative) const {
    const auto inside = Find(relative, fs::file_type::regular);
    return inside ? path_ / *inside : fs::path();
  }
  fs::path Folder(std::string_view relative) const {
    const auto inside = Find(relative, fs::file_type::directory);
    return inside ? path_ / *inside : fs::path();
  }
  // The lines of a file of the component; empty when it is missing. Throws platform::SystemError
  // when it is there but cannot be read.
  std::vector<std::string> Lines(std::string_view relative) const;

 private:
  struct Entry {
    std::string name;
    fs::file_type type;  // of the entry itself (a link is a symlink)
  };
  // The listing of a folder of the component, by its path relative to the component. The
  // component's own folder is kept open after its listing: the others, and the files read, are
  // then opened from there.
  const std::vector<Entry>& Listing(const fs::path& inside) const;
  // The path below the component, in the spelling found; nullopt when it is not there as `wanted`.
  std::optional<fs::path> Find(std::string_view relative, fs::file_type wanted) const;

  fs::path path_;
  mutable platform::OpenFolder root_;
  mutable std::map<fs::path, std::vector<Entry>> listings_;
};

}  // namespace exact
