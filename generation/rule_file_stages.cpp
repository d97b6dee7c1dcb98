/*
 * Carries out the actions that rule_file_steps.cpp selects for a stage row. RunRuleFileRow fetches
 * the actions for the current options and hands each one, in order, to a visitor. The visitor
 * turns the action into a patch, a copy, a rule edit, a speed-file write or a progress tick. The
 * speed files are joined from fragments of the data folder. KeepBarbarianCities then edits that
 * same handicap file in place, limited to the levels the fragments kept.
 */
#include "generation/rule_file_stages.h"

#include <optional>
#include <string>

#include "config/option_keys.h"
#include "errors/guard.h"
#include "generation/patch_files.h"
#include "generation/rule_edits.h"
#include "generation/rule_file_steps.h"
#include "platform/file_io.h"
#include "platform/system_error.h"
#include "platform/text.h"

namespace generation {
namespace {

// The location code that every guarded copy and speed-file write in this file is reported under.
constexpr char kRunCode[] = "03.013-01";

// The name of a game file below its folder: "Units\CIV4UnitInfos" -> "CIV4UnitInfos".
std::string_view Leaf(std::string_view game_file) {
  // A name with no backslash is already a leaf and comes back whole.
  const size_t slash = game_file.rfind('\\');
  return slash == std::string_view::npos ? game_file : game_file.substr(slash + 1);
}

// Visitor for std::visit over RuleFileAction, with one overload for each alternative.
class StepRunner {
 public:
  explicit StepRunner(StageContext& c) : c_(c) {}

  void operator()(const PatchStep& s) const {
    const std::string patch = std::string(s.folder) + std::string(s.patch) + ".ini";
    const std::string target = "Assets\\XML\\" + std::string(s.game_file) + ".xml";
    // Only the leaf is joined to the base folder. With kNextWarBase, "Units\CIV4PromotionInfos"
    // takes its base from "XML\Next War\Not files\CIV4PromotionInfos.xml".
    const std::string base = std::string(s.base_folder) + std::string(Leaf(s.game_file)) + ".xml";
    ApplyDataPatch(c_, {patch, target, base, s.kind});
  }
  void operator()(const FileCopy& copy) const {
    errors::Guarded(kRunCode,
                    [&] { c_.mod.CopyFromData(copy.source, copy.target_folder, copy.name); });
  }
  void operator()(const FolderCopy& copy) const {
    errors::Guarded(kRunCode, [&] { c_.mod.CopyFolderFromData(copy.source, "Assets"); });
  }
  void operator()(const RuleEditStep& step) const { step.edit(c_); }
  void operator()(const SpeedFiles&) const { WriteSpeedFiles(c_); }
  void operator()(const ProgressStep&) const { c_.log.Step(0); }

 private:
  StageContext& c_;
};

// The file's text from its fragments; nullopt when a fragment it needs is missing (each missing
// one is named).
std::optional<std::string> Assemble(StageContext& c, const SpeedFile& file) {
  std::string text;
  bool complete = true;
  for (const SpeedFragment& fragment : file.fragments) {
    // Option 0 marks a fixed fragment. Any other value is the check box that decides, and an
    // unchecked fragment is skipped without a report.
    if (fragment.option != 0 && !c.options().Checked(fragment.option)) continue;
    const fs::path path = c.mod.DataPath(fragment.file);
    if (path.empty() || !platform::IsFile(path)) {
      // The loop goes on after a miss, so every missing fragment of the file is named in one run.
      // The raw fragment name is reported when DataPath gives no path.
      c.log.MissingSource(path.empty() ? fs::path(std::string(fragment.file)) : path);
      complete = false;
      continue;
    }
    const auto bytes = platform::ReadFileBytes(path);
    if (!bytes) throw platform::SystemError("cannot read " + path.string());
    // Each fragment is split into lines and joined again with CR LF ends before it is appended,
    // whatever line ends its source had.
    text += platform::JoinLinesCrLf(platform::SplitLines(*bytes));
  }
  // After a miss the remaining fragments are still read, but nothing is returned, so a partly
  // assembled file is never written.
  if (!complete) return std::nullopt;
  return text;
}

// The difficulty levels the mod may leave out, by their type.
struct Level {
  std::string_view type;
  int option;
};
constexpr Level kRemovableLevels[] = {
    {"HANDICAP_SETTLER", config::option_keys::kLevelSettler},
    {"HANDICAP_WARLORD", config::option_keys::kLevelWarlord},
    {"HANDICAP_PRINCE", config::option_keys::kLevelPrince},
    {"HANDICAP_MONARCH", config::option_keys::kLevelMonarch},
    {"HANDICAP_EMPEROR", config::option_keys::kLevelEmperor},
    {"HANDICAP_IMMORTAL", config::option_keys::kLevelImmortal},
    {"HANDICAP_DEITY", config::option_keys::kLevelDeity},
};

}  // namespace

void RunRuleFileRow(StageContext& c, int row) {
  const StepRunner runner(c);
  for (const RuleFileAction& action : RuleFileSteps(row, c.options())) {
    std::visit(runner, action);
  }
}

void WriteSpeedFiles(StageContext& c) {
  for (const SpeedFile& file : SpeedFileFragments()) {
    errors::Guarded(kRunCode, [&] {
      const auto text = Assemble(c, file);
      if (text) c.mod.WriteFile(file.target, *text);
    });
  }
}

void KeepBarbarianCities(StageContext& c) {
  auto plan = HandicapPlan(c.options());
  if (!plan) return;
  // With create false, the plan edits the handicap file that WriteSpeedFiles has just written,
  // instead of making it anew from its base.
  plan->create = false;
  // Drops each edit aimed at a level whose check box is off. Assemble left that level's fragment
  // out, so the edit would find no record and be listed in the report. The first level type found
  // in the record key decides, and keys that name no level stay.
  std::erase_if(plan->edits, [&c](const xmlengine::LineEdit& edit) {
    for (const Level& level : kRemovableLevels) {
      if (edit.record_key.find(">" + std::string(level.type) + "<") != std::string::npos) {
        return !c.options().Checked(level.option);
      }
    }
    return false;
  });
  RunRuleFilePlan(c, *plan);
}

}  // namespace generation
