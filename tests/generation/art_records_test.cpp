// The unit art definitions: the empty-animation rule, a replaced standard unit's model written over
// the game's art record, and a template that leads out of the data folder.
#include "generation/art_records.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "catalogue/unit_catalogue.h"
#include "config/option_keys.h"
#include "config/option_snapshot.h"
#include "errors/error_processor.h"
#include "platform/file_io.h"
#include "tests/support/temp_folder.h"
#include "tests/support/well_formed.h"

namespace generation {
namespace {

namespace fs = std::filesystem;
using Builder = config::OptionSnapshot::Builder;

// Each case gets a fresh data folder and an empty model folder for AV_lightHellicopter, puts the
// listed files in that folder, and checks what AnimationLine makes of the record's KFM line. The
// cases show four rules. With the option off the line stays as it is. An empty KFM line, whatever
// its tag case or blanks, gets the Gunship animation or the model's Alt_KFM.ini. Not_KFM.ini keeps
// the line empty even beside Alt_KFM.ini. A KFM line that already names a file is kept.
TEST(ArtRecordsTest, EmptyAnimationRule) {
  struct Case {
    std::string name;
    bool option;
    std::vector<std::string> files;  // beside the template
    std::string line;
    std::string expected;
    // Written into every listed file. In the space case, the blanks around it are dropped, the
    // space inside the path stays, and the result takes the four tabs of the record's line.
    std::string alternative = "<KFM>Alt.kfm</KFM>";
    // When set, each listed file is a link to a file of the same name in another temporary folder.
    // The expected line is then the standard animation, as though the model had no Alt_KFM.ini.
    bool linked_out = false;  // Alt_KFM.ini is a link to a file outside the data folder
  };
  // The unit's row among the land units; AnimationLine takes the kind and the row together with
  // the folders.
  const int row = catalogue::UnitRow(catalogue::kLandUnits, "AV_lightHellicopter");
  const std::string empty = "\t\t\t\t<KFM></KFM>";
  const std::vector<Case> cases = {
      {"option off", false, {}, empty, empty},
      {"standard animation", true, {}, empty, "\t\t\t\t<KFM>Art/Units/Gunship/GunShip.kfm</KFM>"},
      {"the model's own animation", true, {"Alt_KFM.ini"}, empty, "\t\t\t\t<KFM>Alt.kfm</KFM>"},
      {"no animation wanted", true, {"Not_KFM.ini"}, empty, empty},
      {"no animation wins over another", true, {"Not_KFM.ini", "Alt_KFM.ini"}, empty, empty},
      {"an animation is kept",
       true,
       {},
       "\t\t\t\t<KFM>Own.kfm</KFM>",
       "\t\t\t\t<KFM>Own.kfm</KFM>"},
      {"case and blanks",
       true,
       {},
       "\t\t\t\t<kfm> </KFM>",
       "\t\t\t\t<KFM>Art/Units/Gunship/GunShip.kfm</KFM>"},
      {"a space inside the model's animation",
       true,
       {"Alt_KFM.ini"},
       empty,
       "\t\t\t\t<KFM>Art/Units/Heavy Tank/Heavy.kfm</KFM>",
       " <KFM>Art/Units/Heavy Tank/Heavy.kfm</KFM>\t"},
      {"a model's animation linked out of the data folder",
       true,
       {"Alt_KFM.ini"},
       empty,
       "\t\t\t\t<KFM>Art/Units/Gunship/GunShip.kfm</KFM>",
       "<KFM>Secret.kfm</KFM>",
       true},
  };
  // Both folders are made anew for each case, so no file from one case is seen by the next.
  for (const Case& test : cases) {
    testing_support::TempFolder data;
    testing_support::TempFolder outside;
    const fs::path folder = data / "New/AV_lightHellicopter/Model";
    fs::create_directories(folder);
    for (const std::string& file : test.files) {
      if (test.linked_out) {
        // outside.Write returns the path of the file it wrote, which becomes the link's target.
        fs::create_symlink(outside.Write(file, test.alternative + "\r\n"), folder / file);
      } else {
        data.Write("New/AV_lightHellicopter/Model/" + file, test.alternative + "\r\n");
      }
    }
    // The data folder and the model folder are passed separately; the linked case shows that a
    // file resolving outside the data folder is not read.
    EXPECT_EQ(
        AnimationLine(test.line, test.option, data.path(), folder, catalogue::kLandUnits, row),
        test.expected)
        << test.name;
  }
}

// The data folder holds one game art record, ART_DEF_UNIT_TANK, with a button, scale, NIF, KFM and
// sound. Each test adds model files beside it and reads back the art file Run builds.
class ChangedModelTest : public ::testing::Test {
 protected:
  ChangedModelTest() {
    data_.Write("XML/CIV4ArtDefines_Unit.xml",
                "<?xml version=\"1.0\"?>\r\n<Civ4ArtDefines>\r\n\t<UnitArtInfos>\r\n"
                "\t\t<UnitArtInfo>\r\n\t\t\t<Type>ART_DEF_UNIT_TANK</Type>\r\n"
                "\t\t\t<Button>Tank.dds</Button>\r\n\t\t\t<fScale>0.45</fScale>\r\n"
                "\t\t\t<NIF>Tank.nif</NIF>\r\n\t\t\t<KFM>Tank.kfm</KFM>\r\n"
                "\t\t\t<TrainSound>AS2D_TANK</TrainSound>\r\n\t\t</UnitArtInfo>\r\n"
                "\t</UnitArtInfos>\r\n</Civ4ArtDefines>\r\n");
  }

