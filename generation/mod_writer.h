// How the stages of a run put files into the mod. The run builds the mod in a staging folder; a
// writer takes paths relative to the mod and to the data folder (Windows texts from data, ANSI),
// keeps them inside their folders, resolves them without ASCII case, and records what it wrote
// and what it did not find. In a dry run it only records.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "generation/run_log.h"
#include "platform/folder_listings.h"

namespace generation {

namespace fs = std::filesystem;

// Files of the mod by their resolved paths relative to the staging folder.
using FilesTaken = std::unordered_set<std::string>;

class ModWriter {
 public:
  ModWriter(fs::path data_folder, fs::path staging_folder, RunLog& log, bool dry_run);

  // data/<source> copied to mod/<target_folder>/<name> (the source's own name when `name` is
  // empty). A missing source is recorded and copies nothing; the target folder is made all the
  // same. Returns whether a file was copied.
  bool CopyFromData(std::string_view source, std::string_view target_folder,
                    std::string_view name = {});
  // Every file and subfolder of data/<source_folder> into mod/<target_folder>. Links are followed
  // only while they stay inside the data folder; each one leading out is a missing source. With
  // `taken`, the files whose mod paths it holds are left out and those written are added to it
  // (folders copied over each other, the last first, write each file once).
  bool CopyFolderFromData(std::string_view source_folder, std::string_view target_folder,
                          FilesTaken* taken = nullptr);
  // Writes a whole file of the mod.
  void WriteFile(std::string_view relative, std::string_view bytes);
  void MakeFolder(std::string_view relative);

  // The mod's file (in the staging folder), resolved; the file need not exist.
  fs::path ModPath(std::string_view relative) const;
  // A file of the data folder, resolved; empty when the text leaves the data folder, also through
  // a link (confinement is decided on real paths).
  fs::path DataPath(std::string_view relative) const;
  // DataPath when a file is there (a link to one inside the data folder included), else empty.
  fs::path DataFile(std::string_view relative) const;
  // DataPath when a folder is there, else empty.
  fs::path DataFolder(std::string_view relative) const;
  bool ModFileExists(std::string_view relative) const;

  const fs::path& data_folder() const { return data_folder_; }
  const fs::path& staging_folder() const { return staging_folder_; }
  bool dry_run() const { return dry_run_; }
  RunLog& log() { return log_; }

 private:
  // A data path resolved, with what the walk learnt on the way.
  struct DataEntry {
    fs::path path;         // empty when the text leaves the data folder
    std::string relative;  // `path` relative to the data folder, when `plain`
    bool plain;  // no link on the way: the path lies inside as written, and its real path is
                 // the data folder's real path and the resolved names
    fs::file_type type = fs::file_type::unknown;  // of the last name, when `plain`
  };
  DataEntry FindData(std::string_view relative) const;
  // DataPath by a look at the disk for every name: for paths with a link on the way.
  fs::path WalkDataPath(std::string_view relative) const;

  // The mod's path relative to the staging folder, resolved.
  fs::path ModRelative(std::string_view relative) const;
  void Record(const fs::path& relative);
  // Notes a folder or file the run made in the staging folder (relative to it).
  void Remember(const fs::path& relative);
  fs::path Resolve(const fs::path& relative) const;
  // The spelling of `name` in the resolved folder `parent` of the staging folder.
  const std::string& ResolvedName(const fs::path& parent, const std::string& name) const;
  // Makes the folder of the staging folder, unless the run has made it before.
  void MakeStagingFolder(const fs::path& relative);
  void CopyFile(const fs::path& from, const fs::path& to) const;
  // Copies the folder `from` of the data into `to` (relative to the staging folder);
  // `real_folders` holds the real paths of the folders being copied, from the outermost to
  // `from`. Files whose targets are in `taken` are left out, as above.
  void CopyTree(const fs::path& from, const fs::path& to, std::vector<fs::path>& real_folders,
                FilesTaken* taken);

  fs::path data_folder_;
  fs::path staging_folder_;
  RunLog& log_;
  bool dry_run_;
  std::set<fs::path> planned_;  // what a dry run would have written
  // Only the run writes into its staging folder, so what is there is known: each entry by its
  // parent's path and its name without ASCII case ("parent/name"), with its spelling on disk.
  // Resolving a path of the mod then needs no look at the disk.
  std::unordered_map<std::string, std::string> entries_;
  std::unordered_set<std::string> made_folders_;  // made by this run, relative to the staging
  // The data folder is read, never written, while the staging folder and it are apart (on real
  // paths): its folders are listed once for the whole run. When one lies in the other, the run's
  // own writes could change what the data holds, and every data path is looked up on the disk.
  bool data_apart_ = false;
  fs::path real_data_folder_;
  mode_t umask_ = 022;
  mutable platform::FolderListings data_listings_;
};

}  // namespace generation
