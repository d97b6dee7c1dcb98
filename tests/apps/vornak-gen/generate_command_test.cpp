// The real `vornak-gen generate` on the embedded data, in a temporary folder that holds the program
// folder, the game, the desktop and the user's HOME with its XDG folders and registry store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "platform/text.h"
#include "tests/support/private_home.h"
#include "tests/support/temp_folder.h"
#include "tests/support/well_formed.h"
#include "tools/pe_writer/pe_writer.h"

namespace {

namespace fs = std::filesystem;

struct Finished {
  int exit_code = -1;  // -1: killed after the time limit
  std::string output;  // standard output and error
};

constexpr char kModName[] = "Test Mod";
constexpr char kOneFlag[] = "[Settings flags]\r\nRUSSIA=Imperial\r\n";

class GenerateCommandTest : public ::testing::Test {
 protected:
  GenerateCommandTest() {
    for (const char* folder : {"home/.config", "home/.local/share", "home/tmp", "home/run",
                               "Desktop", "Game/Mods", "My Games"}) {
      fs::create_directories(folder_ / folder);
    }
    fs::permissions(folder_ / "home/run", fs::perms::owner_all, fs::perm_options::replace);
    // The sample game's own files: the mod check of every run reads them.
    fs::copy(VORNAK_SAMPLE_GAME, folder_ / "Game", fs::copy_options::recursive);
    folder_.Write("Game/Civ4BeyondSword.exe", "MZ");
    folder_.Write("My Games/CivilizationIV.ini", "");
    fs::create_directories(program_);
    fs::copy(VORNAK_SAMPLE_DATA, program_ / "DATA", fs::copy_options::recursive);
  }

  // Runs vornak-gen generate on the test's folders with `args` added; a run that does not end
  // within the time limit is killed.
  Finished Generate(const std::vector<std::string>& args) {
    std::vector<std::string> arg_texts = {"generate",
                                          "--program",
                                          program_.string(),
                                          "--game",
                                          (folder_ / "Game").string(),
                                          "--settings",
                                          (folder_ / "My Games").string(),
                                          "--name",
                                          kModName};
    arg_texts.insert(arg_texts.end(), args.begin(), args.end());
    const fs::path log = folder_ / "output.txt";
    const pid_t pid =
        testing_support::StartInPrivateHome(VORNAK_GEN_BINARY, arg_texts, folder_ / "home", log);
    Finished run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        run.output = "killed after the time limit\n";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    run.output += platform::ReadFileBytes(log).value_or("");
    return run;
  }

  fs::path Config(const std::string& text) const { return folder_.Write("Config.vkm", text); }
  fs::path Mod() const { return folder_ / "Game/Mods" / kModName; }
  fs::path ProgramLog() const { return program_ / "ErrorLog/Error.Log"; }
  fs::path PerUserLog() const { return folder_ / "home/.local/share/Vornak.TQ/ErrorLog/Error.Log"; }

  testing_support::TempFolder folder_;
  fs::path program_ = folder_ / "Program";
};

// The value of a define of GlobalDefinesAlt.xml, "" when it is not there.
std::string DefineValue(const std::string& file, const std::string& name) {
  const size_t define = file.find("<DefineName>" + name + "</DefineName>");
  if (define == std::string::npos) return "";
  const size_t start = file.find("<iDefineIntVal>", define);
  const size_t end = file.find("</iDefineIntVal>", start);
  if (start == std::string::npos || end == std::string::npos) return "";
  return file.substr(start + 15, end - start - 15);
}

// The rows the run's report lists as skipped ("skipped row N: what it waits for").
std::set<int> SkippedRows(const std::string& output) {
  std::set<int> rows;
  constexpr std::string_view kSkipped = "skipped row ";
  for (size_t at = output.find(kSkipped); at != std::string::npos;
       at = output.find(kSkipped, at + 1)) {
    rows.insert(std::atoi(output.c_str() + at + kSkipped.size()));
  }
  return rows;
}

// The rows that build the game's XML files; with the DLL component off, none of them waits.
constexpr int kGameFileRows[] = {2, 4, 7, 9, 10, 13, 14, 15, 17, 18, 19, 29};

// Every sample configuration a newcomer may run, the ones added later included, gives a mod that
// the game could load: the run ends with the mod check and it finds nothing.
TEST_F(GenerateCommandTest, EverySampleConfigurationGivesAModTheCheckFindsClean) {
  std::vector<fs::path> configs;
  for (const auto& entry : fs::directory_iterator(fs::path(VORNAK_RULES_CONFIG).parent_path())) {
    if (entry.path().extension() == ".vkm") configs.push_back(entry.path());
  }
  std::sort(configs.begin(), configs.end());
  ASSERT_GE(configs.size(), 12u);
  for (const fs::path& config : configs) {
    SCOPED_TRACE(config.filename().string());
    const Finished run = Generate({"--config", config.string(), "--no-shortcut", "--yes"});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("\nmod check: 0 errors, 0 warnings"), std::string::npos)
        << run.output;
  }
}

