#include "generation/mod_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/system_error.h"
#include "platform/text.h"

namespace generation {
namespace {

// A path text of the mod as a confined relative path; "" is the mod's folder itself.
fs::path Confined(std::string_view relative) {
  if (relative.empty()) return {};
  const auto confined = platform::ConfineRelative(relative);
  if (!confined) {
    throw platform::SystemError("a path leaves its folder: " + std::string(relative), EINVAL);
  }
  return *confined;
}

// Whether one of two real paths lies in the other (or they are the same).
bool Nested(const fs::path& a, const fs::path& b) {
  const auto [a_end, b_end] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return a_end == a.end() || b_end == b.end();
}

// The key of an entry of the staging folder: its parent's resolved path and its name without
// ASCII case.
std::string EntryKey(const std::string& parent, const std::string& name) {
  std::string key = parent;
  key += '/';
  key += platform::AsciiLower(name);
  return key;
}

}  // namespace

ModWriter::ModWriter(fs::path data_folder, fs::path staging_folder, RunLog& log, bool dry_run)
    : data_folder_(std::move(data_folder)),
      staging_folder_(std::move(staging_folder)),
      log_(log),
      dry_run_(dry_run),
      data_listings_(data_folder_) {
  const auto real_data = platform::RealPath(data_folder_);
  const auto real_staging = platform::RealPath(staging_folder_);
  if (real_data) real_data_folder_ = *real_data;
  data_apart_ = real_data && real_staging && !Nested(*real_data, *real_staging);
  umask_ = platform::CurrentUmask();
}

fs::path ModWriter::ModRelative(std::string_view relative) const {
  return Resolve(Confined(relative));
}

fs::path ModWriter::ModPath(std::string_view relative) const {
  return staging_folder_ / ModRelative(relative);
}

const std::string& ModWriter::ResolvedName(const fs::path& parent, const std::string& name) const {
  const auto it = entries_.find(EntryKey(parent.native(), name));
  return it == entries_.end() ? name : it->second;
}

fs::path ModWriter::Resolve(const fs::path& relative) const {
  std::string resolved;
  for (const auto& part : relative) {
    const std::string& name = part.native();
    if (name.empty()) continue;
    const auto it = entries_.find(EntryKey(resolved, name));
    if (!resolved.empty()) resolved += '/';
    resolved += it == entries_.end() ? name : it->second;
  }
  return resolved;
}

void ModWriter::Remember(const fs::path& relative) {
  std::string parent;
  for (const auto& part : relative) {
    const std::string& name = part.native();
    if (name.empty()) continue;
    entries_.try_emplace(EntryKey(parent, name), name);
    if (!parent.empty()) parent += '/';
    parent += name;
  }
}

fs::path ModWriter::DataPath(std::string_view relative) const { return FindData(relative).path; }

ModWriter::DataEntry ModWriter::FindData(std::string_view relative) const {
  if (!data_apart_) return {WalkDataPath(relative), {}, false};
  const auto confined = platform::ConfineRelative(relative);
  if (!confined) return {{}, {}, false};
  // Each folder on the way is listed once for the run; its listing tells the entry's spelling
  // and whether it is a link. Without a link the path lies inside the data folder as written; a
  // link needs the walk over real paths.
  std::string path = data_folder_.native();
  std::string inside;
  fs::file_type type = fs::file_type::not_found;
  bool searching = true;
  const auto append = [&](const std::string& name) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    if (!inside.empty()) inside += '/';
    inside += name;
  };
  for (const auto& part : *confined) {
    if (searching) {
      platform::FolderEntry entry;
      switch (data_listings_.Find(path, part.native(), entry)) {
        case platform::FolderListings::Look::kFound:
          if (entry.type != fs::file_type::directory && entry.type != fs::file_type::regular) {
            return {WalkDataPath(relative), {}, false};  // a link, or what only a look can tell
          }
          append(entry.name);
          type = entry.type;
          continue;
        case platform::FolderListings::Look::kAbsent:
          searching = false;  // nothing below it exists either
          type = fs::file_type::not_found;
          break;
        case platform::FolderListings::Look::kUnknown:
          return {WalkDataPath(relative), {}, false};
      }
    }
    append(part.native());
  }
  return {std::move(path), std::move(inside), true, type};
}

