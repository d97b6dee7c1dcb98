/*
 * Tests the error and review window through its named controls. The fixture installs scripted
 * dialogs, so message boxes are recorded rather than shown, and writes a log file before each
 * test. Services gives the window lambdas that append to events_ and point the mail at a loopback
 * SMTP server, or report missing mail settings when no port is given. Sending tests click a send
 * button and block on the SendingFinished signal, then inspect the mail the server accepted, the
 * log file and the recorded dialogs.
 */
#include "ui/configurator/error_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "errors/error_processor.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "tests/errors/smtp_test_server.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/configurator/window_fixture.h"
#include "tests/ui/layout_check.h"

namespace ui {
namespace {

using testing_support::SmtpTestServer;

// The recorded dialog texts are CP1251 bytes; converting them lets tests compare against UTF-8
// literals.
std::string Utf8(const std::string& ansi) { return platform::Cp1251ToUtf8(ansi); }

class ErrorWindowTest : public ::testing::Test {
 protected:
  // Dialogs go in before any form exists, so every message box a form raises lands in dialogs_.
  ErrorWindowTest() {
    platform::SetCurrentDialogs(&dialogs_);
    platform::WriteFileAtomic(log_path_, kLog);
  }
  // Uninstalled so no later test reaches this fixture's dialogs after they are destroyed.
  ~ErrorWindowTest() override { platform::SetCurrentDialogs(nullptr); }

  // Services that send to the loopback server at `port` (none: no Mail.ini).
  ErrorWindowServices Services(std::optional<int> port) {
    ErrorWindowServices services;
    // Without a port, the read carries only a problem and no settings, which the window treats as
    // mail not being configured.
    services.mail_settings = [port] {
      errors::MailSettingsRead read;
      if (!port) {
        read.problem = "there is no Settings/Mail.ini";
        return read;
      }
      errors::MailSettings settings;
      settings.primary = {"127.0.0.1", *port, "account", "primary@example.org"};
      settings.to = "maker@example.org";
      settings.password = "secret";
      read.settings = settings;
      return read;
    };
    // A real transport, so the message actually travels over the loopback connection to
    // SmtpTestServer.
    services.transport = [] { return std::make_unique<errors::CurlMailTransport>(); };
    // Counters, sender and date are fixed so the sent message's text is predictable; only the kind
    // and the user's details come from the form.
    services.request = [this](errors::ReportKind kind, const errors::ReporterDetails& details) {
      errors::ReportRequest request;
      request.kind = kind;
      request.log_path = log_path_;
      request.review_header = "REVIEW HEADER\r\n";
      request.counters = {5, 0, 1000};
      request.details = details;
      request.sender_name = "Vornak.TQ 1.5.0.2k.lang";
      request.date = 0;
      return request;
    };
    services.log_folder = [this] { return log_path_.parent_path(); };
    // Each of these services appends a word to events_, so tests compare the exact order of
    // effects, for example "work time" then "terminate".
    services.add_work_time = [this] { events_.push_back("work time"); };
    services.start_again = [this](const QStringList& arguments) {
      events_.push_back("start " + arguments.join(' ').toStdString());
      // Lets a test make the restart fail by setting start_succeeds_ to false.
      return start_succeeds_;
    };
    services.terminate = [this] { events_.push_back("terminate"); };
    return services;
  }

