// The Next War and Future Life rows on the sample data: the lines each pack changes in the game's
// files, the technology tree each combination of packs, core library and chosen units gives, and
// how missing, escaping and doubled pack files are reported.
#include "generation/future_packs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "config/option_keys.h"
#include "errors/error_processor.h"
#include "generation/rule_edits.h"
#include "platform/file_io.h"
#include "tests/support/temp_folder.h"
#include "tests/support/well_formed.h"

namespace generation {
namespace {

// What the core library's unit patch of the Future Life folder puts into the gunship's record.
constexpr char kGunshipPatch[] = "<DomainMods/>\r\n\t\t\t<bNoRevealMap>";

namespace fs = std::filesystem;
namespace keys = config::option_keys;
using config::OptionSnapshot;

const fs::path kData = VORNAK_SAMPLE_DATA;

std::string Read(const fs::path& file) { return platform::ReadFileBytes(file).value_or(""); }

// A fragment's lines, as the text that takes its anchor line's place.
std::string Fragment(const std::string& name) {
  std::string text = Read(kData / "XML/Next War" / (name + ".ini"));
  while (text.ends_with("\r\n")) text.resize(text.size() - 2);
  return text;
}

// The block of a patch file of one entry: the lines between its braces.
std::string Block(const std::string& relative) {
  const std::string text = Read(kData / relative);
  const size_t open = text.find("{\r\n") + 3;
  return text.substr(open, text.find("\r\n}", open) - open);
}

// A line of the base and what takes its place, in the record of `record` (the first occurrence
// after that record's key; anywhere when `record` is empty).
struct LineChange {
  std::string record;
  std::string line;
  std::string becomes;
};

constexpr char kHeader[] =
    "<!-- ============================================================ -->\r\n"
    "<!-- Changed by Vornak.TQ 1.5.0 (2010) for Civilization IV: BtS -->\r\n"
    "<!-- ============================================================ -->\r\n";

std::string Expected(std::string text, const std::vector<LineChange>& changes, bool header) {
  if (header) text.insert(text.find("\r\n") + 2, kHeader);
  for (const LineChange& change : changes) {
    const size_t from = change.record.empty() ? 0 : text.find(change.record);
    EXPECT_NE(from, std::string::npos) << "no record " << change.record;
    const size_t at = text.find("\n" + change.line + "\r\n", from);
    EXPECT_NE(at, std::string::npos) << "no line " << change.line << " after " << change.record;
    if (from == std::string::npos || at == std::string::npos) continue;
    text.replace(at + 1, change.line.size(), change.becomes);
  }
  return text;
}

// Rows 8, 26 and 27 of a run on the data folder, as the stage table runs them.
struct PackRun {
  explicit PackRun(const OptionSnapshot::Builder& options, fs::path data = kData) {
    inputs.data_folder = std::move(data);
    inputs.options = options.Build();
    ModWriter writer(inputs.data_folder, staging.path(), log, false);
    GameFiles files(writer);
    StageContext context{inputs, files, log, staging.path(), {}, {}};
    const int errors_before = errors::Processor().report_count();
    if (inputs.options.Checked(keys::kNextWar)) {
      CopyNextWarProjectFile(context);
      AddNextWar(context);
    }
    AddFutureLife(context);
    files.SaveAll();
    errors = errors::Processor().report_count() - errors_before;
    for (const auto& entry : fs::recursive_directory_iterator(staging.path())) {
      if (entry.path().extension() == ".xml") {
        EXPECT_EQ(testing_support::XmlFileProblem(entry.path()), "") << entry.path();
      }
    }
  }
  std::string File(const std::string& relative) const {
    return Read(staging / "Assets/XML" / relative);
  }
  std::vector<std::string> Written() const {
    std::vector<std::string> written;
    for (const fs::path& file : log.written()) written.push_back(file.generic_string());
    return written;
  }

