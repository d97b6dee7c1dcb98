// The mod's two text files, built on a small data folder: the names and articles of the chosen
// new units and the fixed texts, for a Russian and an English interface.
#include <gtest/gtest.h>

#include <string>

#include "config/option_keys.h"
#include "generation/game_texts.h"
#include "platform/text.h"
#include "tests/generation/rule_edit_fixture.h"

namespace generation {
namespace {

using platform::Ansi;
using rule_edit_testing::Builder;
using rule_edit_testing::kHeader;
using rule_edit_testing::RunStep;

constexpr char kObjects[] = "Assets/XML/Text/VK_CIV4GameTextInfos_Objects.xml";
constexpr char kPedia[] = "Assets/XML/Text/VK_CIV4GameText_Civilopedia_Units.xml";
// Every base and every expected file starts with this declaration, which names ISO-8859-1 as the
// encoding.
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";

// Builds a base file from the declaration, a root holding only one comment, and the closing tag.
// The comment's label tells the tests which base a step copied, and the &#192; reference in it
// reaches the output exactly as written.
std::string Base(const std::string& comment) {
  return std::string(kDeclaration) + "<Civ4GameText>\r\n\t<!-- " + comment + " &#192; -->\r\n" +
         "</Civ4GameText>\r\n";
}

class GameTextsTest : public ::testing::Test {
 protected:
  // Sets up the data folder with two name bases (one for the Russian interface, one for the
  // others), one article base, a language list with Russian and one without, the fixed texts with
  // their French entries, and one new unit's block with a French block beside it.
  GameTextsTest() {
    data_.Write("XML/VK_CIV4GameTextInfos_Objects.xml", Base("russian names"));
    data_.Write("XML/VK_CIV4GameTextInfos_Objects0.xml", Base("other names"));
    data_.Write("XML/VK_CIV4GameText_Civilopedia_Units.xml", Base("articles"));
    data_.Write("XML/Text_XML_Language.ini", "<English>\r\n<French>\r\n<Russian>\r\n");
    data_.Write("XML/Text_XML_Language_Eng.ini", "<English>\r\n<French>\r\n");
    // Fixed texts, in the order they take in the output records; AVFL has English and Russian, the
    // other two only English. The Cyrillic passes through Ansi before it is written, as in the
    // unit block.
    data_.Write("XML/CIV4GameTextInfos_Objects.ini",
                Ansi("<Tag>TXT_KEY_SPECIALUNIT_AVFL</Tag>\r\n\t\t\t<English>Air</English>\r\n"
                     "\t\t\t<Russian>Ёж</Russian>\r\n"
                     "<Tag>TXT_KEY_SPECIALUNIT_HELLICOPTER_CARGO</Tag>\r\n"
                     "\t\t\t<English>Cargo</English>\r\n"
                     "<Tag>TXT_KEY_PROCESS_IDLE</Tag>\r\n\t\t\t<English>Idle</English>\r\n"));
    // Supplies the French text of AVFL only; the other fixed texts get their French from their
    // English text instead, as the expected file shows.
    data_.Write("XML/GTI_O[French].ini",
                "<Tag>TXT_KEY_SPECIALUNIT_AVFL</Tag>\r\n\t\t\t<French>Air</French>\r\n");
    // The unit's block: its CIV4UnitInfos anchor gives TXT_KEY_UNIT_BIPLANE and
    // TXT_KEY_UNIT_BIPLANE_PEDIA, which become the tags of the name and article records, and the
    // two text anchors give each record's contents per language.
    data_.Write("New/AV_Biplane/ForAll.XML",
                Ansi("BEGIN ANCHOR [CIV4UnitInfos.xml]\r\n"
                     "<Class>|<Class>UNITCLASS_BIPLANE</Class>\r\n"
                     "<Description>|<Description>TXT_KEY_UNIT_BIPLANE</Description>\r\n"
                     "<Civilopedia>|<Civilopedia>TXT_KEY_UNIT_BIPLANE_PEDIA</Civilopedia>\r\n"
                     "END ANCHOR [CIV4UnitInfos.xml]\r\n"
                     "BEGIN ANCHOR [CIV4GameTextInfos_Objects.xml]\r\n"
                     "<English>Biplane</English>\r\n<Russian>\r\n\t<Text>Танк</Text>\r\n"
                     "\t<Gender>Male</Gender>\r\n</Russian>\r\n"
                     "END ANCHOR [CIV4GameTextInfos_Objects.xml]\r\n"
                     "BEGIN ANCHOR [CIV4GameText_Civilopedia_Units.xml]\r\n"
                     "<English>Wings.</English>\r\n<Russian>Крылья.</Russian>\r\n"
                     "END ANCHOR [CIV4GameText_Civilopedia_Units.xml]\r\n"));
    // A French block beside ForAll.XML adds only the French article; the name gets no French entry
    // from it.
    data_.Write("New/AV_Biplane/[French].XML",
                "BEGIN ANCHOR [CIV4GameText_Civilopedia_Units.xml]\r\n<French>Ailes.</French>\r\n"
                "END ANCHOR [CIV4GameText_Civilopedia_Units.xml]\r\n");
  }

