/*
 * Runs the mod check on a copied sample game and mod and compares the formatted findings line by
 * line, each line giving the mod file, the line, the severity and the message. Each case changes
 * one thing in a fresh copy: an edit to the mod's unit or art file, a schema beside a file or in
 * an older game tree, extra game trees next to Beyond the Sword, or links and a FIFO inside the
 * mod. Fixture supplies the copies and the edit and read helpers, and ModCheckTest mixes it into a
 * gtest fixture.
 */
#include "generation/mod_check/mod_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/file_io.h"
#include "tests/support/temp_folder.h"

namespace generation::mod_check {
namespace {

namespace fs = std::filesystem;

// The mod's two XML files, relative to the mod folder, as they appear at the start of each
// finding.
constexpr char kUnits[] = "Assets/XML/Units/CIV4UnitInfos.xml";
constexpr char kArt[] = "Assets/XML/Art/CIV4ArtDefines_Unit.xml";

// The fixture: a game of a few invented records and schemas, and a clean mod of two units (one
// with its own model) that refers to them. Each test works on a copy.
class Fixture {
 public:
  // Copies the sample game into a temporary folder and the sample mod into its Mods folder, so
  // edits never touch the shared test data.
  Fixture() {
    const fs::path fixture = fs::path(GENERATION_TEST_DATA) / "mod_check";
    fs::copy(fixture / "game", game(), fs::copy_options::recursive);
    // The copy needs the Mods folder to exist before it.
    fs::create_directories(mod().parent_path());
    fs::copy(fixture / "mod", mod(), fs::copy_options::recursive);
  }

  // Beyond the Sword sits inside the temporary folder, which leaves room for Warlords and the base
  // game beside it.
  fs::path game() const { return folder_ / "Beyond the Sword"; }
  fs::path mod() const { return game() / "Mods" / "Test Mod"; }

  // Replaces the first `from` in a file of the mod by `to`.
  void Edit(const std::string& file, const std::string& from, const std::string& to) const {
    const fs::path path = mod() / file;
    std::string text = *platform::ReadFileBytes(path);
    const size_t at = text.find(from);
    // A change that no longer matches fails the test rather than leaving the file unchanged.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    platform::WriteFileBytes(path, text);
  }

  // Formats every finding of a fresh check, in the order the check reports them.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const Finding& finding : CheckMod(mod(), game()).findings) {
      lines.push_back(FormatFinding(finding));
    }
    return lines;
  }

  testing_support::TempFolder folder_;
};

// Mixes the Fixture in, so the tests reach mod(), game() and folder_ directly.
class ModCheckTest : public ::testing::Test, public Fixture {};

TEST_F(ModCheckTest, TheCleanModHasNoFinding) {
  const ModCheckReport report = CheckMod(mod(), game());
  // The streamed message is built only on failure, when findings is not empty, so front() never
  // sees an empty list.
  EXPECT_TRUE(report.findings.empty()) << FormatFinding(report.findings.front());
  // The mod's unit file and art file.
  EXPECT_EQ(report.files_checked, 2u);
  // Every XML file of the game is read for its records.
  EXPECT_EQ(report.game_files_read, 7u);
  EXPECT_EQ(Totals(report), "0 errors, 0 warnings in 2 XML files");
}