  testing_support::TempFolder staging;
  GenerationInputs inputs;
  RunLog log;
  int errors = 0;
};

// The values of an element in the record of a type, in order ("PrereqTech" of a technology).
std::vector<std::string> Values(const std::string& file, const std::string& type,
                                const std::string& element) {
  std::vector<std::string> values;
  const size_t start = file.find("<Type>" + type + "</Type>");
  if (start == std::string::npos) return {"(no record)"};
  const size_t end = file.find("<Type>", start + 1);
  const std::string open = "<" + element + ">";
  for (size_t at = file.find(open, start); at < end; at = file.find(open, at + 1)) {
    values.push_back(file.substr(at + open.size(), file.find('<', at + 1) - at - open.size()));
  }
  return values;
}

// The types of the records of a file, in order.
std::vector<std::string> Types(const std::string& file) {
  std::vector<std::string> types;
  for (size_t at = file.find("<Type>"); at != std::string::npos; at = file.find("<Type>", at + 1)) {
    types.push_back(file.substr(at + 6, file.find('<', at + 1) - at - 6));
  }
  return types;
}

OptionSnapshot::Builder With(std::initializer_list<int> checked) {
  auto b = OptionSnapshot::Builder::InitialState();
  for (int key : checked) b.Option(key, 1);
  return b;
}

constexpr char kFtt[] =
    "\t\t\t<Button>,Art/Interface/Buttons/TechTree/Future "
    "Tech.dds,Art/Interface/Buttons/TechTree_Atlas.dds,2,4</Button>";
constexpr char kFuture[] = "<Type>TECH_FUTURE_TECH</Type>";
constexpr char kSpyLine[] = "\t\t\t<iLeaderExperience>0</iLeaderExperience>";
constexpr char kGunship[] = "<Type>UNIT_GUNSHIP</Type>";

// The unit patch of the core library that every mod without RevolutionDCM gets.
LineChange GunshipPatch() {
  return {kGunship, "\t\t\t<DomainMods/>", Block("XML/Future Life/CIV4UnitInfos5.ini")};
}

// Next War alone: every file it touches differs from its base in the anchored lines only.
TEST(NextWarTest, ChangesOnlyTheLinesItsStepsName) {
  const PackRun run(With({keys::kNextWar}));
  EXPECT_EQ(run.errors, 0);
  EXPECT_TRUE(run.log.missing_sources().empty());
  const std::string xml = "XML/";
  const std::string not_files = "XML/Next War/Not files/";
  struct File {
    std::string mod;
    std::string base;
    bool header;
    std::vector<LineChange> changes;
  };
  const std::vector<File> files = {
      {"GameInfo/CIV4ProjectInfo.xml",
       "XML/Next War/Change/CIV4ProjectInfo.xml",
       false,
       {{"PROJECT_HUMAN_CLONING", "\t\t\t<TechPrereq>TECH_CLONING</TechPrereq>",
         "\t\t\t<TechPrereq>TECH_GENETICS</TechPrereq>"}}},
      {"Buildings/CIV4BuildingInfos.xml",
       xml + "CIV4BuildingInfos.xml",
       true,
       {{"BUILDINGCLASS_APOSTOLIC_PALACE", "\t\t\t<iHotKeyPriority>0</iHotKeyPriority>",
         Fragment("CIV4BuildingInfos0")}}},
      {"Technologies/CIV4TechInfos.xml",
       xml + "CIV4TechInfos.xml",
       true,
       {{kFuture, kFtt, Fragment("CIV4TechInfos")},
        // without cyborgs and biological weapons the androids need no cloning and move left
        {"TECH_ANDROIDS", "\t\t\t\t<PrereqTech>TECH_CLONING</PrereqTech>",
         "\t\t\t\t<PrereqTech>TECH_GENETICS</PrereqTech>"},
        {"TECH_ANDROIDS", "\t\t\t<iGridX>21</iGridX>", "\t\t\t<iGridX>20</iGridX>"},
        {kFuture, "\t\t\t\t<PrereqTech>TECH_FUSION</PrereqTech>",
         "\t\t\t\t<PrereqTech>TECH_ANDROIDS</PrereqTech>"},
        {kFuture, "\t\t\t\t<PrereqTech>TECH_GENETICS</PrereqTech>",
         "\t\t\t\t<PrereqTech>TECH_ROBOTICS</PrereqTech>"},
        {kFuture, "\t\t\t<iCost>5000</iCost>", "\t\t\t<iCost>5800</iCost>"}}},
      {"BasicInfos/CIV4UnitCombatInfos.xml",
       not_files + "CIV4UnitCombatInfos.xml",
       true,
       {{"UNITCOMBAT_AIR",
         "\t\t\t<Button>,Art/Interface/Buttons/Promotions/Naval_Units.dds,Art/Interface/Buttons/"
         "Beyond_the_Sword_Atlas.dds,6,15</Button>",
         Fragment("CIV4UnitCombatInfos")}}},
      {"Units/CIV4PromotionInfos.xml",
       not_files + "CIV4PromotionInfos.xml",
       false,
       {{"PROMOTION_ACE", "\t\t\t\t\t<UnitCombatType>UNITCOMBAT_AIR</UnitCombatType>",
         Block("XML/Next War/CIV4PromotionInfosAdd0.ini")}}},
      {"Audio/Audio2DScripts.xml",
       not_files + "Audio2DScripts.xml",
       true,
       {{"AS2D_TUTORIAL_COMPLETE_0", "\t\t<iNotPlayPercent>0</iNotPlayPercent>",
         Fragment("Audio2DScripts")}}},
      {"Art/CIV4ArtDefines_Unit.xml",
       xml + "CIV4ArtDefines_Unit.xml",
       true,
       {{"ART_DEF_UNIT_WORKER_SOUTH_AMERICA", "\t\t\t</AudioRunSounds>",
         Fragment("CIV4ArtDefines_Unit")}}},
      {"Units/CIV4BuildInfos.xml",
       xml + "CIV4BuildInfos.xml",
       true,
       {{"BUILD_FOREST_PRESERVE",
         "\t\t\t<Button>,Art/Interface/Buttons/TerrainFeatures/Forest.dds,Art/Interface/Buttons/"
         "Beyond_the_Sword_Atlas.dds,4,14</Button>",
         Fragment("CIV4BuildInfos")}}},
      {"Terrain/CIV4ImprovementInfos.xml",
       xml + "CIV4ImprovementInfos.xml",
       true,
       {{"IMPROVEMENT_FISHING_BOATS", "\t\t\t<TechYieldChanges/>",
         Fragment("CIV4ImprovementInfos")},
        {"IMPROVEMENT_FARM", "\t\t\t\t</TechYieldChange>", Fragment("CIV4ImprovementInfos1")}}},
      {"Units/CIV4UnitClassInfos.xml",
       xml + "CIV4UnitClassInfos.xml",
       true,
       {{"UNITCLASS_GREAT_SPY", "\t\t\t<DefaultUnit>UNIT_GREAT_SPY</DefaultUnit>",
         Fragment("CIV4UnitClassInfos")}}},
      {"Units/CIV4UnitInfos.xml",
       xml + "CIV4UnitInfos.xml",
       true,
       {{"<Class>UNITCLASS_GREAT_SPY</Class>", kSpyLine, Fragment("CIV4UnitInfos0-0")},
        GunshipPatch()}},
  };
  for (const File& file : files) {
    EXPECT_EQ(run.File(file.mod), Expected(Read(kData / file.base), file.changes, file.header))
        << file.mod;
  }
  const auto written = run.Written();
  EXPECT_NE(
      std::find(written.begin(), written.end(), "Assets/Art/Units/NextWar/Mechanoid/Mechanoid.nif"),
      written.end());
  for (const std::string& file : written) {
    EXPECT_EQ(file.find("FutureLife"), std::string::npos) << file;
    EXPECT_EQ(file.find("Text"), std::string::npos) << file;  // the Russian texts stay out
  }
}

// Future Life with its land units and Next War off: the Next War technologies it needs come in
// first, then its own; its units get the upgrades from the game's units.
TEST(FutureLifeTest, WithoutNextWarBringsTheTechnologiesItNeeds) {
  auto options = With({keys::kFutureLife, keys::kFutureTroops});
  options.Language("Russian");
  const PackRun run(options);
  EXPECT_EQ(run.errors, 0);
  const std::string fl = "XML/Future Life/";
  // The requirements the future technology gets for the land units, in place of genetics.
  const std::string prereqs =
      "\t\t\t\t<PrereqTech>TECH_CYBERNETICS</PrereqTech>\r\n"
      "\t\t\t\t<PrereqTech>TECH_ADVANCED_SHIELDING</PrereqTech>\r\n"
      "\t\t\t\t<PrereqTech>TECH_COLD_FUSION</PrereqTech>\r\n"
      "\t\t\t\t<iGridX>23</iGridX>";
  EXPECT_EQ(
      run.File("Technologies/CIV4TechInfos.xml"),
      Expected(Read(kData / "XML/CIV4TechInfos.xml"),
               {{kFuture, "\t\t\t<iCost>5000</iCost>", "\t\t\t<iCost>5400</iCost>"},
                {kFuture, kFtt, Fragment("CIV4TechInfos9")},
                {kFuture, kFtt, Block("XML/Next War/CIV4TechInfos10.ini")},
                {kFuture, kFtt, Fragment("CIV4TechInfos12")},
                {kFuture, "\t\t\t\t<PrereqTech>TECH_GENETICS</PrereqTech>", prereqs},
                {kFuture, kFtt, Block(fl + "CIV4TechInfos0.ini")},
                {kFuture, kFtt, Block(fl + "CIV4TechInfos1.ini")},
                {kFuture, kFtt, Block(fl + "CIV4TechInfos2.ini")},
                {kFuture, kFtt, Block(fl + "CIV4TechInfos3.ini")},
                {"TECH_FUTURE_LIFE", "\t\t\t<iCost>6000</iCost>", "\t\t\t<iCost>5500</iCost>"}},
               false));
  EXPECT_EQ(run.File("Art/CIV4ArtDefines_Unit.xml"),
            Expected(Read(kData / "XML/CIV4ArtDefines_Unit.xml"),
                     {{"ART_DEF_UNIT_WORKER_SOUTH_AMERICA", "\t\t\t</AudioRunSounds>",
                       Block(fl + "CIV4ArtDefines_Unit0.ini")}},
                     false));
  EXPECT_EQ(run.File("Units/CIV4UnitClassInfos.xml"),
            Expected(Read(kData / "XML/CIV4UnitClassInfos.xml"),
                     {{"UNITCLASS_GREAT_SPY", "\t\t\t<DefaultUnit>UNIT_GREAT_SPY</DefaultUnit>",
                       Block(fl + "CIV4UnitClassInfos.ini")}},
                     false));
  const std::string upgrade =
      "\t\t\t\t<UnitClassUpgrades>\r\n\t\t\t\t\t<UnitClassUpgrade>\r\n"
      "\t\t\t\t\t\t<UnitClassUpgradeType>UNITCLASS_ORCA</UnitClassUpgradeType>\r\n"
      "\t\t\t\t\t\t<bUnitClassUpgrade>1</bUnitClassUpgrade>\r\n"
      "\t\t\t\t\t</UnitClassUpgrade>\r\n\t\t\t\t</UnitClassUpgrades>";
  EXPECT_EQ(run.File("Units/CIV4UnitInfos.xml"),
            Expected(Read(kData / "XML/CIV4UnitInfos.xml"),
                     {{"<Type>UNIT_GREAT_SPY</Type>", kSpyLine, Block(fl + "CIV4UnitInfos2.ini")},
                      {kGunship, "\t\t\t<UnitClassUpgrades/>", upgrade},
                      GunshipPatch()},
                     false));
  // Nothing of Next War's own buildings or units.
  EXPECT_EQ(run.File("Buildings/CIV4BuildingInfos.xml"), "");
  const auto written = run.Written();
  for (const char* file :
       {"Assets/Art/Units/NextWar/Mechanoid/Mechanoid.nif", "Assets/XML/Text/NextWar_Text.xml",
        "Assets/Art/Units/FutureLife/Mammoth/Mammoth.nif", "Assets/XML/Text/FutureLife_Text.xml"}) {
    EXPECT_NE(std::find(written.begin(), written.end(), file), written.end()) << file;
  }
}

// Which packs, which core library and which chosen units decide the technology tree and the units
// the mod gets.
TEST(FuturePacksTest, CombinationsDecideTheTechnologyTree) {
  struct Case {
    std::string name;
    std::vector<int> checked;
    int dll_variant;  // -1: the DLL component off; 0 EoW, 1 RevolutionDCM
    std::vector<std::string> air_units;
    // The technologies after the future technology, its requirements, the units after the great
    // spy, the orbital bomber's bomb rate and range.
    std::vector<std::string> techs;
    std::vector<std::string> future_prereqs;
    std::vector<std::string> units;
    std::vector<std::string> bomber;
  };
  using V = std::vector<std::string>;
  const std::vector<Case> cases = {
      {"no pack", {}, -1, {}, {}, {"TECH_GENETICS", "TECH_FUSION"}, {}, {}},
      {"Next War alone",
       {keys::kNextWar},
       -1,
       {},
       {"TECH_ANDROIDS"},
       {"TECH_ROBOTICS", "TECH_ANDROIDS"},
       {"UNIT_MECHANOID"},
       {}},
      {"Next War with every part, EoW",
       {keys::kNextWar, keys::kProtectiveDomes, keys::kCyborgsAndClones, keys::kBiologicalWeapons},
       0,
       {},
       {"TECH_BIOWEAPONS", "TECH_CLONING", "TECH_CYBERNETICS", "TECH_SHIELDING", "TECH_ANDROIDS"},
       {"TECH_CLONING", "TECH_SHIELDING", "TECH_ANDROIDS"},
       {"UNIT_BIO_TROOPER", "UNIT_CYBORG", "UNIT_MECHANOID"},
       {}},
      {"Next War with cyborgs, no domes, RevolutionDCM",
       {keys::kNextWar, keys::kCyborgsAndClones},
       1,
       {},
       {"TECH_CLONING", "TECH_CYBERNETICS", "TECH_ANDROIDS"},
       {"TECH_CLONING", "TECH_ANDROIDS"},
       {"UNIT_CYBORG", "UNIT_MECHANOID"},
       {}},
      {"Future Life land, no Next War",
       {keys::kFutureLife, keys::kFutureTroops},
       -1,
       {},
       {"TECH_FUSION_DRIVE", "TECH_ANTIGRAVITY", "TECH_POWERED_ARMOR", "TECH_FUTURE_LIFE",
        "TECH_ADVANCED_SHIELDING", "TECH_COLD_FUSION", "TECH_CYBERNETICS"},
       {"TECH_CYBERNETICS", "TECH_ADVANCED_SHIELDING", "TECH_COLD_FUSION", "TECH_FUSION"},
       {"UNIT_MAMMOTH"},
       {}},
      {"Future Life navy, no Next War",
       {keys::kFutureLife, keys::kFutureFleet},
       0,
       {},
       {"TECH_FUSION_DRIVE", "TECH_FUTURE_LIFE", "TECH_SHIELDING", "TECH_COLD_FUSION"},
       {"TECH_SHIELDING", "TECH_COLD_FUSION", "TECH_FUSION"},
       {"UNIT_FUSION_SUB"},
       {}},
      {"Future Life air with the jet bomber, no Next War",
       {keys::kFutureLife, keys::kFutureAircraft},
       -1,
       {"AV_Jet_Bomber"},
       {"TECH_ORBITAL_FLIGHT", "TECH_ANTIGRAVITY", "TECH_FUTURE_LIFE", "TECH_NANO_TECH"},
       {"TECH_NANO_TECH", "TECH_FUSION"},
       {"UNIT_ORB_FIGHTER", "UNIT_ORB_BOMBER"},
       {"10", "16"}},
      {"both packs whole, RevolutionDCM, the biplane bomber",
       {keys::kNextWar, keys::kProtectiveDomes, keys::kCyborgsAndClones, keys::kBiologicalWeapons,
        keys::kFutureLife, keys::kFutureAircraft, keys::kFutureFleet, keys::kFutureTroops},
       1,
       {"AV_BiplaneBomber"},
       {"TECH_ORBITAL_WARFARE", "TECH_FUSION_DRIVE", "TECH_ANTIGRAVITY", "TECH_POWERED_ARMOR",
        "TECH_FUTURE_LIFE", "TECH_BIOWEAPONS", "TECH_CLONING", "TECH_CYBERNETICS", "TECH_SHIELDING",
        "TECH_ANDROIDS"},
       {"TECH_CLONING", "TECH_SHIELDING", "TECH_ANDROIDS"},
       {"UNIT_MAMMOTH", "UNIT_FUSION_SUB", "UNIT_ORB_FIGHTER", "UNIT_ORB_BOMBER",
        "UNIT_BIO_TROOPER", "UNIT_CYBORG", "UNIT_MECHANOID"},
       {"15", "12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto options = OptionSnapshot::Builder::InitialState();
    for (int key : c.checked) options.Option(key, 1);
    if (c.dll_variant >= 0) {
      options.Option(keys::kDllComponent, 1).Option(keys::kDllVariantList, c.dll_variant);
    }
    for (const std::string& unit : c.air_units) {
      options.GridRow("ValueListEditor3", unit, "Standard");
    }
    const PackRun run(options);
    EXPECT_EQ(run.errors, 0);
    std::string techs = run.File("Technologies/CIV4TechInfos.xml");
    if (techs.empty()) techs = Read(kData / "XML/CIV4TechInfos.xml");
    const V all_techs = Types(techs);
    const auto future = std::find(all_techs.begin(), all_techs.end(), "TECH_FUTURE_TECH");
    ASSERT_NE(future, all_techs.end());
    EXPECT_EQ(V(future + 1, all_techs.end()), c.techs);
    EXPECT_EQ(Values(techs, "TECH_FUTURE_TECH", "PrereqTech"), c.future_prereqs);
    const std::string units = run.File("Units/CIV4UnitInfos.xml");
    const V all_units = Types(units);
    const auto spy = std::find(all_units.begin(), all_units.end(), "UNIT_GREAT_SPY");
    ASSERT_NE(spy, all_units.end());
    EXPECT_EQ(V(spy + 1, all_units.end()), c.units);
    V bomber;
    if (units.find("<Type>UNIT_ORB_BOMBER</Type>") != std::string::npos) {
      bomber = Values(units, "UNIT_ORB_BOMBER", "iBombRate");
      for (const std::string& range : Values(units, "UNIT_ORB_BOMBER", "iRange")) {
        bomber.push_back(range);
      }
    }
    EXPECT_EQ(bomber, c.bomber);
    // The core library's unit patch: the gunship's without RevolutionDCM; with it the cyborg gets
    // the bombard rate of the RevolutionDCM units.
    EXPECT_EQ(units.find(kGunshipPatch) != std::string::npos, c.dll_variant != 1);
    const bool cyborg = std::find(c.units.begin(), c.units.end(), "UNIT_CYBORG") != c.units.end();
    if (cyborg) {
      EXPECT_EQ(Values(units, "UNIT_CYBORG", "iBombardRate").size(), c.dll_variant == 1 ? 1u : 0u);
      const bool bio = std::find(c.checked.begin(), c.checked.end(), keys::kBiologicalWeapons) !=
                       c.checked.end();
      EXPECT_EQ(Values(units, "UNIT_CYBORG", "Combat"),
                V{bio ? "UNITCOMBAT_BIO" : "UNITCOMBAT_CYBORG"});
    }
  }
}

// The mechanoid's animation can be switched off (a fix for games with frozen animations), and
// Future Life's models take the standard animation when new models do.
TEST(FuturePacksTest, AnimationOptionsChooseTheArtVariant) {
  struct Case {
    std::vector<int> checked;
    std::string mechanoid;  // the KFM of each art record, "" when it is not there
    std::string mammoth;
  };
  const std::string own = "Art/Units/NextWar/Mechanoid/Mechanoid.kfm";
  const std::string still = "Art/Units/NextWar/Mechanoid/Still.kfm";
  const std::string mammoth = "Art/Units/FutureLife/Mammoth/Mammoth.kfm";
  const std::string standard = "Art/Units/Tank/Tank.kfm";
  const Case cases[] = {
      {{keys::kNextWar}, own, ""},
      {{keys::kNextWar, keys::kMechanoidAnimationOff}, still, ""},
      {{keys::kFutureLife, keys::kFutureTroops}, "", mammoth},
      {{keys::kNextWar, keys::kFutureLife, keys::kFutureAircraft,
        keys::kStandardAnimationForNewModels, keys::kMechanoidAnimationOff},
       still,
       standard},
  };
  for (const Case& c : cases) {
    auto options = OptionSnapshot::Builder::InitialState();
    for (int key : c.checked) options.Option(key, 1);
    const PackRun run(options);
    const std::string art = run.File("Art/CIV4ArtDefines_Unit.xml");
    const auto kfm = [&art](const std::string& type) {
      const std::vector<std::string> values = Values(art, type, "KFM");
      return values.size() == 1 && values[0] != "(no record)" ? values[0] : "";
    };
    EXPECT_EQ(kfm("ART_DEF_UNIT_MECHANOID"), c.mechanoid) << c.checked.size();
    EXPECT_EQ(kfm("ART_DEF_UNIT_MAMMOTH"), c.mammoth) << c.checked.size();
  }
}

// A pack file that is missing, or that is a link out of the data folder, is named as a missing
// source and changes nothing; the rest of the pack goes in.
TEST(FuturePacksTest, MissingAndEscapingPackFilesAreReportedAndSkipped) {
  testing_support::TempFolder folder;
  const fs::path data = folder / "DATA";
  fs::copy(kData, data, fs::copy_options::recursive);
  const fs::path outside =
      folder.Write("outside.ini", Read(kData / "XML/Next War/CIV4TechInfos.ini"));
  fs::remove(data / "XML/Next War/CIV4BuildingInfos0.ini");
  for (const char* file :
       {"XML/Next War/CIV4TechInfos.ini", "XML/Future Life/CIV4UnitInfos5.ini"}) {
    fs::remove(data / file);
    fs::create_symlink(outside, data / file);
  }
  fs::create_symlink(outside, data / "Components/Next War/Common/Assets/Outside.ini");

  const PackRun run(With({keys::kNextWar}), data);
  EXPECT_EQ(run.errors, 0);
  std::vector<std::string> missing;
  for (const fs::path& source : run.log.missing_sources()) {
    missing.push_back(source.is_absolute() ? source.lexically_relative(data).generic_string()
                                           : source.string());
  }
  EXPECT_EQ(missing, (std::vector<std::string>{"Components/Next War/Common/Assets/Outside.ini",
                                               "XML/Next War/CIV4BuildingInfos0.ini",
                                               "XML\\Next War\\CIV4TechInfos.ini",
                                               "XML\\Future Life\\CIV4UnitInfos5.ini"}));
  EXPECT_FALSE(fs::exists(run.staging / "Assets/Outside.ini"));
  EXPECT_EQ(run.File("Buildings/CIV4BuildingInfos.xml"), "");  // nothing else touches it
  const std::string techs = run.File("Technologies/CIV4TechInfos.xml");
  EXPECT_EQ(techs.find("TECH_ANDROIDS</Type>"), std::string::npos);
  EXPECT_EQ(run.File("Units/CIV4UnitInfos.xml").find(kGunshipPatch), std::string::npos);
  // The patches written for the androids find no record, and say so.
  int androids = 0;
  for (const auto& miss : run.log.misses())
    androids += miss.what.find("TECH_ANDROIDS") != std::string::npos;
  EXPECT_EQ(androids, 2);
}

// A fragment that brings a record type the file already holds is named as a warning; it goes in,
// and the run goes on.
TEST(FuturePacksTest, AFragmentBringingATypeTheFileHoldsIsAWarning) {
  testing_support::TempFolder folder;
  const fs::path data = folder / "DATA";
  fs::copy(kData, data, fs::copy_options::recursive);
  std::string techs = Read(data / "XML/CIV4TechInfos.xml");
  const std::string record =
      "\t\t<TechInfo>\r\n\t\t\t<TYPE>tech_androids</TYPE>\r\n\t\t</TechInfo>\r\n";
  techs.insert(techs.find("\t</TechInfos>"), record);
  folder.Write("DATA/XML/CIV4TechInfos.xml", techs);

  const PackRun run(With({keys::kNextWar}), data);
  EXPECT_TRUE(run.log.problems().empty());
  EXPECT_EQ(run.log.warnings(),
            std::vector<std::string>{
                "the fragment XML\\Next War\\CIV4TechInfos.ini brings "
                "<Type>TECH_ANDROIDS</Type>, which Assets/XML/Technologies/CIV4TechInfos.xml "
                "already holds"});
  EXPECT_EQ(Types(run.File("Technologies/CIV4TechInfos.xml")).size(), Types(techs).size() + 1);
}

// Next War's project file is the pack's own only when the mod has none yet; one the mod has is
// kept with what was done to it.
TEST(NextWarTest, ProjectFileIsCopiedOnlyWhenTheModHasNone) {
  const PackRun fresh(With({keys::kNextWar}));
  EXPECT_NE(fresh.File("GameInfo/CIV4ProjectInfo.xml").find("PROJECT_HUMAN_CLONING"),
            std::string::npos);

  testing_support::TempFolder staging;
  GenerationInputs inputs;
  inputs.data_folder = kData;
  inputs.options = With({keys::kNextWar}).Build();
  RunLog log;
  ModWriter writer(kData, staging.path(), log, false);
  GameFiles files(writer);
  StageContext context{inputs, files, log, staging.path(), {}, {}};
  const std::string own = Read(kData / "XML/CIV4ProjectInfo.xml");
  files.WriteFile("Assets\\XML\\GameInfo\\CIV4ProjectInfo.xml", own);
  CopyNextWarProjectFile(context);
  files.SaveAll();
  EXPECT_EQ(Read(staging / "Assets/XML/GameInfo/CIV4ProjectInfo.xml"), own);
}

// The upgrades go to the units the mod has, whatever the case of their class line; the units it
// lacks are no miss.
TEST(FutureLifeTest, UpgradesReachTheUnitsTheModHas) {
  testing_support::TempFolder folder;
  const fs::path data = folder / "DATA";
  fs::copy(kData, data, fs::copy_options::recursive);
  std::string units = Read(data / "XML/CIV4UnitInfos.xml");
  const size_t gunship = units.find("\t\t<UnitInfo>\r\n\t\t\t<Class>UNITCLASS_GUNSHIP</Class>");
  const size_t end = units.find("</UnitInfo>\r\n", gunship) + 13;
  std::string carrier = units.substr(gunship, end - gunship);
  carrier.replace(carrier.find("<Class>UNITCLASS_GUNSHIP</Class>"), 32,
                  "<Class>UNITCLASS_CARRIER_SUBMARINE</Class>");
  carrier.replace(carrier.find("<Type>UNIT_GUNSHIP</Type>"), 25, "<Type>UNIT_CARRIER_SUB</Type>");
  units.insert(end, carrier);
  folder.Write("DATA/XML/CIV4UnitInfos.xml", units);

  const PackRun run(With({keys::kFutureLife, keys::kFutureFleet, keys::kFutureTroops}), data);
  EXPECT_EQ(run.errors, 0);
  const std::string mod = run.File("Units/CIV4UnitInfos.xml");
  EXPECT_EQ(Values(mod, "UNIT_CARRIER_SUB", "UnitClassUpgradeType"),
            std::vector<std::string>{"UNITCLASS_FUSION_SUB"});
  EXPECT_EQ(Values(mod, "UNIT_GUNSHIP", "UnitClassUpgradeType"),
            std::vector<std::string>{"UNITCLASS_ORCA"});
  for (const auto& miss : run.log.misses()) ADD_FAILURE() << miss.file << ": " << miss.what;
}

// A fragment or a patch file that would leave its game file badly nested is left out and named;
// the file stays as the steps before left it, and the other steps go on.
TEST(FuturePacksTest, APackFileThatWouldBreakItsFileIsLeftOut) {
  testing_support::TempFolder folder;
  const fs::path data = folder / "DATA";
  fs::copy(kData, data, fs::copy_options::recursive);
  std::string fragment = Read(data / "XML/Next War/CIV4BuildingInfos1.ini");
  fragment.erase(fragment.find("\t\t</BuildingInfo>\r\n"), 17);
  folder.Write("DATA/XML/Next War/CIV4BuildingInfos1.ini", fragment);
  std::string patch = Read(data / "XML/Next War/CIV4TechInfos6.ini");
  patch.insert(patch.find("\r\n}"), "\r\n\t\t\t</AndPreReqs>");
  folder.Write("DATA/XML/Next War/CIV4TechInfos6.ini", patch);

  const PackRun run(With({keys::kNextWar, keys::kCyborgsAndClones}), data);
  EXPECT_EQ(run.errors, 0);
  EXPECT_EQ(run.log.problems(),
            (std::vector<std::string>{
                "XML\\Next War\\CIV4BuildingInfos1.ini is left out: it would break "
                "Assets/XML/Buildings/CIV4BuildingInfos.xml (</BuildingInfos> on line 85 closes "
                "<BuildingInfo>)",
                "XML\\Next War\\CIV4TechInfos6.ini is left out: it would break "
                "Assets/XML/Technologies/CIV4TechInfos.xml (</AndPreReqs> on line 76 closes "
                "<TechInfo>)"}));
  const std::string buildings = run.File("Buildings/CIV4BuildingInfos.xml");
  EXPECT_EQ(Types(buildings).back(), "BUILDING_ARCOLOGY");
  EXPECT_EQ(buildings.find("BUILDING_CLONING_VATS"), std::string::npos);
  const std::string techs = run.File("Technologies/CIV4TechInfos.xml");
  EXPECT_EQ(Values(techs, "TECH_ANDROIDS", "iGridX"), std::vector<std::string>{"21"});
}

}  // namespace
}  // namespace generation
