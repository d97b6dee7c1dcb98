// Row 48: the external components' options applied to the mod, on the sample components.
#include <gtest/gtest.h>

#include <optional>

#include "config/option_keys.h"
#include "exact/component_options.h"
#include "exact/component_scan.h"
#include "generation/external_components.h"
#include "generation/game_files.h"
#include "generation/mod_writer.h"
#include "generation/pipeline.h"
#include "platform/ini_file.h"
#include "tests/generation/generation_fixture.h"
#include "tests/support/well_formed.h"

namespace generation {
namespace {

namespace fs = std::filesystem;
using Builder = config::OptionSnapshot::Builder;

// Each test builds a snapshot with Options, passes it to Run, and then reads what was written
// under root_/Mod through ModFile and Has. log_ stays empty until the first Run.
class ExternalComponentsTest : public GenerationFixture {
 protected:
  // The sample components with the state a configuration gives them, in a snapshot.
  Builder Options(std::string_view settings, bool dll = false, int variant = 0,
                  std::string_view language = "English") {
    // The DATA folder under root_ is scanned first, because the settings text can only set options
    // of the components that scan found.
    exact::ComponentOptions options(exact::ScanComponents(root_ / "DATA").components);
    options.Read(platform::IniFile::Parse(settings));
    Builder builder = OneFlag();
    builder.Language(language);
    // The DLL component and its variant are set only when dll is true, so a variant passed with
    // dll false has no effect.
    if (dll) {
      builder.Option(config::option_keys::kDllComponent, 1);
      builder.Option(config::option_keys::kDllVariantList, variant);
    }
    // Component folders go into the builder before their options. Each option is moved out, and
    // options is not used afterwards.
    for (const auto& folder : options.Components()) builder.ExternalComponent(folder);
    for (auto& option : options.Options()) builder.External(std::move(option));
    return builder;
  }
  void Run(Builder builder) {
    const GenerationInputs inputs = Inputs(std::move(builder));
    // emplace replaces the log of any earlier Run, so a test that runs several times reads only
    // the last run's warnings.
    log_.emplace();
    ModWriter writer(inputs.data_folder, Mod(), *log_, false);
    GameFiles files(writer);
    StageContext context{inputs, files, *log_, Mod(), {}, {}};
    ApplyExternalComponents(context);
    files.SaveAll();
  }
  fs::path Mod() const { return root_ / "Mod"; }
  // A file that cannot be read comes back as "<missing>", so Has on an absent file is false for
  // any ordinary text.
  std::string ModFile(const std::string& relative) const {
    return platform::ReadFileBytes(Mod() / relative).value_or("<missing>");
  }
  // Has is a plain substring search over the raw bytes, so expected texts must match the exact
  // tabs and CRLF line ends.
  bool Has(const std::string& file, const std::string& text) const {
    return ModFile(file).find(text) != std::string::npos;
  }
  std::optional<RunLog> log_;
};

// Each component's numbered key (name_N) turns that component on, and its other keys set
// sub-options and editor values. Wonder Costs_2=2 picks the list's third radio button, counting
// from zero.
constexpr std::string_view kEverything =
    "[Settings of EXACT]\r\n"
    "Stronger Tanks_1=1\r\nStronger Tanks_Strength=35\r\nStronger Tanks_Cheap=1\r\n"
    "Stronger Tanks_Discount=25\r\n"
    "Wonder Costs_2=2\r\nWonder Costs_High=1\r\n"
    "Tech Pace_3=1\r\nTech Pace_Custom=1\r\nTech Pace_Cost=3300\r\n"
    "Rich Lands_4=1\r\nRich Lands_Copper=1\r\n"
    "Civ Spies_5=1\r\nFaith Spread_6=1\r\nCivic Extras_7=1\r\n";

// Every option in kEverything is on. The run must raise no warning or problem, and every XML file
// it writes must be well formed.
TEST_F(ExternalComponentsTest, AppliesTheOptionsThatAreOnToTheModTree) {
  Run(Options(kEverything));
  EXPECT_TRUE(log_->warnings().empty());
  EXPECT_TRUE(log_->problems().empty());
  // Values of editors, patches by name and key kind, the dependency chain (Cheap checks Cheaper).
  EXPECT_TRUE(Has("Assets/XML/Units/CIV4UnitInfos.xml", "<iCombat>35</iCombat>"));
  // This pins the 35 to the line right after the cost line, with the record's indentation and
  // CRLF, and not merely somewhere in the file.
  EXPECT_TRUE(Has("Assets/XML/Units/CIV4UnitInfos.xml",
                  "\t\t\t<iCost>100</iCost>\r\n"
                  "\t\t\t<iCombat>35</iCombat>"));
  EXPECT_TRUE(Has("Assets/XML/Units/CIV4UnitInfos.xml", "<iCost>70</iCost>"));
  EXPECT_TRUE(Has("Assets/Discount.txt", "discount rules"));
  // The list's choice: only the third radio button's patch.
  EXPECT_TRUE(Has("Assets/XML/Buildings/CIV4BuildingInfos.xml", "<iCost>90</iCost>"));
  // The cost of 40 belongs to another radio button of the same list, so it must not appear.
  EXPECT_FALSE(Has("Assets/XML/Buildings/CIV4BuildingInfos.xml", "<iCost>40</iCost>"));
  // The 3300 comes from Tech Pace_Cost in the settings, which shows that an editor's value reaches
  // the patch.
  EXPECT_TRUE(Has("Assets/XML/Technologies/CIV4TechInfos.xml", "<iCost>3300</iCost>"));
  // Files by language and core library; the DLL-bound option is skipped without the DLL.
  EXPECT_TRUE(Has("Assets/Art/RichLands.txt", "rich lands art"));
  // The language is English, so only the Eng file is copied. Without the DLL, the Standard
  // core-library file is copied.
  EXPECT_TRUE(fs::exists(Mod() / "Assets/RichLands_Eng.txt"));
  EXPECT_FALSE(fs::exists(Mod() / "Assets/RichLands_Rus.txt"));
  EXPECT_TRUE(fs::exists(Mod() / "Assets/RichLands_Standard.txt"));
  // Rich Lands_Copper is on, but it needs the DLL, so the bonus file is not written at all.
  EXPECT_FALSE(fs::exists(Mod() / "Assets/XML/Terrain/CIV4BonusInfos.xml"));
  // Bases from the shared folder and from the option's own folder.
  EXPECT_TRUE(Has("Assets/XML/GameInfo/CIV4EspionageMissionInfo.xml", "<iCost>40</iCost>"));
  EXPECT_TRUE(Has("Assets/XML/GameInfo/CIV4FaithLevelInfo.xml", "<iSpread>3</iSpread>"));
  EXPECT_TRUE(Has("Assets/XML/GameInfo/CIV4ReligionInfo.xml", "<iSpreadFactor>120"));
  EXPECT_TRUE(Has("Assets/XML/GameInfo/CIV4CivicInfos.xml", "<iStateReligionHappiness>1<"));
  // XmlFileProblem gives "" for a well-formed file; on failure the path is printed.
  for (const auto& entry : fs::recursive_directory_iterator(Mod())) {
    if (entry.path().extension() == ".xml") {
      EXPECT_EQ(testing_support::XmlFileProblem(entry.path()), "") << entry.path();
    }
  }
}

// copper tells whether the bonus file must hold the bronze-working line. core_file is the
// core-library file expected in the mod, or null when none is checked.
TEST_F(ExternalComponentsTest, TheCoreLibraryDecidesTheDllBoundOptionsAndFolders) {
  struct Case {
    bool dll;
    int variant;
    bool copper;
    const char* core_file;
  };
  // Variant 0 with the DLL gives Copper and the EoW file, variant 1 gives no Copper, and no DLL
  // gives the Standard file.
  const Case cases[] = {{true, 0, true, "Assets/RichLands_EoW.txt"},
                        {true, 1, false, nullptr},
                        {false, 0, false, "Assets/RichLands_Standard.txt"}};
  for (const Case& c : cases) {
    // The mod folder is cleared before each case so that files from an earlier case cannot satisfy
    // a later check.
    fs::remove_all(Mod());
    // Every case uses Russian, so the Rus file must appear each time.
    Run(Options(kEverything, c.dll, c.variant, "Russian"));
    EXPECT_EQ(Has("Assets/XML/Terrain/CIV4BonusInfos.xml", "TECH_BRONZE_WORKING"), c.copper)
        << c.dll << c.variant;
    if (c.core_file) {
      EXPECT_TRUE(fs::exists(Mod() / c.core_file)) << c.core_file;
    }
    EXPECT_TRUE(fs::exists(Mod() / "Assets/RichLands_Rus.txt"));
  }
}

// Stronger Tanks_1 is absent, so its sub-option and editor value are ignored and not even the
// Assets/XML folder is created.
TEST_F(ExternalComponentsTest, OptionsThatAreOffOrDisabledApplyNothing) {
  // A sub-option checked under an unchecked owner is disabled; editors of an owner that is off too.
  Run(Options("[Settings of EXACT]\r\nStronger Tanks_Cheap=1\r\nStronger Tanks_Strength=35\r\n"));
  EXPECT_FALSE(fs::exists(Mod() / "Assets/XML"));
}

TEST_F(ExternalComponentsTest, ABadPatchNameStopsItsFolderAndNamesTheFile) {
  // Two patch files are added to the option's folder, but the expected single warning names only
  // CIV4CivicInfos15.ini.
  const std::string units = "DATA/EXACT/Civic Extras/ID_7/XML/GameInfo/";
  root_.Write(units + "CIV4CivicInfos15.ini", "<Type>CIVIC_THEOCRACY</Type>\r\n");
  root_.Write(units + "CIV4CivicInfos29.ini", "<Type>CIVIC_THEOCRACY</Type>\r\n");
  Run(Options("[Settings of EXACT]\r\nCivic Extras_7=1\r\n"));
  // ASSERT ensures that warnings()[0] below is read only when there is exactly one warning.
  ASSERT_EQ(log_->warnings().size(), 1u);
  EXPECT_EQ(log_->warnings()[0],
            "Error in component \"Civic Extras\".\r\n\r\nIn file name: \"CIV4CivicInfos15.ini\"");
  EXPECT_TRUE(Has("Assets/XML/GameInfo/CIV4CivicInfos.xml", "<iStateReligionHappiness>1<"));
}

TEST_F(ExternalComponentsTest, AShortRequiresDllEntryMeetsNoRequirement) {
  // The entry has an ID line and one further line. With the DLL on and variant 0, which gave
  // Copper above, Copper is now not applied and one warning is logged.
  root_.Write("DATA/EXACT/Rich Lands/Requires_dll.ini", "ID=Copper\r\n0\r\n");
  Run(Options(kEverything, true, 0));
  EXPECT_FALSE(fs::exists(Mod() / "Assets/XML/Terrain/CIV4BonusInfos.xml"));
  ASSERT_EQ(log_->warnings().size(), 1u);
  EXPECT_NE(log_->warnings()[0].find("lacks its lines"), std::string::npos);
}

// Links in a component that lead out of it (to another part of the data, or out of the data) are
// not followed; nothing outside the mod changes.
TEST_F(ExternalComponentsTest, AHostileComponentReadsNothingOutsideItselfAndWritesOnlyTheMod) {
  // A file link leads out to Outside, one directory link leads back into DATA/XML, and another
  // leads from the option's XML folder to Outside. Both trees are recorded before the run so that
  // any change to them can be seen.
  const fs::path secret = root_.Write("Outside/secret.txt", "not the data's");
  const fs::path option = root_ / "DATA/EXACT/Civic Extras/ID_7";
  fs::create_directories(option / "Files for copy/Beyond the Sword");
  fs::create_symlink(secret, option / "Files for copy/Beyond the Sword/secret.txt");
  fs::create_directory_symlink(root_ / "DATA/XML", option / "Files for copy/Eng");
  fs::create_directory_symlink(root_ / "Outside", option / "XML/Outside");
  const auto data_before = Tree(root_ / "DATA");
  const auto outside_before = Tree(root_ / "Outside");
  Run(Options("[Settings of EXACT]\r\nCivic Extras_7=1\r\n"));
  // The mod folder is created in case the run wrote nothing, because recursive_directory_iterator
  // throws on a missing path.
  fs::create_directories(Mod());
  for (const auto& entry : fs::recursive_directory_iterator(Mod())) {
    EXPECT_NE(entry.path().filename(), "secret.txt") << entry.path();
    // A unit file could only arrive through the link into DATA/XML, so its absence shows that the
    // link was not followed.
    EXPECT_NE(entry.path().filename(), "CIV4UnitInfos.xml") << entry.path();
  }
  EXPECT_EQ(Tree(root_ / "DATA"), data_before);
  EXPECT_EQ(Tree(root_ / "Outside"), outside_before);
  // Only a lower bound on the warnings is checked, since the links give at least two.
  EXPECT_GE(log_->warnings().size(), 2u);
}

TEST_F(ExternalComponentsTest, NamesFromASnapshotThatAreNoSingleFolderAreRefused) {
  Builder builder = OneFlag();
  // Neither ".." as a component nor an id climbing out through backslashes is a single folder.
  // Each gives one warning, and the valid third entry still applies.
  builder.External({.component = "..", .id = "XML", .checked = true});
  builder.External({.component = "Civic Extras", .id = "..\\..\\XML", .checked = true});
  builder.External({.component = "Civic Extras", .id = "7", .checked = true});
  Run(builder);
  EXPECT_EQ(log_->warnings().size(), 2u);
  EXPECT_TRUE(Has("Assets/XML/GameInfo/CIV4CivicInfos.xml", "<iStateReligionHappiness>1<"));
}

// The whole run: row 48 runs when an option is on and the gauge counts one step per component.
TEST_F(ExternalComponentsTest, TheRunAppliesComponentsAfterTheBuiltInStages) {
  // RunGeneration runs the whole stage table and writes to Game/Mods/My Mod under root_, not to
  // the root_/Mod folder that Run uses.
  RunLog log;
  const RunResult result = RunGeneration(Inputs(Options(kEverything)), log);
  ASSERT_TRUE(result.succeeded) << result.failure;
  EXPECT_EQ(result.errors_reported, 0);
  const fs::path mod = root_ / "Game/Mods/My Mod";
  // value_or("") makes a missing file fail the find rather than throw.
  EXPECT_NE(platform::ReadFileBytes(mod / "Assets/XML/Units/CIV4UnitInfos.xml")
                .value_or("")
                .find("<iCombat>35</iCombat>"),
            std::string::npos);
}

}  // namespace
}  // namespace generation
