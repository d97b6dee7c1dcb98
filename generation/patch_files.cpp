#include "generation/patch_files.h"

#include <map>
#include <string>

#include "config/option_keys.h"
#include "errors/guard.h"
#include "generation/xml_nesting.h"
#include "platform/file_io.h"
#include "platform/system_error.h"
#include "platform/text.h"
#include "xmlengine/check_boxes.h"
#include "xmlengine/codes.h"
#include "xmlengine/engine.h"

namespace generation {
namespace {

// The main window's check boxes as the patch language asks for them, from the run's snapshot.
class SnapshotCheckBoxes : public xmlengine::CheckBoxSource {
 public:
  explicit SnapshotCheckBoxes(const config::OptionSnapshot& options) : options_(options) {}
  xmlengine::CheckBoxState State(std::string_view name) const override {
    switch (options_.CheckBox(name)) {
      case config::CheckBoxState::kAbsent:
        return xmlengine::CheckBoxState::kAbsent;
      case config::CheckBoxState::kNotCheckBox:
        return xmlengine::CheckBoxState::kNotACheckBox;
      case config::CheckBoxState::kOn:
        return xmlengine::CheckBoxState::kEnabledAndChecked;
      case config::CheckBoxState::kOff:
        break;
    }
    return xmlengine::CheckBoxState::kOther;
  }

 private:
  const config::OptionSnapshot& options_;
};

// Entries that selected no record, or found their pattern in none, go to the run's misses.
class MissObserver : public xmlengine::PatchObserver {
 public:
  MissObserver(RunLog& log, fs::path shown, std::string patch)
      : log_(log), shown_(std::move(shown)), patch_(std::move(patch)) {}
  void OnEntry(const xmlengine::PatchEntryReport& entry) override {
    if (entry.records_selected == 0) {
      log_.Missed(shown_, patch_ + ": no record " + entry.key_used);
    } else if (entry.replacements == 0) {
      log_.Missed(shown_, patch_ + ": no line " +
                              (entry.pattern.empty() ? std::string() : entry.pattern.back()) +
                              " in " + entry.key_used);
    }
  }

 private:
  RunLog& log_;
  fs::path shown_;
  std::string patch_;
};

// The value of a "<Type>X</Type>" line as written; empty for any other line.
std::string_view TypeSpelling(std::string_view line) {
  constexpr std::string_view kOpen = "<type>";
  constexpr std::string_view kClose = "</type>";
  const std::string_view text = platform::Trim(line);
  if (text.size() <= kOpen.size() + kClose.size() ||
      platform::AsciiLower(text.substr(0, kOpen.size())) != kOpen ||
      platform::AsciiLower(text.substr(text.size() - kClose.size())) != kClose) {
    return {};
  }
  return text.substr(kOpen.size(), text.size() - kOpen.size() - kClose.size());
}

// The same, ASCII-lower-case: types compare without case.
std::string TypeValue(std::string_view line) { return platform::AsciiLower(TypeSpelling(line)); }

struct TypeCount {
  std::string spelling;
  size_t count = 0;
};

// The record types the bodies of a patch write ("<Type>X</Type>" lines), other than the type of
// the record the entry edits: the records the patch may add.
std::map<std::string, TypeCount> AddedTypes(std::string_view patch) {
  std::map<std::string, TypeCount> types;
  bool in_body = false;
  std::string key;  // the type the entry's key line names
  size_t start = 0;
  while (start <= patch.size()) {
    size_t end = patch.find('\n', start);
    if (end == std::string_view::npos) end = patch.size();
    std::string_view line = patch.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    start = end + 1;
    if (in_body) {
      if (line.starts_with('}')) {
        in_body = false;
        key.clear();
      } else if (std::string type = TypeValue(line); !type.empty() && type != key) {
        types.emplace(std::move(type), TypeCount{std::string(TypeSpelling(line))});
      }
    } else if (line.starts_with('{')) {
      in_body = true;
    } else if (key.empty() && !platform::Trim(line).empty()) {
      key = TypeValue(line);
      if (key.empty()) key = "\n";  // a key of another kind: no type is the entry's own
    }
  }
  return types;
}

// How often each of the types stands as a "<Type>" line of the document.
void CountTypes(const xmlengine::Document& document, std::map<std::string, TypeCount>& types) {
  for (auto& [type, count] : types) count.count = 0;
  for (size_t n = 0; n < document.size(); ++n) {
    const auto found = types.find(TypeValue(document.line(n)));
    if (found != types.end()) ++found->second.count;
  }
}

}  // namespace

bool ApplyDataPatch(StageContext& c, const DataPatch& patch) {
  return errors::Guarded(xmlengine::codes::kApplyPatchFile, [&] {
    const fs::path source = c.mod.DataPath(patch.patch);
    if (source.empty() || !platform::IsFile(source)) {
      c.log.MissingSource(source.empty() ? fs::path(std::string(patch.patch)) : source);
      return false;
    }
    const auto text = platform::ReadFileBytes(source);
    if (!text) throw platform::SystemError("cannot read " + source.string());
    OpenGameFile& file = c.mod.Edit(patch.target, patch.base);
    const SnapshotCheckBoxes boxes(c.options());
    xmlengine::Engine engine;
    engine.set_check_boxes(&boxes);
    engine.set_forts(c.options().Checked(config::option_keys::kFootUnitsBuildForts));
    engine.SetValueMode(patch.value);
    engine.SetWorking(file.document(), file.Index(patch.key_kind));
    MissObserver observer(c.log, c.mod.ModRelative(patch.target), std::string(patch.patch));
    // A patch that fails part of the way leaves its file as it found it: the file it would have
    // written is never saved.
    const xmlengine::Document before = file.document();
    std::map<std::string, TypeCount> types = AddedTypes(*text);
    if (!types.empty()) CountTypes(before, types);
    const std::map<std::string, TypeCount> types_before = types;
    try {
      engine.RunPatch(*text, &observer);
    } catch (...) {
      file.document() = before;
      file.DropIndex();
      throw;
    }
    file.document().RemoveBlankLines();
    // Nor does one leave well-formed markup broken (a record opened and not closed, say): it is
    // left out and named, by the lines of the file as it would be written.
    if (!KeepNesting(c, file, before, patch.patch, patch.target)) return false;
    // A record the patch added although its type already stood in the file: the game keeps only
    // one of the two, so the run names it.
    if (!types.empty()) {
      CountTypes(file.document(), types);
      for (const auto& [type, now] : types) {
        const size_t had = types_before.at(type).count;
        if (had > 0 && now.count > had) {
          c.log.Warning(std::string(patch.patch) + " adds the record " + now.spelling + " to " +
                        c.mod.ModRelative(patch.target).string() + ", which already holds it");
        }
      }
    }
    file.DropIndex();
    return true;
  });
}

}  // namespace generation
