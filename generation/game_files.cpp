/*
 * Keeps one open copy of each mod file, keyed by its ASCII-lower-case full mod path. Edit opens a
 * file once, from the mod's copy, then a dry run's planned source, then the data base; Create
 * always reloads from the base and sets the edit header. Every copy or write through the writer
 * drops the open entry for each path it wrote, so a later Edit rereads what now lies there; edits
 * made before the copy are lost. SaveAll writes entries in opening order through Bytes, then
 * empties the set.
 */
#include "generation/game_files.h"

#include "platform/file_io.h"
#include "platform/system_error.h"
#include "platform/text.h"
#include "xmlengine/engine.h"

namespace generation {

xmlengine::KeyIndex& OpenGameFile::Index(xmlengine::KeyKind kind) {
  // The index is rebuilt only when another kind is asked for or DropIndex cleared kind_; edits
  // that shift lines without DropIndex leave it pointing at old line numbers.
  if (kind_ != kind) {
    index_.Build(document_, kind);
    kind_ = kind;
  }
  return index_;
}

std::string OpenGameFile::Bytes() const {
  std::string bytes;
  // The header follows the XML declaration; a byte-order mark must stay the file's first bytes
  // too, so a first line that starts with one also keeps its place.
  size_t header_at = header ? 0 : std::string::npos;
  if (header && !document_.empty() &&
      (document_.line(0).starts_with("<?xml") || document_.line(0).starts_with("\xEF\xBB\xBF"))) {
    header_at = 1;
  }
  const auto put_header = [&] {
    for (const std::string_view line : xmlengine::kEditHeader) {
      bytes.append(line);
      bytes.append(line_end_);
    }
  };
  for (size_t n = 0; n < document_.size(); ++n) {
    if (n == header_at) put_header();
    bytes.append(document_.line(n));
    // A three-line document loaded without a trailing newline gets two line ends, so the written
    // bytes match the loaded layout.
    if (n + 1 < document_.size() || final_line_end_) bytes.append(line_end_);
  }
  // Catches the header position the loop never reached: a document holding only its declaration
  // (header_at 1, size 1), or an empty one (header_at 0, size 0).
  if (header_at != std::string::npos && header_at >= document_.size()) put_header();
  return bytes;
}

std::string GameFiles::Key(std::string_view relative) const {
  // KeyOfWritten must build the same form from the writer's log, or Replaced would miss the open
  // entry.
  return platform::AsciiLower(writer_.ModPath(relative).string());
}

std::string GameFiles::KeyOfWritten(const fs::path& relative_to_staging) const {
  return platform::AsciiLower((writer_.staging_folder() / relative_to_staging).string());
}

fs::path GameFiles::BasePath(std::string_view base) const {
  const fs::path path = writer_.DataPath(base);
  if (path.empty() || !platform::IsFile(path)) {
    throw platform::SystemError("the base file is missing: " + std::string(base), ENOENT);
  }
  return path;
}

std::unique_ptr<OpenGameFile> GameFiles::Load(const fs::path& file,
                                              std::string_view relative) const {
  const auto bytes = platform::ReadFileBytes(file);
  if (!bytes) throw platform::SystemError("cannot read " + file.string());
  auto open = std::make_unique<OpenGameFile>();
  // The file keeps the line end it was written with (the game's files use CR LF throughout).
  const size_t first_end = bytes->find_first_of("\r\n");
  if (first_end != std::string::npos) {
    // "\r\n" gives CR LF, a lone "\r" gives CR, anything else LF; a text with no line break keeps
    // the CR LF default.
    open->line_end_ = (*bytes)[first_end] == '\r' && bytes->compare(first_end, 2, "\r\n") == 0
                          ? "\r\n"
                      : (*bytes)[first_end] == '\r' ? "\r"
                                                    : "\n";
  }
  // An empty file counts as ending with a line end, so writing it back adds none.
  open->final_line_end_ = bytes->empty() || bytes->back() == '\n' || bytes->back() == '\r';
  open->document_.Assign(*bytes);
  open->relative_ = std::string(relative);
  return open;
}

OpenGameFile& GameFiles::Edit(std::string_view relative, std::string_view base) {
  const std::string key = Key(relative);
  // An open file is returned as edited; `base` is then ignored.
  if (const auto it = files_.find(key); it != files_.end()) return *it->second;
  fs::path from = writer_.ModPath(relative);
  if (!platform::IsFile(from)) {
    const auto planned = planned_sources_.find(key);
    // BasePath throws before files_ is touched, so a failed open leaves no entry.
    from = planned != planned_sources_.end() ? planned->second : BasePath(base);
  }
  files_[key] = Load(from, relative);
  order_.push_back(key);
  return *files_[key];
}

OpenGameFile& GameFiles::Create(std::string_view relative, std::string_view base) {
  const std::string key = Key(relative);
  // Loading first means a missing base leaves the set as it was; a key already open keeps its
  // place in order_.
  auto open = Load(BasePath(base), relative);
  open->header = true;
  if (!files_.contains(key)) order_.push_back(key);
  files_[key] = std::move(open);
  return *files_[key];
}

bool GameFiles::IsOpen(std::string_view relative) const { return files_.contains(Key(relative)); }

void GameFiles::SaveAll() {
  for (const std::string& key : order_) {
    const auto it = files_.find(key);
    if (it == files_.end()) continue;
    writer_.WriteFile(it->second->relative_, it->second->Bytes());
  }
  // After saving, a later Edit loads the written mod file afresh.
  files_.clear();
  order_.clear();
}

void GameFiles::Replaced(const std::string& key, fs::path source) {
  files_.erase(key);
  std::erase(order_, key);
  // A dry run writes nothing to disk, so the data file is remembered; a later Edit then loads what
  // the copy would have put there.
  if (writer_.dry_run() && !source.empty()) planned_sources_[key] = std::move(source);
}

bool GameFiles::CopyFromData(std::string_view source, std::string_view target_folder,
                             std::string_view name) {
  const size_t before = writer_.log().written_count();
  if (!writer_.CopyFromData(source, target_folder, name)) return false;
  // With nothing open and nothing planned, a copy replaces nothing the set holds.
  if (files_.empty() && !writer_.dry_run()) return true;
  // Only a dry run needs the source of what it would have written.
  const fs::path from = writer_.dry_run() ? writer_.DataPath(source) : fs::path();
  for (const fs::path& written : writer_.log().written_since(before)) {
    Replaced(KeyOfWritten(written), from);
  }
  return true;
}

bool GameFiles::CopyFoldersFromData(std::span<const std::string> source_folders,
                                    std::string_view target_folder) {
  // The last folder first: a file that an earlier one also has is then already taken.
  FilesTaken taken;
  bool found = false;
  for (auto it = source_folders.rbegin(); it != source_folders.rend(); ++it) {
    found |= CopyFolderFromData(*it, target_folder, &taken);
  }
  return found;
}

bool GameFiles::CopyFolderFromData(std::string_view source_folder, std::string_view target_folder,
                                   FilesTaken* taken) {
  const size_t before = writer_.log().written_count();
  const bool copied = writer_.CopyFolderFromData(source_folder, target_folder, taken);
  if (files_.empty() && !writer_.dry_run()) return copied;
  const fs::path from = writer_.dry_run() ? writer_.DataPath(source_folder) : fs::path();
  const fs::path to = writer_.ModPath(target_folder).lexically_relative(writer_.staging_folder());
  for (const fs::path& written : writer_.log().written_since(before)) {
    // The written path inside the target folder, joined to the source folder, names the data file
    // it came from, e.g. "Units\\A.xml".
    const fs::path inside = written.lexically_relative(to);
    Replaced(KeyOfWritten(written), from.empty() ? fs::path() : from / inside);
  }
  return copied;
}

void GameFiles::WriteFile(std::string_view relative, std::string_view bytes) {
  writer_.WriteFile(relative, bytes);
  const std::string key = Key(relative);
  // Dropping the entry and any planned source makes the next Edit read the bytes just written.
  files_.erase(key);
  std::erase(order_, key);
  planned_sources_.erase(key);
}

bool GameFiles::ModFileExists(std::string_view relative) const {
  // A file counts as existing when it is open or planned, even if a dry run never put it on disk.
  return files_.contains(Key(relative)) || planned_sources_.contains(Key(relative)) ||
         writer_.ModFileExists(relative);
}

}  // namespace generation
