/*
 * Builds and drives the error dialog: a stacked widget holds the error choices, the report form,
 * the review form and a sending screen. Effects outside the window (mail settings, transport,
 * request, log folder, relaunch, termination) go through the ErrorWindowServices callbacks. The
 * constructor builds every page and the hidden message labels, and translates them before it sizes
 * the first page. A send builds its request on the interface thread, then hands it with the
 * settings and transport to a QThread that writes result_. FinishSending runs after that thread's
 * finished signal. While thread_ is set the window takes no input and refuses to close.
 */
#include "ui/configurator/error_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "errors/error_processor.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/data_locations.h"
#include "shell/message_box.h"
#include "shell/program_identity.h"
#include "shell/report_request.h"
#include "ui/configurator/window_translation.h"
#include "ui/qt_edge/ansi_text.h"
#include "ui/qt_edge/gui_thread.h"
#include "ui/qt_edge/qt_dialogs.h"

namespace ui {
namespace {

QString ProgramName() { return FromAnsi(shell::kProgramName); }

// Returns the same pointer it was given, so it can wrap controls_.Add inline and still be stored
// or laid out.
QPushButton* BoldButton(QPushButton* button) {
  QFont font = button->font();
  font.setBold(true);
  button->setFont(font);
  return button;
}

// Registers the caption under label_name and the edit under name, so translation and FindAs can
// reach both; callers that do not keep the returned edit read it back later by name.
QLineEdit* AddLabeledEdit(ControlRegistry& controls, QVBoxLayout* layout, QWidget* page,
                          const char* name, const char* label_name, const char* caption) {
  layout->addWidget(controls.Add(new QLabel(U(caption), page), label_name));
  auto* edit = controls.Add(new QLineEdit(page), name);
  layout->addWidget(edit);
  return edit;
}

}  // namespace

ErrorWindowServices ConfiguratorErrorWindowServices(std::filesystem::path program_folder,
                                                    std::function<void()> add_work_time) {
  ErrorWindowServices services;
  // The folder is captured by value and Mail.ini is read on each send attempt, so a file added
  // while the window is open is seen on the next try.
  services.mail_settings = [program_folder] { return errors::ReadMailSettings(program_folder); };
  // A fresh transport for each send; StartSending moves its ownership into the sending thread.
  services.transport = [] { return std::make_unique<errors::CurlMailTransport>(); };
  services.request = [](errors::ReportKind kind, const errors::ReporterDetails& details) {
    // The worked milliseconds are taken when the request is built, that is at the moment of
    // sending, not when the window opened.
    return shell::MakeReportRequest(kind, details, errors::Processor().WorkedMilliseconds());
  };
  // The log folder is the folder holding the processor's log file.
  services.log_folder = [] { return errors::Processor().LogPath().parent_path(); };
  services.add_work_time = std::move(add_work_time);
  services.start_again = [](const QStringList& arguments) {
    // The new process is detached from this one; a false result, when it could not start, is what
    // Restart checks.
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
  };
  services.terminate = [] {
    // Ends every event loop that runs; one that starts later (an error before the main loop)
    // ends at its first turn.
    QCoreApplication::exit(0);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  };
  return services;
}

ErrorForm::ErrorForm(Mode mode, ErrorWindowServices services, QWidget* parent)
    : QDialog(parent), mode_(mode), services_(std::move(services)) {
  setObjectName("TUFormError");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowIcon(QApplication::windowIcon());
  auto* layout = new QVBoxLayout(this);
  pages_ = controls_.Add(new QStackedWidget(this), "PageControl1");
  layout->addWidget(pages_);
  // Pages are added in Page order (kErrorPage 0 to kSendingPage 3), since ShowPage and page() work
  // with those indexes.
  pages_->addWidget(BuildErrorPage());
  pages_->addWidget(BuildReportPage());
  pages_->addWidget(BuildReviewPage());
  pages_->addWidget(BuildSendingPage());
  // Built before TranslateWindow so a language pack can replace these messages as well.
  BuildHiddenTexts();
  setWindowTitle(U("Ошибка в работе программы ") + ProgramName() + "...");
  // Translated before the first page is sized, so that the page fits the texts it shows.
  TranslateWindow(TranslationMode::kCreated, this, controls_);
  if (mode_ == Mode::kError) {
    ShowPage(kErrorPage);
  } else {
    // Read after translation, so the review title uses the translated MSG7 caption followed by the
    // program name.
    setWindowTitle(controls_.FindAs<QLabel>("MSG7")->text() + " " + ProgramName() + "...");
    ShowPage(kReviewPage);
  }
}

ErrorForm::~ErrorForm() {
  // The thread writes into this window's result: it ends before the window goes.
  if (thread_) thread_->wait();
}

QWidget* ErrorForm::BuildErrorPage() {
  auto* page = new QWidget(pages_);
  auto* layout = new QVBoxLayout(page);
  auto* headline = controls_.Add(
      new QLabel(U("Ошибка в работе программы \"") + ProgramName() + "\" !", page), "Label1");
  QFont bold = headline->font();
  bold.setBold(true);
  headline->setFont(bold);
  headline->setStyleSheet("color: red");
  layout->addWidget(headline);
  // The panel starts with its caption only; AppendCode adds the code after it, so the code follows
  // the translated caption.
  code_panel_ = controls_.Add(new QLabel(U("    Код ошибки:"), page), "Panel1");
  code_panel_->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(code_panel_);
  layout->addWidget(controls_.Add(
      new QLabel(U("Приносим извинения за неудобства.\nЕсли ошибка будет повторяться, "
                   "переустановите программу."),
                 page),
      "Label2"));
  layout->addWidget(
      controls_.Add(new QLabel(U("Выберите действие которое нужно выполнить:"), page), "Label3"));
  // Two rows of two: the four captions do not fit one row of the window's width.
  auto* buttons = new QGridLayout();
  auto* ignore = controls_.Add(new QPushButton(U("Игнорировать"), page), "Button3");
  auto* close = controls_.Add(new QPushButton(U("Закрыть программу"), page), "Button2");
  auto* restart = controls_.Add(new QPushButton(U("Перезапустить программу"), page), "Button1");
  // Kept so the button can be disabled while reporting and enabled again only after a failed send.
  report_button_ =
      BoldButton(controls_.Add(new QPushButton(U("Сообщить автору..."), page), "Button4"));
  buttons->addWidget(ignore, 0, 0);
  buttons->addWidget(close, 0, 1);
  buttons->addWidget(restart, 1, 0);
  buttons->addWidget(report_button_, 1, 1);
  layout->addLayout(buttons);
  connect(ignore, &QPushButton::clicked, this, &ErrorForm::Ignore);
  connect(close, &QPushButton::clicked, this, &ErrorForm::CloseProgram);
  connect(restart, &QPushButton::clicked, this, &ErrorForm::Restart);
  connect(report_button_, &QPushButton::clicked, this, &ErrorForm::ReportToMaker);
  return page;
}

QWidget* ErrorForm::BuildReportPage() {
  auto* page = new QWidget(pages_);
  auto* layout = new QVBoxLayout(page);
  AddLabeledEdit(controls_, layout, page, "LabeledEdit1", "Label4", "Ваше имя / ник");
  // Kept because its text decides whether the test checkbox can be used.
  report_email_ = AddLabeledEdit(controls_, layout, page, "LabeledEdit2", "Label5", "Ваш e-mail");
  auto* hint = controls_.Add(
      new QLabel(U("Если вы заметили какие-либо закономерности при появлении ошибки, опишите их:"),
                 page),
      "Label6");
  hint->setWordWrap(true);
  layout->addWidget(hint);
  layout->addWidget(controls_.Add(new QPlainTextEdit(page), "Memo3"), 1);
  auto* row = new QHBoxLayout();
  // Starts disabled; EmailChanged enables it only for an address that IsValidEmail accepts.
  test_box_ = controls_.Add(new QCheckBox(U("Я согласен участвовать в отладке программы"), page),
                            "CheckBox1");
  test_box_->setEnabled(false);
  row->addWidget(test_box_, 1);
  auto* send = BoldButton(controls_.Add(new QPushButton(U("Отправить"), page), "Button5"));
  row->addWidget(send);
  layout->addLayout(row);
  connect(report_email_, &QLineEdit::textChanged, this, &ErrorForm::EmailChanged);
  connect(send, &QPushButton::clicked, this, &ErrorForm::SendErrorReport);
  return page;
}

QWidget* ErrorForm::BuildReviewPage() {
  auto* page = new QWidget(pages_);
  auto* layout = new QVBoxLayout(page);
  // The review page's name and e-mail edits are not stored; SendReviewUnguarded reads them as
  // LabeledEdit3 and LabeledEdit4.
  AddLabeledEdit(controls_, layout, page, "LabeledEdit3", "Label7", "Ваше имя / ник");
  AddLabeledEdit(controls_, layout, page, "LabeledEdit4", "Label8", "Ваш e-mail");
  layout->addWidget(controls_.Add(new QLabel(U("Ваш отзыв / пожелание(*):"), page), "Label9"));
  review_text_ = controls_.Add(new QPlainTextEdit(page), "Memo4");
  layout->addWidget(review_text_, 1);
  auto* row = new QHBoxLayout();
  row->addStretch();
  review_send_ = controls_.Add(new QPushButton(U("Отправить"), page), "Button6");
  // Disabled until the review text is non-empty; any character, whitespace included, enables it.
  review_send_->setEnabled(false);
  auto* cancel = controls_.Add(new QPushButton(U("Отмена"), page), "Button7");
  row->addWidget(review_send_);
  row->addWidget(cancel);
  layout->addLayout(row);
  connect(review_text_, &QPlainTextEdit::textChanged, this,
          [this] { review_send_->setEnabled(!review_text_->toPlainText().isEmpty()); });
  connect(review_send_, &QPushButton::clicked, this, &ErrorForm::SendReview);
  connect(cancel, &QPushButton::clicked, this, &ErrorForm::CancelReview);
  return page;
}

QWidget* ErrorForm::BuildSendingPage() {
  auto* page = new QWidget(pages_);
  auto* layout = new QVBoxLayout(page);
  auto* text = controls_.Add(new QLabel(U("Отправка..."), page), "Label10");
  QFont large = text->font();
  // Twice the default point size, in bold, for the only text on the sending page.
  large.setPointSize(large.pointSize() * 2);
  large.setBold(true);
  text->setFont(large);
  text->setAlignment(Qt::AlignCenter);
  layout->addWidget(text);
  return page;
}

// Each hidden label carries a message as its text and the box title as its tooltip; ShowHiddenText
// and MailSettingsOrExplain read back both.
void ErrorForm::BuildHiddenTexts() {
  const QString info = U("Информация...");
  const QString error = U("Ошибка...");
  AddHiddenLabel(controls_, this, "MSG1",
                 U("Отчет об ошибке отправлен, спасибо за сотрудничество."), info);
  AddHiddenLabel(controls_, this, "MSG2", U("Ошибка при попытке отправки отчета."), error);
  AddHiddenLabel(controls_, this, "MSG3",
                 U("Отзыв о программе отправлен, спасибо за сотрудничество."), info);
  AddHiddenLabel(controls_, this, "MSG4",
                 U("Ошибка при попытке отправки отзыва, попробуйте повторить позже."), error);
  AddHiddenLabel(controls_, this, "MSG5",
                 U("Отправка отчетов не настроена (нет файла Settings/Mail.ini с адресами почты)."
                   "\r\nОткрыть папку журнала ошибок, чтобы отправить его самостоятельно?"),
                 info);
  AddHiddenLabel(controls_, this, "MSG6", U("Не удалось перезапустить программу."), error);
  // The caption of the review page, followed by the program name.
  AddHiddenLabel(controls_, this, "MSG7", U("Отзыв о программе"));
}

int ErrorForm::page() const { return pages_->currentIndex(); }

void ErrorForm::AppendCode(const QString& code_text) {
  code_panel_->setText(code_panel_->text() + code_text);
}

// Picks the designed height for the page, then grows width and height to what the page's minimum
// size hint and the layout margins need. Example: the report page is designed at 300; if it needs
// 320 the window becomes 528 by 320. The sending page has no designed height and keeps the current
// one.
void ErrorForm::ShowPage(int index) {
  pages_->setCurrentIndex(index);
  const int height = index == kReportPage   ? kReportHeight
                     : index == kReviewPage ? kReviewHeight
                     : index == kErrorPage  ? kErrorHeight
                                            : this->height();
  // The designed size, grown where the page's texts need more with the fonts at hand.
  QWidget* shown = pages_->widget(index);
  const QMargins margins = layout()->contentsMargins();
  const QSize needed = shown->minimumSizeHint().grownBy(margins);
  const int width = std::max(kWidth, needed.width());
  const int fitted_height = std::max(height, needed.height());
  setFixedSize(width, fitted_height);
  // Centres the window in the primary screen's free area: for 1920 by 1040 at the origin and a 528
  // by 175 window it moves to (696, 432); with no screen the position is kept.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    move(available.x() + (available.width() - width) / 2,
         available.y() + (available.height() - fitted_height) / 2);
  }
}