TEST_F(GenerateCommandTest, CountersOutsideTheirRangeReachTheGameFilesClamped) {
  const fs::path config = Config(std::string(kOneFlag) +
                                 "[Settings other options]\r\n50=-5\r\n32=-32768\r\n36=32767\r\n"
                                 "34=5\r\n");
  const Finished run =
      Generate({"--config", config.string(), "--desktop", (folder_ / "Desktop").string()});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::string defines =
      platform::ReadFileBytes(Mod() / "Assets/XML/GlobalDefinesAlt.xml").value_or("");
  EXPECT_EQ(DefineValue(defines, "MIN_CITY_RANGE"), "1") << defines;
  EXPECT_EQ(DefineValue(defines, "MAX_NATIONAL_WONDERS_PER_CITY"), "1");
  EXPECT_EQ(DefineValue(defines, "EVENT_PROBABILITY_ROLL_SIDES"), "200");
  EXPECT_EQ(DefineValue(defines, "BARBARIAN_MAX_XP_VALUE"), "5");
  EXPECT_FALSE(fs::exists(ProgramLog()));
  EXPECT_FALSE(fs::exists(PerUserLog()));
}

// The sample configuration that turns on the rule options edits the game's rule files; every XML
// file of the mod is well-formed, and an edit whose record the base lacks is named in the report.
TEST_F(GenerateCommandTest, RuleOptionsWriteWellFormedGameFilesAndReportWhatMissed) {
  const fs::path features = program_ / "DATA/XML/CIV4FeatureInfos.xml";
  std::string base = platform::ReadFileBytes(features).value_or("");
  const size_t jungle = base.find("<Type>FEATURE_JUNGLE</Type>");
  ASSERT_NE(jungle, std::string::npos);
  base.replace(jungle, 27, "<Type>FEATURE_SWAMP</Type>");
  folder_.Write("Program/DATA/XML/CIV4FeatureInfos.xml", base);

  const Finished run = Generate({"--config", VORNAK_RULES_CONFIG, "--no-shortcut"});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  int xml_files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(Mod())) {
    if (entry.path().extension() != ".xml") continue;
    ++xml_files;
    EXPECT_EQ(testing_support::XmlFileProblem(entry.path()), "");
  }
  for (const char* file : {"GameInfo/CIV4HandicapInfo.xml", "GameInfo/CIV4ProcessInfo.xml",
                           "GameInfo/CIV4VictoryInfo.xml", "GameInfo/CIV4ProjectInfo.xml",
                           "Terrain/CIV4ImprovementInfos.xml", "Terrain/CIV4FeatureInfos.xml",
                           "Units/CIV4BuildInfos.xml", "Buildings/CIV4BuildingInfos.xml",
                           "Art/CIV4ArtDefines_Civilization.xml"}) {
    EXPECT_TRUE(fs::exists(Mod() / "Assets/XML" / file)) << file;
  }
  EXPECT_GE(xml_files, 12);
  // Every row the configuration turns on is built.
  EXPECT_EQ(run.output.find("skipped row "), std::string::npos) << run.output;
  const std::string miss =
      "1 edit changed nothing in Assets/XML/Terrain/CIV4FeatureInfos.xml:\n"
      "  no record <Type>FEATURE_JUNGLE</Type>\n";
  EXPECT_NE(run.output.find(miss), std::string::npos) << run.output;
  // The other file with misses is the unit file: the rule edits of the patched-rule options name
  // every unit class they apply to, and the sample's units are a few of them.
  std::set<std::string> files_with_misses;
  constexpr std::string_view kChangedNothing = "changed nothing in ";
  for (size_t at = run.output.find(kChangedNothing); at != std::string::npos;
       at = run.output.find(kChangedNothing, at + 1)) {
    const size_t start = at + kChangedNothing.size();
    files_with_misses.insert(run.output.substr(start, run.output.find(':', start) - start));
  }
  EXPECT_EQ(files_with_misses, (std::set<std::string>{"Assets/XML/Terrain/CIV4FeatureInfos.xml",
                                                      "Assets/XML/Units/CIV4UnitInfos.xml"}))
      << run.output;
  // A choice in every group of the lines of development: the ship of the line gains the
  // battleship, the ironclad and the privateer lose their upgrades, the destroyer gains the
  // stealth destroyer.
  const std::string units =
      platform::ReadFileBytes(Mod() / "Assets/XML/Units/CIV4UnitInfos.xml").value_or("");
  const auto upgrades = [&units](const std::string& unit_class) {
    const size_t key = units.find("<Class>UNITCLASS_" + unit_class + "</Class>");
    const size_t end = units.find("</UnitInfo>", key);
    std::vector<std::string> targets;
    const std::string tag = "<UnitClassUpgradeType>";
    for (size_t at = units.find(tag, key); key != std::string::npos && at < end;
         at = units.find(tag, at + 1)) {
      targets.push_back(units.substr(at + tag.size(), units.find('<', at + 1) - at - tag.size()));
    }
    return targets;
  };
  using Targets = std::vector<std::string>;
  EXPECT_EQ(upgrades("SHIP_OF_THE_LINE"), (Targets{"UNITCLASS_DESTROYER", "UNITCLASS_BATTLESHIP"}));
  EXPECT_EQ(upgrades("IRONCLAD"), Targets{});
  EXPECT_EQ(upgrades("PRIVATEER"), Targets{});
  EXPECT_EQ(upgrades("DESTROYER"), Targets{"UNITCLASS_STEALTH_DESTROYER"});
}

