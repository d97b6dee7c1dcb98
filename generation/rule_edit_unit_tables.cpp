// The editing steps of the rule edits: units, wonders, storms, the future technology and the
// flags of the added civilizations, as data.
#include <array>

#include "config/option_keys.h"
#include "generation/edit_text.h"
#include "generation/rule_edit_tables.h"

namespace generation {
namespace {

namespace keys = config::option_keys;
using edit_text::ClassKey;
using edit_text::Element;
using edit_text::TypeKey;
using xmlengine::KeyKind;
using xmlengine::LineEdit;

// Four tabs. Line adds a fifth for its edits, while SiegeCollateralPlan, AddedCivFlagsPlan's flag
// line and FutureTechPrereqsPlan put kInd alone in front, so their new lines sit one tab
// shallower.
constexpr char kInd[] = "\t\t\t\t";  // the indentation of the editing steps

// A table edit's new line: the indentation, one tab more, the element.
std::string Line(std::string_view element) {
  // kInd is a char array, so the tab is made a std::string first so that + can join them;
  // Line("<a>1</a>") gives five tabs and then the element.
  return kInd + std::string("\t") + std::string(element);
}

// Builds a plan that edits the mod's copy, since create is false. The folder goes only into the
// target. For example, ("Units", "CIV4UnitInfos.xml") gives the target
// "Assets\XML\Units\CIV4UnitInfos.xml" and the base "XML\CIV4UnitInfos.xml". No edits are set yet.
RuleFilePlan Editing(std::string_view code, std::string_view folder, std::string_view file,
                     KeyKind kind) {
  RuleFilePlan plan;
  plan.code = code;
  plan.target = "Assets\\XML\\" + std::string(folder) + "\\" + std::string(file);
  plan.base = "XML\\" + std::string(file);
  plan.create = false;
  plan.kind = kind;
  return plan;
}
// Every unit step uses class keys, so the ClassKey-wrapped keys of its edits are looked up in the
// matching index.
RuleFilePlan Units(std::string_view code) {
  return Editing(code, "Units", "CIV4UnitInfos.xml", KeyKind::kClass);
}

// Every record of each class (the wrapped key selects only that class, not its longer namesakes).
void ForClasses(RuleFilePlan& plan, std::span<const std::string_view> classes,
                std::string_view search, const std::string& replacement) {
  // Adds one edit for each class, in array order. Each edit has the same search text and the same
  // whole replacement line.
  for (const std::string_view unit_class : classes) {
    plan.edits.push_back({ClassKey(unit_class), false, std::string(search), replacement});
  }
}

// An absent grid row counts as not added, and so does the value "{None}". Any other value, even an
// empty one, counts as added.
bool Added(const config::OptionSnapshot& o, std::string_view grid, std::string_view unit) {
  const auto value = o.GridValue(grid, unit);
  return value && *value != "{None}";
}

// The classes whose city attack and city defense lines MountedCityPenaltyPlan sets to the penalty.
// The names are used as written.
constexpr std::string_view kMountedClasses[] = {
    "UNITCLASS_CHARIOT",          "UNITCLASS_HORSE_ARCHER",  "UNITCLASS_KNIGHT",
    "UNITCLASS_CUIRASSIER",       "UNITCLASS_CAVALRY",       "UNITCLASS_WAR_ELEPHANT",
    "UNITCLASS_MOUNTED_INFANTRY", "UNITCLASS_EARLY_CAVALRY", "UNITCLASS_LIGHT_CAVALRY",
    "UNITCLASS_EARLY_ELEPHANT",   "UNITCLASS_Robber",
};

// The airship's limit is 30 below the others'.
constexpr std::string_view kAirship = "unitclass_airship";
// The classes that get the full limit in AirCombatLimitPlan. The airship is kept out of this list
// because it gets 30 less.
constexpr std::string_view kAircraftClasses[] = {
    "unitclass_das_airplane",   "unitclass_asairplane",       "unitclass_biplane",
    "unitclass_fighter",        "unitclass_early_jetfighter", "unitclass_jet_fighter",
    "unitclass_futurefighter",  "unitclass_early_incepter",   "unitclass_incepter",
    "unitclass_futureincepter", "unitclass_gydroplane",       "unitclass_avfl",
    "unitclass_future_avfl",    "unitclass_attack",           "unitclass_early_jetattack",
    "unitclass_jetattack",      "unitclass_biplane_bomber",   "unitclass_bomber",
    "unitclass_jet_bomber",     "unitclass_stealth_bomber",   "unitclass_bpla",
};

// Each of these classes has its empty target tag replaced by the list that SubmarineTargetsPlan
// builds.
constexpr std::string_view kSubmarineClasses[] = {
    "UNITCLASS_PRIVATEER_SUBMARINE", "UNITCLASS_CARRIER_SUBMARINE", "UNITCLASS_ADV_SUBMARINE",
    "UNITCLASS_SUBMARINE",           "UNITCLASS_ATTACK_SUBMARINE",  "UNITCLASS_FUSION_SUB",
};

struct SiegeUnit {
  std::string_view unit_class;
  // The collateral limit before the option's reduction is subtracted.
  int base_limit;
};
constexpr SiegeUnit kSiegeUnits[] = {
    {"UNITCLASS_CATAPULT", 50},
    {"UNITCLASS_PELTAST", 50},
    {"UNITCLASS_TREBUCHET", 50},
    {"UNITCLASS_CULVERIN", 50},
    {"UNITCLASS_CANNON", 60},
    {"UNITCLASS_ARTILLERY", 70},
    {"UNITCLASS_MOBILE_ROCKET_LAUNCHER", 70},
    {"UNITCLASS_MOBILE_ARTILLERY", 70},
    {"UNITCLASS_ADV_MOBILE_ROCKET_LAUNCHER", 70},
    {"UNITCLASS_COALITION", 70},
    {"UNITCLASS_RAILGUN", 70},
    {"UNITCLASS_HEAVY_MLRM", 70},
};

// The civilizations the mod adds, flag rows 36 to 56: type and flag texture name.
struct AddedCivilization {
  std::string_view type;
  std::string_view name;
};
// The order matters: entry n belongs to flag row index kFirstAddedFlagRow + n. Argentina, n = 0,
// is index 35, and Vietnam, n = 20, is index 55.
constexpr AddedCivilization kAddedCivilizations[] = {
    {"ARGENTINA", "Argentina"}, {"AUSTRALIA", "Australia"}, {"BELORUS", "Belorus"},
    {"BRAZIL", "Brazil"},       {"CANADA", "Canada"},       {"CHILE", "Chile"},
    {"CONGO", "Congo"},         {"CUBA", "Cuba"},           {"DENMARK", "Denmark"},
    {"FINLAND", "Finland"},     {"ISRAEL", "Israel"},       {"KAZAKH", "Kazakh"},
    {"MAGYAR", "Magyar"},       {"MEXICO", "Mexico"},       {"NEWZEALAND", "NewZealand"},
    {"POLAND", "Poland"},       {"ROMANIA", "Romania"},     {"SOUTH_AFRICA", "SouthAfrica"},
    {"SWEDEN", "Sweden"},       {"UKRAINE", "Ukraine"},     {"VIETNAM", "Vietnam"},
};
constexpr size_t kFirstAddedFlagRow = 35;  // row 36, counted from 0

}  // namespace

// Both lines of every mounted class get the same negative value. A percent of 25 gives "-25",
// which makes 22 edits over the 11 classes.
std::optional<RuleFilePlan> MountedCityPenaltyPlan(const config::OptionSnapshot& o) {
  if (!o.Checked(keys::kMountedCityPenalty)) return std::nullopt;
  const std::string penalty = "-" + std::to_string(o.Value(keys::kMountedPenaltyPercent));
  RuleFilePlan plan = Units("08.032-16");
  ForClasses(plan, kMountedClasses, "<iCityAttack>", Line(Element("iCityAttack", penalty)));
  ForClasses(plan, kMountedClasses, "<iCityDefense>", Line(Element("iCityDefense", penalty)));
  return plan;
}

// A limit of 50 leaves the file alone. With 80, the airship gets 50 and the 21 other classes get
// 80.
std::optional<RuleFilePlan> AirCombatLimitPlan(const config::OptionSnapshot& o) {
  const int limit = o.Value(keys::kMaxAirDamagePercent);
  if (limit == 50) return std::nullopt;
  RuleFilePlan plan = Units("08.032-02");
  plan.edits.push_back({ClassKey(kAirship), false, "<iAirCombatLimit>",
                        Line(Element("iAirCombatLimit", limit - 30))});
  ForClasses(plan, kAircraftClasses, "<iAirCombatLimit>", Line(Element("iAirCombatLimit", limit)));
  return plan;
}

// Only the cannon's interception line changes, to 5.
std::optional<RuleFilePlan> CannonInterceptionPlan(const config::OptionSnapshot& o) {
  if (!o.Checked(keys::kCannonInterceptsAircraft)) return std::nullopt;
  RuleFilePlan plan = Units("08.032-05");
  plan.edits.push_back({ClassKey("UNITCLASS_CANNON"), false, "<iInterceptionProbability>",
                        Line(Element("iInterceptionProbability", 5))});
  return plan;
}

// Sets the work boat's no-reveal flag to 1.
std::optional<RuleFilePlan> WorkboatRevealPlan(const config::OptionSnapshot& o) {
  if (!o.Checked(keys::kWorkBoatsCannotExplore)) return std::nullopt;
  RuleFilePlan plan = Units("08.032-08");
  plan.edits.push_back(
      {ClassKey("UNITCLASS_WORKBOAT"), false, "<bNoRevealMap>", Line(Element("bNoRevealMap", 1))});
  return plan;
}

// The list keeps a fixed order. The optional navy units and Future Life's pair come where shown,
// and the destroyer and the transport are always added, so the list never comes out empty. With no
// optional units, the block has 10 lines: the opening tag, 4 lines for each target, and the
// closing tag.
std::optional<RuleFilePlan> SubmarineTargetsPlan(const config::OptionSnapshot& o) {
  if (!o.Checked(keys::kSelectiveSubmarineAttack)) return std::nullopt;
  constexpr std::string_view kSea = "ValueListEditor4";
  std::vector<std::string_view> targets;
  if (Added(o, kSea, "Navy_Adv_Sub")) targets.push_back("UNITCLASS_ADV_SUBMARINE");
  // Future Life's fleet: its two entries without a class are left out (an empty target type is
  // no class of the game).
  if (o.Checked(keys::kFutureLife) && o.Checked(keys::kFutureFleet)) {
    targets.push_back("UNITCLASS_FUSION_SUB");
    targets.push_back("UNITCLASS_R_SHIP");
  }
  if (Added(o, kSea, "Navy_BPK")) targets.push_back("UNITCLASS_BPK");
  targets.push_back("UNITCLASS_DESTROYER");
  if (Added(o, kSea, "Navy_Early_transport")) targets.push_back("UNITCLASS_EARTRANSPORT");
  if (Added(o, kSea, "Navy_Adv_transport")) targets.push_back("UNITCLASS_ADVTRANSPORT");
  targets.push_back("UNITCLASS_TRANSPORT");
  // Only the opening and closing lines take kInd. The inner lines have their tabs written out, and
  // the lines are joined with CRLF and no end after the last.
  std::string list = std::string(kInd) + "<UnitClassTargets>";
  for (const std::string_view target : targets) {
    list += "\r\n\t\t\t\t\t<UnitClassTarget>";
    list += "\r\n\t\t\t\t\t\t" + Element("UnitClassTargetType", target);
    list += "\r\n\t\t\t\t\t\t" + Element("bUnitClassTarget", 1);
    list += "\r\n\t\t\t\t\t</UnitClassTarget>";
  }
  list += "\r\n" + std::string(kInd) + "</UnitClassTargets>";
  RuleFilePlan plan = Units("08.032-12");
  // Only a record whose targets are still the self-closed empty tag is matched.
  ForClasses(plan, kSubmarineClasses, "<UnitClassTargets/>", list);
  return plan;
}

// A reduction of 0 leaves the file alone. With 20, the catapult goes to 30, the cannon to 40, and
// the artillery to 50.
std::optional<RuleFilePlan> SiegeCollateralPlan(const config::OptionSnapshot& o) {
  const int reduction = o.Value(keys::kSiegeCollateralReductionPercent);
  if (reduction == 0) return std::nullopt;
  RuleFilePlan plan = Units("08.032-14");
  for (const SiegeUnit& unit : kSiegeUnits) {
    plan.edits.push_back({ClassKey(unit.unit_class), false, "<iCollateralDamageLimit>",
                          kInd + Element("iCollateralDamageLimit", unit.base_limit - reduction)});
  }
  return plan;
}

// The wonder picks both the option that is checked and the building record that is edited.
std::optional<RuleFilePlan> WonderFreeBuildingPlan(const config::OptionSnapshot& o, Wonder wonder) {
  const bool pyramids = wonder == Wonder::kPyramids;
  if (!o.Checked(pyramids ? keys::kPyramidsGiveGranaries : keys::kShwedagonGivesColosseums)) {
    return std::nullopt;
  }
  RuleFilePlan plan = Editing("08.032-06", "Buildings", "CIV4BuildingInfos.xml", KeyKind::kType);
  const std::string key = TypeKey(pyramids ? "BUILDING_PYRAMID" : "BUILDING_SHWEDAGON_PAYA");
  // Any CivicOption line of the record is matched and set to NONE.
  plan.edits.push_back({key, false, "<CivicOption>", Line(Element("CivicOption", "NONE"))});
  plan.edits.push_back({key, false, "<FreeBuilding>",
                        Line(Element("FreeBuilding", pyramids ? "BUILDINGCLASS_GRANARY"
                                                              : "BUILDINGCLASS_COLOSSEUM"))});
  // The search is the whole element with NONE, so the Shwedagon's prerequisite is replaced only
  // where it is still NONE.
  if (!pyramids) {
    plan.edits.push_back({key, false, Element("PrereqTech", "NONE"),
                          Line(Element("PrereqTech", "TECH_CONSTRUCTION"))});
  }
  return plan;
}

std::optional<RuleFilePlan> StormGrowthPlan(const config::OptionSnapshot& o) {
  // Needs the DLL component, Evolution of War and storms all on, the same condition
  // EditUnitFileLate uses for the stability pairs.
  if (!o.DllComponentOn() || !o.EvolutionOfWar() || !o.Checked(keys::kStorms)) return std::nullopt;
  RuleFilePlan plan = Editing("08.032-10", "Terrain", "CIV4FeatureInfos.xml", KeyKind::kType);
  // The growth is minus a tenth of the probability, with integer division. A probability of 35
  // gives "-3", and 5 gives "-0".
  plan.edits.push_back(
      {TypeKey("FEATURE_STORM"), false, "<iGrowth>",
       Line(Element("iGrowth", "-" + std::to_string(o.Value(keys::kStormProbability) / 10)))});
  return plan;
}

std::optional<RuleFilePlan> FutureTechPrereqsPlan(const config::OptionSnapshot& o) {
  // Needs Future Life with Next War off.
  if (!o.Checked(keys::kFutureLife) || o.Checked(keys::kNextWar)) return std::nullopt;
  const bool aircraft = o.Checked(keys::kFutureAircraft);
  const bool fleet = o.Checked(keys::kFutureFleet);
  const bool troops = o.Checked(keys::kFutureTroops);
  std::vector<std::string> lines;
  const auto prereq = [&](const char* tech) {
    lines.push_back(kInd + Element("PrereqTech", tech));
  };
  // Troops take over from the other two. Fleet alone gives SHIELDING then COLD_FUSION. Troops,
  // with or without the others, give CYBERNETICS, ADVANCED_SHIELDING, COLD_FUSION and iGridX 23.
  // Aircraft alone gives NANO_TECH only.
  if (aircraft && !troops) prereq("TECH_NANO_TECH");
  if (fleet && !troops) prereq("TECH_SHIELDING");
  if (troops) {
    prereq("TECH_CYBERNETICS");
    prereq("TECH_ADVANCED_SHIELDING");
  }
  if (troops || fleet) prereq("TECH_COLD_FUSION");
  if (troops) lines.push_back(kInd + Element("iGridX", 23));
  std::string text;
  // A CRLF goes only before lines after the first, so the text has no line end at the close. With
  // none of the three options, the text is empty.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  RuleFilePlan plan = Editing("08.031-08", "Technologies", "CIV4TechInfos.xml", KeyKind::kType);
  // No replacement lines: the requirement is taken out.
  plan.edits.push_back(
      {TypeKey("TECH_FUTURE_TECH"), false, Element("PrereqTech", "TECH_GENETICS"), text});
  return plan;
}

// Each added civilization whose flag row is not "{Standart}" gets two edits: its Path and its
// bWhiteFlag. If the grid is short or every row is "{Standart}", the plan ends up empty and
// nullopt comes back even though the option is checked.
std::optional<RuleFilePlan> AddedCivFlagsPlan(const config::OptionSnapshot& o) {
  if (!o.Checked(keys::kAdditionalCivilizations)) return std::nullopt;
  const auto& flags = o.Grid("ValueListEditor5");
  RuleFilePlan plan =
      Editing("08.031-07", "Art", "CIV4ArtDefines_Civilization.xml", KeyKind::kType);
  for (size_t n = 0; n < std::size(kAddedCivilizations); ++n) {
    const size_t row = kFirstAddedFlagRow + n;
    // A row past the end of the grid is skipped, not read.
    if (row >= flags.size() || flags[row].value == "{Standart}") continue;
    const AddedCivilization& civ = kAddedCivilizations[n];
    // For example, Brazil (n = 3, row index 38) gets the key ART_DEF_CIVILIZATION_BRAZIL and the
    // path art\interface\TeamColor\Brazil.dds.
    const std::string key = TypeKey("ART_DEF_CIVILIZATION_" + std::string(civ.type));
    plan.edits.push_back({key, false, "<Path>",
                          "\t\t \t\t" + Element("Path", "art\\interface\\TeamColor\\" +
                                                            std::string(civ.name) + ".dds")});
    plan.edits.push_back({key, false, "<bWhiteFlag>", kInd + Element("bWhiteFlag", 1)});
  }
  if (plan.edits.empty()) return std::nullopt;
  return plan;
}

// No option decides whether this runs, so a plan always comes back. The key is used as given,
// without ClassKey. The self-closed empty upgrades tag becomes a five-line block holding one
// upgrade.
RuleFilePlan FutureUpgradePlan(std::string_view record_key, std::string_view upgrade_class) {
  RuleFilePlan plan = Units("08.031-09");
  plan.edits.push_back(
      {std::string(record_key), false, "<UnitClassUpgrades/>",
       "\t\t\t\t<UnitClassUpgrades>\r\n\t\t\t\t\t<UnitClassUpgrade>\r\n\t\t\t\t\t\t" +
           Element("UnitClassUpgradeType", upgrade_class) + "\r\n\t\t\t\t\t\t" +
           Element("bUnitClassUpgrade", 1) +
           "\r\n\t\t\t\t\t</UnitClassUpgrade>\r\n\t\t\t\t</UnitClassUpgrades>"});
  return plan;
}

}  // namespace generation
