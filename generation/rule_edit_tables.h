// The rule edits of the game's XML files as data: for each game file, what the option state asks
// of it (the file, its base in the data folder, the key kind and the line edits). Running a plan is
// rule_edits.h's business.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/option_snapshot.h"
#include "generation/stage_context.h"
#include "xmlengine/key_index.h"
#include "xmlengine/record_edit.h"

namespace generation {

struct RuleFilePlan {
  std::string_view code;  // location code of the step
  std::string target;     // the mod's file, "Assets\XML\GameInfo\CIV4HandicapInfo.xml"
  std::string base;       // its base in the data folder, "XML\CIV4HandicapInfo.xml"
  // Made anew from the base, with the edit header (else the mod's copy is edited).
  bool create = true;
  xmlengine::KeyKind kind = xmlengine::KeyKind::kType;
  std::vector<xmlengine::LineEdit> edits;
  // The last line that is this closing tag alone gets the records of these data files in front of
  // it (whole records, as the data files hold them).
  std::string closing_tag;
  std::vector<std::string> records_before_closing;
};

// Each is nullopt when the option state leaves the file alone.
std::optional<RuleFilePlan> TechnologyPlan(const config::OptionSnapshot& o,
                                           const NewTechnologyMarks& marks);
std::optional<RuleFilePlan> BuildingPlan(const config::OptionSnapshot& o);
std::optional<RuleFilePlan> ProjectPlan(const config::OptionSnapshot& o);
std::optional<RuleFilePlan> ImprovementPlan(const config::OptionSnapshot& o);
std::optional<RuleFilePlan> HandicapPlan(const config::OptionSnapshot& o);
std::optional<RuleFilePlan> ProcessPlan(const config::OptionSnapshot& o);
std::optional<RuleFilePlan> BuildInfosPlan(const config::OptionSnapshot& o);
std::optional<RuleFilePlan> VictoryPlan(const config::OptionSnapshot& o);
std::optional<RuleFilePlan> FeaturePlan(const config::OptionSnapshot& o);
std::optional<RuleFilePlan> CivilizationArtPlan(const config::OptionSnapshot& o);

// Edits of the mod's copies (the base is copied in first when the mod has none), on every record
// the key selects. Called by the rows of the rule options applied by files, Next War and Future
// Life, and the civilization packs.
std::optional<RuleFilePlan> MountedCityPenaltyPlan(const config::OptionSnapshot& o);
std::optional<RuleFilePlan> AirCombatLimitPlan(const config::OptionSnapshot& o);
std::optional<RuleFilePlan> CannonInterceptionPlan(const config::OptionSnapshot& o);
std::optional<RuleFilePlan> WorkboatRevealPlan(const config::OptionSnapshot& o);
std::optional<RuleFilePlan> SubmarineTargetsPlan(const config::OptionSnapshot& o);
std::optional<RuleFilePlan> SiegeCollateralPlan(const config::OptionSnapshot& o);
enum class Wonder { kPyramids = 0, kShwedagon = 1 };
std::optional<RuleFilePlan> WonderFreeBuildingPlan(const config::OptionSnapshot& o, Wonder wonder);
std::optional<RuleFilePlan> StormGrowthPlan(const config::OptionSnapshot& o);
std::optional<RuleFilePlan> FutureTechPrereqsPlan(const config::OptionSnapshot& o);
std::optional<RuleFilePlan> AddedCivFlagsPlan(const config::OptionSnapshot& o);
// The base of the unit file: the game's, or the DLL component's variant.
std::string UnitFileBase(const config::OptionSnapshot& o);
// A pair of Stability.ini: a unit class and its stability.
struct StabilityEntry {
  std::string unit_class;
  std::string value;
};
// The second unit-file step; the record keys of the helicopters and the stability pairs come from
// the data folder's Hellicopters.ini and EoW\Stability.ini.
std::optional<RuleFilePlan> UnitFileLatePlan(const config::OptionSnapshot& o,
                                             const std::vector<std::string>& helicopter_keys,
                                             const std::vector<StabilityEntry>& stability);
// The rule edits of the unit-file step, on the unit file that step makes; the keys come from the
// data folder's HellicopterCargo.ini (whole record keys) and BUILD_FORT.ini (unit classes).
RuleFilePlan UnitFileStepPlan(const config::OptionSnapshot& o,
                              const std::vector<std::string>& cargo_keys,
                              const std::vector<std::string>& fort_keys);
// One upgrade to `upgrade_class` for the records whose key line contains `record_key`.
RuleFilePlan FutureUpgradePlan(std::string_view record_key, std::string_view upgrade_class);

}  // namespace generation