// Disabled first so no other button acts before the dialog returns; the program goes on.
void ErrorForm::Ignore() {
  setEnabled(false);
  done(QDialog::Rejected);
}

void ErrorForm::CloseProgram() {
  // Work time is recorded before terminate ends the event loops, and done then ends this dialog's
  // own exec.
  if (services_.add_work_time) services_.add_work_time();
  setEnabled(false);
  if (services_.terminate) services_.terminate();
  done(QDialog::Rejected);
}

void ErrorForm::Restart() {
  setEnabled(false);
  hide();
  // A missing service counts as a failed start; the new copy gets only the relaunch argument.
  if (!services_.start_again || !services_.start_again({QString(kRelaunchArgument)})) {
    // The program goes on rather than ending with no copy running.
    show();
    setEnabled(true);
    ShowHiddenText("MSG6", "error");
    return;
  }
  if (services_.terminate) services_.terminate();
  done(QDialog::Rejected);
}

void ErrorForm::ReportToMaker() {
  // Stays disabled after a successful report; FinishSending enables it again only when sending
  // failed.
  report_button_->setEnabled(false);
  ShowPage(kReportPage);
}

void ErrorForm::EmailChanged(const QString& text) {
  const bool valid = errors::IsValidEmail(ToAnsi(text));
  test_box_->setEnabled(valid);
  // Unchecking on an invalid address keeps a stale check from being sent; SendErrorReportUnguarded
  // also requires the box to be enabled.
  if (!valid) test_box_->setChecked(false);
}

