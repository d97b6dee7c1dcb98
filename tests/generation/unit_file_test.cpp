// The unit-file step: the upgrade decisions on the game's units, the pieces that build a new unit's
// records, and the step on a small data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/option_snapshot.h"
#include "errors/error_processor.h"
#include "generation/new_unit_records.h"
#include "generation/unit_file.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/well_formed.h"

namespace generation {
namespace {

namespace fs = std::filesystem;
using Builder = config::OptionSnapshot::Builder;

// Builds one unit record as CR LF lines with tab indents; an empty upgrade list gives the
// self-closing `<UnitClassUpgrades/>`, and each target gets its own entry flagged 1. Every record
// built here has the type UNIT_X and a cost of 10, so only the class tells these records apart.
std::string Record(std::string_view unit_class, const std::vector<std::string>& upgrades) {
  std::string text = "\t\t<UnitInfo>\r\n\t\t\t<Class>" + std::string(unit_class) +
                     "</Class>\r\n\t\t\t<Type>UNIT_X</Type>\r\n";
  if (upgrades.empty()) {
    text += "\t\t\t<UnitClassUpgrades/>\r\n";
  } else {
    text += "\t\t\t<UnitClassUpgrades>\r\n";
    for (const std::string& upgrade : upgrades) {
      text += "\t\t\t\t<UnitClassUpgrade>\r\n\t\t\t\t\t<UnitClassUpgradeType>" + upgrade +
              "</UnitClassUpgradeType>\r\n\t\t\t\t\t<bUnitClassUpgrade>1</bUnitClassUpgrade>\r\n"
              "\t\t\t\t</UnitClassUpgrade>\r\n";
    }
    text += "\t\t\t</UnitClassUpgrades>\r\n";
  }
  return text + "\t\t\t<iCost>10</iCost>\r\n\t\t</UnitInfo>\r\n";
}

// Wraps the records, passed as they are, in the XML declaration, the Civ4UnitInfos root and the
// UnitInfos collection; an empty string gives an empty collection.
std::string UnitFile(const std::string& records) {
  return "<?xml version=\"1.0\"?>\r\n<Civ4UnitInfos>\r\n\t<UnitInfos>\r\n" + records +
         "\t</UnitInfos>\r\n</Civ4UnitInfos>\r\n";
}

// The upgrade targets of the record of a class, in order.
std::vector<std::string> UpgradesOf(const std::string& text, std::string_view unit_class) {
  std::vector<std::string> found;
  // Only the first record with exactly this class line counts, and the search stops at that
  // record's closing tag, so upgrade entries of later records are never collected. If no record
  // has the class, begin and end are both npos and the loop never runs, giving an empty list.
  const size_t begin = text.find("<Class>" + std::string(unit_class) + "</Class>");
  const size_t end = text.find("</UnitInfo>", begin);
  constexpr std::string_view kOpen = "<UnitClassUpgradeType>";
  // Searching again from at + 1 moves past the match just taken, so each entry is collected once.
  for (size_t at = text.find(kOpen, begin); at < end; at = text.find(kOpen, at + 1)) {
    const size_t from = at + kOpen.size();
    // The target runs up to the next '<', the start of its closing tag.
    found.push_back(text.substr(from, text.find('<', from) - from));
  }
  return found;
}

// One decision case: a name for failure messages, the checked line items, the new units added as
// id and class pairs, the class whose record is inspected, and the upgrade targets expected there
// in file order.
struct DecisionCase {
  std::string name;
  std::set<int> items;  // the checked items of the lines of development
  AddedUnits added;
  std::string record;
  std::vector<std::string> upgrades;
};

TEST(UpgradeDecisionsTest, LinesOfDevelopmentAndNewUnitsDecideTheUpgrades) {
  // The ironclad starts with two upgrades and the destroyer and carrier with none, so the cases
  // can show entries kept, dropped, retargeted and appended.
  const std::string base =
      UnitFile(Record("UNITCLASS_FIGHTER", {"UNITCLASS_JET_FIGHTER"}) +
               Record("UNITCLASS_PRIVATEER", {"UNITCLASS_DESTROYER"}) +
               Record("UNITCLASS_IRONCLAD", {"UNITCLASS_DESTROYER", "UNITCLASS_TRANSPORT"}) +
               Record("UNITCLASS_DESTROYER", {}) + Record("UNITCLASS_CARRIER", {}));
  const AddedUnits none;
  // Read from the cases: item 5 alone keeps the ironclad's two entries, items 4 and 5 append the
  // battleship, neither clears both, and item 4 alone leaves the battleship only. An added cruiser
  // takes the destroyer entry's place, keeping its position before the transport.
  const std::vector<DecisionCase> cases = {
      {"ironclad line kept",
       {5},
       none,
       "UNITCLASS_IRONCLAD",
       {"UNITCLASS_DESTROYER", "UNITCLASS_TRANSPORT"}},
      {"ironclad line and battleship",
       {4, 5},
       none,
       "UNITCLASS_IRONCLAD",
       {"UNITCLASS_DESTROYER", "UNITCLASS_TRANSPORT", "UNITCLASS_BATTLESHIP"}},
      {"ironclad loses both upgrades", {}, none, "UNITCLASS_IRONCLAD", {}},
      {"ironclad to the battleship alone",
       {4},
       none,
       "UNITCLASS_IRONCLAD",
       {"UNITCLASS_BATTLESHIP"}},
      {"ironclad to the cruiser",
       {5},
       {{"Navy_Cruiser", "UNITCLASS_CRUISER"}},
       "UNITCLASS_IRONCLAD",
       {"UNITCLASS_CRUISER", "UNITCLASS_TRANSPORT"}},
      {"ironclad to the heavy cruiser and the new dreadnought",
       {4},
       {{"Navy_HeavyCruiser", "UNITCLASS_HEAVYCRUISER"}, {"Navy_Dreadnought", "UNITCLASS_DREAD"}},
       "UNITCLASS_IRONCLAD",
       {"UNITCLASS_HEAVYCRUISER", "UNITCLASS_TRANSPORT", "UNITCLASS_DREAD"}},
      {"privateer without its submarine", {7}, none, "UNITCLASS_PRIVATEER", {}},
      {"privateer to its submarine",
       {7},
       {{"Navy_PrivateerSub", "UNITCLASS_PSUB"}},
       "UNITCLASS_PRIVATEER",
       {"UNITCLASS_PRIVATEER_SUBMARINE"}},
      {"privateer to the cruiser and its submarine",
       {7, 8},
       {{"Navy_PrivateerSub", "UNITCLASS_PSUB"}, {"Navy_Cruiser", "UNITCLASS_CRUISER"}},
       "UNITCLASS_PRIVATEER",
       {"UNITCLASS_CRUISER", "UNITCLASS_PRIVATEER_SUBMARINE"}},
      {"fighter gains the first interceptor only",
       {},
       {{"AV_Early_Incepter", "UNITCLASS_EI"}, {"AV_Incepter", "UNITCLASS_I"}},
       "UNITCLASS_FIGHTER",
       {"UNITCLASS_JET_FIGHTER", "UNITCLASS_EI"}},
      {"destroyer never upgrades to a unit not added",
       {10, 11},
       none,
       "UNITCLASS_DESTROYER",
       {"UNITCLASS_STEALTH_DESTROYER"}},
      {"destroyer to the anti-submarine ship",
       {11},
       {{"Navy_BPK", "UNITCLASS_BPK"}},
       "UNITCLASS_DESTROYER",
       {"UNITCLASS_BPK"}},
      {"carrier to the new carrier alone",
       {},
       {{"Navy_NewCarrier", "UNITCLASS_NC"}},
       "UNITCLASS_CARRIER",
       {"UNITCLASS_NC"}},
  };
  // Each case starts from a fresh document and index, so the edits of one case never carry into
  // the next.
  for (const DecisionCase& test : cases) {
    Builder options = Builder::InitialState();
    // All sixteen line items are set, each checked only when the case lists it.
    for (int item = 0; item < 16; ++item) options.LineItem(item, test.items.count(item) > 0);
    xmlengine::Document document(base);
    xmlengine::KeyIndex index;
    // The class index is built before any edit, because ApplyUnitFileEdit is handed both the
    // document and this index.
    index.Build(document, xmlengine::KeyKind::kClass);
    // The edits are applied in the order UpgradeDecisions returns them.
    for (const UnitFileEdit& edit : UpgradeDecisions(options.Build(), test.added)) {
      ApplyUnitFileEdit(document, index, edit);
    }
    const std::string text = document.Text();
    EXPECT_EQ(UpgradesOf(text, test.record), test.upgrades) << test.name;
    // An empty text from XmlProblem means the edited file is still well formed; the whole text is
    // printed when it is not.
    EXPECT_EQ(testing_support::XmlProblem(text), "") << test.name << "\n" << text;
  }
}

// The decision rows that edit more than one upgrade: the submarine that becomes the Typhoon, a
// retarget held to one entry by its condition, and rows on every record of a class.
TEST(UpgradeDecisionsTest, TheTyphoonConditionsAndRowsOnEveryRecord) {
  // Written by hand because Record cannot give a description, a technology list, a bonus or an
  // empty defence list, all of which the Typhoon case rewrites.
  const std::string submarine =
      "\t\t<UnitInfo>\r\n\t\t\t<Class>UNITCLASS_SUBMARINE</Class>\r\n"
      "\t\t\t<Description>TXT_KEY_UNIT_SUBMARINE</Description>\r\n"
      "\t\t\t<PrereqTech>TECH_RADIO</PrereqTech>\r\n\t\t\t<TechTypes>\r\n"
      "\t\t\t\t<PrereqTech>NONE</PrereqTech>\r\n\t\t\t\t<PrereqTech>NONE</PrereqTech>\r\n"
      "\t\t\t\t<PrereqTech>NONE</PrereqTech>\r\n\t\t\t</TechTypes>\r\n"
      "\t\t\t<BonusType>BONUS_OIL</BonusType>\r\n\t\t\t<UnitClassDefenseMods/>\r\n"
      "\t\t</UnitInfo>\r\n";
  // The two identical cavalry records check that a row reaches every record of a class, not only
  // the first.
  const std::string base =
      UnitFile(submarine +
               Record("UNITCLASS_INFANTRY", {"UNITCLASS_MARINE", "UNITCLASS_MECHANIZED_INFANTRY"}) +
               Record("UNITCLASS_CAVALRY", {"UNITCLASS_GUNSHIP"}) +
               Record("UNITCLASS_CAVALRY", {"UNITCLASS_GUNSHIP"}) +
               Record("UNITCLASS_CARAVEL", {"UNITCLASS_GALLEON", "UNITCLASS_DESTROYER"}));
  struct Case {
    std::string name;
    AddedUnits added;
    std::vector<std::string> in_order;  // found in the file one after the other
    std::string gone;                   // found nowhere afterwards
  };
  // In the Typhoon case the three NONE technologies give way to rocketry first and then radio,
  // combustion and fission one tab deeper, the bonus becomes NONE, and the privateer's submarine
  // gains a defence modifier of 50. The other cases check that only one named entry of a record is
  // replaced while its neighbour stays.
  const std::vector<Case> cases = {
      {"the Typhoon",
       {{"Navy_PrivateerSub", "UNITCLASS_PSUB"}},
       {"<Description>TXT_KEY_UNIT_Typhoon</Description>",
        "\t\t\t\t<PrereqTech>TECH_ROCKETRY</PrereqTech>",
        "\t\t\t\t\t<PrereqTech>TECH_RADIO</PrereqTech>",
        "\t\t\t\t\t<PrereqTech>TECH_COMBUSTION</PrereqTech>",
        "\t\t\t\t\t<PrereqTech>TECH_FISSION</PrereqTech>", "\t\t\t</TechTypes>",
        "<BonusType>NONE</BonusType>", "<UnitClassDefenseMods>",
        "<UnitClassType>UNITCLASS_PRIVATEER_SUBMARINE</UnitClassType>",
        "<iUnitClassMod>50</iUnitClassMod>", "</UnitClassDefenseMods>"},
       "NONE</PrereqTech>"},
      {"the infantry's mechanized entry only",
       {{"TR_Ear_Mech_Infantry", "UNITCLASS_EMI"}},
       {"<Class>UNITCLASS_INFANTRY</Class>", "UNITCLASS_MARINE", "UNITCLASS_EMI"},
       "UNITCLASS_MECHANIZED_INFANTRY"},
      {"every cavalry record",
       {{"TR_motocicle", "UNITCLASS_MOTO"}, {"TR_ear_gunship", "UNITCLASS_EG"}},
       {"<Class>UNITCLASS_CAVALRY</Class>", "UNITCLASS_MOTO", "UNITCLASS_EG",
        "<Class>UNITCLASS_CAVALRY</Class>", "UNITCLASS_MOTO", "UNITCLASS_EG"},
       "UNITCLASS_GUNSHIP"},
      {"the caravel's destroyer entry only",
       {{"Navy_Cruiser", "UNITCLASS_CRUISER"}},
       {"<Class>UNITCLASS_CARAVEL</Class>", "UNITCLASS_GALLEON", "UNITCLASS_CRUISER"},
       "<UnitClassUpgradeType>UNITCLASS_DESTROYER"},
  };
  for (const Case& test : cases) {
    // No line item is set here, so only the added units decide these edits.
    Builder options = Builder::InitialState();
    xmlengine::Document document(base);
    xmlengine::KeyIndex index;
    index.Build(document, xmlengine::KeyKind::kClass);
    for (const UnitFileEdit& edit : UpgradeDecisions(options.Build(), test.added)) {
      ApplyUnitFileEdit(document, index, edit);
    }
    const std::string text = document.Text();
    // Each piece is sought from the end of the one before, so the pieces must appear in this order
    // and no text can match two of them.
    size_t at = 0;
    for (const std::string& piece : test.in_order) {
      at = text.find(piece, at);
      // ASSERT_NE returns from the whole test, so the cases after a failing piece are not run.
      ASSERT_NE(at, std::string::npos) << test.name << ": " << piece << "\n" << text;
      at += piece.size();
    }
    // The removed text is sought in the whole file, not only after the last piece.
    EXPECT_EQ(text.find(test.gone), std::string::npos) << test.name << "\n" << text;
    EXPECT_EQ(testing_support::XmlProblem(text), "") << test.name << "\n" << text;
  }
}

TEST(NewUnitRecordsTest, TrimChainFindsTheRecordToGoInFrontOf) {
  const xmlengine::Document document(
      UnitFile(Record("UNITCLASS_FIGHTER", {}) + Record("UNITCLASS_TANK", {})));
  xmlengine::KeyIndex index;
  index.Build(document, xmlengine::KeyKind::kClass);
  // Groups are separated by empty entries: the first line of a group names a class and the second
  // the class it goes in front of. The expected anchors show that the lookup ignores case and the
  // leading tab of the tank's line.
  const std::vector<std::string> trim = {
      "<class>unitclass_a</class>",    "<class>unitclass_fighter</class>", "",
      "<class>unitclass_b</class>",    "<class>unitclass_gone</class>",    "",
      "<class>unitclass_gone</class>", "\t<class>unitclass_tank</class>",  "",
      "<class>unitclass_c</class>",    "<class>unitclass_nothing</class>", "",
      "<class>unitclass_d</class>",    "<class>unitclass_e</class>",       "",
      "<class>unitclass_e</class>",    "<class>unitclass_d</class>",
  };
  // Each call is independent, so the map's key order does not matter. B follows gone to tank, C
  // names a class absent from the document, D and E point at each other, and X is in no group.
  const std::map<std::string, std::string> cases = {
      {"<Class>UNITCLASS_A</Class>", "<class>unitclass_fighter</class>"},
      {"<Class>UNITCLASS_B</Class>", "<class>unitclass_tank</class>"},  // through a missing one
      {"<Class>UNITCLASS_C</Class>", ""},                               // names nothing there
      {"<Class>UNITCLASS_D</Class>", ""},                               // a chain that loops
      {"<Class>UNITCLASS_X</Class>", ""},                               // not in the list
  };
  for (const auto& [class_line, anchor] : cases) {
    EXPECT_EQ(FindInsertBefore(trim, class_line, document, index, false), anchor) << class_line;
  }
}

// A comment between two records, and the last record of the file: a copy holds the record's own
// lines and nothing of its neighbours.
TEST(NewUnitRecordsTest, CopyKeyedRecordsTakesTheRecordsOwnLinesOnly) {
  // The comment sits between the two records, and B is the collection's last record, so a copy of
  // either would pick up a neighbour if its bounds were taken loosely.
  const xmlengine::Document document(
      "<?xml version=\"1.0\"?>\r\n<Civ4UnitInfos>\r\n\t<UnitInfos>\r\n"
      "\t\t<UnitInfo>\r\n\t\t\t<Class>UNITCLASS_A</Class>\r\n\t\t\t<Type>UNIT_A</Type>\r\n"
      "\t\t\t<Mods>\r\n\t\t\t\t<Mod>1</Mod>\r\n\t\t\t</Mods>\r\n\t\t</UnitInfo>\r\n"
      "\t\t<!-- the last one -->\r\n"
      "\t\t<UnitInfo>\r\n\t\t\t<Class>UNITCLASS_B</Class>\r\n\t\t\t<Type>UNIT_B</Type>\r\n"
      "\t\t</UnitInfo>\r\n\t</UnitInfos>\r\n</Civ4UnitInfos>\r\n");
  xmlengine::KeyIndex index;
  index.Build(document, xmlengine::KeyKind::kClass);
  // The expected copies are the record's inner lines: no UnitInfo tags, no line ends, the original
  // indentation.
  const std::vector<std::string> a = {"\t\t\t<Class>UNITCLASS_A</Class>",
                                      "\t\t\t<Type>UNIT_A</Type>", "\t\t\t<Mods>",
                                      "\t\t\t\t<Mod>1</Mod>", "\t\t\t</Mods>"};
  const std::vector<std::string> b = {"\t\t\t<Class>UNITCLASS_B</Class>",
                                      "\t\t\t<Type>UNIT_B</Type>"};
  struct Case {
    std::string key;
    std::string type;
    std::vector<std::string> lines;
  };
  // The lower-case key still finds B. The key "<Class>UNITCLASS_" fits both class lines and the
  // type narrows it to B, while A's class together with B's type fits no record and gives an empty
  // copy.
  const std::vector<Case> cases = {
      {"<Class>UNITCLASS_A</Class>", "", a},
      {"<class>unitclass_b</class>", "", b},
      {"<Class>UNITCLASS_", "<Type>UNIT_B</Type>", b},
      {"<Class>UNITCLASS_A</Class>", "<Type>UNIT_B</Type>", {}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(CopyKeyedRecords(document, index, test.key, test.type), test.lines)
        << test.key << " " << test.type;
  }
}

// The record goes in front of its anchor's opening line, past a comment; a key line that is no
// record's own (here one inside another record) is no anchor, and then the default anchor or the
// end of the collection takes the record.
TEST(NewUnitRecordsTest, AnAnchorNeverPutsTheRecordInsideAnother) {
  // The fighter record holds a nested Escort with its own class line for GHOST, and a comment
  // comes before the tank record's class line.
  const std::string base = UnitFile(
      "\t\t<UnitInfo>\r\n\t\t\t<Class>UNITCLASS_FIGHTER</Class>\r\n"
      "\t\t\t<Escort>\r\n\t\t\t\t<Class>UNITCLASS_GHOST</Class>\r\n\t\t\t</Escort>\r\n"
      "\t\t</UnitInfo>\r\n\t\t<UnitInfo>\r\n\t\t\t<!-- armour -->\r\n"
      "\t\t\t<Class>UNITCLASS_TANK</Class>\r\n\t\t</UnitInfo>\r\n");
  struct Case {
    std::string anchor;
    std::string default_anchor;
    std::vector<std::string> classes;  // afterwards, in order
  };
  // A tank anchor puts NEW in front of the tank record. The ghost line is no record's own, so NEW
  // goes to the end or in front of the default anchor. An empty anchor with a missing default also
  // ends up at the end.
  const std::vector<Case> cases = {
      {"<class>unitclass_tank</class>", "", {"FIGHTER", "GHOST", "NEW", "TANK"}},
      {"<class>unitclass_ghost</class>", "", {"FIGHTER", "GHOST", "TANK", "NEW"}},
      {"<class>unitclass_ghost</class>",
       "<class>unitclass_tank</class>",
       {"FIGHTER", "GHOST", "NEW", "TANK"}},
      {"", "<class>unitclass_lion</class>", {"FIGHTER", "GHOST", "TANK", "NEW"}},
  };
  for (const Case& test : cases) {
    xmlengine::Document document(base);
    xmlengine::KeyIndex index;
    index.Build(document, xmlengine::KeyKind::kClass);
    // The new record is given as a document of its inner lines, with the record tag and the
    // collection tag; ASSERT_TRUE stops the test when the insertion reports failure.
    ASSERT_TRUE(InsertRecordBefore(document, index, xmlengine::KeyKind::kClass, test.anchor,
                                   test.default_anchor, "UnitInfo", "UnitInfos",
                                   xmlengine::Document("\t\t\t<Class>UNITCLASS_NEW</Class>")));
    const std::string text = document.Text();
    std::vector<std::string> classes;
    constexpr std::string_view kOpen = "<Class>UNITCLASS_";
    // Each class name runs from the prefix to the next '<'. Searching from at + 1 finds the
    // closing tag's '<', because the names hold none, and subtracting the prefix length leaves
    // only the name.
    for (size_t at = text.find(kOpen); at != std::string::npos; at = text.find(kOpen, at + 1)) {
      classes.push_back(text.substr(at + kOpen.size(), text.find('<', at + 1) - at - kOpen.size()));
    }
    EXPECT_EQ(classes, test.classes) << test.anchor;
    EXPECT_EQ(testing_support::XmlProblem(text), "") << test.anchor << "\n" << text;
  }
}

TEST(NewUnitRecordsTest, SetRecordLineKeepsTheRecordWellFormed) {
  struct Case {
    std::string tag;
    std::string value;
    std::string expected;  // the record's text afterwards
  };
  const std::string record =
      "\t\t\t<Class>X</Class>\r\n\t\t\t<Builds/>\r\n\t\t\t<Mods>\r\n"
      "\t\t\t\t<Mod>1</Mod>\r\n\t\t\t</Mods>\r\n";
  // With the indent "\t\t\t" a replaced line comes out four tabs deep, and each %s becomes a line
  // break, so the Builds value turns into three lines at that depth. A missing tag, a container's
  // opening line, a mismatched closing tag and a bare ampersand all leave the record unchanged,
  // while escaped entities are kept as written.
  const std::vector<Case> cases = {
      {"<Class>", "<Class>Y</Class>",
       "\t\t\t\t<Class>Y</Class>\r\n\t\t\t<Builds/>\r\n\t\t\t<Mods>\r\n\t\t\t\t<Mod>1</Mod>\r\n"
       "\t\t\t</Mods>\r\n"},
      {"<Builds/>", "<Builds>%s<Build>B</Build>%s</Builds>",
       "\t\t\t<Class>X</Class>\r\n\t\t\t\t<Builds>\r\n\t\t\t\t<Build>B</Build>\r\n\t\t\t\t</Builds>"
       "\r\n\t\t\t<Mods>\r\n\t\t\t\t<Mod>1</Mod>\r\n\t\t\t</Mods>\r\n"},
      {"<Nowhere>", "<Nowhere>1</Nowhere>", record},
      // The opening line of a container is no whole element: it is never cut off its content.
      {"<Mods>", "<Mods/>", record},
      {"<Class>", "<Class>Y</Klass>", record},
      {"<Class>", "<Class>A & B</Class>", record},
      {"<Class>", "<Class>A &amp; B&#1072;</Class>",
       "\t\t\t\t<Class>A &amp; B&#1072;</Class>\r\n\t\t\t<Builds/>\r\n\t\t\t<Mods>\r\n"
       "\t\t\t\t<Mod>1</Mod>\r\n\t\t\t</Mods>\r\n"},
  };
  for (const Case& test : cases) {
    // A fresh document per case, so a rejected value is checked against the untouched record.
    xmlengine::Document document(record);
    SetRecordLine(document, test.tag, test.value, "\t\t\t");
    EXPECT_EQ(document.Text(), test.expected) << test.tag << " " << test.value;
  }
}

}  // namespace
}  // namespace generation

namespace generation {
namespace {

// A template holds one section per game file. In the unit section the first line is the class line
// of the record to copy, followed by one "tag|replacement" edit per line; the class-file section
// always sets iMaxPlayerInstances to 2.
std::string Template(std::string_view base_class, const std::vector<std::string>& unit_edits) {
  std::string text =
      "BEGIN ANCHOR [CIV4UnitInfos.xml]\r\n<Class>" + std::string(base_class) + "</Class>\r\n";
  for (const std::string& edit : unit_edits) text += edit + "\r\n";
  return text +
         "END ANCHOR [CIV4UnitInfos.xml]\r\nBEGIN ANCHOR [CIV4UnitClassInfos.xml]\r\n"
         "<iMaxPlayerInstances>|<iMaxPlayerInstances>2</iMaxPlayerInstances>\r\n"
         "END ANCHOR [CIV4UnitClassInfos.xml]\r\n";
}

std::vector<std::string> Edits(std::string_view name) {
  // For "biplane" the three edits give UNITCLASS_BIPLANE, UNIT_BIPLANE and TXT_KEY_BIPLANE.
  const std::string upper = platform::AsciiUpper(name);
  return {"<Class>|<Class>UNITCLASS_" + upper + "</Class>",
          "<Type>|<Type>UNIT_" + upper + "</Type>",
          "<Description>|<Description>TXT_KEY_" + upper + "</Description>"};
}

// The classes of the records of a file, in order.
std::vector<std::string> KeysOf(const std::string& text, std::string_view tag) {
  std::vector<std::string> keys;
  // Only values starting with UNITCLASS_ are collected, so with the tag Type the unit file's UNIT_
  // types are skipped and the class file's types are listed.
  const std::string open = "<" + std::string(tag) + ">UNITCLASS_";
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    const size_t from = at + open.size();
    keys.push_back(text.substr(from, text.find('<', from) - from));
  }
  return keys;
}

std::string RecordOf(const std::string& text, std::string_view unit_class) {
  // The text returned starts at the class line and stops before the closing tag, so lines above
  // the class line are not part of it; a class absent from the file gives an empty string.
  const size_t begin = text.find("<Class>UNITCLASS_" + std::string(unit_class) + "</Class>");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find("</UnitInfo>", begin) - begin);
}

// Builds the data folder once per test in the constructor; each call to Run reads that folder and
// stages into a new temporary folder, so several runs within one test do not see each other's
// output.
class UnitFileStepTest : public ::testing::Test {
 protected:
  UnitFileStepTest() {
    // Shared by all three game records. The Help line's entity, escaped ampersand and double space
    // give the kept-lines test bytes that any rewriting would alter.
    const std::string record_lines =
        "\t\t\t<Special>NONE</Special>\r\n\t\t\t<UnitClassUpgrades/>\r\n"
        "\t\t\t<PrereqTech>TECH_FLIGHT</PrereqTech>\r\n\t\t\t<TechTypes>\r\n"
        "\t\t\t\t<PrereqTech>TECH_RADIO</PrereqTech>\r\n\t\t\t</TechTypes>\r\n"
        "\t\t\t<UnitClassAttackMods/>\r\n"
        "\t\t\t<EarlyArtDefineTag>ART_DEF_UNIT_X</EarlyArtDefineTag>\r\n"
        "\t\t\t<Help>&#1025; &amp;  two spaces</Help>\r\n";
    std::string units;
    std::string classes;
    // Each name gives a unit record and a class record whose default unit is that unit.
    for (const char* name : {"FIGHTER", "GUNSHIP", "TANK"}) {
      units += "\t\t<UnitInfo>\r\n\t\t\t<Class>UNITCLASS_" + std::string(name) +
               "</Class>\r\n\t\t\t<Type>UNIT_" + name + "</Type>\r\n" + record_lines +
               "\t\t</UnitInfo>\r\n";
      classes += "\t\t<UnitClassInfo>\r\n\t\t\t<Type>UNITCLASS_" + std::string(name) +
                 "</Type>\r\n\t\t\t<DefaultUnit>UNIT_" + name +
                 "</DefaultUnit>\r\n"
                 "\t\t</UnitClassInfo>\r\n";
    }
    data_.Write("XML/CIV4UnitInfos.xml", UnitFile(units));
    data_.Write("XML/CIV4UnitClassInfos.xml",
                "<?xml version=\"1.0\"?>\r\n<Civ4UnitClassInfos>\r\n\t<UnitClassInfos>\r\n" +
                    classes + "\t</UnitClassInfos>\r\n</Civ4UnitClassInfos>\r\n");
    // Lists the gunship's class line; the cargo check shows the light helicopter, copied from the
    // gunship, gets the cargo special only when the transport helicopter is chosen.
    data_.Write("XML/HellicopterCargo.ini", "<Class>UNITCLASS_GUNSHIP</Class>\r\n");
    // Both biplanes go in front of the fighter; the helicopters' anchor is missing.
    data_.Write(
        "XML/Trim.ini",
        "<class>unitclass_biplane</class>\r\n<class>unitclass_fighter</class>\r\n\r\n"
        "<class>unitclass_biplanebomber</class>\r\n<class>unitclass_fighter</class>\r\n"
        "\r\n<class>unitclass_lighthelicopter</class>\r\n<class>unitclass_lion</class>\r\n");
    // The biplane's extra edit replaces its base technology with jet engines.
    std::vector<std::string> biplane = Edits("biplane");
    biplane.push_back("<PrereqTech>|<PrereqTech>TECH_JETENGINES</PrereqTech>");
    data_.Write("New/AV_Biplane/ForAll.XML", Template("UNITCLASS_FIGHTER", biplane));
    std::vector<std::string> bomber = Edits("biplanebomber");
    // An edit with an empty tag on both sides of its name; the bomber's record is later checked
    // for three class-type entries.
    bomber.push_back("|BomberBonus|");
    data_.Write("New/AV_BiplaneBomber/ForAll.XML", Template("UNITCLASS_FIGHTER", bomber));
    std::vector<std::string> light = Edits("lighthelicopter");
    light.push_back("<Special>|<Special>SPECIALUNIT_HELLICOPTER_CARGO</Special>");
    // The %s markers put the helicopter's new technology list on three lines.
    light.push_back(
        "<TechTypes/>|<TechTypes>%s<PrereqTech>Tech_Hellicopters</PrereqTech>%s</TechTypes>");
    data_.Write("New/AV_lightHellicopter/ForAll.XML", Template("UNITCLASS_GUNSHIP", light));
    // This template is used only when Run is asked for the transport helicopter, since only then
    // is its grid row added.
    data_.Write("New/AV_Hellicopter/ForAll.XML",
                Template("UNITCLASS_GUNSHIP", Edits("helicopter")));
    // Navy_Cruiser is chosen but has no template.
  }

