#include "generation/data_patch.h"

#include <string>

#include "config/option_keys.h"
#include "errors/guard.h"
#include "platform/file_io.h"
#include "xmlengine/codes.h"
#include "xmlengine/engine.h"

namespace generation {
namespace {

// The main window's check boxes as the option snapshot holds them, for "[if checked]".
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

}  // namespace

bool ApplyDataPatch(StageContext& c, std::string_view target, std::string_view patch,
                    std::string_view base, xmlengine::KeyKind kind) {
  return errors::Guarded(xmlengine::codes::kApplyPatchFile, [&] {
    // The patch is read before the file is opened, so that a missing one leaves the set as it was.
    const fs::path patch_file = c.mod.DataPath(patch);
    const auto text = patch_file.empty() ? std::nullopt : platform::ReadFileBytes(patch_file);
    if (!text) {
      c.log.MissingSource(patch_file.empty() ? fs::path(std::string(patch)) : patch_file);
      return false;
    }
    OpenGameFile& file = c.mod.Edit(target, base);
    xmlengine::Engine engine;
    const SnapshotCheckBoxes boxes(c.options());
    engine.set_check_boxes(&boxes);
    engine.set_forts(c.options().Checked(config::option_keys::kFootUnitsBuildForts));
    engine.SetWorking(file.document(), file.Index(kind));
    const xmlengine::PatchSummary summary = engine.RunPatch(*text);
    engine.RemoveBlankLines(file.document());
    // The patch put lines in and took lines out past the index's knowledge.
    file.DropIndex();
    const size_t missed = summary.entries_selecting_nothing + summary.entries_without_match;
    if (missed > 0) {
      c.log.Missed(c.mod.ModRelative(target), std::to_string(missed) +
                                                  (missed == 1 ? " entry" : " entries") + " of " +
                                                  std::string(patch) + " changed nothing");
    }
    return true;
  });
}

}  // namespace generation