  // Defaults to a standard unit, TR_tank. One grid row in the kind's editor chooses the model. The
  // art definitions are built into a new staging folder, saved, and read back. Each call replaces
  // problems_ with the problems of its own log.
  std::string Run(std::string_view model, int kind = catalogue::kStandardUnits,
                  std::string_view unit = "TR_tank") {
    Builder options = Builder::InitialState();
    options.GridRow(catalogue::EditorName(kind), unit, model);
    testing_support::TempFolder staging;
    GenerationInputs inputs;
    inputs.data_folder = data_.path();
    inputs.options = options.Build();
    RunLog log;
    ModWriter writer(data_.path(), staging.path(), log, false);
    GameFiles files(writer);
    StageContext context{inputs, files, log, staging.path(), {}, {}};
    // The count is compared with its value before the run, not with zero, so reports made earlier
    // in the process do not matter.
    const int errors_before = errors::Processor().report_count();
    BuildArtDefinesFile(context);
    // The text is read from the staging folder, so the built files have to be saved first.
    files.SaveAll();
    EXPECT_EQ(errors::Processor().report_count(), errors_before);
    problems_ = log.problems();
    const std::string text =
        platform::ReadFileBytes(staging / "Assets/XML/Art/CIV4ArtDefines_Unit.xml").value_or("");
    EXPECT_EQ(testing_support::XmlProblem(text), "") << text;
    return text;
  }