  // The staged texts of both files (empty when not written), the log's problems, the text of each
  // miss, the technology marks left in the context, and the number of error reports made during
  // the step.
  struct Result {
    std::string units;
    std::string classes;
    std::vector<std::string> problems;
    std::vector<std::string> misses;
    NewTechnologyMarks marks;
    int errors = 0;
  };

  // `more_units`: further units of the air grid, or of the sea grid for those named "Navy_".
  Result Run(bool transport_helicopter, const std::vector<std::string>& more_units = {}) {
    Builder options = Builder::InitialState();
    // Each extra unit goes to grid 4 when its name starts with "Navy_" and to grid 3 otherwise,
    // always with the model "Model".
    for (const std::string& unit : more_units) {
      options.GridRow(unit.starts_with("Navy_") ? "ValueListEditor4" : "ValueListEditor3", unit,
                      "Model");
    }
    // The cruiser is chosen without a template, so every run logs at least that problem.
    options.GridRow("ValueListEditor3", "AV_Biplane", "Sopwith")
        .GridRow("ValueListEditor3", "AV_BiplaneBomber", "Sopwith Bomber")
        .GridRow("ValueListEditor4", "Navy_Cruiser", "Ironclad")
        .GridRow("ValueListEditor1", "AV_lightHellicopter", "Light");
    if (transport_helicopter) options.GridRow("ValueListEditor1", "AV_Hellicopter", "Heavy");
    testing_support::TempFolder staging;
    GenerationInputs inputs;
    inputs.data_folder = data_.path();
    inputs.options = options.Build();
    RunLog log;
    ModWriter writer(data_.path(), staging.path(), log, false);
    GameFiles files(writer);
    StageContext context{inputs, files, log, staging.path(), {}, {}};
    // Errors are counted as the difference before and after the step, so reports made before it
    // are excluded.
    const int errors_before = errors::Processor().report_count();
    BuildUnitFiles(context);
    // SaveAll writes the staged files before they are read back.
    files.SaveAll();
    Result result;
    // value_or gives an empty string when the step wrote no unit file.
    result.units =
        platform::ReadFileBytes(staging / "Assets/XML/Units/CIV4UnitInfos.xml").value_or("");
    result.classes =
        platform::ReadFileBytes(staging / "Assets/XML/Units/CIV4UnitClassInfos.xml").value_or("");
    result.problems = log.problems();
    for (const RunLog::Miss& miss : log.misses()) result.misses.push_back(miss.what);
    result.marks = context.marks;
    result.errors = errors::Processor().report_count() - errors_before;
    // The unit text is checked only when written, since a run without the game's unit file leaves
    // it empty; the class file is always expected.
    if (!result.units.empty()) {
      EXPECT_EQ(testing_support::XmlProblem(result.units), "") << result.units;
    }
    EXPECT_EQ(testing_support::XmlProblem(result.classes), "") << result.classes;
    return result;
  }