bool ErrorForm::MailSettingsOrExplain(errors::MailSettings& settings) {
  // With no service a default-constructed read is used and is handled like any read that holds no
  // settings.
  const errors::MailSettingsRead read =
      services_.mail_settings ? services_.mail_settings() : errors::MailSettingsRead{};
  if (read.settings) {
    settings = *read.settings;
    return true;
  }
  std::fprintf(stderr, "Vornak.TQ: the error log cannot be sent: %s\n", read.problem.c_str());
  const QLabel* label = controls_.FindAs<QLabel>("MSG5");
  // Yes/no question built from MSG5; a yes creates the log folder if needed and opens it. False is
  // returned on both answers, so the send stops either way.
  const int answer =
      shell::ShowMessage(RefOf(this), ToAnsi(label->text()), ToAnsi(label->toolTip()),
                         platform::kMbYesNo | platform::kMbSystemModal, "quest");
  if (answer == platform::kIdYes && services_.log_folder) {
    const std::filesystem::path folder = services_.log_folder();
    // A failure to create the folder throws; the catch in SendErrorReport or SendReview then shows
    // its failure message.
    std::filesystem::create_directories(folder);
    platform::CurrentDialogs().ShellOpen(platform::PathToAnsi(folder));
  }
  return false;
}

void ErrorForm::SendErrorReport() {
  // Errors inside the window's handlers end the handler quietly: the processor would not report
  // them while the window is open.
  try {
    // Any exception, from reading settings up to starting the thread, becomes the MSG2 message
    // instead of leaving the slot.
    SendErrorReportUnguarded();
  } catch (...) {
    ShowHiddenText("MSG2", "error");
  }
}