// The mod's text files, for a Russian and an English interface: well-formed, with the chosen new
// units' texts, and every Cyrillic letter of the added texts as the reference the game's fonts
// expect (Ё and ё included), never as a raw byte the game would read as another sign.
TEST_F(GenerateCommandTest, GameTextsAreWellFormedAndWriteLettersAsReferences) {
  const fs::path config = Config(
      "[Settings air new unit]\r\nAV_Biplane=Sopwith\r\n"
      "[Settings land new unit]\r\nTR_Heavy_Tank=Heavy-Tank 2\r\n"
      "[Settings other options]\r\n46=1\r\n");
  for (const char* language : {"Russian", "English"}) {
    const Finished run =
        Generate({"--config", config.string(), "--lang", language, "--no-shortcut", "--yes"});
    ASSERT_EQ(run.exit_code, 0) << language << "\n" << run.output;
    EXPECT_EQ(run.output.find("changed nothing in Assets/XML/Text/"), std::string::npos)
        << run.output;
    const fs::path texts = Mod() / "Assets/XML/Text";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(texts)) {
      ++files;
      const std::string bytes = platform::ReadFileBytes(entry.path()).value_or("");
      EXPECT_EQ(testing_support::XmlProblem(bytes), "") << entry.path();
      EXPECT_EQ(bytes.find_first_of("\xA8\xB8"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(files, 3) << language;
    const std::string names =
        platform::ReadFileBytes(texts / "VK_CIV4GameTextInfos_Objects.xml").value_or("");
    const std::string articles =
        platform::ReadFileBytes(texts / "VK_CIV4GameText_Civilopedia_Units.xml").value_or("");
    for (const char* key : {"TXT_KEY_UNIT_BIPLANE", "TXT_KEY_UNIT_HEAVYTANK",
                            "TXT_KEY_SPECIALUNIT_AVFL", "TXT_KEY_PROCESS_Development_STRATEGY"}) {
      EXPECT_NE(names.find(std::string("<Tag>") + key + "</Tag>"), std::string::npos) << key;
    }
    EXPECT_NE(articles.find("<Tag>TXT_KEY_UNIT_HEAVYTANK_PEDIA</Tag>"), std::string::npos);
    EXPECT_NE(articles.find("<French>Un chasseur"), std::string::npos);
    const bool russian = std::string(language) == "Russian";
    EXPECT_EQ(names.find("&#256;") != std::string::npos, russian) << language;
    EXPECT_EQ(names.find("&#257;") != std::string::npos, russian) << language;
  }
}

// The two Everything configurations, each with its DLL component, on a game of the version the
// component needs: every row of the components, maps and image packs runs (none waits), nothing
// they read is missing, every XML file of the mod is well-formed, and the component's settings
// files reach the game settings folder.
TEST_F(GenerateCommandTest, EverythingConfigurationsInstallTheirComponentMapsAndPacks) {
  tools::PeVersionOptions version;
  version.file_version = "3, 1, 9, 0, (128100)";
  folder_.Write("Game/Civ4BeyondSword.exe", tools::BuildPeWithVersion(version));
  struct Case {
    const char* config;
    const char* language;
    std::vector<std::string> files;  // in the mod folder
  };
  const Case cases[] = {
      {VORNAK_EVERYTHING_EOW_CONFIG,
       "English",
       {"Assets/CvGameCoreDLL.dll", "Assets/XML/Units/CIV4PromotionInfos.xml",
        "Assets/XML/Terrain/CIV4TerrainSchema.xml", "Assets/XML/Buildings/CIV4BuildingsSchema.xml",
        "Assets/XML/GameInfo/CIV4WorldInfo.xml", "Assets/Art/LeaderHeads/Static/Catherine.dds",
        "Assets/Sounds/MainMenu/Theme.txt", "PrivateMaps/Eng_EoW.CivBeyondSwordWBSave",
        "PrivateMaps/Huge_Sample.CivBeyondSwordWBSave"}},
      {VORNAK_EVERYTHING_REVDCM_CONFIG,
       "Russian",
       {"Assets/CvGameCoreDLL.dll", "Assets/XML/Text/RevDCM_GameText.xml",
        "Assets/XML/GameInfo/CIV4VictoryInfo.xml", "Assets/Art/Interface/Wonders/Static.dds",
        "PrivateMaps/Rus_RevDCM.CivBeyondSwordWBSave",
        "PrivateMaps/Add_sizes_Rus.CivBeyondSwordWBSave"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    const Finished run =
        Generate({"--config", c.config, "--lang", c.language, "--no-shortcut", "--yes"});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const char* row : {"5", "17", "18", "19", "23", "24", "25", "30", "43"}) {
      EXPECT_EQ(run.output.find("skipped row " + std::string(row) + ":"), std::string::npos)
          << row << "\n"
          << run.output;
    }
    EXPECT_EQ(run.output.find("missing source"), std::string::npos) << run.output;
    for (const std::string& file : c.files) EXPECT_TRUE(fs::exists(Mod() / file)) << file;
    for (const auto& entry : fs::recursive_directory_iterator(Mod())) {
      if (entry.path().extension() == ".xml") {
        EXPECT_EQ(testing_support::XmlFileProblem(entry.path()), "") << entry.path();
      }
    }
  }
  // The RevolutionDCM run put the component's settings into the game settings folder.
  EXPECT_TRUE(fs::exists(folder_ / "My Games/RevolutionDCM/RevDCM.ini"));
  EXPECT_TRUE(fs::exists(folder_ / "My Games/RevolutionDCM/RevDCM_Rus.ini"));
  EXPECT_EQ(platform::ReadFileBytes(Mod() / "Assets/CvGameCoreDLL.dll"), "RevDCM core 18\r\n");
}

// Every file of a folder with its bytes, by its path below the folder.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    files[entry.path().lexically_relative(folder).generic_string()] =
        platform::ReadFileBytes(entry.path()).value_or("<unreadable>");
  }
  return files;
}

// The unit and civilization packs: alone, with new units, and with everything else on (each
// Everything configuration with Next War and Future Life, its DLL component on a game of the
// version it needs; Packs-EoW.vkm and Packs-RevDCM.vkm), in
// English and Russian. Their rows run (none waits), nothing they read is missing, no patch of
// theirs misses or adds a record twice, every XML file of the mod is well-formed, and a second run
// gives the same mod byte for byte.
TEST_F(GenerateCommandTest, PackConfigurationsInstallEveryPackAndASecondRunGivesTheSameMod) {
  tools::PeVersionOptions version;
  version.file_version = "3, 1, 9, 0, (128100)";
  folder_.Write("Game/Civ4BeyondSword.exe", tools::BuildPeWithVersion(version));
  struct Case {
    std::string config;
    const char* language;
    std::vector<std::string> files;  // in the mod folder
  };
  const Case cases[] = {
      {VORNAK_PACKS_CONFIG,
       "English",
       {"Assets/Art/Units/Hoplite/Hoplite.nif", "Assets/XML/Units/CIV4PromotionInfos.xml",
        "Assets/XML/Interface/CIV4PlayerColorInfos.xml", "Assets/Python/Resources.py",
        "Assets/XML/GameInfo/CIV4CorporationInfo.xml", "Assets/XML/Buildings/CIV4CityLSystem.xml"}},
      {VORNAK_PACKS_NEW_UNITS_CONFIG,
       "Russian",
       {"Assets/Art/Units/AdvMarine/AdvMarine.nif", "Assets/Art/Units/Marine/Marine.nif",
        "Assets/XML/Text/CIV4GameText_Resources.xml"}},
      {VORNAK_PACKS_EOW_CONFIG,
       "English",
       {"Assets/CvGameCoreDLL.dll", "Assets/XML/Art/CIV4ArtDefines_Leaderhead.xml"}},
      {VORNAK_PACKS_REVDCM_CONFIG,
       "Russian",
       {"Assets/CvGameCoreDLL.dll", "Assets/XML/Civilizations/CIV4LeaderHeadInfos.xml"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    std::map<std::string, std::string> first;
    for (int run_number = 1; run_number <= 2; ++run_number) {
      const Finished run =
          Generate({"--config", c.config, "--lang", c.language, "--no-shortcut", "--yes"});
      ASSERT_EQ(run.exit_code, 0) << run.output;
      const std::set<int> skipped = SkippedRows(run.output);
      for (const int row : {31, 32, 34, 35, 37}) {
        EXPECT_FALSE(skipped.contains(row)) << row << "\n" << run.output;
        EXPECT_NE(run.output.find("row " + std::to_string(row) + " "), std::string::npos)
            << row << "\n"
            << run.output;
      }
      EXPECT_EQ(run.output.find("missing source"), std::string::npos) << run.output;
      // No warning of the run (a line of its own); the mod check's lines are indented, and it
      // finds no error.
      EXPECT_EQ(run.output.find("\nwarning:"), std::string::npos) << run.output;
      EXPECT_NE(run.output.find("\nmod check: 0 errors"), std::string::npos) << run.output;
      // The packs' own patch folders; XML\Early units\Others holds rule options' patches, which
      // name units the sample packs do not bring.
      for (const char* pack :
           {"Early units\\Forces", "Early units\\Ships", "Early units\\Pirate ships",
            "Early units\\Medics", "Additional Civilizations", "Modern units", "City styles",
            "Additional resources"}) {
        EXPECT_EQ(run.output.find(std::string("XML\\") + pack), std::string::npos) << pack << "\n"
                                                                                   << run.output;
      }
      for (const std::string& file : c.files) EXPECT_TRUE(fs::exists(Mod() / file)) << file;
      for (const auto& entry : fs::recursive_directory_iterator(Mod())) {
        if (entry.path().extension() == ".xml") {
          EXPECT_EQ(testing_support::XmlFileProblem(entry.path()), "") << entry.path();
        }
      }
      if (run_number == 1) {
        first = Files(Mod());
      } else {
        EXPECT_EQ(Files(Mod()), first);
      }
    }
  }
}

// New units in the unit file and the unit-class file, and the lines of development on the game's
// ships: every XML file of the mod is well-formed.
TEST_F(GenerateCommandTest, NewUnitsGoIntoTheUnitFilesAndTheShipsUpgradeAsChosen) {
  const Finished run = Generate({"--config", VORNAK_NEW_UNITS_CONFIG, "--no-shortcut"});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  for (const auto& entry : fs::recursive_directory_iterator(Mod())) {
    if (entry.path().extension() == ".xml") {
      EXPECT_EQ(testing_support::XmlFileProblem(entry.path()), "") << entry.path();
    }
  }
  const std::set<int> skipped = SkippedRows(run.output);
  for (const int row : kGameFileRows) EXPECT_FALSE(skipped.contains(row)) << row << run.output;
  const std::string units =
      platform::ReadFileBytes(Mod() / "Assets/XML/Units/CIV4UnitInfos.xml").value_or("");
  const std::string classes =
      platform::ReadFileBytes(Mod() / "Assets/XML/Units/CIV4UnitClassInfos.xml").value_or("");
  // The bomber goes in front of the biplane, another new unit, which goes in front of the fighter.
  const size_t bomber = units.find("<Class>UNITCLASS_BIPLANEBOMBER</Class>");
  const size_t biplane = units.find("<Class>UNITCLASS_BIPLANE</Class>");
  const size_t fighter = units.find("<Class>UNITCLASS_FIGHTER</Class>");
  EXPECT_LT(bomber, biplane);
  EXPECT_LT(biplane, fighter);
  EXPECT_NE(fighter, std::string::npos);
  // The cruiser reaches the destroyer through a class the game lacks; the repair ship, a later
  // row, goes in front of the same record nearer to it. The heavy tank's anchor is missing, and
  // so is the default one: its record closes the collection.
  const size_t cruiser = units.find("<Class>UNITCLASS_CRUISER</Class>");
  const size_t repair_ship = units.find("<Class>UNITCLASS_REPAIR_SHIP</Class>");
  EXPECT_LT(cruiser, repair_ship);
  EXPECT_LT(repair_ship, units.find("<Class>UNITCLASS_DESTROYER</Class>"));
  EXPECT_EQ(units.rfind("<Class>"), units.find("<Class>UNITCLASS_HEAVYTANK</Class>"));
  EXPECT_TRUE(units.starts_with("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"));
  for (const char* unit_class :
       {"BIPLANE", "BIPLANEBOMBER", "CRUISER", "REPAIR_SHIP", "EARLYTANK", "HEAVYTANK"}) {
    EXPECT_NE(classes.find("<Type>UNITCLASS_" + std::string(unit_class) + "</Type>"),
              std::string::npos)
        << unit_class;
  }
  // The ironclad upgrades to the battleship alone: both of its upgrades are gone.
  const size_t ironclad = units.find("<Class>UNITCLASS_IRONCLAD</Class>");
  const std::string record = units.substr(ironclad, units.find("</UnitInfo>", ironclad) - ironclad);
  EXPECT_NE(record.find("UNITCLASS_BATTLESHIP"), std::string::npos) << record;
  EXPECT_EQ(record.find("UNITCLASS_DESTROYER"), std::string::npos) << record;
  EXPECT_EQ(record.find("UNITCLASS_TRANSPORT"), std::string::npos) << record;
  // Art records for the new units, and the replaced tank's model over the game's record.
  const std::string art =
      platform::ReadFileBytes(Mod() / "Assets/XML/Art/CIV4ArtDefines_Unit.xml").value_or("");
  for (const char* line : {"<Type>ART_DEF_UNIT_AV_Biplane</Type>",
                           "<NIF>Art/Units/AV_Biplane_Sopwith/Sopwith.nif</NIF>",
                           "<Type>ART_DEF_UNIT_TR_Heavy_Tank</Type>",
                           "<NIF>Art/Units/TR_tank_MyTank_2/MyTank2.nif</NIF>",
                           "<NIF>Art/Units/Navy_Cruiser_Ironclad/Ironclad.nif</NIF>"}) {
    EXPECT_NE(art.find(line), std::string::npos) << line << "\n" << art;
  }
  const auto art_record = [&art](const std::string& type) {
    const size_t at = art.find("<Type>" + type + "</Type>");
    return at == std::string::npos ? "" : art.substr(at, art.find("</UnitArtInfo>", at) - at);
  };
  // The repair ship's model is the game's destroyer as the base file has it, shadow included.
  const std::string repair_art = art_record("ART_DEF_UNIT_Navy_repair_ship");
  for (const char* line :
       {"<Button>Art/Interface/Buttons/Units/Destroyer.dds</Button>",
        "<KFM>Art/Units/Destroyer/Destroyer.kfm</KFM>",
        "\t\t\t\t\t<ShadowNIF>Art/Units/01_UnitShadows/ShipShadow.nif</ShadowNIF>",
        "\t\t\t\t</ShadowDef>"}) {
    EXPECT_NE(repair_art.find(line), std::string::npos) << line << "\n" << repair_art;
  }
  // The replaced tank keeps the elements its model does not supply.
  const std::string tank_art = art_record("ART_DEF_UNIT_TANK");
  for (const char* line :
       {"<Button>Art/Units/TR_tank_MyTank_2/Button.dds</Button>", "<KFM>Art/Units/Tank/Tank.kfm",
        "\t\t\t<bSmoothMove>1</bSmoothMove>", "\t\t\t<SelectionSound>AS3D_UN_TANK_SELECT"}) {
    EXPECT_NE(tank_art.find(line), std::string::npos) << line << "\n" << tank_art;
  }
  // Models without an animation, with option 84: the unit's standard one, the model's Alt_KFM.ini,
  // or none at all with Not_KFM.ini.
  const auto animation = [&art](const std::string& unit) {
    const size_t type = art.find("<Type>ART_DEF_UNIT_" + unit + "</Type>");
    const size_t kfm = art.find("<KFM>", type);
    return type == std::string::npos ? "" : art.substr(kfm, art.find("</KFM>", kfm) + 6 - kfm);
  };
  EXPECT_EQ(animation("AV_Biplane"), "<KFM>Art/Units/Fighter/Fighter.kfm</KFM>");
  EXPECT_EQ(animation("AV_BiplaneBomber"), "<KFM>Art/Units/Bomber/Bomber.kfm</KFM>");
  EXPECT_EQ(animation("TR_early_tank"), "<KFM>Art/Units/Panzer/Panzer.kfm</KFM>");
  EXPECT_EQ(animation("Navy_Cruiser"), "<KFM></KFM>");
}

// Both future packs with every part and some new units: the Next War and Future Life rows run, the
// mod's XML files are well-formed, and a second run over the first gives the same mod.
TEST_F(GenerateCommandTest, TheFuturePacksGiveAWellFormedModAndTheSameOneAgain) {
  const auto files = [this] {
    std::map<std::string, std::string> bytes;
    for (const auto& entry : fs::recursive_directory_iterator(Mod())) {
      if (!entry.is_regular_file()) continue;
      bytes[entry.path().lexically_relative(Mod()).generic_string()] =
          platform::ReadFileBytes(entry.path()).value_or("");
    }
    return bytes;
  };
  const Finished first = Generate({"--config", VORNAK_FUTURE_CONFIG, "--no-shortcut"});
  ASSERT_EQ(first.exit_code, 0) << first.output;
  const std::set<int> skipped = SkippedRows(first.output);
  for (const int row : {8, 26, 27}) {
    EXPECT_FALSE(skipped.contains(row)) << row << first.output;
    EXPECT_NE(first.output.find("row " + std::to_string(row) + " "), std::string::npos) << row;
  }
  const auto mod = files();
  for (const auto& [file, bytes] : mod) {
    if (file.ends_with(".xml")) {
      EXPECT_EQ(testing_support::XmlProblem(bytes), "") << file;
    }
  }
  for (const char* file :
       {"Assets/XML/Audio/Audio2DScripts.xml", "Assets/XML/BasicInfos/CIV4UnitCombatInfos.xml",
        "Assets/XML/Units/CIV4PromotionInfos.xml",
        "Assets/Art/Units/NextWar/Mechanoid/Mechanoid.nif",
        "Assets/Art/Units/FutureLife/Mammoth/Mammoth.nif"}) {
    EXPECT_TRUE(mod.contains(file)) << file;
  }
  const std::string& units = mod.at("Assets/XML/Units/CIV4UnitInfos.xml");
  for (const char* unit : {"MECHANOID", "CYBORG", "BIO_TROOPER", "ORB_BOMBER", "MAMMOTH"}) {
    EXPECT_NE(units.find("<Type>UNIT_" + std::string(unit) + "</Type>"), std::string::npos) << unit;
  }
  EXPECT_NE(units.find("<Class>UNITCLASS_BIPLANEBOMBER</Class>"), std::string::npos);

  const Finished second = Generate({"--config", VORNAK_FUTURE_CONFIG, "--no-shortcut", "--yes"});
  ASSERT_EQ(second.exit_code, 0) << second.output;
  const auto again = files();
  EXPECT_EQ(again.size(), mod.size());
  for (const auto& [file, bytes] : mod) {
    const auto other = again.find(file);
    EXPECT_TRUE(other != again.end() && other->second == bytes) << file;
  }
}

// A chosen new unit whose template is missing is left out of every file, and the report names it.
TEST_F(GenerateCommandTest, ANewUnitWithoutItsTemplateIsLeftOutAndNamed) {
  fs::remove(program_ / "DATA/New/TR_Heavy_Tank/ForAll.XML");
  const Finished run = Generate({"--config", VORNAK_NEW_UNITS_CONFIG, "--no-shortcut"});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("problem: the new unit TR_Heavy_Tank is left out"), std::string::npos)
      << run.output;
  // Each file, and a unit of the run that stays in it.
  const std::pair<const char*, const char*> files[] = {
      {"Units/CIV4UnitInfos.xml", "UNITCLASS_EARLYTANK"},
      {"Units/CIV4UnitClassInfos.xml", "UNITCLASS_EARLYTANK"},
      {"Art/CIV4ArtDefines_Unit.xml", "ART_DEF_UNIT_TR_early_tank"}};
  for (const auto& [file, kept] : files) {
    const fs::path path = Mod() / "Assets/XML" / file;
    const std::string text = platform::ReadFileBytes(path).value_or("");
    EXPECT_EQ(testing_support::XmlFileProblem(path), "") << file;
    EXPECT_EQ(text.find("HEAVYTANK"), std::string::npos) << file;
    EXPECT_EQ(text.find("TR_Heavy_Tank"), std::string::npos) << file;
    EXPECT_NE(text.find(kept), std::string::npos) << file;
  }
}

// A run whose shortcut fails has generated the mod, but says so with its exit code and logs the
// failure where the window would: in the program folder, or in the per-user folder when the
// program folder cannot be written (its Resource folder cannot be made there).
TEST_F(GenerateCommandTest, ReportedErrorsAreLoggedAndMakeTheRunFail) {
  const fs::path config = Config(kOneFlag);
  const fs::path desktop = folder_.Write("Desktop.file", "not a folder");
  struct Case {
    const char* name;
    bool program_writable;
  } cases[] = {{"program folder", true}, {"per-user folder", false}};
  for (const Case& c : cases) {
    if (!c.program_writable) {
      fs::remove_all(program_ / "Resource");
      folder_.Write("Program/Resource", "not a folder");
    }
    const fs::path log = c.program_writable ? ProgramLog() : PerUserLog();
    const Finished run =
        Generate({"--config", config.string(), "--desktop", desktop.string(), "--yes"});
    EXPECT_EQ(run.exit_code, 3) << c.name << "\n" << run.output;
    EXPECT_NE(run.output.find("the error log is " + log.string()), std::string::npos)
        << c.name << "\n"
        << run.output;
    EXPECT_NE(platform::ReadFileBytes(log).value_or("").find("UP.008-05"), std::string::npos)
        << c.name;
    EXPECT_TRUE(fs::exists(Mod() / "Assets/XML/GlobalDefinesAlt.xml")) << c.name;
  }
}

// What --config names must be a regular file of sensible size; anything else is refused before
// it is opened, so nothing blocks and nothing is read without end.
TEST_F(GenerateCommandTest, AConfigurationThatIsNoRegularFileIsRefusedAtOnce) {
  fs::create_directories(folder_ / "Folder.vkm");
  ASSERT_EQ(mkfifo((folder_ / "Fifo.vkm").c_str(), 0600), 0);
  const fs::path large = Config(kOneFlag);
  fs::resize_file(large, 5 * 1024 * 1024);  // sparse: the size is what counts
  for (const fs::path& config :
       {folder_ / "Folder.vkm", folder_ / "Fifo.vkm", fs::path("/dev/zero"), large}) {
    const Finished run =
        Generate({"--config", config.string(), "--desktop", (folder_ / "Desktop").string()});
    EXPECT_EQ(run.exit_code, 2) << config << "\n" << run.output;
    EXPECT_NE(run.output.find(config.string()), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(Mod())) << config;
  }
}

}  // namespace

namespace {

// The sample configuration that uses every form of art: the checks let it run, the report names
// what each art row wrote, and every file of the mod's art folders that an art record names is
// in the mod (names compared without ASCII case, as the game finds them).
TEST_F(GenerateCommandTest, TheArtSampleHoldsEveryFileItsArtRecordsName) {
  const Finished run = Generate({"--config", VORNAK_ART_CONFIG, "--no-shortcut"});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  for (const char* row : {"row 11 models: wrote 16 files\n",
                          "row 12 main menus and loading screens: wrote 10 files\n",
                          "row 22 flags: wrote 4 files\n", "row 33 art styles: wrote 13 files\n"}) {
    EXPECT_NE(run.output.find(row), std::string::npos) << row << run.output;
  }
  EXPECT_EQ(run.output.find("missing source"), std::string::npos) << run.output;
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(Mod() / "Assets")) {
    files.insert(platform::AsciiLower(entry.path().lexically_relative(Mod() / "Assets").string()));
  }
  for (const auto& entry : fs::recursive_directory_iterator(Mod())) {
    if (entry.path().extension() == ".xml") {
      EXPECT_EQ(testing_support::XmlFileProblem(entry.path()), "") << entry.path();
    }
  }
  const std::string art = platform::Cp1251ToUtf8(
      platform::ReadFileBytes(Mod() / "Assets/XML/Art/CIV4ArtDefines_Unit.xml").value_or(""));
  int named = 0;
  for (size_t at = art.find(">Art/Units/"); at != std::string::npos;
       at = art.find(">Art/Units/", at + 1)) {
    const std::string path = platform::AsciiLower(art.substr(at + 1, art.find('<', at) - at - 1));
    const std::string folder = path.substr(0, path.find('/', 10));
    // Records of the game's own models name the game's folders, which the mod does not hold.
    if (!files.contains(folder)) continue;
    ++named;
    EXPECT_TRUE(files.contains(path)) << path;
  }
  EXPECT_GE(named, 14);  // the chosen models and the art styles' units
}

}  // namespace

