/*
 * Holds, as one static table, every file action of the rule-file stage rows, each with its row and
 * the option test that admits it. RuleFileSteps scans that table and returns, in table order, the
 * actions of one row whose test passes; rule_file_stages.cpp runs them in that order. Order inside
 * a row carries meaning. When several copies land on the same target, the later one overwrites the
 * earlier, and the barbarian-cities edit follows the speed files it edits. Describe turns any
 * action into a single line of text, and SpeedFileFragments lists the ordered pieces of the two
 * assembled files.
 */
#include "generation/rule_file_steps.h"

#include "config/option_keys.h"
#include "generation/option_groups.h"
#include "generation/rule_edits.h"
#include "generation/rule_file_stages.h"

namespace generation {
namespace {

namespace keys = config::option_keys;
using config::OptionSnapshot;
using K = xmlengine::KeyKind;
using When = bool (*)(const OptionSnapshot&);

// Patch folders below the data folder.
constexpr std::string_view kOther = "XML\\Other\\";
constexpr std::string_view kEarlyOthers = "XML\\Early units\\Others\\";
constexpr std::string_view kSlowHeals = "XML\\Slow Heals\\";
constexpr std::string_view kSeaCities = "XML\\Sea cities\\";
constexpr std::string_view kReligionsFolder = "XML\\Religions\\";
constexpr std::string_view kNewCivics = "XML\\New Civics\\";
constexpr std::string_view kMagneticRoad = "XML\\Magnetic road\\";
constexpr std::string_view kNewSpeed = "XML\\New speed\\";

// Base folders other than XML\.
constexpr std::string_view kMedicsBase = "XML\\Early units\\Medics\\";
// Each of these names the folder that a game file's base comes from when the mod has no copy yet.
// StepRunner appends only the file's leaf name to it.
constexpr std::string_view kForcesBase = "XML\\Early units\\Forces\\";
constexpr std::string_view kNextWarBase = "XML\\Next War\\Not files\\";
constexpr std::string_view kNewSpeedBase = "XML\\New speed\\GameInfo\\";

// Game files below the mod's XML folder.
constexpr std::string_view kUnits = "Units\\CIV4UnitInfos";
// These paths are relative to the mod's Assets\XML folder and carry no extension. StepRunner adds
// "Assets\XML\" in front and ".xml" behind.
constexpr std::string_view kPromotions = "Units\\CIV4PromotionInfos";
constexpr std::string_view kBuilds = "Units\\CIV4BuildInfos";
constexpr std::string_view kUnitCombats = "BasicInfos\\CIV4UnitCombatInfos";
constexpr std::string_view kBuildings = "Buildings\\CIV4BuildingInfos";
constexpr std::string_view kBuildingClasses = "Buildings\\CIV4BuildingClassInfos";
constexpr std::string_view kSpecialBuildings = "Buildings\\CIV4SpecialBuildingInfos";
constexpr std::string_view kReligions = "GameInfo\\CIV4ReligionInfo";
constexpr std::string_view kCivics = "GameInfo\\CIV4CivicInfos";
constexpr std::string_view kCultureLevels = "GameInfo\\CIV4CultureLevelInfo";
constexpr std::string_view kLeaders = "Civilizations\\CIV4LeaderHeadInfos";
constexpr std::string_view kImprovements = "Terrain\\CIV4ImprovementInfos";
constexpr std::string_view kBonuses = "Terrain\\CIV4BonusInfos";
constexpr std::string_view kRoutes = "Misc\\CIV4RouteInfos";

// Folders of the mod that whole files go to.
constexpr std::string_view kModCivilizations = "Assets\\XML\\Civilizations";
// These are the targets of FileCopy. A copy replaces whatever file of that name the folder held.
constexpr std::string_view kModGameInfo = "Assets\\XML\\GameInfo";
constexpr std::string_view kModXml = "Assets\\XML";
constexpr std::string_view kModPython = "Assets\\Python";
constexpr std::string_view kModArt = "Assets\\XML\\Art";

// The key of the grid that Chosen reads a unit's entry from.
constexpr std::string_view kLandUnits = "ValueListEditor1";

// --- Conditions
bool Always(const OptionSnapshot&) { return true; }
// The option keys are template arguments, so each test is a plain function that fits the When
// pointer. The table's lambdas capture nothing and convert to that pointer as well.
template <int kKey>
bool On(const OptionSnapshot& o) {
  return o.Checked(kKey);
}
template <int kKey, int kOther>
bool Both(const OptionSnapshot& o) {
  return o.Checked(kKey) && o.Checked(kOther);
}
// Both DLL variants require the DLL component to be on. With it off, neither Eow nor RevDcm holds,
// whatever variant is stored.
bool Eow(const OptionSnapshot& o) { return o.DllComponentOn() && o.EvolutionOfWar(); }
bool RevDcm(const OptionSnapshot& o) { return o.DllComponentOn() && o.RevolutionDcm(); }
// The option, and the DLL variant or the interface language a file is for.
template <int kKey>
bool WithEow(const OptionSnapshot& o) {
  return o.Checked(kKey) && Eow(o);
}
template <int kKey>
bool WithRevDcm(const OptionSnapshot& o) {
  return o.Checked(kKey) && RevDcm(o);
}
template <int kKey>
bool WithoutRevDcm(const OptionSnapshot& o) {
  return o.Checked(kKey) && !RevDcm(o);
}
// The game's own core library: the DLL component off (or on without a variant chosen).
template <int kKey>
bool WithGameCore(const OptionSnapshot& o) {
  // With the component off and the option checked, this gives true, since Eow and RevDcm are both
  // false. With the component on and RevolutionDCM chosen, it gives false.
  return o.Checked(kKey) && !Eow(o) && !RevDcm(o);
}
// Russian and English split a checked option between the two interface languages. With the option
// unchecked, both give false.
template <int kKey>
bool Russian(const OptionSnapshot& o) {
  return o.Checked(kKey) && o.IsRussian();
}
template <int kKey>
bool English(const OptionSnapshot& o) {
  return o.Checked(kKey) && !o.IsRussian();
}
bool Chosen(const OptionSnapshot& o, std::string_view unit) {
  // A unit absent from the grid yields no value and counts as not chosen, the same as the "{None}"
  // entry.
  const auto value = o.GridValue(kLandUnits, unit);
  return value && *value != "{None}";
}

// One table entry: the stage row it runs in, the option test that admits it, and the action run
// when it is admitted.
struct Entry {
  int row;
  When when;
  RuleFileAction action;
};

// Built once, on the first call, as a function-local static. In row 3 the three civilization-file
// copies exclude each other by their tests, and row 40 picks one pair of script copies by DLL
// variant. In row 46 the route models are copied one over the other, so with both road options on,
// the mod keeps the last, combined file. Some patch entries of row 45 carry Always and are applied
// on every run of the row. Always progress entries tick even when every option of the row is off.
const std::vector<Entry>& Table() {
  static const std::vector<Entry> table = {
      // Barbarian settlers, or the civilizations of RevolutionDCM.
      {3, WithoutRevDcm<keys::kBarbarianSettlers>,
       FileCopy{"XML\\CIV4CivilizationInfos.xml", kModCivilizations, "CIV4CivilizationInfos.xml"}},
      {3, WithRevDcm<keys::kBarbarianSettlers>,
       FileCopy{"XML\\RevolutionDCM\\CIV4CivilizationInfos0.xml", kModCivilizations,
                "CIV4CivilizationInfos.xml"}},
      {3, [](const OptionSnapshot& o) { return !o.Checked(keys::kBarbarianSettlers) && RevDcm(o); },
       FileCopy{"XML\\RevolutionDCM\\CIV4CivilizationInfos1.xml", kModCivilizations,
                "CIV4CivilizationInfos.xml"}},
      {3, Always, ProgressStep{}},

      // Magnetic roads.
      {28, On<keys::kMagneticRoads>, FolderCopy{"Components\\Magnetic road\\Assets"}},
      {28, Russian<keys::kMagneticRoads>, FolderCopy{"Components\\Magnetic road\\Rus\\Assets"}},
      {28, On<keys::kMagneticRoads>, PatchStep{kBuilds, "CIV4BuildInfos", K::kType, kMagneticRoad}},
      {28, On<keys::kMagneticRoads>, PatchStep{kRoutes, "CIV4RouteInfos", K::kType, kMagneticRoad}},
      {28, Both<keys::kMagneticRoads, keys::kAdditionalResources>,
       PatchStep{kRoutes, "CIV4RouteInfos0", K::kType, kMagneticRoad}},
      {28, On<keys::kMagneticRoads>, PatchStep{kUnits, "CIV4UnitInfos", K::kType, kMagneticRoad}},
      {28, On<keys::kMagneticRoads>,
       PatchStep{kImprovements, "CIV4ImprovementInfos", K::kType, kMagneticRoad}},
      {28, Always, ProgressStep{}},

      // Slow healing.
      {36, On<keys::kSlowHealing>,
       PatchStep{kBuildings, "CIV4BuildingInfos", K::kBuildingClass, kSlowHeals}},
      {36, On<keys::kSlowHealing>,
       PatchStep{kPromotions, "CIV4PromotionInfos", K::kType, kSlowHeals, kMedicsBase}},
      {36, Always, ProgressStep{}},

      // Cuirassiers; the longbowman upgrades to the musketman (line of development item 13).
      {38, On<keys::kEarlyCuirassiers>, PatchStep{kUnits, "CIV4UnitInfos", K::kClass, kOther}},
      {38, [](const OptionSnapshot& o) { return o.LineItem(13); },
       PatchStep{kUnits, "CIV4UnitInfos0", K::kClass, kOther}},
      {38, Always, ProgressStep{}},

      // Civics: the whole civics file is a variant; the leaders' favourite civics follow it.
      {39, On<keys::kUniversalisCivics>, FolderCopy{"Components\\New civics\\Common\\Assets"}},
      {39, WithRevDcm<keys::kUniversalisCivics>,
       FileCopy{"XML\\New Civics\\RDCM_CIV4CivicInfos.xml", kModGameInfo, "CIV4CivicInfos.xml"}},
      {39, WithoutRevDcm<keys::kUniversalisCivics>,
       FileCopy{"XML\\New Civics\\CIV4CivicInfos.xml", kModGameInfo, "CIV4CivicInfos.xml"}},
      {39, English<keys::kUniversalisCivics>, FolderCopy{"Components\\New civics\\Eng\\Assets"}},
      {39, Russian<keys::kUniversalisCivics>, FolderCopy{"Components\\New civics\\Rus\\Assets"}},
      {39, On<keys::kUniversalisCivics>,
       PatchStep{kLeaders, "CIV4LeaderHeadInfos", K::kType, kNewCivics}},
      {39, Always, ProgressStep{}},

      // Religions: the scripts of the core library in use, then the patches. The two state-religion
      // restrictions belong to the changed religions and are applied only with them.
      {40, WithEow<keys::kChangedReligions>,
       FileCopy{"XML\\Religions\\PythonCallbackDefines2.xml", kModXml,
                "PythonCallbackDefines.xml"}},
      {40, WithEow<keys::kChangedReligions>,
       FileCopy{"XML\\Religions\\CvGameUtils1.py", kModPython, "CvGameUtils.py"}},
      {40, WithRevDcm<keys::kChangedReligions>,
       FileCopy{"XML\\Religions\\PythonCallbackDefines1.xml", kModXml,
                "PythonCallbackDefines.xml"}},
      {40, WithRevDcm<keys::kChangedReligions>,
       FileCopy{"XML\\Religions\\CvGameUtils.py", kModPython, "CvGameUtils.py"}},
      {40, WithGameCore<keys::kChangedReligions>,
       FileCopy{"XML\\Religions\\PythonCallbackDefines.xml", kModXml, "PythonCallbackDefines.xml"}},
      {40, WithGameCore<keys::kChangedReligions>,
       FileCopy{"XML\\Religions\\CvGameUtils.py", kModPython, "CvGameUtils.py"}},
      {40, On<keys::kChangedReligions>,
       PatchStep{kBuildingClasses, "CIV4BuildingClassInfos", K::kType, kReligionsFolder,
                 kForcesBase}},
      {40, On<keys::kChangedReligions>,
       PatchStep{kBuildings, "CIV4BuildingInfos", K::kType, kReligionsFolder}},
      {40, On<keys::kChangedReligions>,
       PatchStep{kReligions, "CIV4ReligionInfo", K::kType, kReligionsFolder}},
      {40, On<keys::kChangedReligions>,
       PatchStep{kSpecialBuildings, "CIV4SpecialBuildingInfos", K::kType, kReligionsFolder}},
      {40, On<keys::kChangedReligions>,
       PatchStep{kUnits, "CIV4UnitInfos", K::kType, kReligionsFolder}},
      {40, On<keys::kChangedReligions>,
       PatchStep{kCivics, "CIV4CivicInfos", K::kType, kReligionsFolder}},
      {40, Both<keys::kChangedReligions, keys::kStateReligionBuildings>,
       PatchStep{kBuildings, "CIV4BuildingInfos1", K::kType, kReligionsFolder}},
      {40, Both<keys::kChangedReligions, keys::kStateReligionMissionaries>,
       PatchStep{kUnits, "CIV4UnitInfos1", K::kType, kReligionsFolder}},
      {40, Always, ProgressStep{}},

      // Harbour and customs house.
      {41, On<keys::kHarbourHammers>,
       PatchStep{kBuildings, "CIV4BuildingInfos", K::kType, kSeaCities}},
      {41, Always, ProgressStep{}},
      {41, On<keys::kCustomsHouseFood>,
       PatchStep{kBuildings, "CIV4BuildingInfos1", K::kType, kSeaCities}},
      {41, Always, ProgressStep{}},

      // New game speeds and difficulty levels; the culture levels of each new speed.
      {42, [](const OptionSnapshot& o) { return SpeedsChanged(o); }, SpeedFiles{}},
      {42,
       [](const OptionSnapshot& o) {
         // This entry follows SpeedFiles, so its edit finds the handicap file those fragments have
         // just made. When no speed or level changed, nothing is assembled and this step is left
         // out.
         return SpeedsChanged(o) && o.Checked(keys::kDoubleBarbarianCities);
       },
       RuleEditStep{"barbarian cities", KeepBarbarianCities}},
      {42, On<keys::kSpeedBlitz>,
       PatchStep{kCultureLevels, "CIV4CultureLevelInfo2", K::kType, kNewSpeed, kNewSpeedBase}},
      {42, On<keys::kSpeedMarathonTwice>,
       PatchStep{kCultureLevels, "CIV4CultureLevelInfo0", K::kType, kNewSpeed, kNewSpeedBase}},
      {42, On<keys::kSpeedMarathonFourTimes>,
       PatchStep{kCultureLevels, "CIV4CultureLevelInfo1", K::kType, kNewSpeed, kNewSpeedBase}},
      {42, Always, ProgressStep{}},

      // Other rule options.
      {45, [](const OptionSnapshot& o) { return o.Value(keys::kMaxAirDamagePercent) != 50; },
       RuleEditStep{"air damage", EditAirCombatLimit}},
      {45, Always, ProgressStep{}},
      {45,
       [](const OptionSnapshot& o) { return o.Value(keys::kSiegeCollateralReductionPercent) != 0; },
       RuleEditStep{"collateral damage", EditSiegeCollateral}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kSettlementDefenceBonus>,
       PatchStep{kImprovements, "CIV4ImprovementInfos", K::kType, kOther}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kShipsInterceptAircraft>,
       PatchStep{kUnits, "CIV4UnitInfos1", K::kClass, kOther}},
      {45, Always, ProgressStep{}},
      {45,
       [](const OptionSnapshot& o) {
         // The check box alone is not enough. The amphibian tank must also have an entry other
         // than "{None}" in the land-unit grid.
         return o.Checked(keys::kArmoredCarToAmphibiousTank) && Chosen(o, "TR_amphibian_tank");
       },
       PatchStep{kUnits, "CIV4UnitInfos2", K::kClass, kOther}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kDoubleWarshipCost>, PatchStep{kUnits, "CIV4UnitInfos3", K::kType, kOther}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kWeakerTransports>, PatchStep{kUnits, "CIV4UnitInfos4", K::kType, kOther}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kSaboteursInterceptAircraft>,
       PatchStep{kUnits, "CIV4UnitInfos5", K::kType, kOther}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kSaboteursParadrop>, PatchStep{kUnits, "CIV4UnitInfos6", K::kType, kOther}},
      {45, Always, ProgressStep{}},
      {45, Always, PatchStep{kPromotions, "CIV4PromotionInfos0", K::kType, kOther, kNextWarBase}},
      {45, Always, PatchStep{kUnitCombats, "CIV4UnitCombatInfos0", K::kType, kOther}},
      {45, Always, PatchStep{kUnits, "CIV4UnitInfos7", K::kClass, kOther}},
      {45, On<keys::kImprovedMarinesCityAssault>,
       PatchStep{kPromotions, "CIV4PromotionInfos4", K::kType, kOther, kNextWarBase}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kMarinesCityAssault>,
       PatchStep{kPromotions, "CIV4PromotionInfos1", K::kType, kOther, kNextWarBase}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kParatroopersCityAssault>,
       PatchStep{kPromotions, "CIV4PromotionInfos2", K::kType, kOther, kNextWarBase}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kImprovedParatroopersCityAssault>,
       PatchStep{kPromotions, "CIV4PromotionInfos3", K::kType, kOther, kNextWarBase}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kImprovedMarinesEnemyRoads>,
       PatchStep{kUnits, "CIV4UnitInfos11", K::kClass, kOther}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kNoImprovedMarineAndParatrooperInterception>,
       PatchStep{kUnits, "CIV4UnitInfos12", K::kClass, kOther}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kEarlyVisibleStrategicResources>,
       PatchStep{kBonuses, "CIV4BonusInfos", K::kType, kOther}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kMountedCityPenalty>, RuleEditStep{"cavalry", EditMountedCityPenalty}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kCannonInterceptsAircraft>,
       RuleEditStep{"cannon interception", EditCannonInterception}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kWorkBoatsCannotExplore>, RuleEditStep{"work boats", EditWorkboatReveal}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kPyramidsGiveGranaries>,
       RuleEditStep{"pyramids",
                    [](StageContext& c) { EditWonderFreeBuilding(c, Wonder::kPyramids); }}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kShwedagonGivesColosseums>,
       RuleEditStep{"shwedagon paya",
                    [](StageContext& c) { EditWonderFreeBuilding(c, Wonder::kShwedagon); }}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kSelectiveSubmarineAttack>, RuleEditStep{"submarines", EditSubmarineTargets}},
      {45, On<keys::kSpearmenBonusOnlyDefending>,
       PatchStep{kUnits, "CIV4UnitInfos0", K::kClass, kEarlyOthers}},
      {45, On<keys::kSpearmenBonusOnlyDefending>,
       PatchStep{kUnits, "CIV4UnitInfos4", K::kType, kEarlyOthers}},
      {45, Both<keys::kSpearmenBonusOnlyDefending, keys::kEarlyUnits>,
       PatchStep{kUnits, "CIV4UnitInfos2", K::kClass, kEarlyOthers}},
      {45,
       [](const OptionSnapshot&
              o) { return o.Checked(keys::kSpearmenBonusOnlyDefending) && Chosen(o, "TR_Robber"); },
       PatchStep{kUnits, "CIV4UnitInfos3", K::kClass, kEarlyOthers}},
      {45, Always, ProgressStep{}},
      {45, On<keys::kMountedForestPenalty>,
       PatchStep{kUnits, "CIV4UnitInfos1", K::kClass, kEarlyOthers}},
      {45, Always, ProgressStep{}},

      // Roman roads; the route models, each over the one before.
      {46, On<keys::kPavedRoads>, FolderCopy{"Components\\Roman roads\\Assets"}},
      {46, Russian<keys::kPavedRoads>, FolderCopy{"Components\\Roman roads\\Rus\\Assets"}},
      {46, On<keys::kPavedRoads>, PatchStep{kBuilds, "CIV4BuildInfos", K::kType, kEarlyOthers}},
      {46, On<keys::kPavedRoads>, PatchStep{kRoutes, "CIV4RouteInfos", K::kType, kEarlyOthers}},
      {46, On<keys::kPavedRoads>, PatchStep{kUnits, "CIV4UnitInfos", K::kType, kEarlyOthers}},
      {46, Always, ProgressStep{}},
      {46, On<keys::kPavedRoads>,
       FileCopy{"XML\\Early units\\Others\\CIV4RouteModelInfos.xml", kModArt,
                "CIV4RouteModelInfos.xml"}},
      {46, On<keys::kMagneticRoads>,
       FileCopy{"XML\\Magnetic road\\CIV4RouteModelInfos.xml", kModArt, "CIV4RouteModelInfos.xml"}},
      {46, Both<keys::kPavedRoads, keys::kMagneticRoads>,
       FileCopy{"XML\\Early units\\Others\\CIV4RouteModelInfos1.xml", kModArt,
                "CIV4RouteModelInfos.xml"}},
      {46, Always, ProgressStep{}},
  };
  return table;
}

// Turns a string_view into a std::string so that Describe can chain + on it. Before C++26,
// std::string has no + with std::string_view.
std::string Text(std::string_view a) { return std::string(a); }

}  // namespace

// Scans the whole table on each call and keeps table order. A test is evaluated only for entries
// of the requested row, and a row with no entries gives an empty list. The copied actions keep
// string_views that point at the table's literals.
std::vector<RuleFileAction> RuleFileSteps(int row, const OptionSnapshot& options) {
  std::vector<RuleFileAction> actions;
  for (const Entry& entry : Table()) {
    if (entry.row == row && entry.when(options)) actions.push_back(entry.action);
  }
  return actions;
}

// Example: the row-45 promotion patch with kNextWarBase gives "Units\CIV4PromotionInfos <-
// XML\Other\CIV4PromotionInfos0.ini". The kind follows as its integer, then ", base XML\Next
// War\Not files\".
std::string Describe(const RuleFileAction& action) {
  struct Describer {
    std::string operator()(const PatchStep& s) const {
      std::string text = Text(s.game_file) + " <- " + Text(s.folder) + Text(s.patch) + ".ini, " +
                         std::to_string(static_cast<int>(s.kind));
      // The string_view comparison is by content, so any entry that leaves base_folder at its
      // default gets no base suffix.
      if (s.base_folder != "XML\\") text += ", base " + Text(s.base_folder);
      return text;
    }
    std::string operator()(const FileCopy& c) const {
      // The target folder and the name are joined with one backslash, as in
      // "Assets\XML\Civilizations\CIV4CivilizationInfos.xml".
      return "file " + Text(c.source) + " -> " + Text(c.target_folder) + "\\" + Text(c.name);
    }
    // Only the source is named, since FolderCopy carries no target of its own.
    std::string operator()(const FolderCopy& c) const { return "folder " + Text(c.source); }
    std::string operator()(const RuleEditStep& e) const { return "edit " + Text(e.name); }
    std::string operator()(const SpeedFiles&) const { return "speeds and levels"; }
    // All progress steps describe the same, so a test can tell ticks apart only by their position.
    std::string operator()(const ProgressStep&) const { return "step"; }
  };
  return std::visit(Describer{}, action);
}

// Built once, as a function-local static, and list order is file order. The fixed .xml pieces from
// New speed\GameInfo frame the optional .ini pieces, and each .ini piece enters only with its
// check box. The handicap file puts the kLevelSettler piece after the first fixed piece, the
// kLevelWarlord piece after the second, and kLevelPrince through kLevelDeity together before the
// last. The speed file puts the kSpeedMarathonFourTimes piece before the kSpeedMarathonTwice
// piece, and kSpeedBlitz after the second fixed piece.
const std::vector<SpeedFile>& SpeedFileFragments() {
  static const std::vector<SpeedFile> files = {
      {"Assets\\XML\\GameInfo\\CIV4HandicapInfo.xml",
       {
           {"XML\\New speed\\GameInfo\\CIV4HandicapInfo0.xml", 0},
           {"XML\\New speed\\CIV4HandicapInfo1.ini", keys::kLevelSettler},
           {"XML\\New speed\\GameInfo\\CIV4HandicapInfo1.xml", 0},
           {"XML\\New speed\\CIV4HandicapInfo2.ini", keys::kLevelWarlord},
           {"XML\\New speed\\GameInfo\\CIV4HandicapInfo2.xml", 0},
           {"XML\\New speed\\CIV4HandicapInfo3.ini", keys::kLevelPrince},
           {"XML\\New speed\\CIV4HandicapInfo4.ini", keys::kLevelMonarch},
           {"XML\\New speed\\CIV4HandicapInfo5.ini", keys::kLevelEmperor},
           {"XML\\New speed\\CIV4HandicapInfo6.ini", keys::kLevelImmortal},
           {"XML\\New speed\\CIV4HandicapInfo7.ini", keys::kLevelDeity},
           {"XML\\New speed\\GameInfo\\CIV4HandicapInfo3.xml", 0},
       }},
      {"Assets\\XML\\GameInfo\\CIV4GameSpeedInfo.xml",
       {
           {"XML\\New speed\\GameInfo\\CIV4GameSpeedInfo1.xml", 0},
           {"XML\\New speed\\CIV4GameSpeedInfo1.ini", keys::kSpeedMarathonFourTimes},
           {"XML\\New speed\\CIV4GameSpeedInfo0.ini", keys::kSpeedMarathonTwice},
           {"XML\\New speed\\GameInfo\\CIV4GameSpeedInfo2.xml", 0},
           {"XML\\New speed\\CIV4GameSpeedInfo2.ini", keys::kSpeedBlitz},
           {"XML\\New speed\\GameInfo\\CIV4GameSpeedInfo3.xml", 0},
       }},
  };
  return files;
}

}  // namespace generation