  // Every run starts from the initial options with the interface language set and one row in
  // ValueListEditor3 choosing AV_Biplane, so the biplane is the one chosen new unit.
  static Builder Options(std::string_view language) {
    Builder builder = Builder::InitialState();
    builder.Language(language);
    builder.GridRow("ValueListEditor3", "AV_Biplane", "Sopwith");
    return builder;
  }

  testing_support::TempFolder data_;
};

std::string Written(const std::string& comment, const std::string& records) {
  return std::string(kDeclaration) + kHeader + "<Civ4GameText>\r\n\t<!-- " + comment +
         " &#192; -->\r\n" + records + "</Civ4GameText>\r\n";
}

TEST_F(GameTextsTest, RussianNamesAndArticles) {
  // "Russkii" here and "Russian" for the articles below both lead to the Russian base and Russian
  // texts.
  Builder options = Options("Russkii");
  options.Option(config::option_keys::kDevelopmentProcess, 1);
  const auto names = RunStep(data_.path(), BuildObjectTextFile, options, kObjects);
  EXPECT_EQ(names.errors, 0);
  // The unit's record comes first, then the fixed texts in the order of the .ini. A language a
  // record lacks is filled from the English text inside <Text>: the biplane's French takes the
  // English name with the Gender of its Russian entry, while Cargo and Idle, which have no gender,
  // get <Text> alone. Russian text comes out as numeric character references.
  EXPECT_EQ(names.file,
            Written("russian names",
                    "\t\t<TEXT>\r\n\t\t\t<Tag>TXT_KEY_UNIT_BIPLANE</Tag>\r\n"
                    "\t\t\t<English>Biplane</English>\r\n"
                    "\t\t\t<French>\r\n\t\t\t\t<Text>Biplane</Text>\r\n"
                    "\t\t\t\t<Gender>Male</Gender>\r\n\t\t\t</French>\r\n"
                    "\t\t\t<Russian>\r\n\t\t\t\t<Text>&#210;&#224;&#237;&#234;</Text>\r\n"
                    "\t\t\t\t<Gender>Male</Gender>\r\n\t\t\t</Russian>\r\n\t\t</TEXT>\r\n"
                    "\t\t<TEXT>\r\n\t\t\t<Tag>TXT_KEY_SPECIALUNIT_AVFL</Tag>\r\n"
                    "\t\t\t<English>Air</English>\r\n\t\t\t<French>Air</French>\r\n"
                    "\t\t\t<Russian>&#256;&#230;</Russian>\r\n\t\t</TEXT>\r\n"
                    "\t\t<TEXT>\r\n\t\t\t<Tag>TXT_KEY_SPECIALUNIT_HELLICOPTER_CARGO</Tag>\r\n"
                    "\t\t\t<English>Cargo</English>\r\n"
                    "\t\t\t<French>\r\n\t\t\t\t<Text>Cargo</Text>\r\n\t\t\t</French>\r\n"
                    "\t\t\t<Russian>\r\n\t\t\t\t<Text>Cargo</Text>\r\n\t\t\t</Russian>\r\n"
                    "\t\t</TEXT>\r\n"
                    "\t\t<TEXT>\r\n\t\t\t<Tag>TXT_KEY_PROCESS_IDLE</Tag>\r\n"
                    "\t\t\t<English>Idle</English>\r\n"
                    "\t\t\t<French>\r\n\t\t\t\t<Text>Idle</Text>\r\n\t\t\t</French>\r\n"
                    "\t\t\t<Russian>\r\n\t\t\t\t<Text>Idle</Text>\r\n\t\t\t</Russian>\r\n"
                    "\t\t</TEXT>\r\n"));
  // The development texts were asked for; the block file has no strategy text.
  ASSERT_EQ(names.misses.size(), 1u);
  // The miss message contains the missing key, so only a search inside it is checked.
  EXPECT_NE(names.misses[0].what.find("TXT_KEY_PROCESS_Development_STRATEGY"), std::string::npos);

  // Articles go into their own base; English and Russian come from ForAll.XML and French from
  // [French].XML, so nothing is missed.
  const auto articles = RunStep(data_.path(), BuildPediaTextFile, Options("Russian"), kPedia);
  EXPECT_EQ(articles.file,
            Written("articles",
                    "\t\t<TEXT>\r\n\t\t\t<Tag>TXT_KEY_UNIT_BIPLANE_PEDIA</Tag>\r\n"
                    "\t\t\t<English>Wings.</English>\r\n\t\t\t<French>Ailes.</French>\r\n"
                    "\t\t\t<Russian>&#202;&#240;&#251;&#235;&#252;&#255;.</Russian>\r\n"
                    "\t\t</TEXT>\r\n"));
  EXPECT_TRUE(articles.misses.empty());
}

// Another interface language takes the other name base and language list; the articles keep their
// one base.
TEST_F(GameTextsTest, EnglishNamesAndArticles) {
  // The English list has no Russian, so the written names carry English and French only.
  const auto names = RunStep(data_.path(), BuildObjectTextFile, Options("English"), kObjects);
  ASSERT_TRUE(names.file);
  EXPECT_NE(names.file->find("other names"), std::string::npos);
  // French is still written, with text and gender taken from the block, and the record closes
  // right after it; on failure the whole file is printed.
  EXPECT_NE(names.file->find("\t\t\t<French>\r\n\t\t\t\t<Text>Biplane</Text>\r\n"
                             "\t\t\t\t<Gender>Male</Gender>\r\n\t\t\t</French>\r\n\t\t</TEXT>"),
            std::string::npos)
      << *names.file;
  EXPECT_EQ(names.file->find("<Russian>"), std::string::npos);
  // This run sets no development option, and the Idle text does not appear.
  EXPECT_EQ(names.file->find("TXT_KEY_PROCESS_IDLE"), std::string::npos);

  const auto articles = RunStep(data_.path(), BuildPediaTextFile, Options("English"), kPedia);
  // Both interfaces use the same article base; only the Russian element is dropped.
  EXPECT_EQ(articles.file,
            Written("articles",
                    "\t\t<TEXT>\r\n\t\t\t<Tag>TXT_KEY_UNIT_BIPLANE_PEDIA</Tag>\r\n"
                    "\t\t\t<English>Wings.</English>\r\n\t\t\t<French>Ailes.</French>\r\n"
                    "\t\t</TEXT>\r\n"));
}

// The fixed texts of the early raider submarine and of the two new technologies come only with
// what calls for them.
TEST_F(GameTextsTest, FixedTextsComeWithTheUnitsAndTechnologiesThatNeedThem) {
  // Replaces the fixed texts with three that are written only on demand, one for each key checked
  // below.
  data_.Write("XML/CIV4GameTextInfos_Objects.ini",
              "<Tag>TXT_KEY_UNIT_Typhoon</Tag>\r\n\t\t\t<English>T</English>\r\n"
              "<Tag>TXT_KEY_TECH_Hellicopters</Tag>\r\n\t\t\t<English>H</English>\r\n"
              "<Tag>TXT_KEY_TECH_JetEngines</Tag>\r\n\t\t\t<English>J</English>\r\n");
  // One case per trigger: no sea row or a {None} value adds nothing, Typhoon in the sea grid adds
  // the unit text, and each of the two marks adds its technology's text.
  struct Case {
    const char* privateer;  // the sea grid's value, or nullptr for no row
    // Handed to the step alongside the options; the first flag asks for the helicopter technology,
    // the second for the jet technology.
    NewTechnologyMarks marks;
    std::vector<std::string> keys;
  } cases[] = {
      {nullptr, {}, {}},
      {"{None}", {}, {}},
      {"Typhoon", {}, {"TXT_KEY_UNIT_Typhoon"}},
      {nullptr, {true, false}, {"TXT_KEY_TECH_Hellicopters"}},
      {nullptr, {false, true}, {"TXT_KEY_TECH_JetEngines"}},
  };
  // Each case builds its options afresh, so a sea row from one case cannot reach the next.
  for (const Case& c : cases) {
    Builder options = Options("Russian");
    if (c.privateer) options.GridRow("ValueListEditor4", "Navy_PrivateerSub", c.privateer);
    const auto names = RunStep(data_.path(), BuildObjectTextFile, options, kObjects, c.marks);
    ASSERT_TRUE(names.file);
    std::vector<std::string> keys;
    // Looks for each key as a whole <Tag> element and collects the found ones in this fixed order,
    // so the comparison checks absence as well as presence.
    for (const char* key :
         {"TXT_KEY_UNIT_Typhoon", "TXT_KEY_TECH_Hellicopters", "TXT_KEY_TECH_JetEngines"}) {
      if (names.file->find(std::string("<Tag>") + key + "</Tag>") != std::string::npos) {
        keys.push_back(key);
      }
    }
    // The message names the case: the sea value or "no row", then both marks as 0 or 1.
    EXPECT_EQ(keys, c.keys) << (c.privateer ? c.privateer : "no row") << " "
                            << c.marks.needs_helicopter_technology << c.marks.needs_jet_technology;
  }
}

// A text that finds nothing to add changes nothing and is counted; "<none_create>" adds no record
// and is no miss; without its language list a file is not written at all.
TEST_F(GameTextsTest, WhatCannotBeAddedIsCountedOrLeavesTheFileOut) {
  // A chosen unit whose block has no text anchors: its article finds nothing to add, and the one
  // expected miss names this block's path.
  data_.Write("New/TR_Heavy_Tank/ForAll.XML",
              "BEGIN ANCHOR [CIV4UnitInfos.xml]\r\n<Class>|<Class>UNITCLASS_HEAVYTANK</Class>\r\n"
              "<iCost>|<iCost>1</iCost>\r\n"
              "END ANCHOR [CIV4UnitInfos.xml]\r\n");
  // This block's only article entry is the no-record marker, so TXT_KEY_TANK_PEDIA must be absent
  // and not counted as a miss.
  data_.Write("New/tr_Early_Tank/ForAll.XML",
              "BEGIN ANCHOR [CIV4UnitInfos.xml]\r\n<Class>|<Class>UNITCLASS_EARLYTANK</Class>\r\n"
              "<Civilopedia>|<Civilopedia>TXT_KEY_TANK_PEDIA</Civilopedia>\r\n"
              "END ANCHOR [CIV4UnitInfos.xml]\r\n"
              "BEGIN ANCHOR [CIV4GameText_Civilopedia_Units.xml]\r\n<NONE_CREATE>\r\n"
              "END ANCHOR [CIV4GameText_Civilopedia_Units.xml]\r\n");
  Builder options = Options("Russian");
  options.GridRow("ValueListEditor1", "TR_Heavy_Tank", "Outside");
  options.GridRow("ValueListEditor1", "tr_Early_Tank", "Renault");

  const auto articles = RunStep(data_.path(), BuildPediaTextFile, options, kPedia);
  ASSERT_TRUE(articles.file);
  EXPECT_EQ(articles.file->find("TXT_KEY_TANK_PEDIA"), std::string::npos);
  ASSERT_EQ(articles.misses.size(), 1u);
  // The path in the miss uses backslashes as separators.
  EXPECT_NE(articles.misses[0].what.find("New\\TR_Heavy_Tank\\ForAll.XML"), std::string::npos);

  // A self-closed root has no closing tag to put records before; the step leaves the base as it is
  // apart from the header and counts one miss.
  data_.Write("XML/VK_CIV4GameText_Civilopedia_Units.xml",
              std::string(kDeclaration) + "<Civ4GameText/>\r\n");
  const auto unclosed = RunStep(data_.path(), BuildPediaTextFile, Options("Russian"), kPedia);
  EXPECT_EQ(unclosed.file, std::string(kDeclaration) + kHeader + "<Civ4GameText/>\r\n");
  EXPECT_EQ(unclosed.misses.size(), 1u);

  // Without the Russian language list the names step writes no file and reports one error rather
  // than a miss.
  std::filesystem::remove(data_ / "XML/Text_XML_Language.ini");
  const auto no_list = RunStep(data_.path(), BuildObjectTextFile, Options("Russian"), kObjects);
  EXPECT_EQ(no_list.file, std::nullopt);
  EXPECT_EQ(no_list.errors, 1);
}

// A text whose template or block holds broken markup (a reference XML does not know, a bare "&",
// an element left open) would make the whole file unreadable to the game: it is left out and
// named, and the other texts go in.
TEST_F(GameTextsTest, BrokenMarkupLeavesOnlyItsOwnTextOut) {
  // The bomber's English name holds &nbsp;, which XML does not define, and its Russian article is
  // never closed; each should break only its own record.
  data_.Write(
      "New/AV_BiplaneBomber/ForAll.XML",
      "BEGIN ANCHOR [CIV4UnitInfos.xml]\r\n<Class>|<Class>UNITCLASS_BIPLANEBOMBER</Class>\r\n"
      "<Description>|<Description>TXT_KEY_UNIT_BOMBER</Description>\r\n"
      "<Civilopedia>|<Civilopedia>TXT_KEY_UNIT_BOMBER_PEDIA</Civilopedia>\r\n"
      "END ANCHOR [CIV4UnitInfos.xml]\r\n"
      "BEGIN ANCHOR [CIV4GameTextInfos_Objects.xml]\r\n"
      "<English>Bombs&nbsp;Wings</English>\r\n"
      "END ANCHOR [CIV4GameTextInfos_Objects.xml]\r\n"
      "BEGIN ANCHOR [CIV4GameText_Civilopedia_Units.xml]\r\n"
      "<English>Heavy.</English>\r\n<Russian>Bomber.\r\n"
      "END ANCHOR [CIV4GameText_Civilopedia_Units.xml]\r\n");
  // The bare & breaks the AVFL fixed text; Cargo stays well-formed and must still be written.
  data_.Write("XML/CIV4GameTextInfos_Objects.ini",
              "<Tag>TXT_KEY_SPECIALUNIT_AVFL</Tag>\r\n\t\t\t<English>Air & Sea</English>\r\n"
              "<Tag>TXT_KEY_SPECIALUNIT_HELLICOPTER_CARGO</Tag>\r\n"
              "\t\t\t<English>Cargo</English>\r\n");
  Builder options = Options("Russian");
  options.GridRow("ValueListEditor3", "AV_BiplaneBomber", "Sopwith Bomber");
  // Both steps run on the same options: kept keys must be in the file, and left-out keys must be
  // absent and named, one per problem.
  const struct {
    void (*step)(StageContext&);
    const char* file;
    std::vector<std::string> kept;
    std::vector<std::string> left_out;
  } cases[] = {
      {BuildObjectTextFile,
       kObjects,
       {"TXT_KEY_UNIT_BIPLANE", "TXT_KEY_SPECIALUNIT_HELLICOPTER_CARGO"},
       {"TXT_KEY_UNIT_BOMBER", "TXT_KEY_SPECIALUNIT_AVFL"}},
      {BuildPediaTextFile, kPedia, {"TXT_KEY_UNIT_BIPLANE_PEDIA"}, {"TXT_KEY_UNIT_BOMBER_PEDIA"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto outcome = RunStep(data_.path(), c.step, options, c.file);
    ASSERT_TRUE(outcome.file);  // and well-formed: RunStep checks every file it reads back
    for (const std::string& key : c.kept) {
      EXPECT_NE(outcome.file->find("<Tag>" + key + "</Tag>"), std::string::npos) << key;
    }
    // Each left-out text is one problem, matched to its key by position.
    ASSERT_EQ(outcome.problems.size(), c.left_out.size());
    for (size_t n = 0; n < c.left_out.size(); ++n) {
      EXPECT_EQ(outcome.file->find(c.left_out[n]), std::string::npos) << c.left_out[n];
      EXPECT_NE(outcome.problems[n].find(c.left_out[n]), std::string::npos) << outcome.problems[n];
    }
    // Broken texts count as problems, not errors.
    EXPECT_EQ(outcome.errors, 0);
  }
}

}  // namespace
}  // namespace generation
