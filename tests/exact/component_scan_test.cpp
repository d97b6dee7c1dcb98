/*
 * Checks the scan of the component folder: which folders count as found, which load, how each
 * refusal is classed and worded, and the counts per category. The first test reads the sample
 * data; the fixture writes components into a temporary root whose EXACT folder is scanned, and in
 * these tests the warnings follow the folders' alphabetical order.
 */
#include <gtest/gtest.h>

#include "exact/component_scan.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"

namespace exact {
namespace {

namespace fs = std::filesystem;
using platform::Ansi;

TEST(ComponentScanTest, LoadsTheSamplesByCategoryAndReportsTheBrokenOnes) {
  // Ten folders are found and seven load, one in each of the seven categories; the three refused
  // ones give the three warnings in order.
  const ScanResult scan = ScanComponents(VORNAK_SAMPLE_DATA);
  EXPECT_EQ(scan.found, 10);
  ASSERT_EQ(scan.loaded(), 7);
  EXPECT_EQ(scan.per_category, (std::array<int, 7>{1, 1, 1, 1, 1, 1, 1}));
  ASSERT_EQ(scan.warnings.size(), 3u);
  EXPECT_EQ(scan.warnings[0].folder, "Broken Description");
  // The message is the English text and then the Ansi form of the Russian text, each framed by CR
  // LF.
  EXPECT_EQ(scan.warnings[0].message,
            "\r\nError in file \"Info.ini\", in component \"Broken Description\". Component is "
            "disabled.\r\n\r\n" +
                Ansi("Ошибка в файле \"Info.ini\" компонента \"Broken Description\". Компонент "
                     "отключен.") +
                "\r\n");
  EXPECT_EQ(scan.warnings[1].refusal, Refusal::kScript);  // Broken Identifier
  EXPECT_EQ(scan.warnings[2].refusal, Refusal::kScript);  // Broken Script
  const Component& tanks = scan.components[4];
  ASSERT_EQ(tanks.folder, "Stronger Tanks");
  EXPECT_EQ(tanks.Header(false), "Stronger tanks [ version 1.0, author: Vornak sample team ]");
  EXPECT_TRUE(tanks.ShowsForum());
}

class ScanFixture : public ::testing::Test {
 protected:
  // Writes a component with an Info.ini, a script holding one label, and a Check.ini that names
  // the script's path from the data root with backslashes.
  void Component(const std::string& name, const std::string& info,
                 const std::string& script = "{LABEL}\r\nL\r\na\r\nb\r\n") {
    root_.Write("EXACT/" + name + "/Info.ini", info);
    root_.Write("EXACT/" + name + "/Exact.ini", script);
    root_.Write("EXACT/" + name + "/Check.ini", "\\EXACT\\" + name + "\\Exact.ini\r\n");
  }
  ScanResult Scan() { return ScanComponents(root_.path()); }
  testing_support::TempFolder root_;
};

TEST_F(ScanFixture, ValidatesEachFolderInTheDesignedOrder) {
  root_.Write("EXACT/Common XML source/CIV4X.xml", "<x/>");  // no Info.ini: not counted
  // Info.ini lines are the name, the Russian name, the version and the category; B has category 8,
  // and C adds a 5 and then the line x after three blank lines.
  Component("A Good", "Name\r\nИмя\r\n1.0\r\n3\r\n\r\n\r\n\r\n");
  Component("B Category", "Name\r\nИмя\r\n1.0\r\n8\r\n");
  Component("C Count", "Name\r\nИмя\r\n1.0\r\n1\r\n\r\n\r\n\r\n5\r\nx\r\n");
  Component("D Version", "Name\r\nИмя\r\n1.0\r\n1\r\n");
  // Version_requires.ini holding 151 refuses D with kVersion, though its Info.ini is valid.
  root_.Write("EXACT/D Version/Version_requires.ini", "151\r\n");
  Component("E Check", "Name\r\nИмя\r\n1.0\r\n1\r\n");
  // A blank line and an unlisted path in Check.ini, or a path that climbs out of the data, refuse
  // with kCheckList.
  root_.Write("EXACT/E Check/Check.ini", "\\EXACT\\E Check\\Exact.ini\r\n\r\n\\x\r\n");
  Component("F Outside", "Name\r\nИмя\r\n1.0\r\n1\r\n");
  root_.Write("EXACT/F Outside/Check.ini", "\\..\\..\\etc\\passwd\r\n");
  // Lines starting with // or with two backslashes are skipped, so G reads as category 2.
  Component("G Comments", "// c\r\nName\r\n// c\r\nИмя\r\n\\\\ c\r\n1.0\r\n2\r\n");
  const ScanResult scan = Scan();
  EXPECT_EQ(scan.found, 7);
  std::vector<std::pair<std::string, Refusal>> refused;
  for (const auto& warning : scan.warnings) refused.emplace_back(warning.folder, warning.refusal);
  EXPECT_EQ(refused,
            (std::vector<std::pair<std::string, Refusal>>{{"B Category", Refusal::kInfo},
                                                          {"C Count", Refusal::kInfo},
                                                          {"D Version", Refusal::kVersion},
                                                          {"E Check", Refusal::kCheckList},
                                                          {"F Outside", Refusal::kCheckList}}));
  ASSERT_EQ(scan.loaded(), 2);
  // Only A (category 3) and G (category 2) load; index n counts category n + 1.
  EXPECT_EQ(scan.per_category, (std::array<int, 7>{0, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(scan.totals[0], 5);  // counted although a later line refused the file
}

TEST_F(ScanFixture, AMissingScriptOrCheckListIsNamed) {
  // NoScript has only its Info.ini; NoCheck lacks only Check.ini, and its warning comes first.
  root_.Write("EXACT/NoScript/Info.ini", "N\r\nИ\r\n1\r\n1\r\n");
  root_.Write("EXACT/NoCheck/Info.ini", "N\r\nИ\r\n1\r\n1\r\n");
  root_.Write("EXACT/NoCheck/Exact.ini", "{LABEL}\r\nL\r\na\r\nb\r\n");
  const ScanResult scan = Scan();
  ASSERT_EQ(scan.warnings.size(), 2u);
  EXPECT_EQ(scan.warnings[0].message,
            "\r\nDon`t found file \"Check.ini\" in component \"NoCheck\". Component is "
            "disabled.\r\n\r\n" +
                Ansi("Не найден файл \"Check.ini\" компонента \"NoCheck\". Компонент отключен.") +
                "\r\n");
  EXPECT_EQ(scan.warnings[1].refusal, Refusal::kNoScript);
}

TEST_F(ScanFixture, AComponentLinkedInFromOutsideTheDataIsNotRead) {
  testing_support::TempFolder outside;
  outside.Write("Evil/Info.ini", "N\r\nИ\r\n1\r\n1\r\n");
  outside.Write("Evil/Exact.ini", "{LABEL}\r\nL\r\na\r\nb\r\n");
  fs::create_directories(root_ / "EXACT");
  // A directory link from EXACT to a folder outside the root is not even counted as found.
  fs::create_directory_symlink(outside / "Evil", root_ / "EXACT" / "Evil");
  EXPECT_EQ(Scan().found, 0);
}

TEST_F(ScanFixture, AnEmptyFolderLoadsNothing) {
  fs::create_directories(root_ / "EXACT" / "Common XML source");
  const ScanResult scan = Scan();
  EXPECT_EQ(scan.found, 0);
  EXPECT_TRUE(scan.warnings.empty());
  EXPECT_EQ(scan.per_category, (std::array<int, 7>{}));
}

}  // namespace
}  // namespace exact
