// One component's folder, listed once: every name the component's files and scripts use is found
// there without ASCII case (the exact spelling first), and a link is followed only while it stays
// inside the component, so nothing a component names reads outside its own folder. The scan asks
// for a dozen names per component; listing each folder once keeps a hundred components cheap.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace exact {

namespace fs = std::filesystem;

class ComponentFolder {
 public:
  explicit ComponentFolder(fs::path folder) : path_(std::move(folder)) {}

  const fs::path& path() const { return path_; }
  // The file or folder at `relative` ('\' or '/' separated); empty when it is missing, when the
  // text climbs out, or when a link on the way leads out of the component.
  fs::path File(std::string_view relative) const { return Find(relative, fs::file_type::regular); }
  fs::path Folder(std::string_view relative) const {
    return Find(relative, fs::file_type::directory);
  }
  // The lines of a file of the component; empty when it is missing. Throws platform::SystemError
  // when it is there but cannot be read.
  std::vector<std::string> Lines(std::string_view relative) const;

 private:
  struct Entry {
    std::string name;
    fs::file_type type;  // of the entry itself (a link is a symlink)
  };
  const std::vector<Entry>& Listing(const fs::path& folder) const;
  fs::path Find(std::string_view relative, fs::file_type wanted) const;

  fs::path path_;
  mutable std::map<fs::path, std::vector<Entry>> listings_;
};

}  // namespace exact
