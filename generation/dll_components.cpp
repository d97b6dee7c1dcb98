#include "generation/dll_components.h"

#include <string>

#include "config/option_keys.h"
#include "generation/patch_files.h"
#include "generation/rule_edits.h"
#include "generation/settings_folder_files.h"

namespace generation {
namespace {

// "Assets\XML\Units\CIV4UnitInfos.xml" split into its folder and its name.
std::pair<std::string, std::string> FolderAndName(const std::string& path) {
  const size_t slash = path.rfind('\\');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

void ScheduleSettingsFolderFiles(StageContext& c) {
  if (c.inputs.dry_run) {
    WriteSettingsFolderFiles(c.inputs, c.settings_files_asked, c.log);
    return;
  }
  // Outside the mod: written once the new mod has taken its place, so that a run that fails
  // leaves the user's settings as they were.
  c.after_commit.push_back([&inputs = c.inputs, asked = c.settings_files_asked, &log = c.log] {
    WriteSettingsFolderFiles(inputs, asked, log);
  });
}

}  // namespace

void RunCopyPlan(StageContext& c, const CopyPlan& plan) {
  bool settings_scheduled = false;
  for (const CopyStep& step : plan) {
    switch (step.kind) {
      case CopyKind::kFile:
        c.mod.CopyFromData(step.source, step.target, step.name);
        break;
      case CopyKind::kFileIfAbsent:
        if (!c.mod.ModFileExists(step.target)) {
          const auto [folder, name] = FolderAndName(step.target);
          c.mod.CopyFromData(step.source, folder, name);
        }
        break;
      case CopyKind::kFolder:
        c.mod.CopyFolderFromData(step.source, step.target);
        break;
      case CopyKind::kPatch:
        ApplyDataPatch(c, {step.source, step.target, step.base, step.key_kind});
        break;
      case CopyKind::kSettingsFolder:
        // One writer takes every such step of the plan, in order.
        if (!settings_scheduled) ScheduleSettingsFolderFiles(c);
        settings_scheduled = true;
        break;
    }
  }
}

void CopyDllBaseFiles(StageContext& c) { RunCopyPlan(c, DllBaseFilesPlan(c.options())); }

void BuildOrCopyBuildFiles(StageContext& c) {
  if (c.options().Checked(config::option_keys::kJungleChoppingYieldsHammers)) {
    BuildBuildInfosFile(c);
  } else {
    RunCopyPlan(c, DllBuildFilesPlan(c.options()));
  }
}

void BuildOrCopyVictoryFile(StageContext& c) {
  BuildVictoryFile(c);  // nothing when the percentages are the standard ones
  RunCopyPlan(c, DllVictoryFilePlan(c.options()));
}

void BuildOrCopyFeatureFile(StageContext& c) {
  BuildFeatureFile(c);  // nothing when the rates are the standard ones
  RunCopyPlan(c, DllFeatureFilePlan(c.options()));
}

void CopyImagePacks(StageContext& c) { RunCopyPlan(c, ImagePacksPlan(c.options())); }
void CopyMapsAndScenarios(StageContext& c) { RunCopyPlan(c, MapsAndScenariosPlan(c.options())); }

void CopyDllComponentFiles(StageContext& c) {
  RunCopyPlan(c, DllComponentFilesPlan(c.options()));
  EditStormGrowth(c);  // the storms' rate, on the feature file the component put in place
}

void CopyMapSizes(StageContext& c) { RunCopyPlan(c, MapSizesPlan(c.options())); }
void ApplyCommanderPatches(StageContext& c) { RunCopyPlan(c, CommanderPatchesPlan(c.options())); }

}  // namespace generation
