// The editing steps of the rule edits on small fixtures: each changes the records of the classes
// it names, in the mod's copy of its file, without the edit header.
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

// A record of the fixtures: opening tag, key line, further lines, all with the game's tabs.
std::string Record(const char* tag, const std::string& key,
                   std::initializer_list<const char*> lines) {
  // The opening tag sits at two tabs and the key line and each further line at three, each ending
  // in CRLF. This is why every Change's "from" string below starts with three tabs. For example,
  // Record("UnitInfo", "<Class>X</Class>", {"<iA>1</iA>"}) gives
  // "\t\t<UnitInfo>\r\n\t\t\t<Class>X</Class>\r\n\t\t\t<iA>1</iA>\r\n\t\t</UnitInfo>\r\n".
  std::string text = "\t\t<" + std::string(tag) + ">\r\n\t\t\t" + key + "\r\n";
  for (const char* line : lines) text += "\t\t\t" + std::string(line) + "\r\n";
  return text + "\t\t</" + std::string(tag) + ">\r\n";
}

// Wraps the records in an XML declaration, a root element and an Infos element at one tab, all
// with CRLF ends. Root is used for both the opening and closing tag, so they always agree and
// XmlProblem can find the result well-formed.
std::string File(const char* root, const std::string& records) {
  return "<?xml version=\"1.0\"?>\r\n<" + std::string(root) + ">\r\n\t<Infos>\r\n" + records +
         "\t</Infos>\r\n</" + root + ">\r\n";
}