namespace {

// The Everything configurations turn on every rule option applied by files, each with one DLL
// variant (the game is the version the DLL components need): the mod is well-formed, every row of
// those options runs, and each variant gets its own files.
TEST_F(GenerateCommandTest, TheEverythingConfigurationsApplyEveryRuleFile) {
  tools::PeVersionOptions version;
  version.file_version = "3, 1, 9, 0, (128100)";
  folder_.Write("Game/Civ4BeyondSword.exe", tools::BuildPeWithVersion(version));
  struct Variant {
    const char* config;
    const char* civilizations;  // a text of the civilization file the variant puts in
    const char* callbacks;
    bool universalis_revdcm;
  };
  for (const Variant& v :
       {Variant{VORNAK_EVERYTHING_EOW_CONFIG, "CIVILIZATION_MONGOL", "Evolution of War", false},
        Variant{VORNAK_EVERYTHING_REVDCM_CONFIG, "RevolutionDCM: barbarians build settlers",
                "RevolutionDCM", true}}) {
    SCOPED_TRACE(v.config);
    const Finished run = Generate({"--config", v.config, "--no-shortcut", "--yes"});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const auto& entry : fs::recursive_directory_iterator(Mod())) {
      if (entry.path().extension() != ".xml") continue;
      EXPECT_EQ(testing_support::XmlFileProblem(entry.path()), "") << entry.path();
    }
    const std::set<int> skipped = SkippedRows(run.output);
    for (const int row : {3, 28, 36, 38, 39, 40, 41, 42, 45, 46}) {
      EXPECT_FALSE(skipped.contains(row)) << row << run.output;
    }
    EXPECT_EQ(run.output.find("missing source"), std::string::npos) << run.output;
    const auto file = [this](const char* relative) {
      return platform::ReadFileBytes(Mod() / "Assets" / relative).value_or("<missing>");
    };
    EXPECT_NE(file("XML/Civilizations/CIV4CivilizationInfos.xml").find(v.civilizations),
              std::string::npos);
    EXPECT_NE(file("XML/PythonCallbackDefines.xml").find(v.callbacks), std::string::npos);
    EXPECT_EQ(file("XML/GameInfo/CIV4CivicInfos.xml").find("CIVIC_SECULARISM") != std::string::npos,
              v.universalis_revdcm);
    EXPECT_NE(file("XML/Art/CIV4RouteModelInfos.xml").find("Paved and magnetic roads"),
              std::string::npos);
    // Three levels off and three speeds on; the culture levels know the new speeds.
    const std::string levels = file("XML/GameInfo/CIV4HandicapInfo.xml");
    EXPECT_EQ(levels.find("HANDICAP_SETTLER"), std::string::npos);
    EXPECT_NE(levels.find("HANDICAP_DEITY"), std::string::npos);
    EXPECT_NE(file("XML/GameInfo/CIV4CultureLevelInfo.xml").find("GAMESPEED_MARATHON4"),
              std::string::npos);
    // Patches of the rule options and of every mod, and the dedicated edits (air damage, work
    // boats, submarines), on the unit file of the DLL variant.
    const std::string units = file("XML/Units/CIV4UnitInfos.xml");
    for (const char* line :
         {"<iInterceptionProbability>20</iInterceptionProbability>", "<iCost>180</iCost>",
          "<BuildType>BUILD_MAGNETIC_ROAD</BuildType>", "<bStateReligion>1</bStateReligion>",
          "<iAirCombatLimit>40</iAirCombatLimit>", "<bNoRevealMap>1</bNoRevealMap>",
          "<UnitClassTargetType>UNITCLASS_DESTROYER</UnitClassTargetType>"}) {
      EXPECT_NE(units.find(line), std::string::npos) << line;
    }
    EXPECT_NE(file("XML/Units/CIV4PromotionInfos.xml")
                  .find("<UnitCombatType>UNITCOMBAT_IMPROVED_MARINE</UnitCombatType>"),
              std::string::npos);
    // Only the unit file has edits that changed nothing: the rule edits name unit classes the
    // sample lacks. Every patch file found what it edits.
    const size_t misses = run.output.find("changed nothing in");
    EXPECT_EQ(misses, run.output.find("changed nothing in Assets/XML/Units/CIV4UnitInfos.xml"));
    EXPECT_EQ(misses, run.output.rfind("changed nothing in")) << run.output;
    EXPECT_EQ(run.output.find(".ini: no"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("  no line "), std::string::npos) << run.output;
  }
}

}  // namespace