  testing_support::TempFolder data_;
};

TEST_F(UnitFileStepTest, NewUnitsGoInFrontOfTheirAnchorsAndABrokenTemplateLeavesTheRestIntact) {
  const Result result = Run(false);
  // Two units in front of one anchor end up with the bomber, chosen second, next to the fighter
  // and the biplane before it.
  EXPECT_EQ(result.errors, 0);
  // Two units in front of one anchor: the later one nearest to it; a missing anchor and a missing
  // default anchor put the record at the end of the collection.
  EXPECT_EQ(KeysOf(result.units, "Class"),
            (std::vector<std::string>{"BIPLANE", "BIPLANEBOMBER", "FIGHTER", "GUNSHIP", "TANK",
                                      "LIGHTHELICOPTER"}));
  EXPECT_EQ(KeysOf(result.classes, "Type"),
            (std::vector<std::string>{"BIPLANE", "BIPLANEBOMBER", "FIGHTER", "GUNSHIP", "TANK",
                                      "LIGHTHELICOPTER"}));
  // Exactly one problem, the cruiser without a template.
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_NE(result.problems[0].find("Navy_Cruiser"), std::string::npos);
  // The game's records here have no description: each unit's description edit is listed.
  EXPECT_EQ(std::count_if(result.misses.begin(), result.misses.end(),
                          [](const std::string& miss) {
                            return miss.starts_with("no line <Description> in the record of");
                          }),
            3)
      << testing::PrintToString(result.misses);
  EXPECT_NE(std::find(result.misses.begin(), result.misses.end(),
                      "no line <Description> in the record of the new unit AV_Biplane (copied "
                      "from <Class>UNITCLASS_FIGHTER</Class>)"),
            result.misses.end());

  // The copied biplane upgrades to its base class, the fighter, and its early art tag takes the
  // unit's own id.
  const std::string biplane = RecordOf(result.units, "BIPLANE");
  EXPECT_NE(biplane.find("<Type>UNIT_BIPLANE</Type>"), std::string::npos) << biplane;
  EXPECT_NE(biplane.find("<UnitClassUpgradeType>UNITCLASS_FIGHTER</UnitClassUpgradeType>"),
            std::string::npos);
  EXPECT_NE(biplane.find("<EarlyArtDefineTag>ART_DEF_UNIT_AV_Biplane</EarlyArtDefineTag>"),
            std::string::npos);
  // Both technology marks are set in this run; the jet engine and helicopter technology edits are
  // the candidates seen in the templates.
  EXPECT_TRUE(result.marks.needs_jet_technology);
  EXPECT_TRUE(result.marks.needs_helicopter_technology);
  // A copy's technologies are cleared; the helicopter's "%s" edit gives it new ones on three lines.
  EXPECT_NE(biplane.find("\r\n\t\t\t\t<TechTypes/>\r\n"), std::string::npos) << biplane;
  EXPECT_NE(
      RecordOf(result.units, "LIGHTHELICOPTER")
          .find("\r\n\t\t\t\t<TechTypes>\r\n\t\t\t\t<PrereqTech>Tech_Hellicopters</PrereqTech>"
                "\r\n\t\t\t\t</TechTypes>\r\n"),
      std::string::npos);
  const std::string bomber = RecordOf(result.units, "BIPLANEBOMBER");
  for (const char* target :
       {"UNITCLASS_BIPLANEBOMBER", "UNITCLASS_BOMBER", "UNITCLASS_STEALTH_BOMBER"}) {
    EXPECT_NE(bomber.find(std::string("<UnitClassType>") + target + "</UnitClassType>"),
              std::string::npos)
        << target << "\n"
        << bomber;
  }
  // The early art tags of the game's units; the gunship's only where it borrows the tank's.
  EXPECT_NE(RecordOf(result.units, "FIGHTER")
                .find("\t\t\t\t\t\t<EarlyArtDefineTag>ART_DEF_UNIT_FIGHTER</EarlyArtDefineTag>"),
            std::string::npos);
  EXPECT_NE(RecordOf(result.units, "GUNSHIP")
                .find("\t\t\t<EarlyArtDefineTag>ART_DEF_UNIT_X</EarlyArtDefineTag>"),
            std::string::npos);
  // The class file takes the template's player-instance limit and a default unit for the new
  // class.
  EXPECT_NE(result.classes.find("<iMaxPlayerInstances>2</iMaxPlayerInstances>"), std::string::npos);
  EXPECT_NE(result.classes.find("<DefaultUnit>UNIT_BIPLANE</DefaultUnit>"), std::string::npos);
}

// The lines of a text cut at CR LF; a line end without its CR stays inside its line.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  // A text ending in CR LF gives a last empty line: "a\r\nb\r\n" gives "a", "b" and "".
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", from)) {
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  lines.push_back(text.substr(from));
  return lines;
}