void ErrorForm::SendErrorReportUnguarded() {
  errors::MailSettings settings;
  if (!MailSettingsOrExplain(settings)) return;
  errors::ReporterDetails details;
  details.name = ToAnsi(controls_.FindAs<QLineEdit>("LabeledEdit1")->text());
  details.email = ToAnsi(report_email_->text());
  details.description = ToAnsi(controls_.FindAs<QPlainTextEdit>("Memo3")->toPlainText());
  // The test flag counts only while the box is enabled, that is while the last entered address was
  // valid.
  details.test = test_box_->isEnabled() && test_box_->isChecked();
  StartSending(errors::ReportKind::kError, std::move(details), std::move(settings));
}

void ErrorForm::SendReview() {
  try {
    SendReviewUnguarded();
  } catch (...) {
    ShowHiddenText("MSG4", "error");
  }
}

void ErrorForm::SendReviewUnguarded() {
  // The same rule as the disabled Send button: an empty review is never sent.
  if (review_text_->toPlainText().isEmpty()) return;
  errors::MailSettings settings;
  if (!MailSettingsOrExplain(settings)) return;
  errors::ReporterDetails details;
  details.name = ToAnsi(controls_.FindAs<QLineEdit>("LabeledEdit3")->text());
  details.email = ToAnsi(controls_.FindAs<QLineEdit>("LabeledEdit4")->text());
  details.description = ToAnsi(review_text_->toPlainText());
  StartSending(errors::ReportKind::kReview, std::move(details), std::move(settings));
}

