// The art rows of a run on the sample data: models, flags, main menus and loading screens, art
// styles. The expected trees are the data's own files, byte for byte, at the places the art
// records point to.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "config/option_catalogue.h"
#include "config/option_keys.h"
#include "errors/error_processor.h"
#include "generation/pipeline.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "tests/generation/generation_fixture.h"
#include "tests/support/well_formed.h"

namespace generation {
namespace {

namespace fs = std::filesystem;
namespace keys = config::option_keys;
using config::OptionSnapshot;

std::string Ansi(std::string_view utf8) { return platform::Utf8ToCp1251(utf8); }

std::string ScreenList() {
  return std::string(config::FindOption(keys::kLoadingScreenList)->control);
}

// Every form of a model, a shared one among them; two flags; the menus and a loading screen;
// horizontal flags; two regional styles and the Asian ships.
OptionSnapshot::Builder EveryForm() {
  auto b = OptionSnapshot::Builder::InitialState();
  b.GridRow("ValueListEditor3", "AV_Biplane", "Sopwith")
      .GridRow("ValueListEditor3", "AV_BiplaneBomber", "Sopwith Bomber")  // Model.txt: Sopwith
      .GridRow("ValueListEditor4", "Navy_Cruiser", "Ironclad")
      .GridRow("ValueListEditor1", "TR_Heavy_Tank", "Heavy-Tank 2")  // Model.txt: My Tank-2
      .GridRow("ValueListEditor2", "TR_tank", "My Tank-2")
      .GridRow("ValueListEditor2", "AV_Fighter", Ansi("Ястреб"))
      .GridRow("ValueListEditor2", "TR_Modern_tank", "Standard Armor")  // StandartModel.txt
      .GridRow("ValueListEditor5", "RUSSIA", Ansi("Триколор"))
      .GridRow("ValueListEditor5", "AMERICA", "Stripes")
      .Option(keys::kMenuAndLoadingScreens, 1)
      .List(ScreenList(), 0, {"Harbour", "Steppe", "Winter Front"})
      .Option(keys::kHorizontalFlagFromIndustrialEra, 1)
      .Option(keys::kHorizontalFlagFromMedievalEra, 1)
      .Option(keys::kRussianArtStyle, 1)
      .Option(keys::kMongolKazakhArtStyle, 1)
      .Option(keys::kAsianShipStyle, 1);
  return b;
}

class ArtCopiesTest : public GenerationFixture {
 protected:
  fs::path Mod() const { return root_ / "Game/Mods/My Mod"; }
  fs::path Data() const { return root_ / "DATA"; }