fs::path ModWriter::WalkDataPath(std::string_view relative) const {
  const auto resolved = platform::ResolveInside(data_folder_, relative);
  if (!resolved) return {};
  // The data folder itself is trusted, and the text cannot climb out of it: without a link below
  // the data folder the path lies inside it as written. Only a link needs the walk over real
  // paths, which costs a look at every folder from the root.
  std::error_code ec;
  fs::path prefix = data_folder_;
  for (const auto& part : resolved->lexically_relative(data_folder_)) {
    prefix /= part;
    const fs::file_status status = fs::symlink_status(prefix, ec);
    if (status.type() == fs::file_type::not_found) break;  // nothing below it exists either
    if (ec || fs::is_symlink(status)) {
      return platform::StaysInside(data_folder_, *resolved) ? *resolved : fs::path();
    }
  }
  return *resolved;
}

fs::path ModWriter::DataFile(std::string_view relative) const {
  DataEntry found = FindData(relative);
  const bool file = found.plain ? found.type == fs::file_type::regular
                                : !found.path.empty() && platform::IsFile(found.path);
  return file ? std::move(found.path) : fs::path();
}

fs::path ModWriter::DataFolder(std::string_view relative) const {
  DataEntry found = FindData(relative);
  const bool folder = found.plain ? found.type == fs::file_type::directory
                                  : !found.path.empty() && platform::IsDirectory(found.path);
  return folder ? std::move(found.path) : fs::path();
}

bool ModWriter::ModFileExists(std::string_view relative) const {
  const fs::path path = ModPath(relative);
  return planned_.contains(path) || platform::IsFile(path);
}

void ModWriter::Record(const fs::path& relative) {
  if (dry_run_) planned_.insert(staging_folder_ / relative);
  Remember(relative);
  log_.Wrote(relative);
}

void ModWriter::MakeStagingFolder(const fs::path& relative) {
  if (made_folders_.contains(relative.native())) return;
  const fs::path folder = staging_folder_ / relative;
  std::error_code ec;
  if (relative.empty()) {
    fs::create_directories(folder, ec);
  } else {
    // The parent first (made once for the run), then one mkdir: no look at what is there.
    MakeStagingFolder(relative.parent_path());
    if (mkdir(folder.c_str(), 0777) != 0) {
      const int error = errno;
      if (error != EEXIST || !platform::IsDirectory(folder))
        ec.assign(error, std::generic_category());
    }
  }
  if (ec) throw platform::SystemError("cannot create " + folder.string(), ec.value());
  made_folders_.insert(relative.native());
}

void ModWriter::MakeFolder(std::string_view relative) {
  const fs::path folder = ModRelative(relative);
  Remember(folder);
  if (!dry_run_) MakeStagingFolder(folder);
}

void ModWriter::CopyFile(const fs::path& from, const fs::path& to) const {
  // The staging folder is swapped in whole when the run is complete, so a file goes straight to
  // its place. When the data and the staging folder lie apart, a target can never be its source.
  if (data_apart_) {
    platform::CopyFileInto(from, to, umask_);
  } else {
    platform::CopyFileBytes(from, to);
  }
}

bool ModWriter::CopyFromData(std::string_view source, std::string_view target_folder,
                             std::string_view name) {
  const DataEntry from = FindData(source);
  MakeFolder(target_folder);
  const bool found = from.plain ? from.type == fs::file_type::regular
                                : !from.path.empty() && platform::IsFile(from.path);
  if (!found) {
    log_.MissingSource(from.path.empty() ? fs::path(std::string(source)) : from.path);
    return false;
  }
  const std::string file_name =
      name.empty() ? platform::PathToAnsi(from.path.filename()) : std::string(name);
  const fs::path to = ModRelative(
      target_folder.empty() ? file_name : std::string(target_folder) + "\\" + file_name);
  if (!dry_run_) {
    MakeStagingFolder(to.parent_path());
    CopyFile(from.path, staging_folder_ / to);
  }
  Record(to);
  return true;
}

