// The rule edits of the game files on the sample data: for each option state, the lines that
// change; every other byte of the base stays as it was, and the file stays well-formed.
#include "generation/rule_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/option_keys.h"
#include "tests/generation/rule_edit_fixture.h"

namespace generation {
namespace {

namespace fs = std::filesystem;
using rule_edit_testing::Builder;
using rule_edit_testing::Change;
using rule_edit_testing::Expected;
using rule_edit_testing::kHeader;
using rule_edit_testing::Outcome;
using rule_edit_testing::RunStep;
using rule_edit_testing::Standard;
using rule_edit_testing::With;
namespace keys = config::option_keys;

// One building step run on the sample data through RunStep. A nullopt changes means the step must
// write no file at all. An empty vector means the file is written and equals the base plus the
// header.
struct Case {
  const char* name;
  void (*step)(StageContext&);
  Builder options;
  const char* file;                            // in the mod, below Assets/XML
  const char* base;                            // in the sample data's XML folder
  std::optional<std::vector<Change>> changes;  // nullopt: the file is not written
  // Passed unchanged to RunStep. Only the helicopter-and-jet case sets both marks.
  NewTechnologyMarks marks = {};
};

std::vector<Case> Cases() {
  // Four tabs: the indent most building steps give a rewritten line, one more than the base's
  // three.
  const std::string t4 = "\t\t\t\t";
  std::vector<Case> cases;
  // Barbarian cities.
  cases.push_back({"barbarian cities off", BuildHandicapFile, Standard(),
                   "GameInfo/CIV4HandicapInfo.xml", "CIV4HandicapInfo.xml", std::nullopt});
  {
    // Nine records in file order. Record i holds 160-10i unowned tiles and a creation chance of
    // 4+i. With doubling, the expected values are 80-5i and 8+i. For example, i=2 takes 140 to 70
    // and 6 to 10.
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
    // The changes alternate tiles and chance, record by record, in the order the loop built them.
    cases.push_back({"barbarian cities doubled", BuildHandicapFile,
                     With({{keys::kDoubleBarbarianCities, 1}}), "GameInfo/CIV4HandicapInfo.xml",
                     "CIV4HandicapInfo.xml", changes});
  }
  // Strategic defence.
  cases.push_back({"interception standard", BuildProjectFile, Standard(),
                   "GameInfo/CIV4ProjectInfo.xml", "CIV4ProjectInfo.xml", std::nullopt});
  // A 60 percent interception takes the base's 75 to 60. In the standard case above, the step
  // writes no project file at all.
  cases.push_back({"interception 60", BuildProjectFile, With({{keys::kSdiInterceptPercent, 60}}),
                   "GameInfo/CIV4ProjectInfo.xml", "CIV4ProjectInfo.xml",
                   std::vector<Change>{{"\t\t\t<iNukeInterception>75</iNukeInterception>",
                                        t4 + "<iNukeInterception>60</iNukeInterception>"}}});
  // City ruins: the entries in the order Monarchy, Scientific Method.
  const auto ruins = [&](bool monarchy, bool method) {
    // Each chosen technology adds one TechYieldChange with three yields. Only the third yield is
    // non-zero, and the whole block replaces the empty TechYieldChanges element.
    std::string block = "\t\t\t\t<TechYieldChanges>";
    const auto entry = [&](const char* tech, const char* gold) {
      block += "\r\n\t\t\t\t\t<TechYieldChange>\r\n\t\t\t\t\t\t<PrereqTech>" + std::string(tech) +
               "</PrereqTech>\r\n\t\t\t\t\t\t<TechYields>\r\n\t\t\t\t\t\t\t<iYield>0</iYield>"
               "\r\n\t\t\t\t\t\t\t<iYield>0</iYield>\r\n\t\t\t\t\t\t\t<iYield>" +
               gold + "</iYield>\r\n\t\t\t\t\t\t</TechYields>\r\n\t\t\t\t\t</TechYieldChange>";
    };
    // Monarchy adds 2 to the third yield and Scientific Method adds 3. The "ruins after monarchy"
    // case builds only the first entry.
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
  // The development process record, built like the espionage one, but with two commerce modifiers
  // of 15 and no technology prerequisite.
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
    // The anchor is the culture record's closing line joined to the research record's opening. New
    // records are spliced between them, one tab deeper than the file's own records, which is the
    // indent the expected text demands.
    const std::string research = "\r\n\t\t<ProcessInfo>\r\n\t\t\t<Type>PROCESS_RESEARCH</Type>";
    return std::vector<Change>{
        {"\t\t</ProcessInfo>" + research, "\t\t</ProcessInfo>" + records + research}};
  };
  cases.push_back({"no new process", BuildProcessFile, Standard(), "GameInfo/CIV4ProcessInfo.xml",
                   "CIV4ProcessInfo.xml", std::nullopt});
  // Espionage comes before development in the expected text, whatever order the options are listed
  // in.
  cases.push_back({"both new processes", BuildProcessFile,
                   With({{keys::kDevelopmentProcess, 1}, {keys::kEspionageProcess, 1}}),
                   "GameInfo/CIV4ProcessInfo.xml", "CIV4ProcessInfo.xml",
                   processes(espionage + development)});
  // Jungle chopping: the first zero production of each clearing build (the jungle's).
  {
    // Twelve identical changes: each takes the next five-tab zero production to six tabs and 30.
    // Identical "from" strings are why the count matters.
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
  // Land 60 moves both lines: the land share from 78 to 60 and the minimum from 51 to 60.
  cases.push_back({"domination land", BuildVictoryFile, With({{keys::kDominationLandPercent, 60}}),
                   "GameInfo/CIV4VictoryInfo.xml", "CIV4VictoryInfo.xml",
                   std::vector<Change>{{"\t\t\t<iLandPercent>78</iLandPercent>",
                                        t4 + "<iLandPercent>60</iLandPercent>"},
                                       {"\t\t\t<iMinLandPercent>51</iMinLandPercent>",
                                        t4 + "<iMinLandPercent>60</iMinLandPercent>"}}});
  // Jungle and forest growth.
  cases.push_back({"growth standard", BuildFeatureFile, Standard(), "Terrain/CIV4FeatureInfos.xml",
                   "CIV4FeatureInfos.xml", std::nullopt});
  // Forest growth 10 changes only the 8 line. In the next case, the jungle's 16 becomes 20 and the
  // forest's 8 becomes 4.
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
  // RUSSIA with "Imperial" points the Russia record at a texture named after the row key, with
  // backslashes, and sets its white flag. AMERICA with "{Standart}" leaves the America record
  // untouched.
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
    // The new technology records are taken byte for byte from the sample data's ini files. The
    // helicopter record is appended before the jet record, ahead of the closing TechInfos line.
    std::string jet =
        platform::ReadFileBytes(fs::path(VORNAK_SAMPLE_DATA) / "XML/TECH_JetEngines.ini")
            .value_or("?");
    std::string heli =
        platform::ReadFileBytes(fs::path(VORNAK_SAMPLE_DATA) / "XML/TECH_Hellicopters.ini")
            .value_or("?");
    // Standard options still produce both technologies here, with both marks set. TECH_FLIGHT is
    // replaced as a prerequisite by Tech_Hellicopters, and Tech_JetEngines is added after
    // TECH_SATELLITES.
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
  // The gunship row sits in ValueListEditor1. Both ObsoleteTech lines naming advanced flight move
  // to Tech_Hellicopters, and no meltdowns takes the explosion chance from 2000 to 0.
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
  // The vector is built per call, so each test run reads the ini files afresh.
  return cases;
}

// Every case must run without errors and without misses, and the written file must equal the base
// with exactly its changes.
TEST(RuleEdits, ChangeTheLinesTheOptionsAskForAndNothingElse) {
  const fs::path data = VORNAK_SAMPLE_DATA;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The last argument is the path below the staging root where RunStep looks for the written
    // file.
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
    // The default Expected includes the edit header, which building steps write into their files.
    EXPECT_EQ(*outcome.file, Expected(base, *c.changes));
  }
}

// An edit whose record or line is not there, or whose line holds more than the element, changes
// nothing and is counted against its file; the rest of the file keeps its bytes (LF line ends,
// character references) and stays well-formed.
TEST(RuleEdits, AnEditWithNothingToChangeIsCountedAndChangesNothing) {
  // LF line ends, a declared encoding and character references must pass through unchanged. The
  // comment sharing the iLandPercent line makes that line hold more than its element, and the
  // record has no iMinLandPercent, so both land edits miss.
  testing_support::TempFolder data;
  const std::string victory =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Civ4VictoryInfo>\n\t<VictoryInfos>\n"
      "\t\t<VictoryInfo>\n\t\t\t<Type>VICTORY_DOMINATION</Type>\n"
      "\t\t\t<Description>&#1044;&#232;</Description>\n"
      "\t\t\t<iPopulationPercentLead>25</iPopulationPercentLead>\n"
      "\t\t\t<iLandPercent>78</iLandPercent><!-- kept -->\n"
      "\t\t</VictoryInfo>\n\t</VictoryInfos>\n</Civ4VictoryInfo>\n";
  data.Write("XML/CIV4VictoryInfo.xml", victory);
  // Only a forest record is present, so asking for jungle growth finds no record.
  const std::string features =
      "<?xml version=\"1.0\"?>\r\n<Civ4FeatureInfos>\r\n\t<FeatureInfos>\r\n\t\t<FeatureInfo>\r\n"
      "\t\t\t<Type>FEATURE_FOREST</Type>\r\n\t\t\t<iGrowth>8</iGrowth>\r\n\t\t</FeatureInfo>\r\n"
      "\t</FeatureInfos>\r\n</Civ4FeatureInfos>\r\n";
  data.Write("XML/CIV4FeatureInfos.xml", features);

  const Outcome won =
      RunStep(data.path(), BuildVictoryFile,
              With({{keys::kDominationPopulationPercent, 30}, {keys::kDominationLandPercent, 60}}),
              "Assets/XML/GameInfo/CIV4VictoryInfo.xml");
  // The expected text is built by hand because Expected assumes CRLF. The header is converted to
  // LF and the one changed line is replaced in place.
  std::string expected = victory;
  std::string header = kHeader;
  // Each CRLF becomes LF, and the next search resumes at the inserted "\n". For example,
  // "a\r\nb\r\n" becomes "a\nb\n".
  for (size_t at = header.find("\r\n"); at != std::string::npos; at = header.find("\r\n", at)) {
    header.replace(at, 2, "\n");
  }
  // The header goes right after the XML declaration's line.
  expected.insert(expected.find('\n') + 1, header);
  const std::string old_line = "\t\t\t<iPopulationPercentLead>25</iPopulationPercentLead>";
  expected.replace(expected.find(old_line), old_line.size(),
                   "\t\t\t\t<iPopulationPercentLead>30</iPopulationPercentLead>");
  ASSERT_TRUE(won.file.has_value());
  EXPECT_EQ(*won.file, expected);
  // Both misses are counted against the victory file, while the population edit still applies.
  ASSERT_EQ(won.misses.size(), 2u);  // iLandPercent holds more than itself; no iMinLandPercent
  for (const auto& miss : won.misses) {
    EXPECT_EQ(miss.file, fs::path("Assets/XML/GameInfo/CIV4VictoryInfo.xml"));
  }

  // The file is still written: it gets the header and otherwise keeps the base's bytes, and the
  // one miss names the missing jungle record.
  const Outcome grown = RunStep(data.path(), BuildFeatureFile, With({{keys::kJungleGrowth, 20}}),
                                "Assets/XML/Terrain/CIV4FeatureInfos.xml");
  ASSERT_TRUE(grown.file.has_value());
  EXPECT_EQ(*grown.file, Expected(features, {}));
  ASSERT_EQ(grown.misses.size(), 1u);
  EXPECT_NE(grown.misses[0].what.find("FEATURE_JUNGLE"), std::string::npos);
  // Misses are not errors: both runs must report zero.
  EXPECT_EQ(won.errors + grown.errors, 0);
}

// The steps that make their file anew read the DLL component's variant of its base when the
// component is on, and the Next War project file with Next War.
TEST(RuleEdits, CreatingStepsReadTheVariantBaseOfTheOptionState) {
  // Component on with variant list 0 (Evolution of War), plus whatever options a case adds.
  const auto eow = [](std::initializer_list<std::pair<int, int>> more) {
    Builder b = With({{keys::kDllComponent, 1}, {keys::kDllVariantList, 0}});
    for (const auto& [key, value] : more) b.Option(key, value);
    return b;
  };
  // Component on with variant list 1, the RevolutionDCM variant.
  const Builder revdcm = With({{keys::kDllComponent, 1}, {keys::kDllVariantList, 1}});
  // The sea-borders and forest-planting variants need their own options besides Evolution of War;
  // a variant list left on RevolutionDCM with the component off reads the game's base.
  const Builder switched_off = With({{keys::kDllComponent, 0}, {keys::kDllVariantList, 1}});
  // Only the second mark is set for every technology plan here.
  const NewTechnologyMarks jets{false, true};
  const config::OptionSnapshot standard = Standard().Build();
  // The expected base is an exact string with backslash separators, relative to the data folder,
  // so it is compared with no path normalising.
  struct Case {
    const char* name;
    std::optional<RuleFilePlan> plan;
    const char* base;
  } cases[] = {
      {"technologies, sea borders", TechnologyPlan(eow({{keys::kSeaBorders, 1}}).Build(), jets),
       "XML\\EoW\\Sea borders\\Assets\\XML\\Technologies\\CIV4TechInfos.xml"},
      {"technologies, Evolution of War", TechnologyPlan(eow({}).Build(), jets),
       "XML\\CIV4TechInfos.xml"},
      {"technologies, RevolutionDCM", TechnologyPlan(revdcm.Build(), jets),
       "XML\\RevolutionDCM\\CIV4TechInfos.xml"},
      {"technologies, component off", TechnologyPlan(switched_off.Build(), jets),
       "XML\\CIV4TechInfos.xml"},
      {"buildings, RevolutionDCM",
       BuildingPlan(Builder(revdcm).Option(keys::kNoMeltdowns, 1).Build()),
       "XML\\RevolutionDCM\\CIV4BuildingInfos.xml"},
      {"buildings, Evolution of War", BuildingPlan(eow({{keys::kNoMeltdowns, 1}}).Build()),
       "XML\\CIV4BuildingInfos.xml"},
      {"builds, forest planting",
       BuildInfosPlan(
           eow({{keys::kJungleChoppingYieldsHammers, 1}, {keys::kForestPlanting, 1}}).Build()),
       "XML\\EoW\\Strom CreateFeature\\Assets\\XML\\Units\\CIV4BuildInfos.xml"},
      {"builds, Evolution of War",
       BuildInfosPlan(eow({{keys::kJungleChoppingYieldsHammers, 1}}).Build()),
       "XML\\CIV4BuildInfos.xml"},
      {"builds, RevolutionDCM",
       BuildInfosPlan(Builder(revdcm).Option(keys::kJungleChoppingYieldsHammers, 1).Build()),
       "XML\\RevolutionDCM\\CIV4BuildInfos.xml"},
      {"victory, RevolutionDCM",
       VictoryPlan(Builder(revdcm).Option(keys::kDominationLandPercent, 60).Build()),
       "XML\\RevolutionDCM\\CIV4VictoryInfo.xml"},
      {"features, RevolutionDCM",
       FeaturePlan(Builder(revdcm).Option(keys::kForestGrowth, 4).Build()),
       "XML\\RevolutionDCM\\CIV4FeatureInfos.xml"},
      {"features, Evolution of War", FeaturePlan(eow({{keys::kForestGrowth, 4}}).Build()),
       "XML\\CIV4FeatureInfos.xml"},
      {"project, Next War",
       ProjectPlan(With({{keys::kSdiInterceptPercent, 60}, {keys::kNextWar, 1}}).Build()),
       "XML\\Next War\\Change\\CIV4ProjectInfo.xml"},
      {"improvements, RevolutionDCM",
       ImprovementPlan(Builder(revdcm).Option(keys::kCityRuinsGoldAfterMonarchy, 1).Build()),
       "XML\\CIV4ImprovementInfos.xml"},
      {"flags", CivilizationArtPlan(standard), "XML\\CIV4ArtDefines_Civilization.xml"},
  };
  // Every plan must exist, name the variant base of its option state, and be marked to create its
  // file anew.
  for (const Case& c : cases) {
    ASSERT_TRUE(c.plan.has_value()) << c.name;
    EXPECT_EQ(c.plan->base, c.base) << c.name;
    EXPECT_TRUE(c.plan->create) << c.name;
  }
}

// A step whose base is missing reports its code and writes nothing.
TEST(RuleEdits, AMissingBaseIsReportedAndNothingIsWritten) {
  // The XML folder exists but is empty, so the handicap step finds no base.
  testing_support::TempFolder data;
  fs::create_directories(data / "XML");
  const Outcome outcome =
      RunStep(data.path(), BuildHandicapFile, With({{keys::kDoubleBarbarianCities, 1}}),
              "Assets/XML/GameInfo/CIV4HandicapInfo.xml");
  EXPECT_FALSE(outcome.file.has_value());
  // The missing base counts as exactly one error, and no file is written.
  EXPECT_EQ(outcome.errors, 1);
}

}  // namespace
}  // namespace generation