  // Every file below `folder` of the data, as it should appear below `target` of the mod.
  void Expect(std::map<std::string, fs::path>& expected, const std::string& target,
              const std::string& folder) const {
    for (const auto& entry : fs::recursive_directory_iterator(Data() / folder)) {
      if (!entry.is_regular_file()) continue;
      expected[target + "/" + entry.path().lexically_relative(Data() / folder).string()] =
          entry.path();
    }
  }
};

TEST_F(ArtCopiesTest, EveryFormOfArtLandsWhereTheArtRecordsPoint) {
  RunLog log;
  const RunResult result = RunGeneration(Inputs(EveryForm()), log);
  ASSERT_TRUE(result.succeeded) << result.failure;
  EXPECT_EQ(result.errors_reported, 0);

  std::map<std::string, fs::path> expected;
  const std::string units = "Assets/Art/Units";
  Expect(expected, units + "/AV_Biplane_Sopwith", "New/AV_Biplane/Sopwith/model");
  Expect(expected, units + "/Navy_Cruiser_Ironclad", "New/Navy_Cruiser/Ironclad/Model");
  Expect(expected, units + "/TR_tank_MyTank_2", "Change/TR_tank/My Tank-2/Model");
  Expect(expected, units + "/AV_Fighter_Ястреб", "Change/AV_Fighter/Ястреб/Model");
  Expect(expected, units + "/Flags", "Art Flags/Horizontal Flags/FLAGS");
  Expect(expected, units + "/Flags", "Art Flags/Horizontal Flags/flags_medieval");
  for (const auto& [folder, menu] : {std::pair{"Vornak_1", "Civ4 Main Menu"},
                                     {"Vornak_2", "Classical Main Menu"},
                                     {"Vornak_4", "Main Menu"}}) {
    Expect(expected, std::string("Assets/Art/interface/") + menu,
           std::string("Interface/") + folder + "/" + menu);
  }
  // The one chosen screen under the name of each menu the data holds (no Warlords menu).
  for (const char* name : {"LoadingScreenBG.dds", "LoadingScreenBGClassical.dds",
                           "LoadingScreenBGBeyondtheSword.dds"}) {
    expected[std::string("Assets/Art/interface/Screens/Loading/") + name] =
        Data() / "Interface/LoadingScreens/harbour.DDS";
  }
  expected["Assets/Art/interface/TeamColor/RUSSIA.dds"] =
      Data() / "Art Flags/RUSSIA/Триколор/Model/flag.dds";
  expected["Assets/Art/interface/TeamColor/AMERICA.dds"] =
      Data() / "Art Flags/AMERICA/Stripes/MODEL/Flag.DDS";
  for (const char* style : {"Modern units/Marine", "Rus ArtStyle", "Eur ArtStyle", "MNG ArtStyle",
                            "Asi ArtStyle", "Asi Fleet ArtStyle"}) {
    Expect(expected, "Assets", std::string("Components/") + style + "/Assets");
  }

  std::map<std::string, std::string> actual;
  for (const auto& entry : fs::recursive_directory_iterator(Mod() / "Assets/Art")) {
    if (entry.is_regular_file()) {
      actual["Assets/Art/" + entry.path().lexically_relative(Mod() / "Assets/Art").string()] =
          platform::ReadFileBytes(entry.path()).value_or("?");
    }
  }
  std::map<std::string, std::string> wanted;
  for (const auto& [target, source] : expected) {
    wanted[target] = platform::ReadFileBytes(source).value_or("missing in the data");
  }
  EXPECT_EQ(actual, wanted);
  // The standard model has no files: only its folder.
  EXPECT_TRUE(fs::is_directory(Mod() / "Assets/Art/Units/TR_Modern_tank_StandardArmor"));
  EXPECT_TRUE(fs::is_empty(Mod() / "Assets/Art/Units/TR_Modern_tank_StandardArmor"));

  // Each shared model was copied once, and the two sets of horizontal flags, which go over each
  // other, wrote each flag file once: no file of these folders was written twice.
  std::vector<fs::path> written;
  for (const fs::path& file : log.written()) {
    for (const char* shared : {"AV_Biplane_Sopwith/", "TR_tank_MyTank_2/", "Flags/"}) {
      if (file.string().starts_with(std::string("Assets/Art/Units/") + shared)) {
        written.push_back(file);
      }
    }
  }
  std::sort(written.begin(), written.end());
  EXPECT_EQ(std::adjacent_find(written.begin(), written.end()), written.end());
  EXPECT_EQ(written.size(), 10u);
  // Nothing the configuration chose was missing, and the standard model is no missing source.
  for (const fs::path& missing : log.missing_sources()) ADD_FAILURE() << missing;
  EXPECT_EQ(log.problems(), std::vector<std::string>{});
  // The style patches found every record and line they edit.
  for (const auto& miss : log.misses()) {
    if (miss.what.starts_with("XML\\")) ADD_FAILURE() << miss.file << ": " << miss.what;
  }
  for (const char* xml :
       {"Art/CIV4MainMenus.xml", "Art/CIV4ArtDefines_Unit.xml",
        "Civilizations/CIV4CivilizationInfos.xml", "Civilizations/CIV4UnitArtStyleTypeInfos.xml"}) {
    EXPECT_EQ(testing_support::XmlFileProblem(Mod() / "Assets/XML" / xml), "") << xml;
  }
  EXPECT_EQ(platform::ReadFileBytes(Mod() / "Assets/XML/Art/CIV4MainMenus.xml"),
            platform::ReadFileBytes(Data() / "XML/CIV4MainMenus.xml"));
  // The style edits change the lines they name and keep every other byte.
  std::string civilizations = *platform::ReadFileBytes(Data() / "XML/CIV4CivilizationInfos.xml");
  for (const auto& [from, to] :
       {std::pair{"UNIT_ARTSTYLE_EUROPEAN</Unit", "UNIT_ARTSTYLE_RUSSIAN</Unit"},
        {"UNIT_ARTSTYLE_ASIAN</Unit", "UNIT_ARTSTYLE_MONGOL</Unit"}}) {
    civilizations.replace(civilizations.find(from), std::string_view(from).size(), to);
  }
  EXPECT_EQ(platform::ReadFileBytes(Mod() / "Assets/XML/Civilizations/CIV4CivilizationInfos.xml"),
            civilizations);
  const std::string styles =
      *platform::ReadFileBytes(Mod() / "Assets/XML/Civilizations/CIV4UnitArtStyleTypeInfos.xml");
  for (const char* tag :
       {"ART_DEF_UNIT_MARINE_RUS", "ART_DEF_UNIT_MARINE_MNG", "UNIT_EUR_GUARD", "UNIT_SAM_GUARD",
        "UNIT_MES_GUARD", "UNIT_GRO_GUARD", "UNIT_ASI_GUARD", "UNIT_GALLEON", "UNIT_CARAVEL"}) {
    EXPECT_NE(styles.find(tag), std::string::npos) << tag;
  }
  const std::string art =
      *platform::ReadFileBytes(Mod() / "Assets/XML/Art/CIV4ArtDefines_Unit.xml");
  for (const char* tag :
       {"ART_DEF_UNIT_MARINE<", "ART_DEF_UNIT_MARINE_RUS", "ART_DEF_UNIT_MARINE_EUR",
        "ART_DEF_UNIT_MARINE_MNG", "ART_DEF_UNIT_MARINE_ASI", "ART_DEF_UNIT_JUNK",
        "Art/Units/AV_Biplane_Sopwith/Button.dds"}) {
    EXPECT_NE(art.find(tag), std::string::npos) << tag;
  }
}

// What the data lacks is reported and counted, never a silent gap: a flag without its texture,
// a model folder without its files. A standard model has nothing to copy and is not reported.
TEST_F(ArtCopiesTest, MissingSourcesAreReported) {
  auto options = OptionSnapshot::Builder::InitialState();
  options.GridRow("ValueListEditor5", "RUSSIA", "Unfinished")
      .GridRow("ValueListEditor2", "TR_tank", "Broken Tank")
      .GridRow("ValueListEditor2", "TR_Modern_tank", "Standard Armor")
      .GridRow("ValueListEditor2", "AV_Fighter", "Not There");
  fs::remove_all(root_ / "DATA/Change/TR_tank/Broken Tank/Model");
  RunLog log;
  ASSERT_TRUE(RunGeneration(Inputs(options), log).succeeded);
  std::vector<std::string> missing;
  for (const fs::path& source : log.missing_sources()) {
    missing.push_back(source.lexically_relative(root_ / "DATA").generic_string());
  }
  EXPECT_EQ(missing, (std::vector<std::string>{"Change/AV_Fighter/Not There",
                                               "Change/TR_tank/Broken Tank/Model",
                                               "Art Flags/RUSSIA/Unfinished/Model/flag.dds"}));
  EXPECT_TRUE(fs::is_directory(Mod() / "Assets/Art/Interface/TeamColor"));
  // The report names them under the rows that looked for them.
  std::map<int, size_t> by_row;
  for (const RunLog::Row& row : log.rows()) by_row[row.number] = row.missing.size();
  EXPECT_EQ(by_row[11], 2u);
  EXPECT_EQ(by_row[22], 1u);
}

TEST_F(ArtCopiesTest, WithoutAChosenLoadingScreenTheMenusComeAndEachScreenIsReported) {
  auto options = OptionSnapshot::Builder::InitialState();
  options.Option(keys::kMenuAndLoadingScreens, 1).List(ScreenList(), -1, {});
  RunLog log;
  const RunResult result = RunGeneration(Inputs(options), log);
  ASSERT_TRUE(result.succeeded);
  EXPECT_EQ(result.errors_reported, 3);  // one for each menu the data holds
  EXPECT_TRUE(fs::is_regular_file(Mod() / "Assets/Art/interface/Main Menu/MainMenu.nif"));
  EXPECT_FALSE(fs::exists(Mod() / "Assets/Art/interface/Screens"));
  EXPECT_FALSE(fs::exists(Mod() / "Assets/Art/interface/Warlords Main Menu"));
}

// Which styles a set of options installs, and in which order: every style of the data holds a
// model named after it and patches that leave a mark in the file they edit.
class ArtStyleOrderTest : public ArtCopiesTest {
 protected:
  void MarkEveryStyle() {
    const std::vector<std::string> styles = {
        "Modern units/Marine", "Rus ArtStyle", "Afr ArtStyle", "Eur ArtStyle",
        "SAm ArtStyle",        "MEs ArtStyle", "GRo ArtStyle", "Asi ArtStyle",
        "MNG ArtStyle",        "Col ArtStyle", "Bar ArtStyle", "Asi Fleet ArtStyle"};
    const auto mark = [](const std::string& key, const std::string& line, const std::string& what) {
      return key + "\r\n" + line + "\r\n{\r\n<!-- " + what + " -->\r\n" + line + "\r\n}\r\n";
    };
    for (const std::string& style : styles) {
      root_.Write("DATA/Components/" + style + "/Assets/Art/Units/" + style + "/model.nif", style);
      const std::string xml = "DATA/XML/" + style + "/";
      root_.Write(xml + "CIV4ArtDefines_Unit.ini",
                  mark("<Type>ART_DEF_UNIT_TANK</Type>", "</UnitArtInfo>", style));
      root_.Write(xml + "CIV4CivilizationInfos.ini",
                  mark("<Type>CIVILIZATION_RUSSIA</Type>", "</CivilizationInfo>", style));
      for (const char* n : {"", "0", "1", "2", "3"}) {
        root_.Write(xml + "CIV4UnitArtStyleTypeInfos" + n + ".ini",
                    mark("<Type>UNIT_ARTSTYLE_EUROPEAN</Type>", "</StyleUnits>",
                         style + " " + (*n ? n : "on")));
      }
    }
  }

