#include "exact/component_folder.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace exact {
namespace {

namespace fs = std::filesystem;

// What a component's folder finds and reads: names without ASCII case, links only while they stay
// inside the component, nothing above it.
TEST(ComponentFolderTest, FindsNamesWithoutCaseAndNothingOutsideTheComponent) {
  testing_support::TempFolder root;
  root.Write("Outside/secret.ini", "secret\r\n");
  root.Write("Outside/Folder/deep.ini", "deep\r\n");
  root.Write("Comp/Info.ini", "one\r\ntwo\r\n");
  root.Write("Comp/Sub/Inner.ini", "inner\r\n");
  fs::create_symlink(root / "Outside/secret.ini", root / "Comp/Leak.ini");
  fs::create_directory_symlink(root / "Outside/Folder", root / "Comp/LeakFolder");
  fs::create_symlink(root / "Comp/Info.ini", root / "Comp/Alias.ini");
  fs::create_directory_symlink(root / "Comp/Sub", root / "Comp/SubAlias");
  const ComponentFolder folder(root / "Comp");

  EXPECT_EQ(folder.Lines("INFO.INI"), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(folder.File("info.ini"), root / "Comp/Info.ini");
  EXPECT_EQ(folder.Lines("sub\\inner.ini"), std::vector<std::string>{"inner"});
  EXPECT_EQ(folder.Folder("SUB"), root / "Comp/Sub");
  EXPECT_TRUE(folder.File("Sub").empty());  // a folder is no file
  // Links that stay inside are followed.
  EXPECT_EQ(folder.Lines("Alias.ini"), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(folder.Lines("SubAlias/Inner.ini"), std::vector<std::string>{"inner"});
  // Links out and paths that climb out find nothing and read nothing.
  for (const char* outside : {"Leak.ini", "LeakFolder/deep.ini", "..\\Outside\\secret.ini",
                              "Sub/../../Outside/secret.ini", "/etc/passwd", "Missing.ini"}) {
    EXPECT_TRUE(folder.File(outside).empty()) << outside;
    EXPECT_TRUE(folder.Lines(outside).empty()) << outside;
  }
  EXPECT_TRUE(folder.Folder("LeakFolder").empty());
}

}  // namespace
}  // namespace exact