// The editing steps change the mod's copy (here: its base, the mod having none) without a header,
// in every record of the classes they name and in no namesake class.
TEST(RuleEdits, EditingStepsChangeTheirRecordsOnly) {
  // One data folder is shared by every case. ModWriter reads its bases from here, while each case
  // writes into a fresh staging folder, so no step ever sees another case's output.
  testing_support::TempFolder data;
  // Several records share a name prefix with an edited class (UNITCLASS_CANNON_BOAT next to
  // UNITCLASS_CANNON). Their lines appear in no case's changes, so each case also checks that a
  // class is matched by its whole name and not by its start.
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
  // The unit steps read these class lists. The warrior listed in HellicopterCargo.ini gets the
  // cargo Special. BUILD_FORT.ini gives both warrior and axeman the fort build in the first step
  // case.
  data.Write("XML/HellicopterCargo.ini", "<Class>UNITCLASS_WARRIOR</Class>\r\n");
  data.Write("XML/BUILD_FORT.ini", "UNITCLASS_WARRIOR\r\nUNITCLASS_AXEMAN\r\n");
  // The list ends in an empty line, yet the helicopter cases expect only the gunship record to
  // change.
  data.Write("XML/Hellicopters.ini", "UNITCLASS_GUNSHIP\r\n\r\n");
  // The DLL components' unit files.
  data.Write("XML/RevolutionDCM/CIV4UnitInfos.xml",
             File("Civ4UnitInfos", Record("UnitInfo", "<Class>UNITCLASS_CANNON</Class>",
                                          {"<iLeaderExperience>2</iLeaderExperience>"}) +
                                       Record("UnitInfo", "<Class>UNITCLASS_FIGHTER</Class>",
                                              {"<iLeaderExperience>2</iLeaderExperience>"})));
  // The Evolution of War unit file has a worker whose Builds already holds BUILD_FOREST_PRESERVE.
  // The "\t" inside the nested lines, plus Record's three tabs, puts BuildType at five tabs, which
  // is where the forest-planting Change looks for it.
  data.Write("XML/EoW/CIV4UnitInfos.xml",
             File("Civ4UnitInfos", Record("UnitInfo", "<Class>UNITCLASS_WORKER</Class>",
                                          {"<FeaturePassableTechs/>", "<Builds>", "\t<Build>",
                                           "\t\t<BuildType>BUILD_FOREST_PRESERVE</BuildType>",
                                           "\t\t<bBuild>1</bBuild>", "\t</Build>", "</Builds>"})));
  // Class line, then value line: in the forest-planting case, the worker gets
  // <iStability>3</iStability> after its FeaturePassableTechs line.
  data.Write("XML/EoW/Stability.ini", "UNITCLASS_WORKER\r\n3\r\n");
  // This is the base of every case without its own base field: "Units/CIV4UnitInfos.xml" is
  // reduced to its filename and read from XML/ here.
  data.Write("XML/CIV4UnitInfos.xml", units);
  // A single wonder record holding the three lines that the Shwedagon case rewrites to
  // construction, colosseum and no civic option.
  data.Write("XML/CIV4BuildingInfos.xml",
             File("Civ4BuildingInfos",
                  Record("BuildingInfo", "<Type>BUILDING_SHWEDAGON_PAYA</Type>",
                         {"<PrereqTech>NONE</PrereqTech>", "<FreeBuilding>NONE</FreeBuilding>",
                          "<CivicOption>CIVICOPTION_RELIGION</CivicOption>"})));
  // With storm probability 95, the storm's iGrowth of 0 is expected to become -9.
  data.Write("XML/CIV4FeatureInfos.xml",
             File("Civ4FeatureInfos",
                  Record("FeatureInfo", "<Type>FEATURE_STORM</Type>", {"<iGrowth>0</iGrowth>"})));
  // One prerequisite and a grid column of 22. Without future troops, the prerequisite line
  // disappears. With them, it becomes three prerequisites and a grid column of 23.
  data.Write("XML/CIV4TechInfos.xml",
             File("Civ4TechInfos",
                  Record("TechInfo", "<Type>TECH_FUTURE_TECH</Type>",
                         {"<PrereqTech>TECH_GENETICS</PrereqTech>", "<iGridX>22</iGridX>"})));
  // Thirty-five rows keep the value "{Standart}", which leaves a flag as it is (see the "one flag
  // changed" case in rule_edits_test.cpp). The Argentina row after them, with additional
  // civilizations on, is the only one whose record is expected to change.
  Builder added_civilization = Standard();
  for (int row = 1; row <= 35; ++row) {
    added_civilization.GridRow("ValueListEditor5", "CIV" + std::to_string(row), "{Standart}");
  }
  added_civilization.GridRow("ValueListEditor5", "Argentina", "Sun")
      .Option(keys::kAdditionalCivilizations, 1);
  // The Argentina art record: its Path becomes the texture named after the grid row, and
  // bWhiteFlag becomes 1.
  data.Write("XML/CIV4ArtDefines_Civilization.xml",
             File("Civ4ArtDefines",
                  Record("CivilizationArtInfo", "<Type>ART_DEF_CIVILIZATION_ARGENTINA</Type>",
                         {"<Path>x.dds</Path>", "<bWhiteFlag>0</bWhiteFlag>"})));

  // Rewritten lines do not share one indent: steps write three, four or five tabs. Each expected
  // string copies its step's indent exactly, and many use this five-tab prefix.
  const std::string t5 = "\t\t\t\t\t";
  // One editing step run on the shared data with its own options. Its output is read from file
  // below Assets/XML in the staging folder. The expected text is the base with each Change applied
  // and no header.
  struct EditCase {
    const char* name;
    std::function<void(StageContext&)> step;
    Builder options;
    const char* file;
    std::vector<Change> changes;
    // A path below the data's XML folder, used when the base is a component's own file, e.g.
    // "RevolutionDCM/CIV4UnitInfos.xml". Otherwise file's filename is used, so
    // "Units/CIV4UnitInfos.xml" reads XML/CIV4UnitInfos.xml.
    const char* base = nullptr;  // below XML, when not the file's own name
  };
  // The worked numbers come from the fixtures above. A siege reduction of 20 takes the cannon from
  // 60 to 40 and the trebuchet from 50 to 30, while the cannon boat's 65 is untouched. An air
  // limit of 40 takes 20 to 10 and 50 to 40.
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
         // The step is given the record's key line and the upgrade class. The cannon boat and the
         // other records share nothing with that key line, so only the submarine's empty
         // UnitClassUpgrades element becomes a one-entry block.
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
  // Replaces the gunship's empty TerrainImpassables with a block marking ocean impassable, with
  // the flag set to 1.
  const std::string helicopter_blocks =
      "\t\t\t\t<TerrainImpassables>\r\n\t\t\t\t\t<TerrainImpassable>\r\n\t\t\t\t\t\t<TerrainType>"
      "TERRAIN_OCEAN</TerrainType>\r\n\t\t\t\t\t\t<bTerrainImpassable>1</bTerrainImpassable>\r\n"
      "\t\t\t\t\t</TerrainImpassable>\r\n\t\t\t\t</TerrainImpassables>";
  // Replaces the gunship's empty FeatureImpassables with a block marking ice impassable.
  const std::string ice_block =
      "\t\t\t\t<FeatureImpassables>\r\n\t\t\t\t\t<FeatureImpassable>\r\n\t\t\t\t\t\t<FeatureType>"
      "FEATURE_ICE</FeatureType>\r\n\t\t\t\t\t\t<bFeatureImpassable>1</bFeatureImpassable>\r\n"
      "\t\t\t\t\t</FeatureImpassable>\r\n\t\t\t\t</FeatureImpassables>";
  // Replaces the gunship's empty DomainMods with a sea domain modifier of -50.
  const std::string sea_block =
      "\t\t\t\t<DomainMods>\r\n\t\t\t\t\t<DomainMod>\r\n\t\t\t\t\t\t<DomainType>DOMAIN_SEA"
      "</DomainType>\r\n\t\t\t\t\t\t<iDomainMod>-50</iDomainMod>\r\n\t\t\t\t\t</DomainMod>\r\n"
      "\t\t\t\t</DomainMods>";
  // These changes are shared by both helicopter cases: both movement flags go from 0 to 1, the
  // terrain block is filled and the sea modifier is added.
  const std::vector<Change> helicopters = {{"\t\t\t<bCanMoveImpassable>0</bCanMoveImpassable>",
                                            "\t\t\t\t<bCanMoveImpassable>1</bCanMoveImpassable>"},
                                           {"\t\t\t<bCanMoveAllTerrain>0</bCanMoveAllTerrain>",
                                            "\t\t\t\t<bCanMoveAllTerrain>1</bCanMoveAllTerrain>"},
                                           {"\t\t\t<TerrainImpassables/>", helicopter_blocks},
                                           {"\t\t\t<DomainMods/>", sea_block}};
  // A copy of the shared changes plus the ice block, so the two helicopter cases differ only by
  // the FeatureImpassables change.
  std::vector<Change> helicopters_without_ice = helicopters;
  helicopters_without_ice.push_back({"\t\t\t<FeatureImpassables/>", ice_block});
  // All four late cases run the same step. The two component cases point base at the component's
  // own unit file: RevolutionDCM when the variant list is 1, Evolution of War when it is 0.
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
  // Opens a Builds block holding the fort build. Its users close it, either directly or after the
  // two clearing builds, which is why the final "\r\n\t\t\t\t</Builds>" is left out here.
  const std::string forts_begin =
      "\t\t\t\t<Builds>\r\n\t\t\t\t\t<Build>\r\n\t\t\t\t\t<BuildType>BUILD_FORT</BuildType>\r\n"
      "\t\t\t\t\t\t<bBuild>1</bBuild>\r\n\t\t\t\t\t</Build>";
  // Two more Build entries, for removing jungle and removing forest, appended after the fort build
  // or placed alone in the axeman's block.
  const std::string clearing =
      "\r\n\t\t\t\t\t<Build>\r\n\t\t\t\t\t\t<BuildType>BUILD_REMOVE_JUNGLE</BuildType>\r\n"
      "\t\t\t\t\t\t<bBuild>1</bBuild>\r\n\t\t\t\t\t</Build>\r\n\t\t\t\t\t<Build>\r\n"
      "\t\t\t\t\t\t<BuildType>BUILD_REMOVE_FOREST</BuildType>\r\n\t\t\t\t\t\t<bBuild>1</bBuild>"
      "\r\n\t\t\t\t\t</Build>";
  // Expected in both step cases, because the warrior in HellicopterCargo.ini becomes cargo
  // whatever the options are.
  const Change cargo = {"\t\t\t<Special>NONE</Special>",
                        "\t\t\t\t<Special>SPECIALUNIT_HELLICOPTER_CARGO</Special>"};
  // A work rate of 0 becomes 50 for each unit that gains builds: once for the warrior and once for
  // the axeman in the first case.
  const Change work_rate = {"\t\t\t<iWorkRate>0</iWorkRate>", "\t\t\t\t<iWorkRate>50</iWorkRate>"};
  // The changes follow the records' order in the file. The warrior and the axeman both carry
  // "\t\t\t<Builds/>" and iWorkRate 0, and the warrior's change is listed first. In the second
  // case, the axeman's key line and closing Builds tag are part of the "from" text, so only the
  // axeman's lines are targeted.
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
  // Collects pointers so that one loop runs every table, step cases first. The three arrays live
  // until the test ends, so the pointers stay valid throughout the loop.
  std::vector<const EditCase*> all;
  for (const EditCase& c : step_cases) all.push_back(&c);
  for (const EditCase& c : cases) all.push_back(&c);
  for (const EditCase& c : late_cases) all.push_back(&c);
  for (const EditCase* each : all) {
    const EditCase& c = *each;
    SCOPED_TRACE(c.name);
    // Each case gets a fresh staging folder, so a file written by one case cannot be read as the
    // output of the next.
    testing_support::TempFolder staging;
    GenerationInputs inputs;
    inputs.options = c.options.Build();
    RunLog log;
    // Reads bases from the shared data folder and writes into this case's staging folder.
    ModWriter writer(data.path(), staging.path(), log, false);
    GameFiles files(writer);
    StageContext context{inputs, files, log, staging.path(), {}, {}};
    c.step(context);
    // Only after SaveAll are the files the step changed through GameFiles written to staging, so
    // the read below has to follow it.
    files.SaveAll();
    // The file has to exist: ASSERT stops this case rather than comparing against nothing.
    const auto written = platform::ReadFileBytes(staging / "Assets/XML" / c.file);
    ASSERT_TRUE(written.has_value());
    // Picks the base per case. A set base field names a path below XML; otherwise the filename of
    // file is used.
    const std::string base =
        platform::ReadFileBytes(data / "XML" /
                                (c.base ? fs::path(c.base) : fs::path(c.file).filename()))
            .value_or("");
    // The header argument is false because editing steps leave the mod's copy without the edit
    // header, unlike the building steps in rule_edits_test.cpp.
    EXPECT_EQ(*written, Expected(base, c.changes, /*header=*/false));
    // XmlProblem returns an empty string when the written bytes parse as well-formed XML.
    EXPECT_EQ(testing_support::XmlProblem(*written), "");
  }
}

}  // namespace
}  // namespace generation
