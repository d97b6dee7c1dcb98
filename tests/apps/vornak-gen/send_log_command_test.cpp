// The real `vornak-gen send-log` against loopback SMTP servers, on a program folder in a temporary
// folder with a home of the test's own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/text.h"
#include "tests/errors/smtp_test_server.h"
#include "tests/support/private_home.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::SmtpTestServer;

// Holds one finished run; exit_code stays -1 unless the child exited normally, so a run killed by
// a signal fails every check for 0, 1 or 2.
struct Finished {
  int exit_code = -1;
  std::string output;
};

class SendLogCommandTest : public ::testing::Test {
 protected:
  // Each test gets the home folders the child is started with, plus an error log for send-log to
  // mail; home/run is set to exactly owner-only permissions, replacing whatever create_directories
  // gave it.
  SendLogCommandTest() {
    for (const char* folder : {"home/.config", "home/.local/share", "home/tmp", "home/run"}) {
      fs::create_directories(folder_ / folder);
    }
    fs::permissions(folder_ / "home/run", fs::perms::owner_all, fs::perm_options::replace);
    folder_.Write("Program/ErrorLog/Error.Log", kLog);
  }

  void WriteMailIni(int primary_port, int fallback_port) {
    folder_.Write("Program/Settings/Mail.ini",
                  "[Primary]\r\nHost=127.0.0.1\r\nPort=" + std::to_string(primary_port) +
                      "\r\nUser=account\r\nFrom=primary@example.org\r\n"
                      "[Fallback]\r\nHost=localhost\r\nPort=" +
                      std::to_string(fallback_port) +
                      "\r\nUser=account\r\nFrom=second@example.org\r\n"
                      "[Report]\r\nTo=maker@example.org\r\n");
  }

  Finished Run(std::vector<std::string> args) {
    // Every run gets the subcommand and the program folder in front of the test's own options, so
    // Run({}) runs "send-log --program <temp>/Program".
    args.insert(args.begin(), {"send-log", "--program", (folder_ / "Program").string()});
    const fs::path log = folder_ / "output.txt";
    const pid_t pid =
        testing_support::StartInPrivateHome(VORNAK_GEN_BINARY, args, folder_ / "home", log);
    int status = 0;
    // Waits for the child to end before the output file is read, so the file holds the whole
    // output.
    waitpid(pid, &status, 0);
    // Test 54 now:
    Finished run;
    if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    // A run that wrote no output file reads as an empty string, not as a failure.
    run.output = platform::ReadFileBytes(log).value_or("");
    return run;
  }

  // Returns nullopt once the error log is gone, which is how the tests see that a sent log was
  // deleted.
  std::optional<std::string> Log() const {
    return platform::ReadFileBytes(folder_ / "Program/ErrorLog/Error.Log");
  }

  const std::string kLog =
      "=================================================\r\nAdress = 01.999-99.0\r\n";
  testing_support::TempFolder folder_;
  // Lives as long as the fixture; the tests check that this password value never appears in the
  // child's output.
  testing_support::ScopedEnv password_{"VORNAK_MAIL_PASSWORD", "secret"};
};

TEST_F(SendLogCommandTest, SendsTheLogThroughTheFallbackWhenThePrimaryRefusesAndDeletesIt) {
  SmtpTestServer::Script refusing;
  refusing.refuse_login = true;
  SmtpTestServer primary(refusing);
  SmtpTestServer fallback({});
  WriteMailIni(primary.port(), fallback.port());
  const Finished run = Run({"--name", "tester", "--email", "tester@example.org", "--test",
                            "--description", "Падает при сохранении"});
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("through the fallback account"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("secret"), std::string::npos);
  // One session on the primary shows it was tried before the fallback, and the check below shows
  // it took no message.
  EXPECT_EQ(primary.sessions().size(), 1u);
  EXPECT_TRUE(primary.accepted_messages().empty());
  const auto messages = fallback.accepted_messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("From: \"Vornak.TQ 1.5.0.2k.lang\" <second@example.org>\r\n"),
            std::string::npos);
  EXPECT_NE(messages[0].find("\r\n\r\n" + kLog +
                             "=================================================\r\n"
                             "Launch Count: "),
            std::string::npos);
  // The user's fields are searched for after conversion to CP1251, so the message carries them in
  // that encoding, while the ASCII log is found byte for byte.
  EXPECT_NE(messages[0].find(platform::Utf8ToCp1251(
                "NickName: tester\r\nE-Mail: tester@example.org\r\nTest - YES\r\n\r\nText: "
                "\r\nПадает при сохранении\r\n")),
            std::string::npos);
  // The log is deleted only after a successful send.
  EXPECT_FALSE(Log());
}

TEST_F(SendLogCommandTest, NothingSentKeepsTheLogAndFails) {
  SmtpTestServer::Script refusing;
  refusing.refuse_login = true;
  SmtpTestServer primary(refusing);
  SmtpTestServer fallback(refusing);
  WriteMailIni(primary.port(), fallback.port());
  Finished run = Run({});
  // With both accounts refusing login the run exits with 1 and the log keeps its exact bytes.
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_NE(run.output.find("was not sent"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("secret"), std::string::npos) << run.output;
  EXPECT_EQ(Log(), kLog);

  // Without Mail.ini: explained, and nothing is written into the program folder.
  fs::remove(folder_ / "Program/Settings/Mail.ini");
  // Resource is removed so that its reappearance would show the run wrote into the program folder.
  fs::remove_all(folder_ / "Program/Resource");
  run = Run({});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.output.find("not set up"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(folder_ / "Program/Resource"));
  EXPECT_EQ(Log(), kLog);

  // Consent without a valid address is refused as the window's check box refuses it.
  run = Run({"--test", "--email", "nobody@localhost"});
  // Exit code 2 marks options refused before any mail is tried; the log is untouched.
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(Log(), kLog);
}

}  // namespace
