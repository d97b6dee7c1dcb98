// The set of open game files against the base-file rule: which base a file starts from, what a
// whole-file copy does to the edits made before it, and what is written at the end.
#include "generation/game_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "tests/support/temp_folder.h"

namespace generation {
namespace {

constexpr char kUnits[] = "Assets\\XML\\Units\\CIV4UnitInfos.xml";
constexpr char kBase[] = "XML\\CIV4UnitInfos.xml";

enum class Op {
  kEdit,               // open the file (from its base on first touch) and add a line "edit"
  kCopy,               // copy the variant over it whole
  kCopyFolder,         // copy a folder holding the variant over its folder
  kCreate,             // make it anew from its base
  kEditByAnotherCase,  // as kEdit, naming the file in other letter cases
};

class GameFilesTest : public ::testing::Test {
 protected:
  GameFilesTest() {
    root_.Write("DATA/XML/CIV4UnitInfos.xml", "base\r\n");
    root_.Write("DATA/XML/Variant/CIV4UnitInfos.xml", "variant\r\n");
    root_.Write("DATA/XML/Other.xml", "other\r\n");
    std::filesystem::create_directories(root_ / "Staging");
  }

  std::string ModFile() const {
    return platform::ReadFileBytes(root_ / "Staging/Assets/XML/Units/CIV4UnitInfos.xml")
        .value_or("<none>");
  }

  testing_support::TempFolder root_;
  RunLog log_;
  ModWriter writer_{root_ / "DATA", root_ / "Staging", log_, false};
  GameFiles files_{writer_};
};

TEST_F(GameFilesTest, FollowsTheBaseFileRule) {
  const std::string header =
      "<!-- ============================================================ -->\r\n"
      "<!-- Changed by Vornak.TQ 1.5.0 (2010) for Civilization IV: BtS -->\r\n"
      "<!-- ============================================================ -->\r\n";
  struct Case {
    const char* name;
    std::vector<Op> ops;
    std::string mod_file;
    int writes;  // of the unit file, copies included
  };
  const Case cases[] = {
      {"first touch takes the base", {Op::kEdit, Op::kEdit}, "base\r\nedit\r\nedit\r\n", 1},
      {"a copy after an edit replaces it", {Op::kEdit, Op::kCopy}, "variant\r\n", 1},
      {"a folder copy after an edit replaces it", {Op::kEdit, Op::kCopyFolder}, "variant\r\n", 1},
      {"one file by two spellings",
       {Op::kCopy, Op::kEdit, Op::kEditByAnotherCase},
       "variant\r\nedit\r\nedit\r\n",
       2},
      {"a copy before the first edit is its base",
       {Op::kCopy, Op::kEdit},
       "variant\r\nedit\r\n",
       2},
      {"an edit after a copy over edits starts from the copy",
       {Op::kEdit, Op::kCopy, Op::kEdit},
       "variant\r\nedit\r\n",
       2},
      {"making anew drops the copy and the edits",
       {Op::kCopy, Op::kEdit, Op::kCreate},
       header + "base\r\n",
       2},
      {"edits after making anew keep the header once",
       {Op::kCreate, Op::kEdit, Op::kEdit},
       header + "base\r\nedit\r\nedit\r\n",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(root_ / "Staging");
    std::filesystem::create_directories(root_ / "Staging");
    RunLog log;
    ModWriter writer(root_ / "DATA", root_ / "Staging", log, false);
    GameFiles files(writer);
    for (const Op op : c.ops) {
      switch (op) {
        case Op::kEdit:
          files.Edit(kUnits, kBase).document().Append("edit");
          EXPECT_TRUE(files.ModFileExists(kUnits));
          break;
        case Op::kCopy:
          files.CopyFromData("XML\\Variant\\CIV4UnitInfos.xml", "Assets\\XML\\Units");
          break;
        case Op::kCopyFolder:
          files.CopyFolderFromData("XML\\Variant", "Assets\\XML\\Units");
          break;
        case Op::kCreate:
          files.Create(kUnits, kBase);
          break;
        case Op::kEditByAnotherCase:
          files.Edit("assets\\xml\\UNITS\\civ4unitinfos.XML", kBase).document().Append("edit");
          break;
      }
    }
    files.SaveAll();
    EXPECT_EQ(ModFile(), c.mod_file);
    const auto written = log.written();
    EXPECT_EQ(std::count(written.begin(), written.end(),
                         std::filesystem::path("Assets/XML/Units/CIV4UnitInfos.xml")),
              c.writes);
    EXPECT_EQ(files.open_count(), 0u);
  }
}

TEST_F(GameFilesTest, WritesOnlyWhatWasTouchedAndKeepsItsBytes) {
  // LF line ends, no final line end, character references and tabs: an edit of one line changes
  // that line only.
  root_.Write("DATA/XML/Text.xml", "<a>\n\t<b>&#1041;&#252;</b>\n\t<c>1</c>\n</a>");
  files_.Edit("Assets\\XML\\Text.xml", "XML\\Text.xml").document().SetLine(2, "\t<c>2</c>");
  EXPECT_FALSE(files_.ModFileExists("Assets\\XML\\Other.xml"));
  files_.SaveAll();
  EXPECT_EQ(platform::ReadFileBytes(root_ / "Staging/Assets/XML/Text.xml").value_or(""),
            "<a>\n\t<b>&#1041;&#252;</b>\n\t<c>2</c>\n</a>");
  EXPECT_EQ(log_.written(), std::vector<std::filesystem::path>{"Assets/XML/Text.xml"});
}

// The edit header goes after the XML declaration, behind a byte-order mark, never in front of
// either, so the file stays well-formed.
TEST_F(GameFilesTest, TheEditHeaderKeepsTheDeclarationFirst) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string header =
      "<!-- ============================================================ -->\n"
      "<!-- Changed by Vornak.TQ 1.5.0 (2010) for Civilization IV: BtS -->\n"
      "<!-- ============================================================ -->\n";
  const struct {
    std::string base;
    std::string written;
  } cases[] = {
      {"<?xml version=\"1.0\"?>\n<a/>\n", "<?xml version=\"1.0\"?>\n" + header + "<a/>\n"},
      {bom + "<?xml version=\"1.0\"?>\n<a/>\n",
       bom + "<?xml version=\"1.0\"?>\n" + header + "<a/>\n"},
      {bom + "<a>\n</a>\n", bom + "<a>\n" + header + "</a>\n"},
      {"<a>\n</a>\n", header + "<a>\n</a>\n"},
  };
  for (const auto& c : cases) {
    root_.Write("DATA/XML/Headed.xml", c.base);
    files_.Create("Assets\\XML\\Headed.xml", "XML\\Headed.xml");
    files_.SaveAll();
    EXPECT_EQ(platform::ReadFileBytes(root_ / "Staging/Assets/XML/Headed.xml").value_or(""),
              c.written);
  }
}

TEST_F(GameFilesTest, AFileWithNoBaseIsNotOpened) {
  EXPECT_THROW(files_.Edit("Assets\\XML\\Missing.xml", "XML\\Missing.xml"), std::exception);
  EXPECT_THROW(files_.Edit("Assets\\XML\\Escape.xml", "..\\outside.xml"), std::exception);
  EXPECT_EQ(files_.open_count(), 0u);
  files_.SaveAll();
  EXPECT_TRUE(log_.written().empty());
}

}  // namespace
}  // namespace generation
