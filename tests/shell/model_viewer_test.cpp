#include "shell/model_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/paths.h"
#include "tests/support/temp_folder.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

class ModelViewerTest : public ::testing::Test {
 protected:
  // Mode 0755 makes the script executable, which the PATH search requires.
  fs::path Executable(std::string_view relative) {
    const fs::path path = temp_.Write(relative, "#!/bin/sh\n");
    chmod(path.c_str(), 0755);
    return path;
  }
  // The command is quoted in the Windows style with %1, as a real association would be.
  void Associate(const fs::path& program) {
    registry_.WriteString("HKEY_CLASSES_ROOT\\.nif\\shell\\open\\command", "",
                          "\"" + platform::PathToAnsi(program) + "\" \"%1\"");
  }

  testing_support::TempFolder temp_;
  platform::RegistryData registry_;
};

TEST_F(ModelViewerTest, LooksInTheSettingsThenTheAssociationThenPath) {
  const fs::path chosen = Executable("chosen/my-viewer");  // the user's choice, any name
  const fs::path associated = Executable("assoc/NifSkope.exe");
  const fs::path in_path = Executable("bin/nifskope");
  // The variable holds a missing folder, an empty entry and a relative entry. Only the absolute
  // bin folder holds the viewer.
  const std::string path_variable = "/nonexistent::relative:" + (temp_ / "bin").string();
  Associate(associated);
  struct Case {
    std::string settings;
    bool association;
    std::string path;
    ViewerLocation expected;
  };
  // A settings path that exists wins over the other sources. A settings path that is gone falls
  // back to the association, and the association falls back to PATH. An empty search gives the
  // default ViewerLocation, whose source is compared with kNone in the other test.
  const Case cases[] = {
      {chosen.string(), true, path_variable, {chosen.string(), ViewerSource::kSettings}},
      {(temp_ / "gone").string(),
       true,
       path_variable,
       {associated.string(), ViewerSource::kAssociation}},
      {"", false, path_variable, {in_path.string(), ViewerSource::kPath}},
      {"", false, "", {}},
      {"", false, "bin", {}},  // a relative PATH entry is never searched
  };
  for (const Case& c : cases) {
    const ViewerLocation found =
        FindViewer(c.settings, c.association ? registry_ : platform::RegistryData(), c.path);
    EXPECT_EQ(found.path, c.expected.path) << c.settings << " | " << c.path;
    EXPECT_EQ(found.source, c.expected.source) << c.settings << " | " << c.path;
  }
}

TEST_F(ModelViewerTest, TakesOnlyAViewerFromTheAssociationAndOnlyExecutablesFromPath) {
  // The association leads to an executable whose name is not a viewer name, so it is refused.
  Associate(Executable("other/gimp"));
  EXPECT_EQ(FindViewer("", registry_, "").source, ViewerSource::kNone);
  Associate(temp_ / "missing/NifSkope");
  EXPECT_EQ(FindViewer("", registry_, "").source, ViewerSource::kNone);
  // The first folder's file has the right name but is not executable, so the search goes on to the
  // later folder.
  temp_.Write("plain/NifSkope", "not executable");
  const fs::path later = Executable("later/NifSkope");
  const ViewerLocation found =
      FindViewer("", registry_, (temp_ / "plain").string() + ":" + (temp_ / "later").string());
  EXPECT_EQ(found.path, later.string());
}

TEST(ViewerName, AcceptsTheWindowsAndLinuxNamesOnly) {
  // Names are compared exactly, with case: a lowercase name with .exe, an all-caps name, a suffix
  // and an empty name are all refused.
  for (const char* name : {"NifSkope.exe", "NifSkope", "nifskope"}) EXPECT_TRUE(IsViewerName(name));
  for (const char* name : {"nifskope.exe", "NIFSKOPE", "NifSkope.exe.bak", ""}) {
    EXPECT_FALSE(IsViewerName(name)) << name;
  }
}

}  // namespace
}  // namespace shell
