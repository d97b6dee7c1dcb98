/*
 * Builds, from the run's option snapshot, the plans for editing the game's rule XML files. Each
 * plan function returns a RuleFilePlan holding a code, the file's place in the mod, the
 * data-folder base it is opened from, and a list of line edits. Each edit names a record by its
 * type key, a line to find in that record, and the text that replaces it. A plan function returns
 * nothing when the options leave its file at the values it treats as the defaults. Most bases come
 * from VariantBase, and the constant tables near the top supply the data for the handicap, build,
 * ruins and process edits.
 */
#include "generation/rule_edit_tables.h"

#include <array>

#include "catalogue/model_library.h"
#include "config/option_keys.h"
#include "generation/edit_text.h"

namespace generation {
namespace {

namespace keys = config::option_keys;
using edit_text::Element;
using edit_text::kBreak;
using edit_text::Tabs;
using edit_text::TypeKey;
using xmlengine::LineEdit;

// The base of a file in the data XML folder, or a variant of it when the DLL component is on and
// the variant's switch holds.
std::string VariantBase(const config::OptionSnapshot& o, std::string_view file,
                        std::string_view eow_variant, std::string_view revdcm_variant) {
  // An empty variant name skips its switch. BuildingPlan passes "" as the Evolution of War
  // variant, so a run with both switches on falls through to the RevolutionDCM variant.
  if (o.DllComponentOn()) {
    if (o.EvolutionOfWar() && !eow_variant.empty()) return "XML\\" + std::string(eow_variant);
    if (o.RevolutionDcm() && !revdcm_variant.empty()) return "XML\\" + std::string(revdcm_variant);
  }
  // Used without the DLL component, or when no given variant's switch holds.
  return "XML\\" + std::string(file);
}

// For example, ("Terrain", "CIV4FeatureInfos.xml") gives the target
// "Assets\XML\Terrain\CIV4FeatureInfos.xml".
RuleFilePlan Plan(std::string_view code, std::string_view folder, std::string_view file,
                  std::string base) {
  RuleFilePlan plan;
  plan.code = code;
  plan.target = "Assets\\XML\\" + std::string(folder) + "\\" + std::string(file);
  plan.base = std::move(base);
  return plan;
}

// Difficulty level, unowned tiles per barbarian city, barbarian city creation probability.
struct BarbarianCities {
  std::string_view handicap;
  int tiles_per_city;
  int creation_probability;
};
// There is one row per difficulty level. From Settler to Deity the tiles per city fall by 5 and
// the probability rises by 1 at each step.
constexpr BarbarianCities kDoubledBarbarianCities[] = {
    {"HANDICAP_SETTLER", 80, 8},  {"HANDICAP_CHIEFTAIN", 75, 9}, {"HANDICAP_WARLORD", 70, 10},
    {"HANDICAP_NOBLE", 65, 11},   {"HANDICAP_PRINCE", 60, 12},   {"HANDICAP_MONARCH", 55, 13},
    {"HANDICAP_EMPEROR", 50, 14}, {"HANDICAP_IMMORTAL", 45, 15}, {"HANDICAP_DEITY", 40, 16},
};

// Builds whose improvement yields hammers for the jungle it clears.
constexpr std::string_view kJungleClearingBuilds[] = {
    "BUILD_FARM",      "BUILD_MINE",       "BUILD_WORKSHOP", "BUILD_WINDMILL",
    "BUILD_WATERMILL", "BUILD_PLANTATION", "BUILD_QUARRY",   "BUILD_PASTURE",
    "BUILD_WELL",      "BUILD_WINERY",     "BUILD_COTTAGE",  "BUILD_REMOVE_JUNGLE",
};

// A ruins yield from a technology on: (technology, yields of food, production, commerce).
struct RuinsYield {
  int option;
  std::string_view technology;
  std::array<int, 3> yields;
};
// `option` is the check box that switches the row on. For example, the Monarchy row yields 2
// commerce and no food or production.
constexpr RuinsYield kRuinsYields[] = {
    {keys::kCityRuinsGoldAfterMonarchy, "TECH_MONARCHY", {0, 0, 2}},
    {keys::kCityRuinsGoldAfterScientificMethod, "TECH_SCIENTIFIC_METHOD", {0, 0, 3}},
};

// A new process record: its lines with their depth below the record's indentation.
struct ProcessLine {
  int tabs;
  std::string_view text;
};
constexpr ProcessLine kEspionageProcess[] = {
    {0, "<ProcessInfo>"},
    {1, "<Type>PROCESS_ESPIONAGE</Type>"},
    {1, "<Description>TXT_KEY_ESPIONAGE_CULTURE</Description>"},
    {1, "<Strategy>TXT_KEY_ESPIONAGE_CULTURE</Strategy>"},
    {1, "<TechPrereq>TECH_ALPHABET</TechPrereq>"},
    {1, "<ProductionToCommerceModifiers>"},
    {2, "<iProductionToCommerceModifier>0</iProductionToCommerceModifier>"},
    {2, "<iProductionToCommerceModifier>0</iProductionToCommerceModifier>"},
    {2, "<iProductionToCommerceModifier>0</iProductionToCommerceModifier>"},
    {2, "<iProductionToCommerceModifier>50</iProductionToCommerceModifier>"},
    {1, "</ProductionToCommerceModifiers>"},
    {1,
     "<Button>,Art/Interface/Buttons/Process/ProcessCulture.dds,Art/Interface/Buttons/"
     "Beyond_the_Sword_Atlas.dds,8,16</Button>"},
    {0, "</ProcessInfo>"},
};
constexpr ProcessLine kDevelopmentProcess[] = {
    {0, "<ProcessInfo>"},
    {1, "<Type>PROCESS_IDLE</Type>"},
    {1, "<Description>TXT_KEY_PROCESS_IDLE</Description>"},
    {1, "<Strategy>TXT_KEY_PROCESS_Development_STRATEGY</Strategy>"},
    {1, "<TechPrereq>NONE</TechPrereq>"},
    {1, "<ProductionToCommerceModifiers>"},
    {2, "<iProductionToCommerceModifier>0</iProductionToCommerceModifier>"},
    {2, "<iProductionToCommerceModifier>15</iProductionToCommerceModifier>"},
    {2, "<iProductionToCommerceModifier>15</iProductionToCommerceModifier>"},
    {1, "</ProductionToCommerceModifiers>"},
    {1, "<Button>Art/Interface/Buttons/Icon_idle.dds</Button>"},
    {0, "</ProcessInfo>"},
};

// Each line opens with kBreak, so the record continues whatever `text` already ends with. Its
// indentation is the record's indentation plus the line's own depth in tabs.
void AppendRecord(std::string& text, std::string_view indentation,
                  std::span<const ProcessLine> record) {
  for (const ProcessLine& line : record) {
    text.append(kBreak);
    text.append(indentation);
    text.append(Tabs(line.tabs));
    text.append(line.text);
  }
}

}  // namespace

std::optional<RuleFilePlan> TechnologyPlan(const config::OptionSnapshot& o,
                                           const NewTechnologyMarks& marks) {
  // With no marked need, the technology file gets no plan.
  if (!marks.any()) return std::nullopt;
  // The sea-borders variant is passed only under Evolution of War with its box checked. Otherwise
  // the EoW variant is empty, and RevolutionDCM or the plain file decides the base.
  const bool sea_borders = o.EvolutionOfWar() && o.Checked(keys::kSeaBorders);
  RuleFilePlan plan =
      Plan("08.035-01", "Technologies", "CIV4TechInfos.xml",
           VariantBase(
               o, "CIV4TechInfos.xml",
               sea_borders ? "EoW\\Sea borders\\Assets\\XML\\Technologies\\CIV4TechInfos.xml" : "",
               "RevolutionDCM\\CIV4TechInfos.xml"));
  // This is the indentation of a record's child lines. Every replacement line carries it, so the
  // edited line keeps its place in the layout.
  const std::string line = Tabs(4);
  const std::string flight = TypeKey("TECH_ADVANCED_FLIGHT");
  // Both edits key on TECH_ADVANCED_FLIGHT and replace one of its PrereqTech lines. The record
  // each new prerequisite names is taken from its .ini file in the data folder.
  if (marks.needs_helicopter_technology) {
    plan.edits.push_back({flight, true, Element("PrereqTech", "TECH_FLIGHT"),
                          line + Element("PrereqTech", "Tech_Hellicopters")});
    plan.records_before_closing.push_back("XML\\TECH_Hellicopters.ini");
  }
  if (marks.needs_jet_technology) {
    plan.edits.push_back({flight, true, Element("PrereqTech", "TECH_SATELLITES"),
                          line + Element("PrereqTech", "Tech_JetEngines"), true});
    plan.records_before_closing.push_back("XML\\TECH_JetEngines.ini");
  }
  plan.closing_tag = "</TechInfos>";
  return plan;
}

std::optional<RuleFilePlan> BuildingPlan(const config::OptionSnapshot& o) {
  // The gunship comes from the air grid. A missing entry, or one whose value is "{None}", counts
  // as no gunship.
  const auto gunship = o.GridValue("ValueListEditor1", "TR_ear_gunship");
  const bool gunship_added = gunship && *gunship != "{None}";
  const bool no_meltdowns = o.Checked(keys::kNoMeltdowns);
  if (!gunship_added && !no_meltdowns) return std::nullopt;
  RuleFilePlan plan =
      Plan("08.035-01", "Buildings", "CIV4BuildingInfos.xml",
           VariantBase(o, "CIV4BuildingInfos.xml", "", "RevolutionDCM\\CIV4BuildingInfos.xml"));
  const std::string line = Tabs(4);
  if (gunship_added) {
    // With a gunship added, both buildings turn obsolete with the helicopter technology instead of
    // Advanced Flight.
    for (const char* building : {"BUILDING_STABLE", "BUILDING_MONGOL_GER"}) {
      plan.edits.push_back({TypeKey(building), true,
                            Element("ObsoleteTech", "TECH_ADVANCED_FLIGHT"),
                            line + Element("ObsoleteTech", "Tech_Hellicopters")});
    }
  }
  if (no_meltdowns) {
    // The edit matches only the exact line whose value is 2000 and rewrites it to 0.
    plan.edits.push_back({TypeKey("BUILDING_NUCLEAR_PLANT"), true,
                          Element("iNukeExplosionRand", 2000),
                          line + Element("iNukeExplosionRand", 0)});
  }
  return plan;
}

std::optional<RuleFilePlan> ProjectPlan(const config::OptionSnapshot& o) {
  const int interception = o.Value(keys::kSdiInterceptPercent);
  // 75 is taken as the default and leaves the file alone. Any other value, such as 50, replaces
  // the iNukeInterception line of PROJECT_SDI.
  if (interception == 75) return std::nullopt;
  // The base is chosen by the Next War box rather than through VariantBase, so the DLL variants
  // play no part here.
  RuleFilePlan plan = Plan("08.036-01", "GameInfo", "CIV4ProjectInfo.xml",
                           o.Checked(keys::kNextWar) ? "XML\\Next War\\Change\\CIV4ProjectInfo.xml"
                                                     : "XML\\CIV4ProjectInfo.xml");
  // The match is the opening tag alone, so the line is found whatever value it currently holds.
  plan.edits.push_back({TypeKey("PROJECT_SDI"), true, "<iNukeInterception>",
                        Tabs(4) + Element("iNukeInterception", interception)});
  return plan;
}

std::optional<RuleFilePlan> ImprovementPlan(const config::OptionSnapshot& o) {
  std::string block;
  const std::string ind = Tabs(3);
  // Each checked ruins option adds one TechYieldChange element holding its technology and three
  // iYield lines, in food, production, commerce order.
  for (const RuinsYield& ruins : kRuinsYields) {
    if (!o.Checked(ruins.option)) continue;
    block += kBreak;
    block += ind + Tabs(2) + "<TechYieldChange>";
    block += std::string(kBreak) + ind + Tabs(3) + Element("PrereqTech", ruins.technology);
    block += std::string(kBreak) + ind + Tabs(3) + "<TechYields>";
    for (const int yield : ruins.yields) {
      block += std::string(kBreak) + ind + Tabs(4) + Element("iYield", yield);
    }
    block += std::string(kBreak) + ind + Tabs(3) + "</TechYields>";
    block += std::string(kBreak) + ind + Tabs(2) + "</TechYieldChange>";
  }
  // If no ruins option is checked, the block stays empty and no plan is made.
  if (block.empty()) return std::nullopt;
  RuleFilePlan plan =
      Plan("08.035-02", "Terrain", "CIV4ImprovementInfos.xml", "XML\\CIV4ImprovementInfos.xml");
  // The empty <TechYieldChanges/> element of the city ruins becomes a full element wrapping every
  // block built above.
  plan.edits.push_back(
      {TypeKey("IMPROVEMENT_CITY_RUINS"), true, "<TechYieldChanges/>",
       ind + "\t<TechYieldChanges>" + block + std::string(kBreak) + ind + "\t</TechYieldChanges>"});
  return plan;
}

std::optional<RuleFilePlan> HandicapPlan(const config::OptionSnapshot& o) {
  if (!o.Checked(keys::kDoubleBarbarianCities)) return std::nullopt;
  RuleFilePlan plan =
      Plan("08.035-03", "GameInfo", "CIV4HandicapInfo.xml", "XML\\CIV4HandicapInfo.xml");
  const std::string line = Tabs(4);
  // Each level gets two edits, one for the tile count and one for the probability, so nine levels
  // make eighteen edits.
  for (const BarbarianCities& level : kDoubledBarbarianCities) {
    plan.edits.push_back({TypeKey(level.handicap), true, "<iUnownedTilesPerBarbarianCity>",
                          line + Element("iUnownedTilesPerBarbarianCity", level.tiles_per_city)});
    plan.edits.push_back(
        {TypeKey(level.handicap), true, "<iBarbarianCityCreationProb>",
         line + Element("iBarbarianCityCreationProb", level.creation_probability)});
  }
  return plan;
}

std::optional<RuleFilePlan> ProcessPlan(const config::OptionSnapshot& o) {
  // The text starts with the closing line of PROCESS_CULTURE because the edit below replaces that
  // very line. The new records follow it, so they land directly after that record.
  std::string records = "\t\t</ProcessInfo>";
  const std::string ind = Tabs(3);
  if (o.Checked(keys::kEspionageProcess)) AppendRecord(records, ind, kEspionageProcess);
  if (o.Checked(keys::kDevelopmentProcess)) AppendRecord(records, ind, kDevelopmentProcess);
  // The checks are repeated after the records are built. When neither box is checked, the text
  // built so far is dropped.
  if (!o.Checked(keys::kEspionageProcess) && !o.Checked(keys::kDevelopmentProcess)) {
    return std::nullopt;
  }
  RuleFilePlan plan =
      Plan("08.035-04", "GameInfo", "CIV4ProcessInfo.xml", "XML\\CIV4ProcessInfo.xml");
  plan.edits.push_back({TypeKey("PROCESS_CULTURE"), true, "</ProcessInfo>", records});
  return plan;
}

std::optional<RuleFilePlan> BuildInfosPlan(const config::OptionSnapshot& o) {
  if (!o.Checked(keys::kJungleChoppingYieldsHammers)) return std::nullopt;
  // The forest-planting variant is passed only under Evolution of War with its box checked.
  const bool planting = o.EvolutionOfWar() && o.Checked(keys::kForestPlanting);
  RuleFilePlan plan =
      Plan("08.035-05", "Units", "CIV4BuildInfos.xml",
           VariantBase(
               o, "CIV4BuildInfos.xml",
               planting ? "EoW\\Strom CreateFeature\\Assets\\XML\\Units\\CIV4BuildInfos.xml" : "",
               "RevolutionDCM\\CIV4BuildInfos.xml"));
  // Each of the twelve builds has its iProduction line rewritten from 0 to 30. Only a line that
  // reads exactly 0 matches.
  for (const std::string_view build : kJungleClearingBuilds) {
    plan.edits.push_back(
        {TypeKey(build), true, Element("iProduction", 0), Tabs(6) + Element("iProduction", 30)});
  }
  return plan;
}

std::optional<RuleFilePlan> VictoryPlan(const config::OptionSnapshot& o) {
  const int population = o.Value(keys::kDominationPopulationPercent);
  const int land = o.Value(keys::kDominationLandPercent);
  // A population lead of 25 and a land share of 51 are taken as the defaults. When both are at
  // those values, the file is left alone.
  if (population == 25 && land == 51) return std::nullopt;
  RuleFilePlan plan =
      Plan("08.035-06", "GameInfo", "CIV4VictoryInfo.xml",
           VariantBase(o, "CIV4VictoryInfo.xml", "", "RevolutionDCM\\CIV4VictoryInfo.xml"));
  const std::string key = TypeKey("VICTORY_DOMINATION");
  const std::string line = Tabs(4);
  if (population != 25) {
    plan.edits.push_back({key, true, Element("iPopulationPercentLead", 25),
                          line + Element("iPopulationPercentLead", population)});
  }
  // One land value writes two lines: iMinLandPercent (matched at 51) and iLandPercent (matched at
  // 78). For example, 60 sets both to 60.
  if (land != 51) {
    plan.edits.push_back(
        {key, true, Element("iMinLandPercent", 51), line + Element("iMinLandPercent", land)});
    plan.edits.push_back(
        {key, true, Element("iLandPercent", 78), line + Element("iLandPercent", land)});
  }
  return plan;
}

std::optional<RuleFilePlan> FeaturePlan(const config::OptionSnapshot& o) {
  const int jungle = o.Value(keys::kJungleGrowth);
  const int forest = o.Value(keys::kForestGrowth);
  // 16 for jungle and 8 for forest are taken as the defaults. Only a growth value that differs
  // from its default gets an edit.
  if (jungle == 16 && forest == 8) return std::nullopt;
  RuleFilePlan plan =
      Plan("08.035-07", "Terrain", "CIV4FeatureInfos.xml",
           VariantBase(o, "CIV4FeatureInfos.xml", "", "RevolutionDCM\\CIV4FeatureInfos.xml"));
  const std::string line = Tabs(4);
  if (jungle != 16) {
    plan.edits.push_back({TypeKey("FEATURE_JUNGLE"), true, Element("iGrowth", 16),
                          line + Element("iGrowth", jungle)});
  }
  if (forest != 8) {
    plan.edits.push_back({TypeKey("FEATURE_FOREST"), true, Element("iGrowth", 8),
                          line + Element("iGrowth", forest)});
  }
  return plan;
}

// Unlike the other plan functions, this one always returns a plan. It holds no edits when every
// grid row is "{Standart}".
std::optional<RuleFilePlan> CivilizationArtPlan(const config::OptionSnapshot& o) {
  RuleFilePlan plan = Plan("08.051-02", "Art", "CIV4ArtDefines_Civilization.xml",
                           "XML\\CIV4ArtDefines_Civilization.xml");
  const std::string line = Tabs(4);
  for (const auto& row : o.Grid("ValueListEditor5")) {
    if (row.value == "{Standart}") continue;
    // The row identifier is appended as written to form the type key. The texture path uses its
    // normalized art name instead.
    const std::string key = TypeKey("ART_DEF_CIVILIZATION_" + row.identifier);
    plan.edits.push_back(
        {key, true, "<Path>",
         line + Element("Path", "art\\interface\\TeamColor\\" +
                                    catalogue::NormalizeArtName(row.identifier) + ".dds")});
    // Every civilization given its own flag also has bWhiteFlag set to 1.
    plan.edits.push_back({key, true, "<bWhiteFlag>", line + Element("bWhiteFlag", 1)});
  }
  return plan;
}

}  // namespace generation
