/*
 * These tests check how a model folder is turned into the .nif file a viewer should open, and with
 * what status. That lookup follows Model.txt references between the Change and New folders and
 * refuses any name that leads out of the data folder. They also check the command line built for
 * the viewer and how a unit's statistics and description are read, including the size cap. Inputs
 * come either from the repository's sample folder or from files written into a TempFolder.
 */
#include "catalogue/model_preview.h"

#include <gtest/gtest.h>

#include "catalogue/unit_info.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"

namespace catalogue {
namespace {

// The sample data folder, given by VORNAK_SAMPLE_DATA; every model and expected file in the table
// below is joined to it.
const fs::path kData = VORNAK_SAMPLE_DATA;

// Table-driven: each case names a model folder, the status FindPreviewTarget must give and the
// file it must point at.
TEST(PreviewTarget, OpensTheNifFileOfEachFormOfSampleModel) {
  struct Case {
    const char* model;  // below the data folder
    PreviewTargetStatus status;
    // An empty string stands for "no file", which the check below turns into an empty path.
    const char* file;  // below the data folder, "" for none
  } cases[] = {
      // Its own model, a Cyrillic folder name.
      {"Change/AV_Fighter/Ястреб", PreviewTargetStatus::kFound,
       "Change/AV_Fighter/Ястреб/Model/Yastreb.nif"},
      // Blanks in the folder name.
      {"Change/TR_tank/My Tank-2", PreviewTargetStatus::kFound,
       "Change/TR_tank/My Tank-2/Model/MyTank2.nif"},
      // A lower-case "model" folder on disk.
      {"New/AV_Biplane/Sopwith", PreviewTargetStatus::kFound,
       "New/AV_Biplane/Sopwith/model/Sopwith.nif"},
      // Models that reuse another one through Model.txt, across the Change and New folders.
      {"New/AV_BiplaneBomber/Sopwith Bomber", PreviewTargetStatus::kFound,
       "New/AV_Biplane/Sopwith/model/Sopwith.nif"},
      {"Change/Navy_Destroyer/Escort", PreviewTargetStatus::kFound,
       "New/Navy_Cruiser/Ironclad/Model/Ironclad.nif"},
      {"New/TR_Heavy_Tank/Heavy-Tank 2", PreviewTargetStatus::kFound,
       "Change/TR_tank/My Tank-2/Model/MyTank2.nif"},
      // Model.ini names a file that is not there.
      {"Change/TR_tank/Broken Tank", PreviewTargetStatus::kMissingFile,
       "Change/TR_tank/Broken Tank/Model/Broken.nif"},
      // A Model.txt that climbs out of the data folder.
      {"New/TR_Heavy_Tank/Outside", PreviewTargetStatus::kUnsafeName, ""},
      // The game's own model: no Model folder.
      {"New/Navy_repair_ship/Standard", PreviewTargetStatus::kNoModelIni, ""},
  };
  for (const Case& c : cases) {
    // The second argument is the root that every accepted file must stay inside.
    const PreviewTarget target = FindPreviewTarget(kData / c.model, kData);
    EXPECT_EQ(target.status, c.status) << c.model;
    // *c.file reads the first character, so "" expects an empty path rather than the data folder
    // itself.
    EXPECT_EQ(target.file, *c.file ? kData / c.file : fs::path()) << c.model;
  }
}

// Each of the four models tries to reach secret.nif, which lies outside DATA. They do it by
// climbing with "..", by an absolute path, through a symlink, or with an empty Model.ini. All four
// must give kUnsafeName and no file, so an empty name counts as unsafe too.
TEST(PreviewTarget, KeepsModelIniAndLinksInsideTheDataFolder) {
  testing_support::TempFolder temp;
  const fs::path data = temp / "DATA";
  temp.Write("secret.nif", "x");
  temp.Write("DATA/New/U/Climb/Model/Model.ini", "..\\..\\..\\..\\..\\secret.nif\r\n");
  temp.Write("DATA/New/U/Absolute/Model/Model.ini", (temp / "secret.nif").string() + "\r\n");
  temp.Write("DATA/New/U/Linked/Model/Model.ini", "link.nif\r\n");
  // The link's own path sits inside the Model folder; only following the link shows that it leaves
  // DATA.
  fs::create_symlink(temp / "secret.nif", data / "New/U/Linked/Model/link.nif");
  temp.Write("DATA/New/U/Empty/Model/Model.ini", "");
  for (const char* model : {"Climb", "Absolute", "Linked", "Empty"}) {
    const PreviewTarget target = FindPreviewTarget(data / "New/U" / model, data);
    EXPECT_EQ(target.status, PreviewTargetStatus::kUnsafeName) << model;
    EXPECT_TRUE(target.file.empty()) << model;
  }
  // A model with no Model.ini at all is reported differently from an unsafe one.
  EXPECT_EQ(FindPreviewTarget(data / "New/U/None", data).status, PreviewTargetStatus::kNoModelIni);
}

// A path with blanks must stay one argument rather than being split, and the viewer starts in the
// folder that holds the file.
TEST(PreviewCommand, NamesTheFileAsItsOnlyArgumentAndRunsBesideIt) {
  const PreviewCommand command = MakePreviewCommand("/usr/bin/nifskope", "/d/M o/Model/a b.nif");
  EXPECT_EQ(command.program, fs::path("/usr/bin/nifskope"));
  EXPECT_EQ(command.arguments, std::vector<std::string>{"/d/M o/Model/a b.nif"});
  EXPECT_EQ(command.working_folder, fs::path("/d/M o/Model"));
}

TEST(UnitInfo, ReadsTheStatisticsAndTheDescription) {
  const UnitInfo english = ReadUnitInfo(kData / "New/AV_Biplane/InfoBigEng.txt");
  EXPECT_TRUE(english.complete());
  EXPECT_EQ(english.statistics, (std::array<std::string, 4>{"8", "8", "0", "70"}));
  EXPECT_EQ(english.description,
            (std::vector<std::string>{"The biplane fighter opens the age of air combat.",
                                      "It is slow, but cheap, and takes off from any field."}));
  // The Russian file's bytes are in the ANSI code page, so the expected text goes through
  // platform::Ansi before comparing.
  const UnitInfo russian = ReadUnitInfo(kData / "New/Navy_Cruiser/InfoBigRus.txt");
  EXPECT_EQ(russian.statistics[3], "110");
  EXPECT_EQ(
      russian.description,
      std::vector<std::string>{platform::Ansi("Броненосный крейсер охраняет торговые пути.")});
}

// A missing file reads no statistics, a two-line file reads two and is incomplete with no
// description, and an oversized file is cut at the limit.
TEST(UnitInfo, AMissingShortOrHugeFileGivesWhatItHolds) {
  testing_support::TempFolder temp;
  EXPECT_EQ(ReadUnitInfo(temp / "missing.txt").statistics_read, 0);
  const UnitInfo short_file = ReadUnitInfo(temp.Write("short.txt", "5\r\n2\r\n"));
  EXPECT_EQ(short_file.statistics_read, 2);
  EXPECT_FALSE(short_file.complete());
  EXPECT_TRUE(short_file.description.empty());
  std::string huge = "1\r\n2\r\n3\r\n4\r\n";
  while (huge.size() < 3 * kUnitInfoLimit) huge += std::string(99, 'x') + "\r\n";
  const UnitInfo limited = ReadUnitInfo(temp.Write("huge.txt", huge));
  EXPECT_TRUE(limited.complete());
  size_t bytes = 0;
  for (const std::string& line : limited.description) {
    EXPECT_EQ(line, std::string(99, 'x'));  // no line cut in half
    // The +2 adds back the CRLF the reader strips, so the sum is the description's size on disk.
    // Staying within the limit but less than 200 bytes short of it means reading stops at the last
    // whole line that fits.
    bytes += line.size() + 2;
  }
  EXPECT_LE(bytes, kUnitInfoLimit);
  EXPECT_GT(bytes, kUnitInfoLimit - 200);
}

}  // namespace
}  // namespace catalogue
