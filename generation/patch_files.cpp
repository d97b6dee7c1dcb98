#include "generation/patch_files.h"

#include <string>

#include "config/option_keys.h"
#include "errors/guard.h"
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
    engine.SetWorking(file.document(), file.Index(patch.key_kind));
    MissObserver observer(c.log, c.mod.ModRelative(patch.target), std::string(patch.patch));
    // A patch that fails part of the way leaves its file as it found it: the file it would have
    // written is never saved.
    const xmlengine::Document before = file.document();
    try {
      engine.RunPatch(*text, &observer);
    } catch (...) {
      file.document() = before;
      file.DropIndex();
      throw;
    }
    file.document().RemoveBlankLines();
    file.DropIndex();
    return true;
  });
}

}  // namespace generation