bool ModWriter::CopyFolderFromData(std::string_view source_folder, std::string_view target_folder,
                                   FilesTaken* taken) {
  const DataEntry from = FindData(source_folder);
  MakeFolder(target_folder);
  const bool found = from.plain ? from.type == fs::file_type::directory
                                : !from.path.empty() && platform::IsDirectory(from.path);
  if (!found) {
    log_.MissingSource(from.path.empty() ? fs::path(std::string(source_folder)) : from.path);
    return false;
  }
  // A folder reached without a link has the data folder's real path and the names as found.
  std::error_code ec;
  std::vector<fs::path> real_folders = {from.plain ? real_data_folder_ / from.relative
                                                   : fs::canonical(from.path, ec)};
  CopyTree(from.path, ModRelative(target_folder), real_folders, taken);
  return true;
}

void ModWriter::CopyTree(const fs::path& from, const fs::path& to,
                         std::vector<fs::path>& real_folders, FilesTaken* taken) {
  int error = 0;
  platform::OpenFolder folder;  // its files are opened by name there
  const auto entries = platform::ListFolder(from, error, &folder);
  if (!entries) throw platform::SystemError("cannot read the folder " + from.string(), error);
  for (const platform::FolderEntry& entry : *entries) {
    const fs::path source = from / entry.name;
    fs::file_type type = entry.type;
    if (type == fs::file_type::symlink) {
      // A link is followed only while it stays inside the data folder; one leading out is not
      // read, and is reported as a source that is not there.
      if (!platform::StaysInside(data_folder_, source)) {
        log_.MissingSource(source);
        continue;
      }
      std::error_code ec;
      type = fs::status(source, ec).type();
    }
    // The parent is resolved and remembered already: only the new name needs a look.
    const fs::path target = to / ResolvedName(to, entry.name);
    if (type == fs::file_type::directory) {
      // A link back to a folder being copied would copy without end. Only a link can lead
      // there: a folder that is none lies in its parent, whose real path is known.
      fs::path real = real_folders.back() / entry.name;
      if (entry.type == fs::file_type::symlink) {
        std::error_code ec;
        real = fs::canonical(source, ec);
        if (ec || std::find(real_folders.begin(), real_folders.end(), real) != real_folders.end()) {
          continue;
        }
      }
      entries_.try_emplace(EntryKey(to.native(), entry.name), entry.name);
      if (!dry_run_) MakeStagingFolder(target);
      real_folders.push_back(std::move(real));
      CopyTree(source, target, real_folders, taken);
      real_folders.pop_back();
      continue;
    }
    if (type != fs::file_type::regular) continue;
    // Resolved names have one spelling, so the path names the file whatever case the source had.
    if (taken && !taken->insert(target.native()).second) continue;
    // The folder is there: made above, or by the caller.
    if (!dry_run_) {
      if (data_apart_) {
        platform::CopyFileInto(folder.fd(), source, staging_folder_ / target, umask_);
      } else {
        CopyFile(source, staging_folder_ / target);
      }
    }
    if (dry_run_) planned_.insert(staging_folder_ / target);
    entries_.try_emplace(EntryKey(to.native(), entry.name), entry.name);
    log_.Wrote(target);
  }
}

void ModWriter::WriteFile(std::string_view relative, std::string_view bytes) {
  const fs::path target = ModRelative(relative);
  // The staging folder is swapped in whole when the run is complete.
  if (!dry_run_) platform::WriteFileBytes(staging_folder_ / target, bytes);
  Record(target);
}

}  // namespace generation
