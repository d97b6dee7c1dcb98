/*
 * Tests how folders are found from an injected environment lookup and registry: the temporary
 * folder, a private folder made inside it, and the special shell folders, which take registry
 * values before XDG variables, the user-dirs file and HOME.
 */
#include "platform/folders.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <map>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// Builds a lookup from a fixed map, so a name that is not in the map reads as unset.
EnvironmentLookup Env(std::map<std::string, std::string> values) {
  return [values](const std::string& name) -> std::optional<std::string> {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

TEST(TempFolder, TakesTempExactlyThenTmpThenTmpdir) {
  // TEMPLATE does not count as TEMP, and an empty TEMP gives /tmp here.
  EXPECT_EQ(TempFolder(Env({{"TEMP", "/t1"}, {"TMP", "/t2"}})), "/t1");
  EXPECT_EQ(TempFolder(Env({{"TEMPLATE", "/no"}, {"TMP", "/t2"}})), "/t2");
  EXPECT_EQ(TempFolder(Env({{"TMPDIR", "/t3"}})), "/t3");
  EXPECT_EQ(TempFolder(Env({{"TEMP", ""}})), "/tmp");
}

TEST(PrivateTempFolder, IsOursAndClosedToOthers) {
  testing_support::TempFolder base;
  testing_support::ScopedEnv temp("TEMP", base.path().c_str());
  const fs::path folder = PrivateTempFolder();
  EXPECT_EQ(folder.parent_path(), base.path());
  struct stat st {};
  // lstat makes sure the folder is a real folder and not a link, and no group or other permission
  // bits may be set on it.
  ASSERT_EQ(lstat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST(SpecialFolder, RegistryValuesWinOverXdgFolders) {
  RegistryData registry;
  registry.WriteString(RegistryKey(kHkeyCurrentUser, kShellFoldersKey), "Personal",
                       "/data/\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2\xFB");
  registry.WriteString(RegistryKey(kHkeyLocalMachine, kCurrentVersionKey), "ProgramFilesDir",
                       "/progs");
  const auto env = Env({{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/xdg/data"}, {"TEMP", "/t"}});
  EXPECT_EQ(SpecialFolder(ShellFolder::kDocuments, registry, env), "/data/Документы");
  EXPECT_EQ(SpecialFolder(ShellFolder::kProgramFiles, registry, env), "/progs");
  // AppData has no registry value, so XDG_DATA_HOME wins; Desktop with neither a registry value
  // nor a user-dirs file becomes HOME/Desktop.
  EXPECT_EQ(SpecialFolder(ShellFolder::kAppData, registry, env), "/xdg/data");
  EXPECT_EQ(SpecialFolder(ShellFolder::kDesktop, RegistryData(),
                          Env({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/none"}})),
            "/home/u/Desktop");
  EXPECT_EQ(SpecialFolder(static_cast<ShellFolder>(1), registry, env), "/t");
}

TEST(SpecialFolder, ReadsTheUserDirsFile) {
  testing_support::TempFolder home;
  // $HOME in the file is expanded from the HOME variable, and lines starting with # are skipped.
  home.Write(".config/user-dirs.dirs", "# x\nXDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n");
  const auto env = Env({{"HOME", home.path().string()}});
  EXPECT_EQ(SpecialFolder(ShellFolder::kDesktop, RegistryData(), env),
            home.path().string() + "/Рабочий стол");
}

}  // namespace
}  // namespace platform
