/*
 * Tests for the error-mail path: reading mail settings from an INI file, composing the report
 * body, and delivering it over SMTP with `CurlMailTransport` to an in-process `SmtpTestServer`.
 * `ReadMailSettings` either yields `MailSettings` or a problem text that explains why nothing can
 * be used. `SendReport` reads the log at `log_path`, builds the message and passes it to a
 * `MailTransport` for the primary account; after a refused login or rejected data it tries the
 * fallback account. After a send it removes the log and its folder, unless the log changed while
 * the message was on its way. Each `DeliveryTest` gets a fresh temporary folder that holds the
 * log.
 */
#include "errors/error_mail.h"

#include <gtest/gtest.h>

#include <functional>

#include "errors/mail_settings.h"
#include "errors/mail_transport.h"
#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "tests/errors/smtp_test_server.h"
#include "tests/support/temp_folder.h"

namespace errors {
namespace {

using testing_support::SmtpTestServer;
using testing_support::TempFolder;

// This test writes `Settings/mail.INI` and the next one writes `Settings/Mail.ini`, and both are
// found. The settings file name is therefore matched regardless of case.
TEST(MailSettingsTest, ReadsBothAccountsAndTakesThePasswordFromTheEnvironmentFirst) {
  TempFolder folder;
  folder.Write("Settings/mail.INI",
               "[Primary]\r\nHost=127.0.0.1\r\nPort=2525\r\nUser=account\r\nFrom=a@example.org\r\n"
               "Password=from-file\r\n[Fallback]\r\nHost=localhost\r\nUser=second\r\n"
               "From=b@example.org\r\n[Report]\r\nTo=maker@example.org\r\n");
  // `nullptr` means the environment holds no password, so the file's `Password` is used. A
  // non-null value, as on the second read, takes precedence over the file.
  MailSettingsRead read = ReadMailSettings(folder.path(), nullptr);
  ASSERT_TRUE(read.settings) << read.problem;
  EXPECT_EQ(read.settings->primary.host, "127.0.0.1");
  EXPECT_EQ(read.settings->primary.port, 2525);
  EXPECT_EQ(read.settings->password, "from-file");
  ASSERT_TRUE(read.settings->fallback);
  // `[Fallback]` has no `Port` line, so it falls back to `kDefaultSmtpPort`. The primary keeps its
  // explicit 2525.
  EXPECT_EQ(read.settings->fallback->port, kDefaultSmtpPort);
  EXPECT_EQ(read.settings->fallback->from, "b@example.org");
  EXPECT_EQ(read.settings->to, "maker@example.org");
  read = ReadMailSettings(folder.path(), "from-env");
  ASSERT_TRUE(read.settings);
  EXPECT_EQ(read.settings->password, "from-env");
}

TEST(MailSettingsTest, IncompleteOrUnsafeFilesAreExplainedNotUsed) {
  // Each case must produce no settings and a problem text that contains the given fragment. The
  // cases cover a missing file, missing keys, a user without a password, a '>' in an address, a
  // '/' in a host, a port above 65535, and an incomplete fallback.
  const struct {
    const char* file;  // nullptr: no file
    const char* problem;
  } cases[] = {
      {nullptr, "there is no"},
      {"[Primary]\r\nFrom=a@x.org\r\n[Report]\r\nTo=m@x.org\r\n", "[Primary] needs Host and From"},
      {"[Primary]\r\nHost=h\r\nFrom=a@x.org\r\n", "[Report] needs To"},
      {"[Primary]\r\nHost=h\r\nFrom=a@x.org\r\nUser=u\r\n[Report]\r\nTo=m@x.org\r\n",
       "no password: set VORNAK_MAIL_PASSWORD"},
      {"[Primary]\r\nHost=h\r\nFrom=a@x.org>\r\n[Report]\r\nTo=m@x.org\r\n", "character"},
      {"[Primary]\r\nHost=h/x\r\nFrom=a@x.org\r\n[Report]\r\nTo=m@x.org\r\n", "character"},
      {"[Primary]\r\nHost=h\r\nPort=70000\r\nFrom=a@x.org\r\n[Report]\r\nTo=m@x.org\r\n", "Port"},
      {"[Primary]\r\nHost=h\r\nFrom=a@x.org\r\n[Fallback]\r\nUser=u\r\n[Report]\r\nTo=m@x.org\r\n",
       "[Fallback] needs Host and From"},
  };
  // A new `TempFolder` for each case keeps one case's file from being read by the next.
  for (const auto& c : cases) {
    TempFolder folder;
    if (c.file) folder.Write("Settings/Mail.ini", c.file);
    const MailSettingsRead read = ReadMailSettings(folder.path(), nullptr);
    EXPECT_FALSE(read.settings) << (c.file ? c.file : "no file");
    EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
  }
}

TEST(MailTransportTest, SmtpUrlsTakeTlsFromThePort) {
  // Port 465 selects the smtps scheme (TLS from the first byte); any other port gets plain smtp.
  // An IPv6 literal is put in brackets so its colons are not read as the port separator.
  EXPECT_EQ(SmtpUrl({"smtp.example.org", 465, "", ""}), "smtps://smtp.example.org:465");
  EXPECT_EQ(SmtpUrl({"smtp.example.org", 587, "", ""}), "smtp://smtp.example.org:587");
  EXPECT_EQ(SmtpUrl({"::1", 25, "", ""}), "smtp://[::1]:25");
}

TEST(ErrorMailTest, EmailValidity) {
  // A valid address needs a non-empty local part, one '@' and a domain with a dot and non-empty
  // labels. The invalid list fails on each of these rules, and also on a space, a comma or a
  // non-ASCII letter.
  for (const char* valid : {"a@b.c", "first.last-1_x@mail.example.org"}) {
    EXPECT_TRUE(IsValidEmail(valid)) << valid;
  }
  for (const char* invalid :
       {"", "plain", "@b.c", "a@", "a@bc", "a@b.", "a b@c.d", "a@b@c.d", "имя@b.c", "a@b,c.d"}) {
    EXPECT_FALSE(IsValidEmail(invalid)) << invalid;
  }
}

TEST(ErrorMailTest, ReportBodyCarriesCountersDetailsAndTheDescription) {
  // The durations are in milliseconds and go through `platform::DurationText`, so this test does
  // not fix the duration format.
  const ReportCounters counters{12, 3, 3'723'000};
  ReporterDetails details{"Игрок", "player@example.org", "first line\nsecond\r\nthird", true};
  const std::string tail =
      "=================================================\r\n"
      "Launch Count: 12\r\n"
      "Error Count: 3\r\n"
      "Time Count: " +
      platform::DurationText(3'723'000) +
      "\r\n"
      "=================================================\r\n"
      "NickName: Игрок\r\n"
      "E-Mail: player@example.org\r\n";
  // The description's bare "\n" and its "\r\n" both come out as CRLF. "Test - YES" appears because
  // consent is true and the address is valid.
  EXPECT_EQ(
      CompleteReportBody("log line 1\r\nlog line 2\r\n", counters, details, ReportKind::kError),
      "log line 1\r\nlog line 2\r\n" + tail +
          "Test - YES\r\n\r\nText: \r\nfirst line\r\nsecond\r\nthird\r\n");
  // Consent counts only with a valid address; a review has no consent line.
  details.email = "player@localhost";
  EXPECT_NE(CompleteReportBody("", counters, details, ReportKind::kError).find("Test - NO\r\n"),
            std::string::npos);
  details.email = "player@example.org";
  // Body text without a final CRLF ("REVIEW") gets one before the first separator. A review has no
  // consent line, so "Text: " follows the blank line at once.
  EXPECT_EQ(CompleteReportBody("REVIEW", counters, details, ReportKind::kReview),
            "REVIEW\r\n" + tail + "\r\nText: \r\nfirst line\r\nsecond\r\nthird\r\n");
}

class DeliveryTest : public ::testing::Test {
 protected:
  // Both accounts point at loopback, the primary by address and the fallback by name. The fallback
  // exists only when a port is given.
  MailSettings Settings(int primary_port, std::optional<int> fallback_port) const {
    MailSettings settings;
    settings.primary = {"127.0.0.1", primary_port, "account", "primary@example.org"};
    if (fallback_port) {
      settings.fallback = MailAccount{"localhost", *fallback_port, "account", "second@example.org"};
    }
    settings.to = "maker@example.org";
    settings.password = "secret";
    return settings;
  }

