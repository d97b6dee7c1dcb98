// The real checking program against a loopback server serving the sample server layout: what it
// leaves for each outcome, and that a server that hangs, floods or lies never gets a half or
// unchecked result into the configurator's folders.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "platform/file_io.h"
#include "platform/file_version.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/private_home.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::LoopbackHttpServer;

// Each test gets a private home holding a copy of the sample server tree, a copy of the checking
// program in Program/Resource, and an Updates.ini. That file points at the loopback server with a
// 2 s time-out and no retries. home_ is declared before server_, so its folder exists when the
// server is built over home_/server.
class CheckingProgramTest : public testing::Test {
 protected:
  CheckingProgramTest() {
    fs::copy(SAMPLE_SERVER, home_ / "server", fs::copy_options::recursive);
    fs::create_directories(home_ / "Program/Resource");
    fs::copy_file(CHECKING_PROGRAM_BINARY, home_ / "Program/Resource/DuviRoradUD2");
    WriteServerSettings(server_.base_url() + "/");
  }

  void WriteServerSettings(const std::string& base) {
    home_.Write("Program/Settings/Updates.ini",
                "[Server]\r\nBase=" + base + "\r\nTimeoutSeconds=2\r\nRetries=0\r\n");
  }

  // Runs the program with the configurator's words; returns its exit status.
  int Run(const std::string& check, const std::string& folder, const std::string& mode,
          const std::string& label = "") {
    const std::string base = server_.base_url();
    // The words are a fixed first word, the check's name, the full address of the server folder,
    // the mode and the label. The label is pushed even when empty, so the program always gets five
    // words.
    std::vector<std::string> words = {"Vornak.TQ", check, base + folder, mode};
    words.push_back(label);
    const pid_t pid = testing_support::StartInPrivateHome(home_ / "Program/Resource/DuviRoradUD2",
                                                          words, home_.path(), home_ / "out.txt");
    int status = 0;
    waitpid(pid, &status, 0);
    output_ = home_.Read("out.txt");
    // A run ended by a signal returns -1, which no expectation accepts.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int RunNewVersion() { return Run("VKNewVersion150", "/NewVersion/", "-"); }
  int RunComponents() { return Run("VKAutoC150", "/Components/", "AutoComponents"); }

  fs::path Settings(const std::string& name) const { return home_ / "Program/Settings" / name; }
  fs::path Temp(const std::string& name) const {
    // Markers go to a temp folder named after the effective user id: uid 1000 gives
    // tmp/Ostrel-1000.
    return home_ / "tmp" / ("Ostrel-" + std::to_string(geteuid())) / name;
  }
  std::string Sample(const std::string& name) const { return home_.Read("server/" + name); }

  testing_support::TempFolder home_;
  LoopbackHttpServer server_{home_ / "server"};
  std::string output_;
};

TEST_F(CheckingProgramTest, CarriesItsFileVersion) {
  EXPECT_EQ(platform::FileVersionText(CHECKING_PROGRAM_BINARY), "2.3.0.0");
}

TEST_F(CheckingProgramTest, NewerVersionLeavesBothDescriptionsAndTheReadyMarker) {
  ASSERT_EQ(RunNewVersion(), 0) << output_;
  EXPECT_EQ(home_.Read("Program/Settings/VKNewVersion150_CNVTrue.txt"),
            Sample("NewVersion/Description.txt"));
  EXPECT_EQ(home_.Read("Program/Settings/VKNewVersion150_CNVTrueEng.txt"),
            Sample("NewVersion/DescriptionEng.txt"));
  EXPECT_TRUE(fs::exists(Temp("VKNewVersion150_CheckReady")));
  EXPECT_FALSE(fs::exists(Temp("VKNewVersion150_CNVFalse")));
}

TEST_F(CheckingProgramTest, SameVersionLeavesTheNoNewVersionMarker) {
  // A four-part and a two-part version text both count as the same version as the program's.
  for (const char* version : {"1.5.0.2\r\n", "1.5\r\n"}) {
    home_.Write("server/NewVersion/Version.txt", version);
    ASSERT_EQ(RunNewVersion(), 0) << output_;
    EXPECT_TRUE(fs::exists(Temp("VKNewVersion150_CNVFalse")));
    EXPECT_TRUE(fs::exists(Temp("VKNewVersion150_CheckReady")));
    EXPECT_FALSE(fs::exists(Settings("VKNewVersion150_CNVTrue.txt")));
  }
}

TEST_F(CheckingProgramTest, EnglishDescriptionIsOptionalAndAStaleOneGoes) {
  fs::remove(home_ / "server/NewVersion/DescriptionEng.txt");
  // A description left from an earlier check must be removed when the server no longer offers one.
  home_.Write("Program/Settings/VKNewVersion150_CNVTrueEng.txt", "an old description\r\n");
  ASSERT_EQ(RunNewVersion(), 0) << output_;
  EXPECT_TRUE(fs::exists(Settings("VKNewVersion150_CNVTrue.txt")));
  EXPECT_FALSE(fs::exists(Settings("VKNewVersion150_CNVTrueEng.txt")));
}

TEST_F(CheckingProgramTest, PerUserFolderTakesTheFilesWhenAsked) {
  ASSERT_EQ(Run("VKNewVersion150", "/NewVersion/", "-", "AppData"), 0) << output_;
  // The "AppData" label sends the results to the per-user data folder instead of Program/Settings.
  EXPECT_TRUE(fs::exists(home_ / ".local/share/Vornak.TQ/VKNewVersion150_CNVTrue.txt"));
  EXPECT_FALSE(fs::exists(Settings("VKNewVersion150_CNVTrue.txt")));
}

TEST_F(CheckingProgramTest, ComponentListIsDeliveredWhole) {
  ASSERT_EQ(RunComponents(), 0) << output_;
  EXPECT_EQ(home_.Read("Program/Settings/VKAutoC150.ini"), Sample("Components/List.ini"));
  EXPECT_TRUE(fs::exists(Temp("VKAutoC150_CAC_Ready")));
  EXPECT_FALSE(fs::exists(Temp("VKAutoC150_CAC_Refused")));
}

// What reaches the configurator when the server fails: nothing but a check that is due again.
TEST_F(CheckingProgramTest, FailuresLeaveNoResultAndMakeTheCheckDueAgain) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  // The cases run one after another in the same home and nothing is reset between them, so each
  // breakage stays in place for the cases after it.
  const std::vector<Case> cases = {
      {"no Version.txt", [&] { fs::remove(home_ / "server/NewVersion/Version.txt"); }},
      {"a version that is no number",
       [&] { home_.Write("server/NewVersion/Version.txt", "<html>soon</html>\r\n"); }},
      {"a size that is no number",
       [&] {
         home_.Write("server/NewVersion/Description.txt",
                     "1.6\r\n20.12.2026\r\nhttp://x\r\nbig\r\n");
       }},
      {"a server that never answers", [&] { server_.set_never_answer(true); }},
      {"plain http to another computer", [&] { WriteServerSettings("http://example.com/"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    // A last-check record is planted before each run. Its removal after a failure is what makes
    // the check due again.
    home_.Write("Program/Settings/VKNewVersion150_LastCheck.ini", "13.12.2026\r\n10:00:00\r\n");
    const auto start = std::chrono::steady_clock::now();
    // Exit status 1 is the program's failure status; 0 is success and 2 a refusal of its words.
    EXPECT_EQ(RunNewVersion(), 1) << output_;
    // The time-out of Updates.ini (2 s, no retries) bounds the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(fs::exists(Settings("VKNewVersion150_LastCheck.ini")));
    EXPECT_FALSE(fs::exists(Settings("VKNewVersion150_CNVTrue.txt")));
    EXPECT_FALSE(fs::exists(Temp("VKNewVersion150_CheckReady")));
    EXPECT_FALSE(fs::exists(Temp("VKNewVersion150_CNVFalse")));
  }
}

TEST_F(CheckingProgramTest, BadListsAreRefusedWholeAndTheTakenOverListStays) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  // The first case serves an endless body of 8 MiB (8 * 1024 * 1024 bytes), which must be refused
  // rather than stored.
  const std::vector<Case> cases = {
      {"a huge list", [&] { server_.set_endless_body(8 * 1024 * 1024); }},
      {"an entry without its section",
       [&] {
         home_.Write("server/Components/List.ini",
                     "[List]\r\nCOA=2\r\nN1=A\r\nN2=B\r\n[A]\r\nPrnt=Add\r\n");
       }},
      {"a link that is a local file",
       [&] {
         home_.Write("server/Components/List.ini",
                     "[List]\r\nCOA=1\r\nN1=A\r\n[A]\r\nPrnt=Add\r\nLk=file:///etc/passwd\r\n");
       }},
      {"a list cut short",
       [&] { home_.Write("server/Components/List.ini", "[List]\r\nCOA=0\r\nCntSize=40\r\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    // A taken-over list is planted before each run and must come through byte for byte.
    home_.Write("Program/Settings/VKAutoC150_UAC.ini", "[List]\r\nCOA=0\r\n");
    // A refused list still ends with status 0, and both the Refused and Ready markers are left.
    EXPECT_EQ(RunComponents(), 0) << output_;
    EXPECT_FALSE(fs::exists(Settings("VKAutoC150.ini")));
    EXPECT_TRUE(fs::exists(Temp("VKAutoC150_CAC_Refused")));
    EXPECT_TRUE(fs::exists(Temp("VKAutoC150_CAC_Ready")));
    EXPECT_EQ(home_.Read("Program/Settings/VKAutoC150_UAC.ini"), "[List]\r\nCOA=0\r\n");
    // The Refused marker is removed so that each case has to create its own.
    fs::remove(Temp("VKAutoC150_CAC_Refused"));
  }
}

// A link planted at a result's name is replaced, never written through.
TEST_F(CheckingProgramTest, ResultsReplaceLinksInsteadOfWritingThroughThem) {
  home_.Write("outside/profile", "the user's own file\r\n");
  fs::create_directories(home_ / "Program/Settings");
  // Both result names start as symbolic links to a file outside the program's folders.
  fs::create_symlink(home_ / "outside/profile", Settings("VKNewVersion150_CNVTrue.txt"));
  fs::create_symlink(home_ / "outside/profile", Settings("VKAutoC150.ini"));
  ASSERT_EQ(RunNewVersion(), 0) << output_;
  ASSERT_EQ(RunComponents(), 0) << output_;
  EXPECT_EQ(home_.Read("outside/profile"), "the user's own file\r\n");
  EXPECT_FALSE(fs::is_symlink(Settings("VKNewVersion150_CNVTrue.txt")));
  EXPECT_FALSE(fs::is_symlink(Settings("VKAutoC150.ini")));
  EXPECT_EQ(home_.Read("Program/Settings/VKAutoC150.ini"), Sample("Components/List.ini"));
}

TEST_F(CheckingProgramTest, RefusesWordsItWasNotMadeFor) {
  // A check name with a folder it does not belong to, or an unknown label, ends with status 2
  // before any request reaches the server.
  EXPECT_EQ(Run("VKNewVersion150", "/Components/", "-"), 2);
  EXPECT_EQ(Run("VKAutoC150", "/Components/", "AutoComponents", "Elsewhere"), 2);
  EXPECT_TRUE(server_.requests().empty());
}

}  // namespace