void ErrorForm::CancelReview() { done(QDialog::Rejected); }

void ErrorForm::StartSending(errors::ReportKind kind, errors::ReporterDetails details,
                             errors::MailSettings settings) {
  // A second send while a thread exists is ignored.
  if (thread_) return;
  // The request and transport are built on the interface thread; only sending the report runs on
  // the new thread.
  errors::ReportRequest request = services_.request(kind, details);
  std::unique_ptr<errors::MailTransport> transport = services_.transport();
  sending_kind_ = kind;
  ShowPage(kSendingPage);
  // The sending page is shown and input blocked; thread_ being set also makes reject and
  // closeEvent refuse to close.
  setEnabled(false);
  thread_.reset(
      QThread::create([this, request = std::move(request), settings = std::move(settings),
                       transport = std::shared_ptr<errors::MailTransport>(std::move(transport))] {
        result_ = errors::SendReport(request, settings, *transport);
      }));
  // The thread object lives on the interface thread, so finished is delivered queued and
  // FinishSending runs there, after SendReport has written result_.
  connect(thread_.get(), &QThread::finished, this, &ErrorForm::FinishSending);
  thread_->start();
}

void ErrorForm::FinishSending() {
  // Waits for the thread to end completely before it is deleted; clearing thread_ ends sending()
  // before any message box appears.
  thread_->wait();
  thread_.reset();
  setEnabled(true);
  if (!result_.sent) {
    std::fprintf(stderr, "Vornak.TQ: sending failed: %s\n", result_.error.c_str());
  }
  const bool review = sending_kind_ == errors::ReportKind::kReview;
  if (result_.sent) {
    ShowHiddenText(review ? "MSG3" : "MSG1", "info");
  } else {
    ShowHiddenText(review ? "MSG4" : "MSG2", "error");
  }
  const bool sent = result_.sent;
  if (review) {
    // A review closes the window: Accepted when it was sent, Rejected otherwise.
    done(sent ? QDialog::Accepted : QDialog::Rejected);
  } else {
    ShowPage(kErrorPage);
    // A failed report may be tried again; the log was kept.
    report_button_->setEnabled(!sent);
  }
  // Emitted last, after the message box and after done() in review mode.
  emit SendingFinished(sent);
}

// Message box with the label's text as message and its tooltip as title; kind is passed on to
// ShowMessage unchanged.
void ErrorForm::ShowHiddenText(const char* name, const char* kind) {
  const QLabel* label = controls_.FindAs<QLabel>(name);
  shell::ShowMessage(RefOf(this), ToAnsi(label->text()), ToAnsi(label->toolTip()),
                     platform::kMbSystemModal, kind);
}

void ErrorForm::reject() {
  // Escape and the title bar do nothing while sending; otherwise review mode cancels and error
  // mode ignores.
  if (sending()) return;
  if (mode_ == Mode::kReview) {
    CancelReview();
  } else {
    Ignore();
  }
}

void ErrorForm::closeEvent(QCloseEvent* event) {
  if (sending()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void QtErrorWindow::Show(const std::string& code_text) {
  // Beeps, builds a form from a copy of services_ with the error code appended once, and runs it
  // modally on the interface thread.
  RunOnGuiThread([&] {
    QApplication::beep();
    ErrorForm form(ErrorForm::Mode::kError, services_);
    form.AppendCode(FromAnsi(code_text));
    form.raise();
    form.exec();
  });
}

void QtErrorWindow::ShowReview() {
  RunOnGuiThread([&] {
    ErrorForm form(ErrorForm::Mode::kReview, services_);
    form.exec();
  });
}

// Opens the review through the error processor rather than by building a form here.
void OpenFeedbackWindow() { errors::Processor().OpenReview(); }

}  // namespace ui