// Every line of a base file that no edit meant to change is in the mod's file, byte for byte and in
// its order; every line ends in CR LF.
TEST_F(UnitFileStepTest, TheLinesNoEditMeantToChangeAreKept) {
  const Result result = Run(false);
  // Each pair is the base file read straight from the data folder and the file the step wrote.
  const std::pair<std::string, std::string> files[] = {
      {*platform::ReadFileBytes(data_ / "XML/CIV4UnitInfos.xml"), result.units},
      {*platform::ReadFileBytes(data_ / "XML/CIV4UnitClassInfos.xml"), result.classes}};
  for (const auto& [base, written] : files) {
    const std::vector<std::string> lines = CrLfLines(written);
    size_t at = 0;
    // The cursor only moves forward, so a kept line must be found after the one before it; a
    // reordered line fails as surely as a lost one.
    for (const std::string& line : CrLfLines(base)) {
      // Meant to change: the early art tags, the fighter's technologies, the helicopters' cargo.
      if (line.find("<EarlyArtDefineTag>") != std::string::npos ||
          line.find("<PrereqTech>") != std::string::npos ||
          line.find("<Special>") != std::string::npos) {
        continue;
      }
      while (at < lines.size() && lines[at] != line) ++at;
      ASSERT_LT(at, lines.size()) << "lost or changed: " << line << "\n" << written;
      // Moving past the match lets the identical lines of the three game records each claim their
      // own line in the output.
      ++at;
    }
    for (const std::string& line : lines) {
      // No CR or LF may remain inside a line, so every line end in the written file is a full CR
      // LF.
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
  }
}

// A template reached through a link is read only when the link stays inside the data folder; a
// unit whose template leads out of it is left out and named.
TEST_F(UnitFileStepTest, ATemplateLinkedOutOfTheDataFolderLeavesItsUnitOut) {
  testing_support::TempFolder outside;
  // Moves a template to the target and leaves a symbolic link at its old path.
  const auto relink = [&](const fs::path& target, const std::string& unit) {
    const fs::path link = data_ / "New" / unit / "ForAll.XML";
    fs::copy_file(link, target);
    fs::remove(link);
    fs::create_symlink(target, link);
  };
  // The biplane's template now lies outside the data folder, while the bomber's link stays inside
  // it.
  relink(outside / "ForAll.XML", "AV_Biplane");
  fs::create_directories(data_ / "Shared");
  relink(data_ / "Shared/Bomber.XML", "AV_BiplaneBomber");
  const Result result = Run(false);
  EXPECT_EQ(
      KeysOf(result.units, "Class"),
      (std::vector<std::string>{"BIPLANEBOMBER", "FIGHTER", "GUNSHIP", "TANK", "LIGHTHELICOPTER"}));
  // The trailing '<' keeps BIPLANEBOMBER from matching.
  EXPECT_EQ(result.classes.find("UNITCLASS_BIPLANE<"), std::string::npos);
  // Two problems: the biplane left out, listed first, and the cruiser without a template.
  ASSERT_EQ(result.problems.size(), 2u);
  EXPECT_NE(result.problems[0].find("AV_Biplane is left out"), std::string::npos)
      << result.problems[0];
}

// A new unit upgrades to the next one of its line that is added, through those that are not.
TEST_F(UnitFileStepTest, UpgradesReachThroughUnitsThatAreNotAdded) {
  for (const char* unit : {"AV_Early_Incepter", "AV_Incepter", "AV_Future_Incepter"}) {
    // "AV_Early_Incepter" becomes "av_early_incepter", then "early_incepter" without its first
    // three characters, then "earlyincepter", so its class is UNITCLASS_EARLYINCEPTER.
    std::string name = platform::AsciiLower(unit).substr(3);
    name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
    data_.Write(std::string("New/") + unit + "/ForAll.XML",
                Template("UNITCLASS_FIGHTER", Edits(name)));
  }
  // With the next interceptor added the early one upgrades to it; with only the future one, that
  // one is reached past the missing middle one; alone, it upgrades to nothing.
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{"AV_Early_Incepter", "AV_Incepter"}, {"UNITCLASS_INCEPTER"}},
      {{"AV_Early_Incepter", "AV_Future_Incepter"}, {"UNITCLASS_FUTUREINCEPTER"}},
      {{"AV_Early_Incepter"}, {}},
  };
  for (const auto& [units, upgrades] : cases) {
    // Each run stages afresh, but the templates written above stay in the data folder for every
    // case.
    const std::string record = RecordOf(Run(false, units).units, "EARLYINCEPTER");
    ASSERT_NE(record, "") << units.size();
    // The class line and closing tag are put around the record so UpgradesOf finds its bounds; the
    // first class line found starts the search.
    EXPECT_EQ(UpgradesOf("<Class>UNITCLASS_EARLYINCEPTER</Class>" + record + "</UnitInfo>",
                         "UNITCLASS_EARLYINCEPTER"),
              upgrades)
        << units.back();
  }
}