// Each case makes one edit and expects exactly one line, so an edit that set off a second finding
// would also fail.
TEST_F(ModCheckTest, EachKindOfFaultIsOneLine) {
  const struct {
    const char* what;
    const char* file;
    const char* from;
    const char* to;
    std::string line;
  } cases[] = {
      {"not well-formed", kUnits, "<iCost>15</iCost>", "<iCost>15</iCots>",
       "Assets/XML/Units/CIV4UnitInfos.xml:16: error: not well-formed: Opening and ending tag "
       "mismatch: iCost line 16 and iCots"},
      {"a unit class nobody defines", kUnits, "<Class>UNITCLASS_AXEMAN", "<Class>UNITCLASS_AXEMEN",
       "Assets/XML/Units/CIV4UnitInfos.xml:20: error: UnitInfo UNIT_AXEMAN: <Class> names the unit "
       "class UNITCLASS_AXEMEN, which neither the mod nor the game defines"},
      {"an upgrade to a class nobody defines", kUnits, ">UNITCLASS_AXEMAN</UnitClassUpgradeType>",
       ">UNITCLASS_SWORDSMAN</UnitClassUpgradeType>",
       "Assets/XML/Units/CIV4UnitInfos.xml:11: error: UnitInfo UNIT_WARRIOR: "
       "<UnitClassUpgradeType> names the unit class UNITCLASS_SWORDSMAN, which neither the mod "
       "nor the game defines"},
      {"a technology nobody defines", kUnits, "TECH_BRONZE_WORKING", "TECH_BRONZE_WALKING",
       "Assets/XML/Units/CIV4UnitInfos.xml:23: error: UnitInfo UNIT_AXEMAN: <PrereqTech> names the "
       "technology TECH_BRONZE_WALKING, which neither the mod nor the game defines"},
      {"an art define nobody defines", kUnits, ">ART_DEF_UNIT_AXEMAN<", ">ART_DEF_UNIT_AXMAN<",
       "Assets/XML/Units/CIV4UnitInfos.xml:26: error: UnitInfo UNIT_AXEMAN: <EarlyArtDefineTag> "
       "names the unit art define ART_DEF_UNIT_AXMAN, which neither the mod nor the game defines"},
      {"a text key nobody defines", kUnits, "<Description>TXT_KEY_UNIT_AXEMAN",
       "<Description>TXT_KEY_UNIT_AXEMAN_PEDIA",
       "Assets/XML/Units/CIV4UnitInfos.xml:22: warning: UnitInfo UNIT_AXEMAN: <Description> names "
       "the text key TXT_KEY_UNIT_AXEMAN_PEDIA, which no text file of the mod or the game defines "
       "(the game shows the key itself)"},
      {"a record type twice", kUnits, "<Type>UNIT_AXEMAN", "<Type>UNIT_WARRIOR",
       "Assets/XML/Units/CIV4UnitInfos.xml:19: error: UnitInfo UNIT_WARRIOR: the record type "
       "appears twice in the file (first at line 5)"},
      {"two elements swapped", kUnits,
       "<Class>UNITCLASS_AXEMAN</Class>\r\n\t\t\t<Type>UNIT_AXEMAN</Type>",
       "<Type>UNIT_AXEMAN</Type>\r\n\t\t\t<Class>UNITCLASS_AXEMAN</Class>",
       "Assets/XML/Units/CIV4UnitInfos.xml:20: error: UnitInfo UNIT_AXEMAN: <Type> is out of order "
       "in <UnitInfo>: <Class> must come before it (CIV4UnitSchema.xml)"},
      {"a required element missing", kUnits,
       "\t\t\t<PrereqTech>TECH_BRONZE_WORKING</PrereqTech>\r\n", "",
       "Assets/XML/Units/CIV4UnitInfos.xml:23: error: UnitInfo UNIT_AXEMAN: <UnitInfo> lacks the "
       "required <PrereqTech> (before <iCost>) (CIV4UnitSchema.xml)"},
      {"a value of the wrong type", kUnits, "<iCost>35</iCost>", "<iCost>35 gold</iCost>",
       "Assets/XML/Units/CIV4UnitInfos.xml:24: error: UnitInfo UNIT_AXEMAN: <iCost> holds \"35 "
       "gold\", which is not an int (CIV4UnitSchema.xml)"},
      {"a schema neither beside the file nor in the game", kUnits, "x-schema:CIV4UnitSchema.xml",
       "x-schema:CIV4UnitsSchema.xml",
       "Assets/XML/Units/CIV4UnitInfos.xml:3: warning: the schema CIV4UnitsSchema.xml is neither "
       "beside the file nor in the same folder of the game; the file was not checked against a "
       "schema"},
      {"a schema named by a path", kUnits, "x-schema:CIV4UnitSchema.xml",
       "x-schema:../Art/CIV4ArtDefinesSchema.xml",
       "Assets/XML/Units/CIV4UnitInfos.xml:3: warning: the file names the schema "
       "\"../Art/CIV4ArtDefinesSchema.xml\", which is no file name; the file was not checked "
       "against a schema"},
      {"a model file the mod's model folder lacks", kArt, "Axeman/Axeman.nif", "Axeman/Axemen.nif",
       "Assets/XML/Art/CIV4ArtDefines_Unit.xml:12: warning: UnitArtInfo ART_DEF_UNIT_AXEMAN: <NIF> "
       "names Art/Units/Axeman/Axemen.nif, which the mod's folder Assets/Art/Units/Axeman lacks"},
  };
  for (const auto& c : cases) {
    Fixture fresh;
    fresh.Edit(c.file, c.from, c.to);
    EXPECT_EQ(fresh.Lines(), std::vector<std::string>{c.line}) << c.what;
  }
}