  template <typename Widget>
  static Widget* Find(const ErrorForm& form, const char* name) {
    auto* widget = form.controls().FindAs<Widget>(name);
    // A missing control is reported with its name; the pointer is still returned as found.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // The designed size, taller only where the fonts at hand need it (the layout test checks that
  // the texts fit).
  static void ExpectPageSize(const ErrorForm& form, int designed_height) {
    // Width is exact; height may grow by less than 40 pixels for larger fonts.
    EXPECT_EQ(form.width(), ErrorForm::kWidth);
    EXPECT_GE(form.height(), designed_height);
    EXPECT_LT(form.height(), designed_height + 40);
  }

  // Clicks "Отправить" and waits for the sending to end; the window takes no input meanwhile.
  bool SendAndWait(ErrorForm& form, const char* button) {
    // The spy is set up before the click so a finish signaled during the click is not missed.
    QSignalSpy finished(&form, &ErrorForm::SendingFinished);
    Find<QPushButton>(form, button)->click();
    EXPECT_TRUE(form.sending());
    EXPECT_EQ(form.page(), ErrorForm::kSendingPage);
    EXPECT_FALSE(form.isEnabled());
    EXPECT_TRUE(finished.wait(20'000));
    EXPECT_FALSE(form.sending());
    // The signal's first argument is the success flag; with no signal within 20 s the result is
    // false.
    return !finished.isEmpty() && finished.front().front().toBool();
  }

  // Compared byte for byte later, both inside the sent mail and in the file kept after a failure.
  const std::string kLog = "=================================================\r\nAdress = x\r\n";
  testing_support::TempFolder folder_;
  std::filesystem::path log_path_ = folder_ / "ErrorLog/Error.Log";
  platform::ScriptedDialogs dialogs_;
  std::vector<std::string> events_;
  bool start_succeeds_ = true;
};

// Each button ends its window, so each one gets a fresh form.
TEST_F(ErrorWindowTest, TheErrorPageShowsTheCodeAndItsButtonsEndTheWindowOrTheProgram) {
  {
    ErrorForm form(ErrorForm::Mode::kError, Services(std::nullopt));
    form.AppendCode(" 1.5.0-01.999-99.0");
    EXPECT_EQ(form.objectName(), "TUFormError");
    EXPECT_EQ(form.windowTitle().toStdString(), "Ошибка в работе программы Vornak.TQ...");
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.page(), ErrorForm::kErrorPage);
    ExpectPageSize(form, ErrorForm::kErrorHeight);
    EXPECT_EQ(Find<QLabel>(form, "Panel1")->text().toStdString(),
              "    Код ошибки: 1.5.0-01.999-99.0");
    EXPECT_EQ(Find<QLabel>(form, "Label1")->text().toStdString(),
              "Ошибка в работе программы \"Vornak.TQ\" !");
    form.show();
    // Ignoring hides the window and calls no service.
    Find<QPushButton>(form, "Button3")->click();  // ignore
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(events_.empty());
  }
  {
    ErrorForm form(ErrorForm::Mode::kError, Services(std::nullopt));
    form.show();
    Find<QPushButton>(form, "Button2")->click();  // close the program
    EXPECT_EQ(events_, (std::vector<std::string>{"work time", "terminate"}));
    EXPECT_FALSE(form.isVisible());
  }
  // The close-program case left two events; clearing them lets the restart case compare its own.
  events_.clear();
  {
    ErrorForm form(ErrorForm::Mode::kError, Services(std::nullopt));
    form.show();
    Find<QPushButton>(form, "Button1")->click();  // restart
    // The restart passes /ErrorReLaunch and ends this process only after the new start succeeded.
    EXPECT_EQ(events_, (std::vector<std::string>{"start /ErrorReLaunch", "terminate"}));
    EXPECT_FALSE(form.isVisible());
  }
}

// At their fixed sizes, every page shows its texts whole and no control covers another.
TEST_F(ErrorWindowTest, EveryPageFitsItsFixedSize) {
  // CheckPages runs each page's setup lambda, then checks that page's layout; the report page is
  // reached by clicking Button4.
  const layout_check::Options options{VORNAK_SCREENSHOT_DIR, "error"};
  ErrorForm form(ErrorForm::Mode::kError, Services(std::nullopt));
  form.AppendCode(" 1.5.0-01.999-99.0");
  form.show();
  QStringList faults = layout_check::CheckPages(
      &form,
      {{"error", [] {}},
       {"report", [&] { form.controls().FindAs<QPushButton>("Button4")->click(); }}},
      options);
  ErrorForm review(ErrorForm::Mode::kReview, Services(std::nullopt));
  review.show();
  faults += layout_check::CheckPages(&review, {{"review", [] {}}}, options);
  EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

TEST_F(ErrorWindowTest, ARestartThatCannotStartKeepsTheProgramRunning) {
  start_succeeds_ = false;
  ErrorForm form(ErrorForm::Mode::kError, Services(std::nullopt));
  form.show();
  Find<QPushButton>(form, "Button1")->click();
  // A failed start records no "terminate": the window stays usable and a message box explains.
  EXPECT_EQ(events_, (std::vector<std::string>{"start /ErrorReLaunch"}));
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.isEnabled());
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_EQ(Utf8(dialogs_.shown()[0].text), "Не удалось перезапустить программу.");
}

TEST_F(ErrorWindowTest, TheReportPageOffersConsentOnlyForAValidEmail) {
  ErrorForm form(ErrorForm::Mode::kError, Services(std::nullopt));
  Find<QPushButton>(form, "Button4")->click();
  EXPECT_EQ(form.page(), ErrorForm::kReportPage);
  ExpectPageSize(form, ErrorForm::kReportHeight);
  // Button4 leads to the report page, so it is disabled while that page shows.
  EXPECT_FALSE(Find<QPushButton>(form, "Button4")->isEnabled());
  auto* email = Find<QLineEdit>(form, "LabeledEdit2");
  auto* consent = Find<QCheckBox>(form, "CheckBox1");
  EXPECT_FALSE(consent->isEnabled());
  email->setText("player@example.org");
  EXPECT_TRUE(consent->isEnabled());
  consent->setChecked(true);
  // An address without a dot after "@" disables the consent box and clears its check, so consent
  // cannot outlive a changed address.
  email->setText("player@example");  // no point after the at sign
  EXPECT_FALSE(consent->isEnabled());
  EXPECT_FALSE(consent->isChecked());
}

TEST_F(ErrorWindowTest, SendingDeliversTheLogWithTheUsersWordsAndDeletesIt) {
  SmtpTestServer server({});
  ErrorForm form(ErrorForm::Mode::kError, Services(server.port()));
  form.show();
  Find<QPushButton>(form, "Button4")->click();
  Find<QLineEdit>(form, "LabeledEdit1")->setText("Игрок");
  Find<QLineEdit>(form, "LabeledEdit2")->setText("player@example.org");
  Find<QCheckBox>(form, "CheckBox1")->setChecked(true);
  Find<QPlainTextEdit>(form, "Memo3")->setPlainText("Ошибка при сохранении\nкаждый раз");
  // Memo lines joined with "\n" arrive joined with CRLF, converted to CP1251; "Test - YES"
  // reflects the ticked consent box.
  EXPECT_TRUE(SendAndWait(form, "Button5"));
  const auto messages = server.accepted_messages();
  ASSERT_EQ(messages.size(), 1u);
  const std::string& message = messages[0];
  EXPECT_NE(message.find("Subject: Error log\r\n"), std::string::npos);
  EXPECT_NE(message.find("\r\n\r\n" + kLog), std::string::npos);
  EXPECT_NE(message.find(platform::Utf8ToCp1251("NickName: Игрок\r\nE-Mail: player@example.org\r\n"
                                                "Test - YES\r\n\r\nText: \r\nОшибка при "
                                                "сохранении\r\nкаждый раз\r\n")),
            std::string::npos);
  // A delivered log is deleted; the form goes back to the error page and takes input again.
  EXPECT_FALSE(std::filesystem::exists(log_path_));
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_EQ(Utf8(dialogs_.shown()[0].text),
            "Отчет об ошибке отправлен, спасибо за сотрудничество.");
  EXPECT_EQ(Utf8(dialogs_.shown()[0].caption), "Информация...");
  EXPECT_EQ(form.page(), ErrorForm::kErrorPage);
  EXPECT_TRUE(form.isEnabled());
}

TEST_F(ErrorWindowTest, AFailedSendingKeepsTheLogAndMayBeTriedAgain) {
  SmtpTestServer::Script refusing;
  // A refused login makes the sending fail after the connection opens.
  refusing.refuse_login = true;
  SmtpTestServer server(refusing);
  ErrorForm form(ErrorForm::Mode::kError, Services(server.port()));
  form.show();
  Find<QPushButton>(form, "Button4")->click();
  EXPECT_FALSE(SendAndWait(form, "Button5"));
  EXPECT_EQ(platform::ReadFileBytes(log_path_), kLog);
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_EQ(Utf8(dialogs_.shown()[0].text), "Ошибка при попытке отправки отчета.");
  EXPECT_EQ(Utf8(dialogs_.shown()[0].caption), "Ошибка...");
  EXPECT_EQ(form.page(), ErrorForm::kErrorPage);
  // The log is still there and Button4 is enabled again, so the user can retry.
  EXPECT_TRUE(Find<QPushButton>(form, "Button4")->isEnabled());
}

TEST_F(ErrorWindowTest, WithoutMailSettingsTheSendButtonExplainsAndOffersTheLogFolder) {
  ErrorForm form(ErrorForm::Mode::kError, Services(std::nullopt));
  Find<QPushButton>(form, "Button4")->click();
  // With no mail settings, the send button starts no sending and asks a yes/no question about
  // opening the log folder instead.
  Find<QPushButton>(form, "Button5")->click();
  EXPECT_FALSE(form.sending());
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_NE(Utf8(dialogs_.shown()[0].text).find("Отправка отчетов не настроена"),
            std::string::npos);
  EXPECT_EQ(dialogs_.shown()[0].flags & platform::kMbButtonMask, platform::kMbYesNo);
  EXPECT_EQ(form.page(), ErrorForm::kReportPage);  // what the user wrote stays
  EXPECT_EQ(platform::ReadFileBytes(log_path_), kLog);
}

TEST_F(ErrorWindowTest, TheReviewPageSendsAReviewAndCloses) {
  // With no log file, the review header is the first text after the mail's head.
  std::filesystem::remove(log_path_);  // no log: the review header heads the body
  SmtpTestServer server({});
  ErrorForm form(ErrorForm::Mode::kReview, Services(server.port()));
  form.show();
  EXPECT_EQ(form.windowTitle().toStdString(), "Отзыв о программе Vornak.TQ...");
  EXPECT_EQ(form.page(), ErrorForm::kReviewPage);
  ExpectPageSize(form, ErrorForm::kReviewHeight);
  auto* send = Find<QPushButton>(form, "Button6");
  // The review cannot be sent empty; typing text enables the button.
  EXPECT_FALSE(send->isEnabled());
  Find<QPlainTextEdit>(form, "Memo4")->setPlainText("Thanks");
  EXPECT_TRUE(send->isEnabled());
  EXPECT_TRUE(SendAndWait(form, "Button6"));
  const auto messages = server.accepted_messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Subject: Review\r\n"), std::string::npos);
  EXPECT_NE(messages[0].find("\r\n\r\nREVIEW HEADER\r\n"), std::string::npos);
  // A review carries no consent line.
  EXPECT_EQ(messages[0].find("Test - "), std::string::npos);
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_EQ(Utf8(dialogs_.shown()[0].text),
            "Отзыв о программе отправлен, спасибо за сотрудничество.");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Answers the next modal error window by pressing one of its buttons.
void PressInNextModal(const char* button, ErrorForm::Mode* seen_mode, QString* seen_code) {
  // A zero-delay timer runs once an event loop spins, that is inside the modal window's own loop
  // after Report or OpenReview has opened it, so the lambda can find and click the window.
  QTimer::singleShot(0, [=] {
    auto* form = qobject_cast<ErrorForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    *seen_mode =
        form->page() == ErrorForm::kReviewPage ? ErrorForm::Mode::kReview : ErrorForm::Mode::kError;
    *seen_code = form->controls().FindAs<QLabel>("Panel1")->text();
    form->controls().FindAs<QPushButton>(button)->click();
  });
}

TEST_F(ErrorWindowTest, TheProcessorOpensTheRealWindowForAnErrorAndForTheReview) {
  // The real Qt window, driven through the processor, so the modal path is exercised end to end.
  QtErrorWindow window(Services(std::nullopt));
  errors::ErrorProcessor processor;
  processor.set_window(&window);
  ErrorForm::Mode mode = ErrorForm::Mode::kReview;
  QString code;
  PressInNextModal("Button3", &mode, &code);
  processor.Report({"01.999-99", 0, "EAbort", 0});
  EXPECT_EQ(mode, ErrorForm::Mode::kError);
  // The code the processor shows is prefixed with the program version and ends in ".0", as this
  // expected text gives it.
  EXPECT_EQ(code.toStdString(), "    Код ошибки: 1.5.0-01.999-99.0");
  EXPECT_FALSE(processor.window_open());

  // Button7 closes the review page, which ends OpenReview's modal loop.
  PressInNextModal("Button7", &mode, &code);
  processor.OpenReview();
  EXPECT_EQ(mode, ErrorForm::Mode::kReview);
}

class FeedbackMenuTest : public WindowFixture {};

TEST_F(FeedbackMenuTest, TheFeedbackItemOpensTheReviewPage) {
  // Counts which of the two window calls the menu item makes.
  struct ReviewSpy : errors::ErrorWindow {
    void Show(const std::string&) override { ++errors; }
    void ShowReview() override { ++reviews; }
    int errors = 0;
    int reviews = 0;
  } spy;
  auto window = MakeWindow();
  errors::Processor().set_window(&spy);
  window->controls().FindAs<QAction>("MenuFeedback")->trigger();
  // Reset before the checks, so the global processor never keeps a pointer to this local spy.
  errors::Processor().set_window(nullptr);
  EXPECT_EQ(spy.reviews, 1);
  EXPECT_EQ(spy.errors, 0);
  // The review carries the configuration report of the moment.
  EXPECT_FALSE(errors::Processor().configuration_report().empty());
}

}  // namespace
}  // namespace ui
