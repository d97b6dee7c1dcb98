// The error window TUFormError: after an error the user ignores it, closes or restarts the
// program, or sends the error log to the maker with a description; from the feedback command the
// same window opens on its review page. Sending runs on a thread of its own while the window shows
// "Отправка..." and takes no input.
#pragma once

#include <QDialog>
#include <QThread>
#include <filesystem>
#include <functional>
#include <memory>

#include "errors/error_mail.h"
#include "errors/error_processor.h"
#include "errors/mail_settings.h"
#include "ui/configurator/control_registry.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace ui {

// What the window needs from the program; tests give their own.
struct ErrorWindowServices {
  std::function<errors::MailSettingsRead()> mail_settings;
  std::function<std::unique_ptr<errors::MailTransport>()> transport;
  std::function<errors::ReportRequest(errors::ReportKind, const errors::ReporterDetails&)> request;
  std::function<std::filesystem::path()> log_folder;
  // The run's work time into the counters, before the program is closed from the window.
  std::function<void()> add_work_time;
  // Starts the program's own executable with these arguments; false when it could not start.
  std::function<bool(const QStringList& arguments)> start_again;
  std::function<void()> terminate;
};

// The services of the configurator: Mail.ini of `program_folder`, libcurl, the data locations,
// the program's executable, the end of the application's event loop.
ErrorWindowServices ConfiguratorErrorWindowServices(std::filesystem::path program_folder,
                                                    std::function<void()> add_work_time);

class ErrorForm : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { kError, kReview };
  enum Page { kErrorPage = 0, kReportPage = 1, kReviewPage = 2, kSendingPage = 3 };
  static constexpr int kWidth = 528;
  static constexpr int kErrorHeight = 175;
  static constexpr int kReportHeight = 300;
  static constexpr int kReviewHeight = 260;
  static constexpr char kRelaunchArgument[] = "/ErrorReLaunch";

  ErrorForm(Mode mode, ErrorWindowServices services, QWidget* parent = nullptr);
  ~ErrorForm() override;

  // Completes the error-code panel: " 1.5.0-UIF.007-01.2".
  void AppendCode(const QString& code_text);
  int page() const;
  bool sending() const { return thread_ != nullptr; }
  const ControlRegistry& controls() const { return controls_; }

  void Ignore();           // Button3
  void CloseProgram();     // Button2
  void Restart();          // Button1
  void ReportToMaker();    // Button4
  void SendErrorReport();  // Button5
  void SendReview();       // Button6
  void CancelReview();     // Button7

  // Escape and the title bar's close: ignore (or cancel the review); nothing while sending.
  void reject() override;

 signals:
  void SendingFinished(bool sent);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildErrorPage();
  QWidget* BuildReportPage();
  QWidget* BuildReviewPage();
  QWidget* BuildSendingPage();
  void BuildHiddenTexts();
  void ShowPage(int index);
  void EmailChanged(const QString& text);
  void SendErrorReportUnguarded();
  void SendReviewUnguarded();
  bool MailSettingsOrExplain(errors::MailSettings& settings);
  void StartSending(errors::ReportKind kind, errors::ReporterDetails details,
                    errors::MailSettings settings);
  void FinishSending();
  void ShowHiddenText(const char* name, const char* kind);

  Mode mode_;
  ErrorWindowServices services_;
  ControlRegistry controls_;
  QStackedWidget* pages_ = nullptr;
  QLabel* code_panel_ = nullptr;
  QPushButton* report_button_ = nullptr;
  QLineEdit* report_email_ = nullptr;
  QCheckBox* test_box_ = nullptr;
  QPlainTextEdit* review_text_ = nullptr;
  QPushButton* review_send_ = nullptr;
  errors::ReportKind sending_kind_ = errors::ReportKind::kError;
  std::unique_ptr<QThread> thread_;
  errors::ReportResult result_;
};

// The error processor's window in the configurator: the form shown modally on the interface
// thread, whichever thread reported.
class QtErrorWindow : public errors::ErrorWindow {
 public:
  explicit QtErrorWindow(ErrorWindowServices services) : services_(std::move(services)) {}
  void Show(const std::string& code_text) override;
  void ShowReview() override;

 private:
  ErrorWindowServices services_;
};

// The main window's feedback command: the configuration report is built and the window opens on
// its review page.
void OpenFeedbackWindow();

}  // namespace ui