TEST_F(ModCheckTest, TheSchemaBesideTheFileInTheModComesFirst) {
  // The mod's own schema takes no <fScale> in a unit.
  std::string schema = *platform::ReadFileBytes(game() / "Assets/XML/Units/CIV4UnitSchema.xml");
  const std::string optional_scale = "\t\t<element type=\"fScale\" minOccurs=\"0\"/>\r\n";
  schema.erase(schema.find(optional_scale), optional_scale.size());
  platform::WriteFileBytes(mod() / "Assets/XML/Units/CIV4UnitSchema.xml", schema);
  EXPECT_EQ(Lines(), std::vector<std::string>{
                         "Assets/XML/Units/CIV4UnitInfos.xml:25: error: UnitInfo UNIT_AXEMAN: "
                         "<fScale> is not allowed in <UnitInfo> (CIV4UnitSchema.xml)"});
  // A broken schema is one of the mod's XML files too.
  platform::WriteFileBytes(mod() / "Assets/XML/Units/CIV4UnitSchema.xml", "<Schema>");
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "Assets/XML/Units/CIV4UnitInfos.xml:3: warning: the schema "
                         "Assets/XML/Units/CIV4UnitSchema.xml cannot be read: not well-formed "
                         "(line 1: Premature end of data in tag Schema line 1); the file was not "
                         "checked against it",
                         "Assets/XML/Units/CIV4UnitSchema.xml:1: error: not well-formed: Premature "
                         "end of data in tag Schema line 1"}));
}

TEST_F(ModCheckTest, ReferencesResolveInTheModOrInAnyGameTree) {
  // A mod file without a schema that names a unit of the game's unit file (which the mod's own
  // unit file replaces), a class only Warlords defines and a technology only the base game
  // defines; a define's name is no reference.
  const std::string defines =
      "<Civ4Defines>\r\n"
      "<Define><DefineName>UNIT_A</DefineName><Value>UNIT_AXEMAN_OF_THE_GAME</Value></Define>\r\n"
      "<Define><DefineName>UNIT_B</DefineName><Value>UNITCLASS_CHARIOT</Value></Define>\r\n"
      "<Define><DefineName>UNIT_C</DefineName><Value>TECH_WHEEL</Value></Define>\r\n"
      "</Civ4Defines>\r\n";
  platform::WriteFileBytes(mod() / "Assets/XML/GlobalDefinesAlt.xml", defines);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "Assets/XML/GlobalDefinesAlt.xml:3: error: <Value> names the unit class "
                         "UNITCLASS_CHARIOT, which neither the mod nor the game defines",
                         "Assets/XML/GlobalDefinesAlt.xml:4: error: <Value> names the technology "
                         "TECH_WHEEL, which neither the mod nor the game defines"}));
  // Warlords and the base game are placed beside Beyond the Sword, each defining one of the two
  // missing names.
  platform::WriteFileBytes(
      folder_ / "Warlords/Assets/XML/Units/CIV4UnitClassInfos.xml",
      "<Civ4UnitClassInfos><UnitClassInfos><UnitClassInfo><Type>UNITCLASS_CHARIOT</Type>"
      "</UnitClassInfo></UnitClassInfos></Civ4UnitClassInfos>");
  platform::WriteFileBytes(
      folder_ / "Assets/XML/Technologies/CIV4TechInfos.xml",
      "<T><TechInfos><TechInfo><Type>TECH_WHEEL</Type></TechInfo></TechInfos></T>");
  // Trees are searched in this order: Beyond the Sword, then Warlords, then the base game.
  EXPECT_EQ(
      GameAssetFolders(game()),
      (std::vector<fs::path>{game() / "Assets", folder_ / "Warlords/Assets", folder_ / "Assets"}));
  // Beyond the Sword's own copies of those files hide the older games' copies.
  EXPECT_EQ(Lines().size(), 2u);
  // With Beyond the Sword's two files gone and their records moved into files of other names, the
  // older copies are no longer hidden and both names resolve, while the new files keep the records
  // the mod's unit file needs.
  fs::remove(game() / "Assets/XML/Units/CIV4UnitClassInfos.xml");
  fs::remove(game() / "Assets/XML/Technologies/CIV4TechInfos.xml");
  platform::WriteFileBytes(
      game() / "Assets/XML/Units/CIV4UnitClassInfos_More.xml",
      "<Civ4UnitClassInfos><UnitClassInfos><UnitClassInfo><Type>UNITCLASS_AXEMAN"
      "</Type></UnitClassInfo><UnitClassInfo><Type>UNITCLASS_WARRIOR</Type>"
      "</UnitClassInfo></UnitClassInfos></Civ4UnitClassInfos>");
  platform::WriteFileBytes(game() / "Assets/XML/Technologies/More.xml",
                           "<T><TechInfos><TechInfo><Type>TECH_BRONZE_WORKING</Type></TechInfo>"
                           "</TechInfos></T>");
  EXPECT_EQ(Lines(), std::vector<std::string>{});
}