  testing_support::TempFolder data_;
  std::vector<std::string> problems_;
};

// The model's template supplies NIF, KFM and ShadowDef. PATCH_TO_MODEL becomes the model's art
// folder, TR_tank_Mine, and the button points there too. Scale and sound come from the game's
// record.
TEST_F(ChangedModelTest, TheModelReplacesWhatItSuppliesAndTheRestStays) {
  data_.Write("Change/TR_tank/Mine/Individual.XML",
              "BEGIN ANCHOR [CIV4ArtDefines_Unit.xml]\r\n\t\t<NIF>PATCH_TO_MODEL/Mine.nif</NIF>\r\n"
              "\t\t<KFM>Mine.kfm</KFM>\r\n\t\t<ShadowDef>\r\n\t\t\t<ShadowNIF>S.nif</ShadowNIF>\r\n"
              "\t\t</ShadowDef>\r\nEND ANCHOR [CIV4ArtDefines_Unit.xml]\r\n");
  const std::string text = Run("Mine");
  for (const char* line :
       {"<Button>Art/Units/TR_tank_Mine/Button.dds</Button>",
        "<NIF>Art/Units/TR_tank_Mine/Mine.nif</NIF>", "<KFM>Mine.kfm</KFM>",
        "\t\t\t<fScale>0.45</fScale>", "\t\t\t<TrainSound>AS2D_TANK</TrainSound>"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  // The model's NIF replaces the game's line rather than being added beside it.
  EXPECT_EQ(text.find("Tank.nif"), std::string::npos);
  EXPECT_EQ(text.find("ShadowDef"), std::string::npos);  // no such element in the game's record
}

// The template is a link to a file outside the data folder. The record keeps the game's NIF and
// exactly one problem mentions the refusal.
TEST_F(ChangedModelTest, ATemplateLinkedOutOfTheDataFolderIsRefused) {
  testing_support::TempFolder outside;
  const fs::path secret =
      outside.Write("Individual.XML",
                    "BEGIN ANCHOR [CIV4ArtDefines_Unit.xml]\r\n<NIF>Secret.nif</NIF>\r\n"
                    "END ANCHOR [CIV4ArtDefines_Unit.xml]\r\n");
  fs::create_directories(data_ / "Change/TR_tank/Linked");
  fs::create_symlink(secret, data_ / "Change/TR_tank/Linked/Individual.XML");
  const std::string text = Run("Linked");
  EXPECT_EQ(text.find("Secret.nif"), std::string::npos) << text;
  EXPECT_NE(text.find("<NIF>Tank.nif</NIF>"), std::string::npos);
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_NE(problems_[0].find("refused"), std::string::npos) << problems_[0];
}

// A new unit whose model is one of the game's: its art record is a copy of the game's record under
// the unit's own type, button included.
TEST_F(ChangedModelTest, ANewUnitWithAStandardModelCopiesTheGameRecord) {
  data_.Write("New/AV_Biplane/ForAll.XML",
              "BEGIN ANCHOR [CIV4UnitInfos.xml]\r\n<Class>|<Class>UNITCLASS_BIPLANE</Class>\r\n"
              "END ANCHOR [CIV4UnitInfos.xml]\r\n");
  // Names the game record whose lines the new unit's record copies.
  data_.Write("New/AV_Biplane/Game/StandartModel.txt", "<Type>ART_DEF_UNIT_TANK</Type>\r\n");
  const std::string text = Run("Game", catalogue::kAirUnits, "AV_Biplane");
  const size_t record = text.find("<Type>ART_DEF_UNIT_AV_Biplane</Type>");
  ASSERT_NE(record, std::string::npos) << text;
  // Only the text from the new record's type up to its closing tag is searched, so the game's own
  // record cannot satisfy the checks.
  const std::string copy = text.substr(record, text.find("</UnitArtInfo>", record) - record);
  for (const char* line : {"<Button>Tank.dds</Button>", "<fScale>0.45</fScale>",
                           "<NIF>Tank.nif</NIF>", "<TrainSound>AS2D_TANK</TrainSound>"}) {
    EXPECT_NE(copy.find(line), std::string::npos) << line << "\n" << copy;
  }
  // Inside the copy the game's type is replaced by the unit's own type.
  EXPECT_EQ(copy.find("ART_DEF_UNIT_TANK"), std::string::npos) << copy;
}

// The unit's record names its art: a model whose lines would break the file, or a model folder that
// is gone, still gives an art record, with the unit's type and button.
TEST_F(ChangedModelTest, ANewUnitAlwaysGetsItsArtRecord) {
  data_.Write("New/AV_Biplane/ForAll.XML",
              "BEGIN ANCHOR [CIV4UnitInfos.xml]\r\n<Class>|<Class>UNITCLASS_BIPLANE</Class>\r\n"
              "END ANCHOR [CIV4UnitInfos.xml]\r\n");
  // The ShadowDef element is never closed, so taking these lines would leave the art file
  // malformed.
  data_.Write("New/AV_Biplane/Broken/Individual.XML",
              "BEGIN ANCHOR [CIV4ArtDefines_Unit.xml]\r\n<NIF>Broken.nif</NIF>\r\n<ShadowDef>\r\n"
              "END ANCHOR [CIV4ArtDefines_Unit.xml]\r\n");
  // "Gone" has no folder in the data at all. Both models must give the same minimal record and one
  // problem about type and button.
  for (const char* model : {"Broken", "Gone"}) {
    const std::string text = Run(model, catalogue::kAirUnits, "AV_Biplane");
    // The exact text, indentation included, and it must sit directly before the closing
    // UnitArtInfos tag.
    const std::string record = std::string("\t\t\t<UnitArtInfo>\r\n") +
                               "\t\t\t\t<Type>ART_DEF_UNIT_AV_Biplane</Type>\r\n" +
                               "\t\t\t\t<Button>Art/Units/AV_Biplane_" + model +
                               "/Button.dds</Button>\r\n\t\t\t</UnitArtInfo>\r\n\t</UnitArtInfos>";
    EXPECT_NE(text.find(record), std::string::npos) << model << "\n" << text;
    ASSERT_EQ(problems_.size(), 1u) << model;
    EXPECT_NE(problems_[0].find("type and button"), std::string::npos) << problems_[0];
  }
}

}  // namespace
}  // namespace generation