// A template that names no type of its own would copy the game record's type: its unit is left out.
TEST_F(UnitFileStepTest, ATemplateWithoutATypeLeavesItsUnitOut) {
  // The only edit sets the class, so nothing sets a type of its own.
  data_.Write("New/AV_Incepter/ForAll.XML",
              Template("UNITCLASS_FIGHTER", {"<Class>|<Class>UNITCLASS_INCEPTER</Class>"}));
  const Result result = Run(false, {"AV_Incepter"});
  // The unit is missing from both files, not only from the unit file.
  EXPECT_EQ(result.units.find("UNITCLASS_INCEPTER"), std::string::npos);
  EXPECT_EQ(result.classes.find("UNITCLASS_INCEPTER"), std::string::npos);
  ASSERT_FALSE(result.problems.empty());
  EXPECT_NE(result.problems.back().find("AV_Incepter is left out"), std::string::npos)
      << result.problems.back();
}

// With the privateer's submarine added, the game's submarine class is described as the Typhoon.
TEST_F(UnitFileStepTest, ThePrivateerSubmarineMakesTheSubmarineTheTyphoon) {
  // The class file is replaced by one holding only the submarine's class, so the description
  // change can be checked right after its type line.
  data_.Write("XML/CIV4UnitClassInfos.xml",
              "<?xml version=\"1.0\"?>\r\n<Civ4UnitClassInfos>\r\n\t<UnitClassInfos>\r\n"
              "\t\t<UnitClassInfo>\r\n\t\t\t<Type>UNITCLASS_SUBMARINE</Type>\r\n"
              "\t\t\t<Description>TXT_KEY_UNIT_SUBMARINE</Description>\r\n\t\t</UnitClassInfo>\r\n"
              "\t</UnitClassInfos>\r\n</Civ4UnitClassInfos>\r\n");
  data_.Write("New/Navy_PrivateerSub/ForAll.XML", Template("UNITCLASS_TANK", Edits("psub")));
  // The description must follow the type line directly, with the file's own CR LF and indentation.
  EXPECT_NE(Run(false, {"Navy_PrivateerSub"})
                .classes.find("<Type>UNITCLASS_SUBMARINE</Type>\r\n"
                              "\t\t\t<Description>TXT_KEY_UNIT_Typhoon</Description>\r\n"),
            std::string::npos);
}

