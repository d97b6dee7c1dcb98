// The rule edits of the game files on the sample data: for each option state, the lines that
// change; every other byte of the base stays as it was, and the file stays well-formed.
#include "generation/rule_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/option_keys.h"
#include "errors/error_processor.h"
#include "platform/file_io.h"
#include "tests/support/temp_folder.h"
#include "tests/support/well_formed.h"

namespace generation {
namespace {

namespace fs = std::filesystem;
namespace keys = config::option_keys;
using Builder = config::OptionSnapshot::Builder;

constexpr char kHeader[] =
    "<!-- ============================================================ -->\r\n"
    "<!-- Changed by Vornak.TQ 1.5.0 (2010) for Civilization IV: BtS -->\r\n"
    "<!-- ============================================================ -->\r\n";

// A line of the base (with its indentation) and what takes its place ("\r\n" between new lines).
struct Change {
  std::string line;
  std::string becomes;
};

// The base with the edit header after its declaration (unless the file is only edited) and each
// change made at the line's first occurrence.
std::string Expected(std::string text, const std::vector<Change>& changes, bool header = true) {
  if (header) text.insert(text.find("\r\n") + 2, kHeader);
  for (const Change& change : changes) {
    const size_t at = text.find("\n" + change.line + "\r\n");
    EXPECT_NE(at, std::string::npos) << "the base has no line " << change.line;
    if (at != std::string::npos) text.replace(at + 1, change.line.size(), change.becomes);
  }
  return text;
}

struct Outcome {
  std::optional<std::string> file;  // nullopt: not written
  std::vector<RunLog::Miss> misses;
  int errors = 0;
};

Outcome RunStep(const fs::path& data, void (*step)(StageContext&), const Builder& options,
                const std::string& file, NewTechnologyMarks marks = {}) {
  testing_support::TempFolder staging;
  GenerationInputs inputs;
  inputs.data_folder = data;
  inputs.options = options.Build();
  RunLog log;
  ModWriter writer(data, staging.path(), log, false);
  GameFiles files(writer);
  StageContext context{inputs, files, log, staging.path(), marks, {}};
  const int errors_before = errors::Processor().report_count();
  step(context);
  files.SaveAll();
  Outcome outcome;
  outcome.file = platform::ReadFileBytes(staging / file);
  outcome.misses = log.misses();
  outcome.errors = errors::Processor().report_count() - errors_before;
  if (outcome.file) {
    EXPECT_EQ(testing_support::XmlProblem(*outcome.file), "") << file;
  }
  return outcome;
}

Builder Standard() { return Builder::InitialState(); }
Builder With(std::initializer_list<std::pair<int, int>> options) {
  Builder builder = Builder::InitialState();
  for (const auto& [key, value] : options) builder.Option(key, value);
  return builder;
}

struct Case {
  const char* name;
  void (*step)(StageContext&);
  Builder options;
  const char* file;                            // in the mod, below Assets/XML
  const char* base;                            // in the sample data's XML folder
  std::optional<std::vector<Change>> changes;  // nullopt: the file is not written
  NewTechnologyMarks marks = {};
};

std::vector<Case> Cases() {
  const std::string t4 = "\t\t\t\t";
  std::vector<Case> cases;
  // Barbarian cities.
  cases.push_back({"barbarian cities off", BuildHandicapFile, Standard(),
                   "GameInfo/CIV4HandicapInfo.xml", "CIV4HandicapInfo.xml", std::nullopt});
  {
    std::vector<Change> changes;
    for (int i = 0; i < 9; ++i) {
      const std::string tiles = std::to_string(160 - 10 * i);
      const std::string prob = std::to_string(4 + i);
      changes.push_back(
          {"\t\t\t<iUnownedTilesPerBarbarianCity>" + tiles + "</iUnownedTilesPerBarbarianCity>",
           t4 + "<iUnownedTilesPerBarbarianCity>" + std::to_string(80 - 5 * i) +
               "</iUnownedTilesPerBarbarianCity>"});
      changes.push_back(
          {"\t\t\t<iBarbarianCityCreationProb>" + prob + "</iBarbarianCityCreationProb>",
           t4 + "<iBarbarianCityCreationProb>" + std::to_string(8 + i) +
               "</iBarbarianCityCreationProb>"});
    }
    cases.push_back({"barbarian cities doubled", BuildHandicapFile,
                     With({{keys::kDoubleBarbarianCities, 1}}), "GameInfo/CIV4HandicapInfo.xml",
                     "CIV4HandicapInfo.xml", changes});
  }
  // Strategic defence.
  cases.push_back({"interception standard", BuildProjectFile, Standard(),
                   "GameInfo/CIV4ProjectInfo.xml", "CIV4ProjectInfo.xml", std::nullopt});
  cases.push_back({"interception 60", BuildProjectFile, With({{keys::kSdiInterceptPercent, 60}}),
                   "GameInfo/CIV4ProjectInfo.xml", "CIV4ProjectInfo.xml",
                   std::vector<Change>{{"\t\t\t<iNukeInterception>75</iNukeInterception>",
                                        t4 + "<iNukeInterception>60</iNukeInterception>"}}});
  // City ruins: the entries in the order Monarchy, Scientific Method.
  const auto ruins = [&](bool monarchy, bool method) {
    std::string block = "\t\t\t\t<TechYieldChanges>";
    const auto entry = [&](const char* tech, const char* gold) {
      block += "\r\n\t\t\t\t\t<TechYieldChange>\r\n\t\t\t\t\t\t<PrereqTech>" + std::string(tech) +
               "</PrereqTech>\r\n\t\t\t\t\t\t<TechYields>\r\n\t\t\t\t\t\t\t<iYield>0</iYield>"
               "\r\n\t\t\t\t\t\t\t<iYield>0</iYield>\r\n\t\t\t\t\t\t\t<iYield>" +
               gold + "</iYield>\r\n\t\t\t\t\t\t</TechYields>\r\n\t\t\t\t\t</TechYieldChange>";
    };
    if (monarchy) entry("TECH_MONARCHY", "2");
    if (method) entry("TECH_SCIENTIFIC_METHOD", "3");
    return std::vector<Change>{
        {"\t\t\t<TechYieldChanges/>", block + "\r\n\t\t\t\t</TechYieldChanges>"}};
  };
  cases.push_back(
      {"ruins after monarchy", BuildImprovementFile, With({{keys::kCityRuinsGoldAfterMonarchy, 1}}),
       "Terrain/CIV4ImprovementInfos.xml", "CIV4ImprovementInfos.xml", ruins(true, false)});
  cases.push_back({"ruins after both", BuildImprovementFile,
                   With({{keys::kCityRuinsGoldAfterMonarchy, 1},
                         {keys::kCityRuinsGoldAfterScientificMethod, 1}}),
                   "Terrain/CIV4ImprovementInfos.xml", "CIV4ImprovementInfos.xml",
                   ruins(true, true)});
  // City processes: after the culture process, espionage before development.
  const std::string espionage =
      "\r\n\t\t\t<ProcessInfo>\r\n\t\t\t\t<Type>PROCESS_ESPIONAGE</Type>"
      "\r\n\t\t\t\t<Description>TXT_KEY_ESPIONAGE_CULTURE</Description>"
      "\r\n\t\t\t\t<Strategy>TXT_KEY_ESPIONAGE_CULTURE</Strategy>"
      "\r\n\t\t\t\t<TechPrereq>TECH_ALPHABET</"
      "TechPrereq>\r\n\t\t\t\t<ProductionToCommerceModifiers>"
      "\r\n\t\t\t\t\t<iProductionToCommerceModifier>0</iProductionToCommerceModifier>"
      "\r\n\t\t\t\t\t<iProductionToCommerceModifier>0</iProductionToCommerceModifier>"
      "\r\n\t\t\t\t\t<iProductionToCommerceModifier>0</iProductionToCommerceModifier>"
      "\r\n\t\t\t\t\t<iProductionToCommerceModifier>50</iProductionToCommerceModifier>"
      "\r\n\t\t\t\t</ProductionToCommerceModifiers>"
      "\r\n\t\t\t\t<Button>,Art/Interface/Buttons/Process/ProcessCulture.dds,Art/Interface/"
      "Buttons/Beyond_the_Sword_Atlas.dds,8,16</Button>\r\n\t\t\t</ProcessInfo>";
  const std::string development =
      "\r\n\t\t\t<ProcessInfo>\r\n\t\t\t\t<Type>PROCESS_IDLE</Type>"
      "\r\n\t\t\t\t<Description>TXT_KEY_PROCESS_IDLE</Description>"
      "\r\n\t\t\t\t<Strategy>TXT_KEY_PROCESS_Development_STRATEGY</Strategy>"
      "\r\n\t\t\t\t<TechPrereq>NONE</TechPrereq>\r\n\t\t\t\t<ProductionToCommerceModifiers>"
      "\r\n\t\t\t\t\t<iProductionToCommerceModifier>0</iProductionToCommerceModifier>"
      "\r\n\t\t\t\t\t<iProductionToCommerceModifier>15</iProductionToCommerceModifier>"
      "\r\n\t\t\t\t\t<iProductionToCommerceModifier>15</iProductionToCommerceModifier>"
      "\r\n\t\t\t\t</ProductionToCommerceModifiers>"
      "\r\n\t\t\t\t<Button>Art/Interface/Buttons/Icon_idle.dds</Button>\r\n\t\t\t</ProcessInfo>";
  // The culture process is the second record: its closing line is the second one of the file.
  const auto processes = [&](const std::string& records) {
    const std::string research = "\r\n\t\t<ProcessInfo>\r\n\t\t\t<Type>PROCESS_RESEARCH</Type>";
    return std::vector<Change>{
        {"\t\t</ProcessInfo>" + research, "\t\t</ProcessInfo>" + records + research}};
  };
  cases.push_back({"no new process", BuildProcessFile, Standard(), "GameInfo/CIV4ProcessInfo.xml",
                   "CIV4ProcessInfo.xml", std::nullopt});
  cases.push_back({"both new processes", BuildProcessFile,
                   With({{keys::kDevelopmentProcess, 1}, {keys::kEspionageProcess, 1}}),
                   "GameInfo/CIV4ProcessInfo.xml", "CIV4ProcessInfo.xml",
                   processes(espionage + development)});
  // Jungle chopping: the first zero production of each clearing build (the jungle's).
  {
    std::vector<Change> changes;
    for (int i = 0; i < 12; ++i) {
      changes.push_back(
          {"\t\t\t\t\t<iProduction>0</iProduction>", "\t\t\t\t\t\t<iProduction>30</iProduction>"});
    }
    cases.push_back({"jungle chopping", BuildBuildInfosFile,
                     With({{keys::kJungleChoppingYieldsHammers, 1}}), "Units/CIV4BuildInfos.xml",
                     "CIV4BuildInfos.xml", changes});
  }
  // Domination victory.
  cases.push_back(
      {"domination population", BuildVictoryFile, With({{keys::kDominationPopulationPercent, 30}}),
       "GameInfo/CIV4VictoryInfo.xml", "CIV4VictoryInfo.xml",
       std::vector<Change>{{"\t\t\t<iPopulationPercentLead>25</iPopulationPercentLead>",
                            t4 + "<iPopulationPercentLead>30</iPopulationPercentLead>"}}});
  cases.push_back({"domination land", BuildVictoryFile, With({{keys::kDominationLandPercent, 60}}),
                   "GameInfo/CIV4VictoryInfo.xml", "CIV4VictoryInfo.xml",
                   std::vector<Change>{{"\t\t\t<iLandPercent>78</iLandPercent>",
                                        t4 + "<iLandPercent>60</iLandPercent>"},
                                       {"\t\t\t<iMinLandPercent>51</iMinLandPercent>",
                                        t4 + "<iMinLandPercent>60</iMinLandPercent>"}}});
  // Jungle and forest growth.
  cases.push_back({"growth standard", BuildFeatureFile, Standard(), "Terrain/CIV4FeatureInfos.xml",
                   "CIV4FeatureInfos.xml", std::nullopt});
  cases.push_back(
      {"forest growth", BuildFeatureFile, With({{keys::kForestGrowth, 10}}),
       "Terrain/CIV4FeatureInfos.xml", "CIV4FeatureInfos.xml",
       std::vector<Change>{{"\t\t\t<iGrowth>8</iGrowth>", t4 + "<iGrowth>10</iGrowth>"}}});
  cases.push_back(
      {"jungle and forest growth", BuildFeatureFile,
       With({{keys::kJungleGrowth, 20}, {keys::kForestGrowth, 4}}), "Terrain/CIV4FeatureInfos.xml",
       "CIV4FeatureInfos.xml",
       std::vector<Change>{{"\t\t\t<iGrowth>16</iGrowth>", t4 + "<iGrowth>20</iGrowth>"},
                           {"\t\t\t<iGrowth>8</iGrowth>", t4 + "<iGrowth>4</iGrowth>"}}});
  // Civilization flags: the file is always made; a changed flag gets the mod's flag texture.
  cases.push_back({"no flag changed", BuildCivArtFile, Standard(),
                   "Art/CIV4ArtDefines_Civilization.xml", "CIV4ArtDefines_Civilization.xml",
                   std::vector<Change>{}});
  cases.push_back({"one flag changed", BuildCivArtFile,
                   Standard()
                       .GridRow("ValueListEditor5", "RUSSIA", "Imperial")
                       .GridRow("ValueListEditor5", "AMERICA", "{Standart}"),
                   "Art/CIV4ArtDefines_Civilization.xml", "CIV4ArtDefines_Civilization.xml",
                   std::vector<Change>{
                       {"\t\t\t<Path>Art/Interface/TeamColor/FlagDECAL_Russia.dds</Path>",
                        t4 + "<Path>art\\interface\\TeamColor\\RUSSIA.dds</Path>"},
                       {"\t\t\t<bWhiteFlag>0</bWhiteFlag>", t4 + "<bWhiteFlag>1</bWhiteFlag>"}}});
  // Technologies for new aircraft; buildings for the early gunship and the nuclear plant.
  cases.push_back({"no new technology", BuildTechAndBuildingFiles, Standard(),
                   "Technologies/CIV4TechInfos.xml", "CIV4TechInfos.xml", std::nullopt});
  {
    std::string jet =
        platform::ReadFileBytes(fs::path(VORNAK_SAMPLE_DATA) / "XML/TECH_JetEngines.ini")
            .value_or("?");
    std::string heli =
        platform::ReadFileBytes(fs::path(VORNAK_SAMPLE_DATA) / "XML/TECH_Hellicopters.ini")
            .value_or("?");
    cases.push_back({"helicopter and jet technologies", BuildTechAndBuildingFiles, Standard(),
                     "Technologies/CIV4TechInfos.xml", "CIV4TechInfos.xml",
                     std::vector<Change>{{"\t\t\t\t<PrereqTech>TECH_FLIGHT</PrereqTech>",
                                          t4 + "<PrereqTech>Tech_Hellicopters</PrereqTech>"},
                                         {"\t\t\t\t<PrereqTech>TECH_SATELLITES</PrereqTech>",
                                          "\t\t\t\t<PrereqTech>TECH_SATELLITES</PrereqTech>\r\n" +
                                              t4 + "<PrereqTech>Tech_JetEngines</PrereqTech>"},
                                         {"\t</TechInfos>", heli + jet + "\t</TechInfos>"}},
                     NewTechnologyMarks{true, true}});
  }
  cases.push_back(
      {"gunship and no meltdowns", BuildTechAndBuildingFiles,
       With({{keys::kNoMeltdowns, 1}}).GridRow("ValueListEditor1", "TR_ear_gunship", "Gunship"),
       "Buildings/CIV4BuildingInfos.xml", "CIV4BuildingInfos.xml",
       std::vector<Change>{{"\t\t\t<ObsoleteTech>TECH_ADVANCED_FLIGHT</ObsoleteTech>",
                            t4 + "<ObsoleteTech>Tech_Hellicopters</ObsoleteTech>"},
                           {"\t\t\t<ObsoleteTech>TECH_ADVANCED_FLIGHT</ObsoleteTech>",
                            t4 + "<ObsoleteTech>Tech_Hellicopters</ObsoleteTech>"},
                           {"\t\t\t<iNukeExplosionRand>2000</iNukeExplosionRand>",
                            t4 + "<iNukeExplosionRand>0</iNukeExplosionRand>"}}});
  return cases;
}

TEST(RuleEdits, ChangeTheLinesTheOptionsAskForAndNothingElse) {
  const fs::path data = VORNAK_SAMPLE_DATA;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Outcome outcome =
        RunStep(data, c.step, c.options, std::string("Assets/XML/") + c.file, c.marks);
    EXPECT_EQ(outcome.errors, 0);
    EXPECT_TRUE(outcome.misses.empty());
    if (!c.changes) {
      EXPECT_FALSE(outcome.file.has_value());
      continue;
    }
    const std::string base = platform::ReadFileBytes(data / "XML" / c.base).value_or("<no base>");
    ASSERT_TRUE(outcome.file.has_value());
    EXPECT_EQ(*outcome.file, Expected(base, *c.changes));
  }
}

// An edit whose record or line is not there, or whose line holds more than the element, changes
// nothing and is counted against its file; the rest of the file keeps its bytes (LF line ends,
// character references) and stays well-formed.
TEST(RuleEdits, AnEditWithNothingToChangeIsCountedAndChangesNothing) {
  testing_support::TempFolder data;
  const std::string victory =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Civ4VictoryInfo>\n\t<VictoryInfos>\n"
      "\t\t<VictoryInfo>\n\t\t\t<Type>VICTORY_DOMINATION</Type>\n"
      "\t\t\t<Description>&#1044;&#232;</Description>\n"
      "\t\t\t<iPopulationPercentLead>25</iPopulationPercentLead>\n"
      "\t\t\t<iLandPercent>78</iLandPercent><!-- kept -->\n"
      "\t\t</VictoryInfo>\n\t</VictoryInfos>\n</Civ4VictoryInfo>\n";
  data.Write("XML/CIV4VictoryInfo.xml", victory);
  const std::string features =
      "<?xml version=\"1.0\"?>\r\n<Civ4FeatureInfos>\r\n\t<FeatureInfos>\r\n\t\t<FeatureInfo>\r\n"
      "\t\t\t<Type>FEATURE_FOREST</Type>\r\n\t\t\t<iGrowth>8</iGrowth>\r\n\t\t</FeatureInfo>\r\n"
      "\t</FeatureInfos>\r\n</Civ4FeatureInfos>\r\n";
  data.Write("XML/CIV4FeatureInfos.xml", features);

  const Outcome won =
      RunStep(data.path(), BuildVictoryFile,
              With({{keys::kDominationPopulationPercent, 30}, {keys::kDominationLandPercent, 60}}),
              "Assets/XML/GameInfo/CIV4VictoryInfo.xml");
  std::string expected = victory;
  std::string header = kHeader;
  for (size_t at = header.find("\r\n"); at != std::string::npos; at = header.find("\r\n", at)) {
    header.replace(at, 2, "\n");
  }
  expected.insert(expected.find('\n') + 1, header);
  const std::string old_line = "\t\t\t<iPopulationPercentLead>25</iPopulationPercentLead>";
  expected.replace(expected.find(old_line), old_line.size(),
                   "\t\t\t\t<iPopulationPercentLead>30</iPopulationPercentLead>");
  ASSERT_TRUE(won.file.has_value());
  EXPECT_EQ(*won.file, expected);
  ASSERT_EQ(won.misses.size(), 2u);  // iLandPercent holds more than itself; no iMinLandPercent
  for (const auto& miss : won.misses) {
    EXPECT_EQ(miss.file, fs::path("Assets/XML/GameInfo/CIV4VictoryInfo.xml"));
  }

  const Outcome grown = RunStep(data.path(), BuildFeatureFile, With({{keys::kJungleGrowth, 20}}),
                                "Assets/XML/Terrain/CIV4FeatureInfos.xml");
  ASSERT_TRUE(grown.file.has_value());
  EXPECT_EQ(*grown.file, Expected(features, {}));
  ASSERT_EQ(grown.misses.size(), 1u);
  EXPECT_NE(grown.misses[0].what.find("FEATURE_JUNGLE"), std::string::npos);
  EXPECT_EQ(won.errors + grown.errors, 0);
}

// A step whose base is missing reports its code and writes nothing.
TEST(RuleEdits, AMissingBaseIsReportedAndNothingIsWritten) {
  testing_support::TempFolder data;
  fs::create_directories(data / "XML");
  const Outcome outcome =
      RunStep(data.path(), BuildHandicapFile, With({{keys::kDoubleBarbarianCities, 1}}),
              "Assets/XML/GameInfo/CIV4HandicapInfo.xml");
  EXPECT_FALSE(outcome.file.has_value());
  EXPECT_EQ(outcome.errors, 1);
}

// A record of the fixtures: opening tag, key line, further lines, all with the game's tabs.
std::string Record(const char* tag, const std::string& key,
                   std::initializer_list<const char*> lines) {
  std::string text = "\t\t<" + std::string(tag) + ">\r\n\t\t\t" + key + "\r\n";
  for (const char* line : lines) text += "\t\t\t" + std::string(line) + "\r\n";
  return text + "\t\t</" + std::string(tag) + ">\r\n";
}

std::string File(const char* root, const std::string& records) {
  return "<?xml version=\"1.0\"?>\r\n<" + std::string(root) + ">\r\n\t<Infos>\r\n" + records +
         "\t</Infos>\r\n</" + root + ">\r\n";
}

// The editing steps change the mod's copy (here: its base, the mod having none) without a header,
// in every record of the classes they name and in no namesake class.
TEST(RuleEdits, EditingStepsChangeTheirRecordsOnly) {
  testing_support::TempFolder data;
  const std::string units =
      File("Civ4UnitInfos",
           Record("UnitInfo", "<Class>UNITCLASS_CANNON</Class>",
                  {"<iCollateralDamageLimit>60</iCollateralDamageLimit>",
                   "<iInterceptionProbability>0</iInterceptionProbability>"}) +
               Record("UnitInfo", "<Class>UNITCLASS_CANNON_BOAT</Class>",
                      {"<iCollateralDamageLimit>65</iCollateralDamageLimit>",
                       "<iInterceptionProbability>1</iInterceptionProbability>"}) +
               Record("UnitInfo", "<Class>UNITCLASS_TREBUCHET</Class>",
                      {"<iCollateralDamageLimit>50</iCollateralDamageLimit>"}) +
               Record("UnitInfo", "<Class>UNITCLASS_AIRSHIP</Class>",
                      {"<iAirCombatLimit>20</iAirCombatLimit>"}) +
               Record("UnitInfo", "<Class>UNITCLASS_FIGHTER</Class>",
                      {"<iAirCombatLimit>50</iAirCombatLimit>"}) +
               Record("UnitInfo", "<Class>UNITCLASS_KNIGHT</Class>",
                      {"<iCityAttack>0</iCityAttack>", "<iCityDefense>0</iCityDefense>"}) +
               Record("UnitInfo", "<Class>UNITCLASS_WORKBOAT</Class>",
                      {"<bNoRevealMap>0</bNoRevealMap>", "<Capture>NONE</Capture>"}) +
               Record("UnitInfo", "<Class>UNITCLASS_SUBMARINE</Class>",
                      {"<UnitClassUpgrades/>", "<UnitClassTargets/>"}) +
               Record("UnitInfo", "<Class>UNITCLASS_GUNSHIP</Class>",
                      {"<bCanMoveImpassable>0</bCanMoveImpassable>",
                       "<bCanMoveAllTerrain>0</bCanMoveAllTerrain>", "<TerrainImpassables/>",
                       "<FeatureImpassables/>", "<DomainMods/>"}) +
               Record("UnitInfo", "<Class>UNITCLASS_WARRIOR</Class>",
                      {"<Special>NONE</Special>", "<Builds/>", "<iWorkRate>0</iWorkRate>"}) +
               Record("UnitInfo", "<Class>UNITCLASS_AXEMAN</Class>",
                      {"<Builds/>", "<iWorkRate>0</iWorkRate>"}) +
               Record("UnitInfo", "<Class>UNITCLASS_GUIDED_MISSILE</Class>",
                      {"<iEvasionProbability>100</iEvasionProbability>"}) +
               Record("UnitInfo", "<Class>UNITCLASS_TACTICAL_NUKE</Class>",
                      {"<iEvasionProbability>50</iEvasionProbability>"}));
  data.Write("XML/HellicopterCargo.ini", "<Class>UNITCLASS_WARRIOR</Class>\r\n");
  data.Write("XML/BUILD_FORT.ini", "UNITCLASS_WARRIOR\r\nUNITCLASS_AXEMAN\r\n");
  data.Write("XML/Hellicopters.ini", "UNITCLASS_GUNSHIP\r\n\r\n");
  // The DLL components' unit files.
  data.Write("XML/RevolutionDCM/CIV4UnitInfos.xml",
             File("Civ4UnitInfos", Record("UnitInfo", "<Class>UNITCLASS_CANNON</Class>",
                                          {"<iLeaderExperience>2</iLeaderExperience>"}) +
                                       Record("UnitInfo", "<Class>UNITCLASS_FIGHTER</Class>",
                                              {"<iLeaderExperience>2</iLeaderExperience>"})));
  data.Write("XML/EoW/CIV4UnitInfos.xml",
             File("Civ4UnitInfos", Record("UnitInfo", "<Class>UNITCLASS_WORKER</Class>",
                                          {"<FeaturePassableTechs/>", "<Builds>", "\t<Build>",
                                           "\t\t<BuildType>BUILD_FOREST_PRESERVE</BuildType>",
                                           "\t\t<bBuild>1</bBuild>", "\t</Build>", "</Builds>"})));
  data.Write("XML/EoW/Stability.ini", "UNITCLASS_WORKER\r\n3\r\n");
  data.Write("XML/CIV4UnitInfos.xml", units);
  data.Write("XML/CIV4BuildingInfos.xml",
             File("Civ4BuildingInfos",
                  Record("BuildingInfo", "<Type>BUILDING_SHWEDAGON_PAYA</Type>",
                         {"<PrereqTech>NONE</PrereqTech>", "<FreeBuilding>NONE</FreeBuilding>",
                          "<CivicOption>CIVICOPTION_RELIGION</CivicOption>"})));
  data.Write("XML/CIV4FeatureInfos.xml",
             File("Civ4FeatureInfos",
                  Record("FeatureInfo", "<Type>FEATURE_STORM</Type>", {"<iGrowth>0</iGrowth>"})));
  data.Write("XML/CIV4TechInfos.xml",
             File("Civ4TechInfos",
                  Record("TechInfo", "<Type>TECH_FUTURE_TECH</Type>",
                         {"<PrereqTech>TECH_GENETICS</PrereqTech>", "<iGridX>22</iGridX>"})));
  Builder added_civilization = Standard();
  for (int row = 1; row <= 35; ++row) {
    added_civilization.GridRow("ValueListEditor5", "CIV" + std::to_string(row), "{Standart}");
  }
  added_civilization.GridRow("ValueListEditor5", "Argentina", "Sun")
      .Option(keys::kAdditionalCivilizations, 1);
  data.Write("XML/CIV4ArtDefines_Civilization.xml",
             File("Civ4ArtDefines",
                  Record("CivilizationArtInfo", "<Type>ART_DEF_CIVILIZATION_ARGENTINA</Type>",
                         {"<Path>x.dds</Path>", "<bWhiteFlag>0</bWhiteFlag>"})));

  const std::string t5 = "\t\t\t\t\t";
  struct EditCase {
    const char* name;
    std::function<void(StageContext&)> step;
    Builder options;
    const char* file;
    std::vector<Change> changes;
    const char* base = nullptr;  // below XML, when not the file's own name
  };
  const EditCase cases[] = {
      {"siege collateral 20",
       EditSiegeCollateral,
       With({{keys::kSiegeCollateralReductionPercent, 20}}),
       "Units/CIV4UnitInfos.xml",
       {{"\t\t\t<iCollateralDamageLimit>60</iCollateralDamageLimit>",
         "\t\t\t\t<iCollateralDamageLimit>40</iCollateralDamageLimit>"},
        {"\t\t\t<iCollateralDamageLimit>50</iCollateralDamageLimit>",
         "\t\t\t\t<iCollateralDamageLimit>30</iCollateralDamageLimit>"}}},
      {"air combat limit 40",
       EditAirCombatLimit,
       With({{keys::kMaxAirDamagePercent, 40}}),
       "Units/CIV4UnitInfos.xml",
       {{"\t\t\t<iAirCombatLimit>20</iAirCombatLimit>",
         t5 + "<iAirCombatLimit>10</iAirCombatLimit>"},
        {"\t\t\t<iAirCombatLimit>50</iAirCombatLimit>",
         t5 + "<iAirCombatLimit>40</iAirCombatLimit>"}}},
      {"mounted city penalty",
       EditMountedCityPenalty,
       With({{keys::kMountedCityPenalty, 1}, {keys::kMountedPenaltyPercent, 15}}),
       "Units/CIV4UnitInfos.xml",
       {{"\t\t\t<iCityAttack>0</iCityAttack>", t5 + "<iCityAttack>-15</iCityAttack>"},
        {"\t\t\t<iCityDefense>0</iCityDefense>", t5 + "<iCityDefense>-15</iCityDefense>"}}},
      {"cannon interception",
       EditCannonInterception,
       With({{keys::kCannonInterceptsAircraft, 1}}),
       "Units/CIV4UnitInfos.xml",
       {{"\t\t\t<iInterceptionProbability>0</iInterceptionProbability>",
         t5 + "<iInterceptionProbability>5</iInterceptionProbability>"}}},
      {"work boats",
       EditWorkboatReveal,
       With({{keys::kWorkBoatsCannotExplore, 1}}),
       "Units/CIV4UnitInfos.xml",
       {{"\t\t\t<bNoRevealMap>0</bNoRevealMap>", t5 + "<bNoRevealMap>1</bNoRevealMap>"}}},
      {"submarine targets",
       EditSubmarineTargets,
       With({{keys::kSelectiveSubmarineAttack, 1}}).GridRow("ValueListEditor4", "Navy_BPK", "BPK"),
       "Units/CIV4UnitInfos.xml",
       {{"\t\t\t<UnitClassTargets/>",
         "\t\t\t\t<UnitClassTargets>"
         "\r\n\t\t\t\t\t<UnitClassTarget>\r\n\t\t\t\t\t\t<UnitClassTargetType>UNITCLASS_BPK"
         "</UnitClassTargetType>\r\n\t\t\t\t\t\t<bUnitClassTarget>1</bUnitClassTarget>"
         "\r\n\t\t\t\t\t</UnitClassTarget>"
         "\r\n\t\t\t\t\t<UnitClassTarget>\r\n\t\t\t\t\t\t<UnitClassTargetType>UNITCLASS_DESTROYER"
         "</UnitClassTargetType>\r\n\t\t\t\t\t\t<bUnitClassTarget>1</bUnitClassTarget>"
         "\r\n\t\t\t\t\t</UnitClassTarget>"
         "\r\n\t\t\t\t\t<UnitClassTarget>\r\n\t\t\t\t\t\t<UnitClassTargetType>UNITCLASS_TRANSPORT"
         "</UnitClassTargetType>\r\n\t\t\t\t\t\t<bUnitClassTarget>1</bUnitClassTarget>"
         "\r\n\t\t\t\t\t</UnitClassTarget>\r\n\t\t\t\t</UnitClassTargets>"}}},
      {"future upgrade",
       [](StageContext& c) {
         AddFutureUpgrade(c, "<Class>UNITCLASS_SUBMARINE</Class>", "UNITCLASS_FUSION_SUB");
       },
       Standard(),
       "Units/CIV4UnitInfos.xml",
       {{"\t\t\t<UnitClassUpgrades/>",
         "\t\t\t\t<UnitClassUpgrades>\r\n\t\t\t\t\t<UnitClassUpgrade>\r\n\t\t\t\t\t\t"
         "<UnitClassUpgradeType>UNITCLASS_FUSION_SUB</UnitClassUpgradeType>\r\n\t\t\t\t\t\t"
         "<bUnitClassUpgrade>1</bUnitClassUpgrade>\r\n\t\t\t\t\t</UnitClassUpgrade>"
         "\r\n\t\t\t\t</UnitClassUpgrades>"}}},
      {"Shwedagon",
       [](StageContext& c) { EditWonderFreeBuilding(c, Wonder::kShwedagon); },
       With({{keys::kShwedagonGivesColosseums, 1}}),
       "Buildings/CIV4BuildingInfos.xml",
       {{"\t\t\t<PrereqTech>NONE</PrereqTech>", t5 + "<PrereqTech>TECH_CONSTRUCTION</PrereqTech>"},
        {"\t\t\t<FreeBuilding>NONE</FreeBuilding>",
         t5 + "<FreeBuilding>BUILDINGCLASS_COLOSSEUM</FreeBuilding>"},
        {"\t\t\t<CivicOption>CIVICOPTION_RELIGION</CivicOption>",
         t5 + "<CivicOption>NONE</CivicOption>"}}},
      {"storms 95",
       EditStormGrowth,
       With({{keys::kDllComponent, 1}, {keys::kStorms, 1}, {keys::kStormProbability, 95}}),
       "Terrain/CIV4FeatureInfos.xml",
       {{"\t\t\t<iGrowth>0</iGrowth>", t5 + "<iGrowth>-9</iGrowth>"}}},
      {"future tech without future units",
       EditFutureTechPrereqs,
       With({{keys::kFutureLife, 1}}),
       "Technologies/CIV4TechInfos.xml",
       {{"\t\t\t<PrereqTech>TECH_GENETICS</PrereqTech>\r\n\t\t\t<iGridX>22</iGridX>",
         "\t\t\t<iGridX>22</iGridX>"}}},
      {"future tech with future troops",
       EditFutureTechPrereqs,
       With({{keys::kFutureLife, 1}, {keys::kFutureTroops, 1}}),
       "Technologies/CIV4TechInfos.xml",
       {{"\t\t\t<PrereqTech>TECH_GENETICS</PrereqTech>",
         "\t\t\t\t<PrereqTech>TECH_CYBERNETICS</PrereqTech>\r\n"
         "\t\t\t\t<PrereqTech>TECH_ADVANCED_SHIELDING</PrereqTech>\r\n"
         "\t\t\t\t<PrereqTech>TECH_COLD_FUSION</PrereqTech>\r\n\t\t\t\t<iGridX>23</iGridX>"}}},
      {"added civilization flag",
       EditAddedCivFlags,
       added_civilization,
       "Art/CIV4ArtDefines_Civilization.xml",
       {{"\t\t\t<Path>x.dds</Path>",
         "\t\t \t\t<Path>art\\interface\\TeamColor\\Argentina.dds</Path>"},
        {"\t\t\t<bWhiteFlag>0</bWhiteFlag>", "\t\t\t\t<bWhiteFlag>1</bWhiteFlag>"}}},
  };
  const std::string helicopter_blocks =
      "\t\t\t\t<TerrainImpassables>\r\n\t\t\t\t\t<TerrainImpassable>\r\n\t\t\t\t\t\t<TerrainType>"
      "TERRAIN_OCEAN</TerrainType>\r\n\t\t\t\t\t\t<bTerrainImpassable>1</bTerrainImpassable>\r\n"
      "\t\t\t\t\t</TerrainImpassable>\r\n\t\t\t\t</TerrainImpassables>";
  const std::string ice_block =
      "\t\t\t\t<FeatureImpassables>\r\n\t\t\t\t\t<FeatureImpassable>\r\n\t\t\t\t\t\t<FeatureType>"
      "FEATURE_ICE</FeatureType>\r\n\t\t\t\t\t\t<bFeatureImpassable>1</bFeatureImpassable>\r\n"
      "\t\t\t\t\t</FeatureImpassable>\r\n\t\t\t\t</FeatureImpassables>";
  const std::string sea_block =
      "\t\t\t\t<DomainMods>\r\n\t\t\t\t\t<DomainMod>\r\n\t\t\t\t\t\t<DomainType>DOMAIN_SEA"
      "</DomainType>\r\n\t\t\t\t\t\t<iDomainMod>-50</iDomainMod>\r\n\t\t\t\t\t</DomainMod>\r\n"
      "\t\t\t\t</DomainMods>";
  const std::vector<Change> helicopters = {{"\t\t\t<bCanMoveImpassable>0</bCanMoveImpassable>",
                                            "\t\t\t\t<bCanMoveImpassable>1</bCanMoveImpassable>"},
                                           {"\t\t\t<bCanMoveAllTerrain>0</bCanMoveAllTerrain>",
                                            "\t\t\t\t<bCanMoveAllTerrain>1</bCanMoveAllTerrain>"},
                                           {"\t\t\t<TerrainImpassables/>", helicopter_blocks},
                                           {"\t\t\t<DomainMods/>", sea_block}};
  std::vector<Change> helicopters_without_ice = helicopters;
  helicopters_without_ice.push_back({"\t\t\t<FeatureImpassables/>", ice_block});
  const EditCase late_cases[] = {
      {"helicopters over sea and hills", EditUnitFileLate,
       With({{keys::kHelicoptersOverSeaAndHills, 1}}), "Units/CIV4UnitInfos.xml",
       helicopters_without_ice},
      {"helicopters over glaciers too", EditUnitFileLate,
       With({{keys::kHelicoptersOverSeaAndHills, 1}, {keys::kHelicoptersOverGlaciers, 1}}),
       "Units/CIV4UnitInfos.xml", helicopters},
      {"ranged cannon",
       EditUnitFileLate,
       With({{keys::kDllComponent, 1}, {keys::kDllVariantList, 1}, {keys::kRangedCannon, 1}}),
       "Units/CIV4UnitInfos.xml",
       {{"\t\t\t<iLeaderExperience>2</iLeaderExperience>",
         "\t\t\t<iLeaderExperience>0</iLeaderExperience>\r\n\t\t\t\t<iDCMBombRange>1</"
         "iDCMBombRange>"
         "\r\n\t\t\t\t<iDCMBombAccuracy>60</iDCMBombAccuracy>"},
        {"\t\t\t<iLeaderExperience>2</iLeaderExperience>",
         "\t\t\t<iLeaderExperience>0</iLeaderExperience>\r\n\t\t\t\t<bDCMAirBomb1>1</bDCMAirBomb1>"
         "\r\n\t\t\t\t<bDCMAirBomb4>1</bDCMAirBomb4>\r\n\t\t\t\t<bDCMFighterEngage>1"
         "</bDCMFighterEngage>"}},
       "RevolutionDCM/CIV4UnitInfos.xml"},
      {"forest planting and stability",
       EditUnitFileLate,
       With({{keys::kDllComponent, 1},
             {keys::kDllVariantList, 0},
             {keys::kForestPlanting, 1},
             {keys::kStorms, 1}}),
       "Units/CIV4UnitInfos.xml",
       {{"\t\t\t<FeaturePassableTechs/>",
         "\t\t\t<FeaturePassableTechs/>\r\n\t\t\t\t<iStability>3</iStability>"},
        {"\t\t\t\t\t<BuildType>BUILD_FOREST_PRESERVE</BuildType>",
         "\t\t\t\t\t<BuildType>BUILD_FOREST_PRESERVE</BuildType>\r\n\t\t\t\t\t<bBuild>1</bBuild>"
         "\r\n\t\t\t\t</Build>\r\n\t\t\t\t<Build>\r\n"
         "\t\t\t\t\t<BuildType>BUILD_PLANT_FOREST</BuildType>"}},
       "EoW/CIV4UnitInfos.xml"},
  };
  const std::string forts_begin =
      "\t\t\t\t<Builds>\r\n\t\t\t\t\t<Build>\r\n\t\t\t\t\t<BuildType>BUILD_FORT</BuildType>\r\n"
      "\t\t\t\t\t\t<bBuild>1</bBuild>\r\n\t\t\t\t\t</Build>";
  const std::string clearing =
      "\r\n\t\t\t\t\t<Build>\r\n\t\t\t\t\t\t<BuildType>BUILD_REMOVE_JUNGLE</BuildType>\r\n"
      "\t\t\t\t\t\t<bBuild>1</bBuild>\r\n\t\t\t\t\t</Build>\r\n\t\t\t\t\t<Build>\r\n"
      "\t\t\t\t\t\t<BuildType>BUILD_REMOVE_FOREST</BuildType>\r\n\t\t\t\t\t\t<bBuild>1</bBuild>"
      "\r\n\t\t\t\t\t</Build>";
  const Change cargo = {"\t\t\t<Special>NONE</Special>",
                        "\t\t\t\t<Special>SPECIALUNIT_HELLICOPTER_CARGO</Special>"};
  const Change work_rate = {"\t\t\t<iWorkRate>0</iWorkRate>", "\t\t\t\t<iWorkRate>50</iWorkRate>"};
  const EditCase step_cases[] = {
      {"unit file step: forts, clearing axemen, evasion, capture",
       EditUnitFileStep,
       With({{keys::kFootUnitsBuildForts, 1},
             {keys::kAxemenChopForests, 1},
             {keys::kCruiseMissileEvasionPercent, 80},
             {keys::kTacticalNukeEvasionPercent, 40},
             {keys::kCaptureFishingBoats, 1}}),
       "Units/CIV4UnitInfos.xml",
       {{"\t\t\t<Capture>NONE</Capture>", "\t\t\t\t<Capture>UNITCLASS_WORKBOAT</Capture>"},
        cargo,
        {"\t\t\t<Builds/>", forts_begin + "\r\n\t\t\t\t</Builds>"},
        work_rate,
        {"\t\t\t<Builds/>", forts_begin + clearing + "\r\n\t\t\t\t</Builds>"},
        work_rate,
        {"\t\t\t<iEvasionProbability>100</iEvasionProbability>",
         "\t\t\t<iEvasionProbability>80</iEvasionProbability>"},
        {"\t\t\t<iEvasionProbability>50</iEvasionProbability>",
         "\t\t\t<iEvasionProbability>40</iEvasionProbability>"}}},
      {"unit file step: clearing axemen without forts",
       EditUnitFileStep,
       With({{keys::kAxemenChopForests, 1}}),
       "Units/CIV4UnitInfos.xml",
       {cargo,
        {"\t\t\t<Class>UNITCLASS_AXEMAN</Class>\r\n\t\t\t<Builds/>",
         "\t\t\t<Class>UNITCLASS_AXEMAN</Class>\r\n\t\t\t\t<Builds>" + clearing +
             "\r\n\t\t\t\t</Builds>"},
        {"\t\t\t\t</Builds>\r\n\t\t\t<iWorkRate>0</iWorkRate>",
         "\t\t\t\t</Builds>\r\n\t\t\t\t<iWorkRate>50</iWorkRate>"}}},
  };
  std::vector<const EditCase*> all;
  for (const EditCase& c : step_cases) all.push_back(&c);
  for (const EditCase& c : cases) all.push_back(&c);
  for (const EditCase& c : late_cases) all.push_back(&c);
  for (const EditCase* each : all) {
    const EditCase& c = *each;
    SCOPED_TRACE(c.name);
    testing_support::TempFolder staging;
    GenerationInputs inputs;
    inputs.options = c.options.Build();
    RunLog log;
    ModWriter writer(data.path(), staging.path(), log, false);
    GameFiles files(writer);
    StageContext context{inputs, files, log, staging.path(), {}, {}};
    c.step(context);
    files.SaveAll();
    const auto written = platform::ReadFileBytes(staging / "Assets/XML" / c.file);
    ASSERT_TRUE(written.has_value());
    const std::string base =
        platform::ReadFileBytes(data / "XML" /
                                (c.base ? fs::path(c.base) : fs::path(c.file).filename()))
            .value_or("");
    EXPECT_EQ(*written, Expected(base, c.changes, /*header=*/false));
    EXPECT_EQ(testing_support::XmlProblem(*written), "");
  }
}

}  // namespace
}  // namespace generation