TEST_F(ModCheckTest, TheSchemaComesFromTheFirstGameTreeThatHasIt) {
  // Warlords' unit schema takes no <fScale>; Beyond the Sword's, found first, does.
  std::string schema = *platform::ReadFileBytes(game() / "Assets/XML/Units/CIV4UnitSchema.xml");
  const std::string optional_scale = "\t\t<element type=\"fScale\" minOccurs=\"0\"/>\r\n";
  schema.erase(schema.find(optional_scale), optional_scale.size());
  // Only Warlords gets the trimmed schema.
  platform::WriteFileBytes(folder_ / "Warlords/Assets/XML/Units/CIV4UnitSchema.xml", schema);
  // Beyond the Sword's schema is found first, so the unit's <fScale> passes.
  EXPECT_EQ(Lines(), std::vector<std::string>{});
  fs::remove(game() / "Assets/XML/Units/CIV4UnitSchema.xml");
  // Once that schema is removed, Warlords' is used and <fScale> is refused.
  EXPECT_EQ(Lines(), std::vector<std::string>{
                         "Assets/XML/Units/CIV4UnitInfos.xml:25: error: UnitInfo UNIT_AXEMAN: "
                         "<fScale> is not allowed in <UnitInfo> (CIV4UnitSchema.xml)"});
}

TEST_F(ModCheckTest, LinksAndSpecialFilesInTheModAreNotRead) {
  // A link to a file outside the mod is not followed (its content would be none of the mod's);
  // a FIFO would block a reader.
  platform::WriteFileBytes(folder_ / "outside.xml", "<not well-formed");
  // A file link, and a directory link that would reach the whole temporary folder, game included.
  fs::create_symlink(folder_ / "outside.xml", mod() / "Assets/XML/Outside.xml");
  fs::create_directory_symlink(folder_.path(), mod() / "Assets/XML/Everything");
  ASSERT_EQ(mkfifo((mod() / "Assets/XML/Pipe.xml").c_str(), 0600), 0);
  // Only the file link is reported, as a warning with no line number; the directory link and the
  // FIFO give no line.
  EXPECT_EQ(Lines(), std::vector<std::string>{
                         "Assets/XML/Outside.xml: warning: a link, not followed: the file was not "
                         "checked"});
}

TEST_F(ModCheckTest, TheReportNamesItsTotals) {
  // A value that is not an int makes one error, and an unknown text key one warning.
  Edit(kUnits, "<iCost>35</iCost>", "<iCost>x</iCost>");
  Edit(kUnits, "TXT_KEY_UNIT_AXEMAN", "TXT_KEY_NONE");
  const ModCheckReport report = CheckMod(mod(), game());
  EXPECT_EQ(report.errors(), 1);
  EXPECT_EQ(report.warnings(), 1);
  const std::string text = FormatReport(report, "/m");
  // The heading line is 20 characters with its newline; the 21st is the "A" that starts the first
  // finding's path.
  EXPECT_EQ(text.substr(0, 21),
            "Check of the mod /m\n"
            "A");
  // Totals use the singular for counts of one.
  EXPECT_TRUE(text.ends_with("\n1 error, 1 warning in 2 XML files\n")) << text;
  // A mod folder that does not exist counts as one error.
  EXPECT_EQ(CheckMod(folder_ / "none", game()).errors(), 1);
}

}  // namespace
}  // namespace generation::mod_check
