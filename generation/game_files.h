// The game files a run has open: one document with its key index per file of the mod, taken from
// its base on first touch, edited by every stage that needs it and written once when the stages
// are done. Every copy into the mod and every test of whether a mod file exists goes through the
// set, so that the base-file rule holds: the first touch takes the mod's copy when the mod has one,
// else the base from the data folder; a whole-file copy over an open file replaces what was edited
// before it. Writing goes through the run's writer (confinement, the written-files list).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generation/mod_writer.h"
#include "xmlengine/document.h"
#include "xmlengine/key_index.h"

namespace generation {

class OpenGameFile {
 public:
  xmlengine::Document& document() { return document_; }
  const xmlengine::Document& document() const { return document_; }
  // The key index for the kind, built on first use and again when another kind is asked for.
  xmlengine::KeyIndex& Index(xmlengine::KeyKind kind);
  // After an edit the index did not follow (lines put in or taken out past its knowledge).
  void DropIndex() { kind_.reset(); }
  // The file as written: the line end the loaded text used, the final one only where the text had
  // it, and the edit header after the XML declaration when `header` is set.
  std::string Bytes() const;

  bool header = false;  // a file of the finished mod made from a base: the edit header goes in

 private:
  friend class GameFiles;
  xmlengine::Document document_;
  xmlengine::KeyIndex index_;
  std::optional<xmlengine::KeyKind> kind_;
  std::string line_end_ = "\r\n";
  bool final_line_end_ = true;
  std::string relative_;  // the mod path as the run first named it
};

class GameFiles {
 public:
  explicit GameFiles(ModWriter& writer) : writer_(writer) {}
  GameFiles(const GameFiles&) = delete;
  GameFiles& operator=(const GameFiles&) = delete;

  // The mod's file `relative`, opened on first touch from the mod's copy or, when the mod has none,
  // from the data file `base`. Throws platform::SystemError when neither can be read (nothing is
  // opened then).
  OpenGameFile& Edit(std::string_view relative, std::string_view base);
  // The mod's file made anew from the data file `base`, whatever was open or written before; it is
  // written with the edit header. Throws platform::SystemError when the base cannot be read (what
  // was open stays open).
  OpenGameFile& Create(std::string_view relative, std::string_view base);
  bool IsOpen(std::string_view relative) const;

  // Writes every open file once, through the writer, and closes it.
  void SaveAll();
  size_t open_count() const { return files_.size(); }

  // --- The writer's operations, seen through the set
  bool CopyFromData(std::string_view source, std::string_view target_folder,
                    std::string_view name = {});
  bool CopyFolderFromData(std::string_view source_folder, std::string_view target_folder,
                          FilesTaken* taken = nullptr);
  // Folders of the data copied over each other into one folder of the mod, as if each were copied
  // after the one before, but every file is written once: from the last folder that has it.
  // Returns whether any of them was found.
  bool CopyFoldersFromData(std::span<const std::string> source_folders,
                           std::string_view target_folder);
  void WriteFile(std::string_view relative, std::string_view bytes);
  void MakeFolder(std::string_view relative) { writer_.MakeFolder(relative); }
  bool ModFileExists(std::string_view relative) const;
  fs::path ModPath(std::string_view relative) const { return writer_.ModPath(relative); }
  fs::path DataPath(std::string_view relative) const { return writer_.DataPath(relative); }
  fs::path DataFile(std::string_view relative) const { return writer_.DataFile(relative); }
  fs::path DataFolder(std::string_view relative) const { return writer_.DataFolder(relative); }
  // The mod's file relative to the mod folder, as the run's report names it.
  fs::path ModRelative(std::string_view relative) const {
    return ModPath(relative).lexically_relative(writer_.staging_folder());
  }
  const fs::path& data_folder() const { return writer_.data_folder(); }
  bool dry_run() const { return writer_.dry_run(); }
  RunLog& log() { return writer_.log(); }

 private:
  std::string Key(std::string_view relative) const;
  std::string KeyOfWritten(const fs::path& relative_to_staging) const;
  // Loads the file into a new entry; throws when it cannot be read.
  std::unique_ptr<OpenGameFile> Load(const fs::path& file, std::string_view relative) const;
  // The text of the base of a data file; throws when it is missing.
  fs::path BasePath(std::string_view base) const;
  void Replaced(const std::string& key, fs::path source);

  ModWriter& writer_;
  std::map<std::string, std::unique_ptr<OpenGameFile>> files_;  // by ASCII-lower-case mod path
  std::vector<std::string> order_;                              // keys in the order of opening
  // A dry run writes nothing: the data file each copy would have put at a mod path.
  std::map<std::string, fs::path> planned_sources_;
};

}  // namespace generation