  // The marks of a mod file, in file order.
  std::vector<std::string> Marks(const std::string& file) const {
    std::vector<std::string> marks;
    const std::string text = platform::ReadFileBytes(Mod() / "Assets/XML" / file).value_or("");
    for (size_t at = text.find("<!-- "); at != std::string::npos; at = text.find("<!-- ", at + 1)) {
      const std::string mark = text.substr(at + 5, text.find(" -->", at) - at - 5);
      if (!mark.starts_with("Sample") && !mark.starts_with("=") && !mark.starts_with("Changed")) {
        marks.push_back(mark);
      }
    }
    return marks;
  }
};

TEST_F(ArtStyleOrderTest, TheOptionsChooseTheStylesAndTheirOrder) {
  MarkEveryStyle();
  using List = std::vector<std::string>;
  struct Case {
    const char* name;
    std::vector<int> on;
    List models;  // the styles whose models were copied (the mark in the art definitions)
    List civilizations;
    List style_types;
  };
  const List kOff = {"Eur ArtStyle 1", "SAm ArtStyle 1", "MEs ArtStyle 1", "GRo ArtStyle 1",
                     "Asi ArtStyle 1"};
  const auto off_and = [&](List before, List after = {}) {
    before.insert(before.end(), kOff.begin(), kOff.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
  };
  const Case cases[] = {
      {"barbarian style alone",
       {keys::kBarbarianArtStyle},
       {"Modern units/Marine", "Bar ArtStyle", "MNG ArtStyle", "Asi ArtStyle", "Eur ArtStyle",
        "MEs ArtStyle"},
       {"Bar ArtStyle"},
       off_and({"Bar ArtStyle on"})},
      {"Asian ships without the Mongol style",
       {keys::kAsianShipStyle},
       {"Asi Fleet ArtStyle"},
       {},
       off_and({}, {"Asi Fleet ArtStyle 1"})},
      {"Russian, European, Mongol and the Asian ships with early units and ships",
       {keys::kRussianArtStyle, keys::kEuropeanArtStyle, keys::kMongolKazakhArtStyle,
        keys::kAsianShipStyle, keys::kEarlyUnits, keys::kEarlyShips},
       {"Modern units/Marine", "Rus ArtStyle", "MNG ArtStyle", "Asi ArtStyle", "Eur ArtStyle",
        "Asi Fleet ArtStyle"},
       {"Rus ArtStyle", "MNG ArtStyle", "Eur ArtStyle"},
       {"Rus ArtStyle 0", "MNG ArtStyle 0", "Eur ArtStyle 0", "SAm ArtStyle 1", "MEs ArtStyle 1",
        "GRo ArtStyle 1", "Asi ArtStyle 1", "Asi Fleet ArtStyle 2", "Asi Fleet ArtStyle 0"}},
      {"American style alone",
       {keys::kAmericanArtStyle},
       {"Modern units/Marine", "Col ArtStyle", "Eur ArtStyle"},
       {"Col ArtStyle"},
       off_and({"Col ArtStyle on"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto options = OptionSnapshot::Builder::InitialState();
    for (const int key : c.on) options.Option(key, 1);
    RunLog log;
    ASSERT_TRUE(RunGeneration(Inputs(options), log).succeeded);
    EXPECT_EQ(Marks("Art/CIV4ArtDefines_Unit.xml"), c.models);
    EXPECT_EQ(Marks("Civilizations/CIV4CivilizationInfos.xml"), c.civilizations);
    EXPECT_EQ(Marks("Civilizations/CIV4UnitArtStyleTypeInfos.xml"), c.style_types);
    for (const std::string& style : c.models) {
      EXPECT_TRUE(fs::is_regular_file(Mod() / "Assets/Art/Units" / style / "model.nif")) << style;
    }
    for (const char* xml :
         {"Art/CIV4ArtDefines_Unit.xml", "Civilizations/CIV4UnitArtStyleTypeInfos.xml"}) {
      EXPECT_EQ(testing_support::XmlFileProblem(Mod() / "Assets/XML" / xml), "") << xml;
    }
  }
}

// Model references and model folders that lead out of the data folder, and a model value that is
// a path: nothing outside the mod is read into it or changed.
TEST_F(ArtCopiesTest, HostileReferencesAndLinksChangeNothingOutsideTheMod) {
  root_.Write("Outside/Model/secret.nif", "secret");
  root_.Write("Outside/Model/Model.ini", "secret");
  root_.Write("Outside/Individual.XML", "secret");
  root_.Write("Outside/InfoEng.txt", "secret");
  const fs::path data = root_ / "DATA";
  // A reference that climbs out, one with an absolute path, one with a path as its model name.
  root_.Write("DATA/Change/TR_tank/Climbing/Model.txt", "..\\..\\Outside\r\nModel\r\n");
  root_.Write("DATA/Change/AV_Fighter/Absolute/Model.txt",
              (root_ / "Outside").string() + "\r\nModel\r\n");
  root_.Write("DATA/New/AV_Biplane/Named/Model.txt", "New\\AV_Biplane\r\n..\\..\\..\r\n");
  // A model folder that is a link out of the data folder, and a link inside a model folder.
  fs::create_directory_symlink(root_ / "Outside", data / "New/Navy_Cruiser/Linked");
  fs::create_symlink(root_ / "Outside/Model/secret.nif",
                     data / "Change/TR_tank/My Tank-2/Model/link.nif");
  // A Model.txt that is a link out, to a reference that would otherwise be followed.
  root_.Write("Outside/Model.txt", "New\\AV_Biplane\r\nSopwith\r\n");
  fs::create_directories(data / "Change/TR_Modern_tank/LinkedRef");
  fs::create_symlink(root_ / "Outside/Model.txt",
                     data / "Change/TR_Modern_tank/LinkedRef/Model.txt");
  // The mod's own folder is no way out either: a link in the data that points into the game.
  fs::create_directory_symlink(root_ / "Game", data / "Change/Navy_Destroyer/Game");
  const auto outside_before = Tree(root_ / "Outside");
  const auto game_before = Tree(root_ / "Game");

  auto options = OptionSnapshot::Builder::InitialState();
  options.GridRow("ValueListEditor2", "TR_tank", "Climbing")
      .GridRow("ValueListEditor2", "AV_Fighter", "Absolute")
      .GridRow("ValueListEditor3", "AV_Biplane", "Named")
      .GridRow("ValueListEditor4", "Navy_Cruiser", "Linked")
      .GridRow("ValueListEditor1", "TR_Heavy_Tank", "Heavy-Tank 2")
      .GridRow("ValueListEditor2", "Navy_Destroyer", "Game")
      .GridRow("ValueListEditor2", "TR_Modern_tank", "LinkedRef")
      .GridRow("ValueListEditor5", "RUSSIA", "..\\..\\..\\Outside");
  RunLog log;
  const RunResult result = RunGeneration(Inputs(options), log);
  ASSERT_TRUE(result.succeeded) << result.failure;

  EXPECT_EQ(Tree(root_ / "Outside"), outside_before);
  auto game_after = Tree(root_ / "Game");
  std::erase_if(game_after, [](const auto& entry) { return entry.first.starts_with("Mods"); });
  EXPECT_EQ(game_after, game_before);
  for (const auto& [path, bytes] : Tree(Mod())) {
    EXPECT_EQ(bytes.find("secret"), std::string::npos) << path;
    EXPECT_FALSE(bytes.starts_with("-> ")) << path << " is a link";
  }
  // The chosen model that stays inside the data is there, without the link out of it.
  EXPECT_TRUE(fs::is_regular_file(Mod() / "Assets/Art/Units/TR_tank_MyTank_2/MyTank2.nif"));
  EXPECT_FALSE(fs::exists(Mod() / "Assets/Art/Units/TR_tank_MyTank_2/link.nif"));
  EXPECT_FALSE(fs::exists(Mod() / "Assets/Art/Units/AV_Biplane_Sopwith"));
  EXPECT_GE(log.problems().size(), 4u);  // three references and a value that lead out
  EXPECT_FALSE(log.missing_sources().empty());
}

}  // namespace
}  // namespace generation

namespace generation {
namespace {

// A style patch that fails part of the way, on a condition that names a control that is no check
// box, is reported and leaves its file as the base had it.
TEST_F(ArtCopiesTest, APatchThatFailsPartOfTheWayChangesNothing) {
  root_.Write("DATA/XML/Rus ArtStyle/CIV4CivilizationInfos.ini",
              "<Type>CIVILIZATION_RUSSIA</Type>\r\n<UnitArtStyleType>\r\n{\r\n"
              "\t\t\t<UnitArtStyleType>UNIT_ARTSTYLE_RUSSIAN</UnitArtStyleType>\r\n}\r\n"
              "<Type>CIVILIZATION_MONGOL</Type>\r\n<ArtStyleType>\r\n{\r\n"
              "[if checked]<|ValueListEditor1|>\r\n\t\t\t<ArtStyleType>X</ArtStyleType>\r\n"
              "[end]\r\n}\r\n");
  auto options = OptionSnapshot::Builder::InitialState();
  options.Option(keys::kRussianArtStyle, 1).NotCheckBox("ValueListEditor1");
  RunLog log;
  const RunResult result = RunGeneration(Inputs(options), log);
  ASSERT_TRUE(result.succeeded) << result.failure;
  EXPECT_EQ(result.errors_reported, 1);
  EXPECT_EQ(platform::ReadFileBytes(Mod() / "Assets/XML/Civilizations/CIV4CivilizationInfos.xml"),
            platform::ReadFileBytes(Data() / "XML/CIV4CivilizationInfos.xml"));
  // The style's other files went in.
  EXPECT_NE(
      platform::ReadFileBytes(Mod() / "Assets/XML/Civilizations/CIV4UnitArtStyleTypeInfos.xml")
          .value_or("")
          .find("ART_DEF_UNIT_MARINE_RUS"),
      std::string::npos);
}

}  // namespace
}  // namespace generation
