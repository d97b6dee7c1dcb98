/*
 * Applies the rule-file plans from the tables to the mod's game files. Each step runs under an
 * error guard named by its location code. RunRuleFilePlan reads any data records, then creates or
 * opens the file. It applies each line edit through the key index of the plan's kind, logs edits
 * that match nothing, and puts the records in front of the last closing tag. The stage functions
 * build a plan from the option snapshot and run it only when one comes back. The two unit-file
 * stages read their .ini key lists first.
 */
#include "generation/rule_edits.h"

#include "config/option_keys.h"
#include "errors/guard.h"
#include "platform/file_io.h"
#include "platform/system_error.h"

namespace generation {
namespace {

// The records of a data file as one replacement text: its lines, without the line end after the
// last one.
std::string RecordsText(GameFiles& files, const std::string& source) {
  // An empty data path counts as a missing file, and so does a failed read. Either way a
  // SystemError with ENOENT is thrown.
  const fs::path path = files.DataPath(source);
  const auto bytes = path.empty() ? std::nullopt : platform::ReadFileBytes(path);
  if (!bytes) throw platform::SystemError("the records file is missing: " + source, ENOENT);
  std::string text = *bytes;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::string Describe(const xmlengine::LineEdit& edit, const xmlengine::LineEditResult& result) {
  // No records means the key selected nothing. Otherwise the count is the records that lacked the
  // line. With 3 records and 1 changed, the text reads "in 2 of the records".
  if (result.records == 0) return "no record " + edit.record_key;
  return "no line " + edit.search + " in " + std::to_string(result.records - result.changed) +
         " of the records " + edit.record_key;
}

// The non-empty lines of a data file, without their line ends.
std::vector<std::string> DataLines(GameFiles& files, const std::string& source) {
  std::string text = RecordsText(files, source);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    // CR and LF split the text on their own, so a CRLF leaves an empty piece between them, and the
    // empty check drops it. "A\r\nB" yields "A", "" and "B", which keeps A and B. Blank lines are
    // dropped the same way.
    const size_t end = text.find_first_of("\r\n", start);
    const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    if (!line.empty()) lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void Run(StageContext& c, const std::optional<RuleFilePlan>& plan) {
  // A nullopt plan does nothing.
  if (plan) RunRuleFilePlan(c, *plan);
}

}  // namespace

bool RunRuleFilePlan(StageContext& c, const RuleFilePlan& plan) {
  // The lambda always returns true. What comes back to the caller is what Guarded returns.
  return errors::Guarded(plan.code, [&] {
    // Whatever the step needs from the data is read before the file is opened, so that a step
    // that fails leaves the set as it was.
    std::vector<std::string> records;
    for (const std::string& source : plan.records_before_closing) {
      records.push_back(RecordsText(c.mod, source));
    }
    OpenGameFile& file =
        plan.create ? c.mod.Create(plan.target, plan.base) : c.mod.Edit(plan.target, plan.base);
    xmlengine::Document& document = file.document();
    // The plan's kind must match the keys its edits use: class keys for the unit steps, type keys
    // for the others.
    xmlengine::KeyIndex& index = file.Index(plan.kind);
    const fs::path shown = c.mod.ModRelative(plan.target);
    for (const xmlengine::LineEdit& edit : plan.edits) {
      const auto result = xmlengine::ApplyLineEdit(document, index, edit);
      // A miss is logged and the remaining edits still run.
      if (result.missed()) c.log.Missed(shown, Describe(edit, result));
    }
    if (!plan.closing_tag.empty()) {
      // Only the last line that is the closing tag alone is used, searched over the whole
      // document.
      const size_t line = xmlengine::FindEditLine(document, plan.closing_tag, 0, document.size(),
                                                  /*last=*/true);
      if (line == xmlengine::Document::npos) {
        c.log.Missed(shown, "no line " + plan.closing_tag);
      } else {
        std::string text;
        // Each record is followed by CRLF, and the tag is put back with one tab. Two records give
        // "R1\r\nR2\r\n\t" and then the tag.
        for (const std::string& record : records) text += record + "\r\n";
        text += "\t" + plan.closing_tag;
        document.Replace(line, 1, text);
        // The single line becomes several, which moves the lines after it.
        file.DropIndex();  // built again when it is next needed
      }
    }
    return true;
  });
}

void BuildTechAndBuildingFiles(StageContext& c) {
  Run(c, TechnologyPlan(c.options(), c.marks));
  Run(c, BuildingPlan(c.options()));
}

void BuildProjectFile(StageContext& c) { Run(c, ProjectPlan(c.options())); }
void BuildImprovementFile(StageContext& c) { Run(c, ImprovementPlan(c.options())); }
void BuildHandicapFile(StageContext& c) { Run(c, HandicapPlan(c.options())); }
void BuildProcessFile(StageContext& c) { Run(c, ProcessPlan(c.options())); }
void BuildBuildInfosFile(StageContext& c) { Run(c, BuildInfosPlan(c.options())); }
void BuildVictoryFile(StageContext& c) { Run(c, VictoryPlan(c.options())); }
void BuildFeatureFile(StageContext& c) { Run(c, FeaturePlan(c.options())); }
void BuildCivArtFile(StageContext& c) { Run(c, CivilizationArtPlan(c.options())); }

void EditMountedCityPenalty(StageContext& c) { Run(c, MountedCityPenaltyPlan(c.options())); }
void EditAirCombatLimit(StageContext& c) { Run(c, AirCombatLimitPlan(c.options())); }
void EditCannonInterception(StageContext& c) { Run(c, CannonInterceptionPlan(c.options())); }
void EditWorkboatReveal(StageContext& c) { Run(c, WorkboatRevealPlan(c.options())); }
void EditSubmarineTargets(StageContext& c) { Run(c, SubmarineTargetsPlan(c.options())); }
void EditSiegeCollateral(StageContext& c) { Run(c, SiegeCollateralPlan(c.options())); }
void EditWonderFreeBuilding(StageContext& c, Wonder wonder) {
  Run(c, WonderFreeBuildingPlan(c.options(), wonder));
}
void EditStormGrowth(StageContext& c) { Run(c, StormGrowthPlan(c.options())); }
void EditFutureTechPrereqs(StageContext& c) { Run(c, FutureTechPrereqsPlan(c.options())); }
void EditAddedCivFlags(StageContext& c) { Run(c, AddedCivFlagsPlan(c.options())); }
// This stage has its own guard code, so a missing .ini file stops the stage before the plan runs.
void EditUnitFileLate(StageContext& c) {
  errors::Guarded("08.031-03", [&] {
    namespace keys = config::option_keys;
    const auto& o = c.options();
    std::vector<std::string> helicopters;
    if (o.Checked(keys::kHelicoptersOverSeaAndHills)) {
      // The file is read only when the helicopter option is checked, and the key list stays empty
      // otherwise.
      helicopters = DataLines(c.mod, "XML\\Hellicopters.ini");
    }
    std::vector<StabilityEntry> stability;
    if (o.DllComponentOn() && o.EvolutionOfWar() && o.Checked(keys::kStorms)) {
      const auto lines = DataLines(c.mod, "XML\\EoW\\Stability.ini");
      // The lines pair up in order as class then value. With 5 lines, 2 pairs are made and the
      // fifth line is dropped.
      for (size_t n = 0; n + 1 < lines.size(); n += 2)
        stability.push_back({lines[n], lines[n + 1]});
    }
    Run(c, UnitFileLatePlan(o, helicopters, stability));
  });
}

void EditUnitFileStep(StageContext& c) {
  errors::Guarded("08.032-01", [&] {
    // The cargo file is always read, even when the forts option is off.
    const auto cargo = DataLines(c.mod, "XML\\HellicopterCargo.ini");
    std::vector<std::string> forts;
    if (c.options().Checked(config::option_keys::kFootUnitsBuildForts)) {
      forts = DataLines(c.mod, "XML\\BUILD_FORT.ini");
    }
    RunRuleFilePlan(c, UnitFileStepPlan(c.options(), cargo, forts));
  });
}

void AddFutureUpgrade(StageContext& c, std::string_view record_key,
                      std::string_view upgrade_class) {
  RunRuleFilePlan(c, FutureUpgradePlan(record_key, upgrade_class));
}

}  // namespace generation