// Without the unit file no new unit has a record, so none gets a class either.
TEST_F(UnitFileStepTest, WithoutTheUnitFileTheClassFileGetsNoNewClasses) {
  // Without the unit file the step reports exactly one error and writes no unit file.
  fs::remove(data_ / "XML/CIV4UnitInfos.xml");
  const Result result = Run(false);
  EXPECT_EQ(result.errors, 1);
  EXPECT_EQ(result.units, "");
  // The class file keeps its three game classes and gains none.
  EXPECT_EQ(KeysOf(result.classes, "Type"),
            (std::vector<std::string>{"FIGHTER", "GUNSHIP", "TANK"}));
  EXPECT_NE(result.problems.back().find("left out of"), std::string::npos);
}

TEST_F(UnitFileStepTest, HelicopterCargoOnlyWithATransportHelicopter) {
  // The light helicopter's record exists in both runs; only the cargo special depends on the
  // transport helicopter being chosen.
  for (const bool transport : {false, true}) {
    const std::string light = RecordOf(Run(transport).units, "LIGHTHELICOPTER");
    ASSERT_NE(light, "");
    EXPECT_EQ(light.find("SPECIALUNIT_HELLICOPTER_CARGO") != std::string::npos, transport) << light;
  }
}

}  // namespace
}  // namespace generation
