#include "generation/future_packs.h"

#include <set>
#include <string>

#include "errors/guard.h"
#include "generation/fragment_files.h"
#include "generation/patch_files.h"
#include "generation/rule_edits.h"
#include "platform/text.h"

namespace generation {
namespace {

constexpr std::string_view kProjectFile = "Assets\\XML\\GameInfo\\CIV4ProjectInfo.xml";

// The unit class lines of the mod's unit file, without indentation and in lower case.
std::set<std::string> UnitClassLines(StageContext& c, const std::string& target,
                                     const std::string& base) {
  std::set<std::string> lines;
  errors::Guarded("08.031-09", [&] {
    const xmlengine::Document& units = c.mod.Edit(target, base).document();
    for (size_t n = 0; n < units.size(); ++n) {
      std::string line = platform::AsciiLower(units.line(n));
      if (line.find("<class>") == std::string::npos) continue;
      line.erase(0, line.find_first_not_of(" \t"));
      line.erase(line.find_last_not_of(" \t") + 1);
      lines.insert(std::move(line));
    }
    return true;
  });
  return lines;
}

void Run(StageContext& c, const FutureStep& step, const FutureChoices& choices) {
  // The mod's game file, and its base: the file of that name in the step's base folder.
  const std::string target = "Assets\\XML\\" + std::string(step.game_file) + ".xml";
  const size_t slash = step.game_file.rfind('\\');
  const std::string base = (step.base.empty() ? std::string("XML\\") : std::string(step.base)) +
                           std::string(step.game_file.substr(slash + 1)) + ".xml";
  switch (step.action) {
    case FutureAction::kCopyFolder:
      c.mod.CopyFolderFromData(step.name, "Assets");
      return;
    case FutureAction::kInsert: {
      const std::string fragment = "XML\\Next War\\" + std::string(step.name) + ".ini";
      InsertDataFragment(c, {fragment, target, base, step.kind, step.anchors->after_line,
                             step.anchors->record_key});
      return;
    }
    case FutureAction::kPatch: {
      const std::string patch = std::string(step.folder) + std::string(step.name) + ".ini";
      ApplyDataPatch(c, {patch, target, base, step.kind});
      return;
    }
    case FutureAction::kTechPrereqs:
      EditFutureTechPrereqs(c);
      return;
    case FutureAction::kUpgrades: {
      // Most of the units that upgrade to the pack's are new units the user may not have chosen:
      // an upgrade is added only to a unit the mod has, so that the report's misses stay the
      // edits that should have found something.
      const std::set<std::string> classes = UnitClassLines(c, target, base);
      for (const FutureUpgrade& upgrade : FutureUpgrades()) {
        if (upgrade.when(choices) && classes.contains(platform::AsciiLower(upgrade.record_key))) {
          AddFutureUpgrade(c, upgrade.record_key, upgrade.upgrade_class);
        }
      }
      return;
    }
  }
}

void RunSteps(StageContext& c, std::span<const FutureStep> steps) {
  const FutureChoices choices = FutureChoices::From(c.options());
  for (const FutureStep& step : steps) {
    if (step.when(choices)) Run(c, step, choices);
  }
}

}  // namespace

void CopyNextWarProjectFile(StageContext& c) {
  if (!c.mod.ModFileExists(kProjectFile)) {
    c.mod.CopyFromData("XML\\Next War\\Change\\CIV4ProjectInfo.xml", "Assets\\XML\\GameInfo");
  }
}

void AddNextWar(StageContext& c) { RunSteps(c, NextWarSteps()); }
void AddFutureLife(StageContext& c) { RunSteps(c, FutureLifeSteps()); }

}  // namespace generation