  ReportRequest Request() const {
    ReportRequest request;
    request.log_path = log_path_;
    request.counters = {7, 1, 61'000};
    // The description line that starts with '.' exercises dot-stuffing. Consent is false, so the
    // expected body carries "Test - NO".
    request.details = {"nick", "nick@example.org", "it broke\n.when saving", false};
    request.sender_name = "Vornak.TQ 1.5.0.2k.lang";
    request.date = 1'796'841'422;  // 09 Dec 2026 18:37:02 UTC
    return request;
  }

  // The message as the server must receive it, with that sender address.
  std::string Expected(const std::string& from) const {
    // The server un-stuffs leading dots, so the expected text is the message before stuffing.
    // Header order, the windows-1251 charset and 8bit transfer encoding must match exactly.
    return "From: \"Vornak.TQ 1.5.0.2k.lang\" <" + from +
           ">\r\n"
           "To: <maker@example.org>\r\n"
           "Subject: Error log\r\n"
           "Date: Wed, 09 Dec 2026 18:37:02 +0000\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: text/plain; charset=windows-1251\r\n"
           "Content-Transfer-Encoding: 8bit\r\n"
           "\r\n" +
           kLog +
           "=================================================\r\n"
           "Launch Count: 7\r\n"
           "Error Count: 1\r\n"
           "Time Count: " +
           platform::DurationText(61'000) +
           "\r\n"
           "=================================================\r\n"
           "NickName: nick\r\n"
           "E-Mail: nick@example.org\r\n"
           "Test - NO\r\n"
           "\r\n"
           "Text: \r\n"
           "it broke\r\n"
           ".when saving\r\n";
  }

  // A log in the code page of the program, with a line that SMTP must dot-stuff.
  const std::string kLog =
      "=================================================\r\n"
      "Adress = 01.999-99.0 [EAbort]\r\n"
      ".\r\n"
      "..two dots\r\n"
      "\xCE\xF8\xE8\xE1\xEA\xE0\r\n";
  TempFolder folder_;
  // This initializer writes the log through `folder_` and uses `kLog`, so both must stay declared
  // above `log_path_`. Otherwise they would be used before they are constructed.
  std::filesystem::path log_path_ = folder_.Write("ErrorLog/Error.Log", kLog);
  CurlMailTransport transport_;
};

// A single session must carry the login, the envelope and the message byte for byte. After success
// both the log file and its `ErrorLog` folder are gone.
TEST_F(DeliveryTest, TheServerReceivesTheMessageByteExactAndTheLogGoes) {
  SmtpTestServer server({});
  const ReportResult result =
      SendReport(Request(), Settings(server.port(), std::nullopt), transport_);
  ASSERT_TRUE(result.sent) << result.error;
  EXPECT_FALSE(result.used_fallback);
  const auto sessions = server.sessions();
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_TRUE(sessions[0].logged_in);
  EXPECT_EQ(sessions[0].login_user, "account");
  EXPECT_EQ(sessions[0].mail_from, "primary@example.org");
  EXPECT_EQ(sessions[0].recipients, std::vector<std::string>{"maker@example.org"});
  EXPECT_EQ(sessions[0].data, Expected("primary@example.org"));
  EXPECT_TRUE(result.log_deleted);
  EXPECT_FALSE(std::filesystem::exists(log_path_));
  EXPECT_FALSE(std::filesystem::exists(log_path_.parent_path()));
}

TEST_F(DeliveryTest, ARefusedLoginOrMessageHandsTheReportToTheFallbackAccount) {
  // The primary is refused once at login and once at DATA. Both cases must go on to the fallback,
  // which sends with its own From address.
  for (const bool refuse_login : {true, false}) {
    SCOPED_TRACE(refuse_login ? "login refused" : "data rejected");
    // Each iteration restores the log, because the previous successful send deleted it.
    platform::WriteFileAtomic(log_path_, kLog);
    SmtpTestServer::Script refusing;
    refusing.refuse_login = refuse_login;
    refusing.reject_data = !refuse_login;
    SmtpTestServer primary(refusing);
    SmtpTestServer fallback({});
    const ReportResult result =
        SendReport(Request(), Settings(primary.port(), fallback.port()), transport_);
    ASSERT_TRUE(result.sent) << result.error;
    EXPECT_TRUE(result.used_fallback);
    EXPECT_TRUE(primary.accepted_messages().empty());
    EXPECT_EQ(fallback.accepted_messages(),
              std::vector<std::string>{Expected("second@example.org")});
    EXPECT_EQ(fallback.sessions()[0].mail_from, "second@example.org");
    EXPECT_FALSE(std::filesystem::exists(log_path_));
  }
}

// Once the server has answered DATA with 250, a dropped connection or a 421 at QUIT still counts
// as sent. The fallback is not contacted, so the message never arrives twice.
TEST_F(DeliveryTest, AFailureAfterTheDataWasTakenIsASendAndNeverADuplicate) {
  for (const bool drop : {true, false}) {
    SCOPED_TRACE(drop ? "dropped at QUIT" : "421 to QUIT");
    platform::WriteFileAtomic(log_path_, kLog);
    SmtpTestServer::Script quit_fails;
    quit_fails.drop_at_quit = drop;
    quit_fails.fail_quit = !drop;
    SmtpTestServer primary(quit_fails);
    SmtpTestServer fallback({});
    const ReportResult result =
        SendReport(Request(), Settings(primary.port(), fallback.port()), transport_);
    EXPECT_TRUE(result.sent) << result.error;
    EXPECT_FALSE(result.used_fallback);
    EXPECT_EQ(primary.accepted_messages().size(), 1u);
    EXPECT_TRUE(fallback.sessions().empty());
    EXPECT_FALSE(std::filesystem::exists(log_path_));
  }
}

// When both accounts refuse, the error text names the primary attempt and never contains the
// password, and the log is left byte for byte as it was.
TEST_F(DeliveryTest, WhenNothingTakesTheMessageTheLogStaysAndThePasswordIsNotTold) {
  SmtpTestServer::Script refusing;
  refusing.refuse_login = true;
  SmtpTestServer primary(refusing);
  SmtpTestServer fallback(refusing);
  const ReportResult result =
      SendReport(Request(), Settings(primary.port(), fallback.port()), transport_);
  EXPECT_FALSE(result.sent);
  EXPECT_TRUE(result.used_fallback);
  EXPECT_EQ(primary.sessions().size(), 1u);
  EXPECT_EQ(fallback.sessions().size(), 1u);
  EXPECT_NE(result.error.find("primary:"), std::string::npos) << result.error;
  EXPECT_EQ(result.error.find("secret"), std::string::npos) << result.error;
  EXPECT_EQ(platform::ReadFileBytes(log_path_), kLog);
}

// A refused connection to the primary ends the sending without trying the fallback, and the log is
// kept.
TEST_F(DeliveryTest, AnUnreachablePrimaryEndsTheSendingWithoutTheFallback) {
  SmtpTestServer fallback({});
  const ReportResult result =
      SendReport(Request(), Settings(SmtpTestServer::UnusedPort(), fallback.port()), transport_);
  EXPECT_FALSE(result.sent);
  EXPECT_FALSE(result.used_fallback);
  EXPECT_TRUE(fallback.sessions().empty());
  EXPECT_EQ(platform::ReadFileBytes(log_path_), kLog);
}

TEST_F(DeliveryTest, AServerOffTheMachineGetsNothingWithoutTls) {
  // The loopback server under a name that is not a loopback name: it offers no STARTTLS, so the
  // message, the login and the password must never reach it.
  SmtpTestServer server({});
  const std::string name = "mail.example.test";
  // The "host:port:address" entry lets the transport reach the loopback server under a
  // non-loopback name.
  CurlMailTransport transport({name + ":" + std::to_string(server.port()) + ":127.0.0.1"});
  MailSettings settings = Settings(server.port(), std::nullopt);
  settings.primary.host = name;
  const ReportResult result = SendReport(Request(), settings, transport);
  EXPECT_FALSE(result.sent);
  const auto sessions = server.sessions();
  ASSERT_EQ(sessions.size(), 1u);
  const SmtpTestServer::Session& session = sessions[0];
  EXPECT_TRUE(session.login_password.empty());
  EXPECT_TRUE(session.mail_from.empty());
  EXPECT_TRUE(session.data.empty());
  for (const std::string& command : session.commands) {
    // `rfind` with position 0 tests only for a prefix, so no command may begin with "AUTH".
    EXPECT_EQ(command.rfind("AUTH", 0), std::string::npos) << command;
  }
  EXPECT_EQ(platform::ReadFileBytes(log_path_), kLog);
}

// An '=' followed by CRLF is a soft line break and is dropped. Any other '=' is followed by two
// hex digits that become one byte, for example "=3D" becomes '='. The added 2 plus the loop's own
// increment skip all three characters.
std::string DecodeQuotedPrintable(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '=') {
      out += text[i];
    } else if (text.substr(i + 1, 2) == "\r\n") {
      i += 2;  // soft line break
    } else {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    }
  }
  return out;
}

TEST_F(DeliveryTest, ALineTooLongForSmtpTravelsQuotedPrintableAndArrivesWhole) {
  SmtpTestServer server({});
  ReportRequest request = Request();
  // One paragraph of 1500 characters, with the code page's letters, "=" and a trailing blank.
  request.details.description = std::string(700, 'x') + "\xCE\xF8=" + std::string(797, 'y') + " ";
  const ReportResult result =
      SendReport(request, Settings(server.port(), std::nullopt), transport_);
  ASSERT_TRUE(result.sent) << result.error;
  const auto messages = server.accepted_messages();
  ASSERT_EQ(messages.size(), 1u);
  // The body starts after the first blank line, which ends the headers.
  const size_t body_start = messages[0].find("\r\n\r\n") + 4;
  EXPECT_NE(
      messages[0].substr(0, body_start).find("Content-Transfer-Encoding: quoted-printable\r\n"),
      std::string::npos);
  // Every line of the sent message, headers included, stays within 76 characters.
  for (const auto& line : platform::SplitLines(messages[0])) EXPECT_LE(line.size(), 76u);
  // Decoding must give back exactly the body `CompleteReportBody` builds, so the encoding loses
  // nothing, not even the trailing space.
  EXPECT_EQ(DecodeQuotedPrintable(messages[0].substr(body_start)),
            CompleteReportBody(kLog, request.counters, request.details, ReportKind::kError));
}

// Writes a new entry into the log while the message is on its way.
class LogWritingTransport : public MailTransport {
 public:
  explicit LogWritingTransport(std::filesystem::path log) : log_(std::move(log)) {}
  // Replaces the log with new content before reporting the message as sent. `SendReport` therefore
  // finds a log that differs from the one it mailed.
  SendAttempt Send(const MailAccount&, std::string_view, const Envelope&,
                   std::string_view) override {
    platform::WriteFileAtomic(log_, "new entry\r\n");
    return {SendOutcome::kSent, ""};
  }

 private:
  std::filesystem::path log_;
};

TEST_F(DeliveryTest, AnEntryWrittenDuringTheSendingKeepsTheLog) {
  LogWritingTransport transport(log_path_);
  // Port 1 is never contacted, because this transport does not connect.
  const ReportResult result = SendReport(Request(), Settings(1, std::nullopt), transport);
  EXPECT_TRUE(result.sent);
  // The log changed during sending, so it is kept and holds only the new entry.
  EXPECT_FALSE(result.log_deleted);
  EXPECT_EQ(platform::ReadFileBytes(log_path_), "new entry\r\n");
}

}  // namespace
}  // namespace errors
