/*
 * Builds the installer's fixed-size window with its banner, header, page title, separator, version
 * line and Back, Next and Exit buttons, then runs its pages one at a time. Each page method builds
 * a page, installs it with SetPage and sets which buttons are enabled. It then blocks in RunPage
 * on a local event loop until a button handler calls Finish with an action, and drops the page
 * before returning. The progress page returns at once instead; Step feeds it and pumps events
 * until WaitForExit. Close sets closing_ so that the final close is accepted.
 */
#include "ui/installer/installer_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "installer/identity.h"
#include "installer/messages.h"
#include "ui/installer/banner.h"
#include "ui/installer/installer_pages.h"
#include "ui/qt_edge/ansi_text.h"
#include "ui/qt_edge/qt_translation.h"

namespace installer_ui {
namespace {

using installer::PageAction;
using installer::PageChoice;

// The size is set in pixels, so text keeps the size the fixed pixel layout was designed for.
QFont TahomaFont(int pixels, bool bold) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The page title's designed box; a title of two lines grows upwards from it (FitTitle).
constexpr QRect kTitleBox(80, 76, 340, 28);
// This height also bounds the page title: FitTitle grows a title upwards only as far as the
// banner's bottom.
constexpr int kBannerHeight = 58;

// Converts each pack text for display, keeping the order, which list rows rely on for their
// indexes.
QStringList ToQtList(const std::vector<std::string>& texts) {
  QStringList list;
  for (const auto& text : texts) list << ui::FromAnsiForDisplay(text);
  return list;
}

}  // namespace

// The flags give a fixed-size window with title bar, system menu, minimize and close buttons, and
// no maximize button.
InstallerWindow::InstallerWindow(installer::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      session_(session),
      browser_([this](const QString& title) -> std::optional<std::filesystem::path> {
        // A cancelled dialog returns an empty string, and that becomes nullopt, so NotFoundPage
        // stays on its page.
        const QString folder = QFileDialog::getExistingDirectory(this, title);
        if (folder.isEmpty()) return std::nullopt;
        return std::filesystem::path(folder.toStdString());
      }),
      title_(new QLabel(this)),
      back_(new QPushButton(this)),
      next_(new QPushButton(this)),
      exit_(new QPushButton(this)) {
  setFixedSize(kClientWidth, kClientHeight);
  setFont(TahomaFont(11, false));
  setWindowTitle(ui::FromAnsiForDisplay(session_.pack().title));
  setWindowIcon(InstallerIcon());

  auto* banner = new QLabel(this);
  banner->setGeometry(0, 0, kClientWidth, kBannerHeight);
  banner->setAlignment(Qt::AlignCenter);
  // The label is sized first so that BannerPicture is asked for exactly the label's size.
  banner->setPixmap(BannerPicture(banner->size()));

  auto* header_box = new QFrame(this);
  header_box->setGeometry(130, 20, 340, 24);
  header_box->setFrameStyle(QFrame::Box | QFrame::Sunken);
  auto* header_panel = new QFrame(this);
  header_panel->setGeometry(131, 21, 337, 21);
  header_panel->setAutoFillBackground(true);
  auto* header = new QLabel(ui::FromAnsiForDisplay(session_.pack().title), this);
  header->setObjectName("headerText");
  header->setAlignment(Qt::AlignCenter);
  header->setFont(TahomaFont(13, true));
  // The designed box is a pixel short of a line of the bold font; it grows around its middle.
  const int header_height = std::max(15, header->sizeHint().height());
  // For example, a sizeHint height of 17 gives top 25 - (17 - 15) / 2 = 24, so the box grows one
  // pixel above and one below the designed 25..39 area.
  header->setGeometry(138, 25 - (header_height - 15) / 2, 300, header_height);

  title_->setObjectName("pageTitle");
  title_->setFont(TahomaFont(13, true));
  title_->setWordWrap(true);
  FitTitle();

  auto* separator = new QFrame(this);
  separator->setGeometry(10, 288, 475, 10);
  separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);

  auto* version = new QLabel(
      QStringLiteral("%1 %2").arg(installer::kInstallerName, installer::kInstallerVersion), this);
  version->setObjectName("versionLabel");
  version->setGeometry(12, 302, 210, 14);
  // Disabled, so it is drawn greyed.
  version->setEnabled(false);
  // Its box reaches under the Back button: clicks there belong to the button, which is drawn
  // over it.
  version->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Lowered so that the Back button, whose box it overlaps, is drawn over it.
  version->lower();

  back_->setObjectName("backButton");
  next_->setObjectName("nextButton");
  exit_->setObjectName("exitButton");
  back_->setGeometry(160, 298, 100, 22);
  next_->setGeometry(270, 298, 100, 22);
  exit_->setGeometry(380, 298, 100, 22);
  connect(back_, &QPushButton::clicked, this, [this] { Finish(PageAction::kBack); });
  connect(next_, &QPushButton::clicked, this, [this] { Finish(PageAction::kNext); });
  connect(exit_, &QPushButton::clicked, this, [this] { ExitPressed(); });
  // The button captions come from the session texts; LanguagePage calls RefreshButtons again after
  // each choice.
  RefreshButtons();
  // Until a language is chosen on the language page, the texts are English.
  ui::UseQtTranslation(session_.OffersLanguageChoice() ? std::string() : session_.language());

  // Centres the window in the primary screen's free area; without a primary screen it stays where
  // it was placed.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

InstallerWindow::~InstallerWindow() = default;

// Rereads all three captions, so they follow whatever language the session currently has.
void InstallerWindow::RefreshButtons() {
  const auto& texts = session_.texts();
  back_->setText(ui::FromAnsiForDisplay(texts.BackButton()));
  next_->setText(ui::FromAnsiForDisplay(texts.NextButton()));
  exit_->setText(ui::FromAnsiForDisplay(texts.ExitButton()));
}

// progress_ points into the current page, so it is cleared before that page is destroyed by the
// replacement; a null page leaves the area empty.
void InstallerWindow::SetPage(std::unique_ptr<PageArea> page, const std::string& title) {
  progress_ = nullptr;
  page_ = std::move(page);
  title_->setText(ui::FromAnsiForDisplay(title));
  FitTitle();
  if (page_) page_->show();
}

void InstallerWindow::FitTitle() {
  // A title longer than a line keeps its last line just above the page and takes the room
  // under the banner for the lines before it.
  const int needed = title_->text().isEmpty() ? 0 : title_->heightForWidth(kTitleBox.width());
  // For example, kTitleBox spans y 76..103, so bottom + 1 is 104 and the height is clamped between
  // 28 and 104 - 58 = 46. A title needing 40 px sits at y 64..103, and an empty title keeps the
  // designed 28 px.
  const int height = std::clamp(needed, kTitleBox.height(), kTitleBox.bottom() + 1 - kBannerHeight);
  title_->setGeometry(kTitleBox.left(), kTitleBox.bottom() + 1 - height, kTitleBox.width(), height);
}

// A pageShown handler may call Finish directly, so action_ is reset before the signal. Only when
// no action is set yet does a local loop run until Finish quits it through loop_.
PageAction InstallerWindow::RunPage(const QString& name) {
  action_.reset();
  emit pageShown(name);
  // A handler of pageShown may have answered already.
  if (!action_) {
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
  }
  // A loop that ended without any action counts as Exit.
  return action_.value_or(PageAction::kExit);
}

// Outside RunPage's loop, this only records the action for the next check.
void InstallerWindow::Finish(PageAction action) {
  action_ = action;
  if (loop_) loop_->quit();
}

// True only when the box returns Yes.
bool InstallerWindow::ConfirmExit() {
  const auto& texts = session_.texts();
  return installer::ShowBox(session_.dialogs(), texts.ExitQuestion(), texts.ExitCaption(), "quest",
                            platform::kMbYesNo) == platform::kIdYes;
}

void InstallerWindow::ExitPressed() {
  if (ConfirmExit()) Finish(PageAction::kExit);
}

void InstallerWindow::closeEvent(QCloseEvent* event) {
  // Set only by Close, so only the program's own close goes through.
  if (closing_) {
    event->accept();
    return;
  }
  // The window stays; leaving goes through the exit question, and not at all while installing.
  event->ignore();
  if (!installing_) ExitPressed();
}

PageAction InstallerWindow::LanguagePage(const std::vector<installer::LanguageEntry>& languages,
                                         const std::function<void(size_t)>& select) {
  std::vector<std::string> names;
  for (const auto& language : languages) names.push_back(language.display);
  auto page = std::make_unique<ListPage>(this, QRect(43, 104, 405, 156), QRect(45, 106, 400, 152),
                                         ToQtList(names));
  QListWidget* list = page->list();
  list->setObjectName("languageList");
  // The title is fixed English because no pack language has been chosen yet.
  SetPage(std::move(page), "Please select a language:");
  // Next stays disabled until a row is chosen.
  back_->setEnabled(false);
  next_->setEnabled(false);
  exit_->setEnabled(true);
  // Each choice selects the session language, switches Qt's own translation to it and refreshes
  // the button captions; row -1, as reported while clearing, is ignored.
  connect(list, &QListWidget::currentRowChanged, this, [this, select](int row) {
    if (row < 0) return;
    select(static_cast<size_t>(row));
    ui::UseQtTranslation(session_.language());
    RefreshButtons();
    next_->setEnabled(true);
  });
  const PageAction action = RunPage(QStringLiteral("language"));  // Back stays disabled here
  // Dropping the page destroys the list, and Qt removes its connections along with it.
  SetPage(nullptr, {});
  return action;
}

PageAction InstallerWindow::AboutPage(const std::string& title, const std::string& text) {
  auto page = std::make_unique<TextPage>(this, ui::FromAnsiForDisplay(text));
  page->text()->setObjectName("aboutText");
  SetPage(std::move(page), title);
  back_->setEnabled(false);
  next_->setEnabled(true);
  exit_->setEnabled(true);
  const PageAction action = RunPage(QStringLiteral("about"));  // Back stays disabled here
  SetPage(nullptr, {});
  return action;
}

PageChoice InstallerWindow::CopyChoicePage(const std::string& title,
                                           const std::vector<std::string>& executables) {
  // The class name is qualified because this member function has the same name.
  auto page = std::make_unique<installer_ui::CopyChoicePage>(this, ToQtList(executables));
  QListWidget* list = page->list();
  SetPage(std::move(page), title);
  back_->setEnabled(true);
  next_->setEnabled(false);
  exit_->setEnabled(true);
  // Next is enabled exactly while a row is current.
  connect(list, &QListWidget::currentRowChanged, this,
          [this](int row) { next_->setEnabled(row >= 0); });
  const PageAction action = RunPage(QStringLiteral("copy choice"));
  // The row is read before SetPage destroys the list.
  const int row = list->currentRow();
  SetPage(nullptr, {});
  if (action == PageAction::kNext && row >= 0) return PageChoice::Copy(static_cast<size_t>(row));
  // Back stays Back; any other outcome without a chosen row becomes Exit.
  return action == PageAction::kBack ? PageChoice::Back() : PageChoice::Exit();
}

PageChoice InstallerWindow::NotFoundPage(const std::string& title, const std::string& text,
                                         const std::string& browser_title) {
  auto page = std::make_unique<TextPage>(this, ui::FromAnsiForDisplay(text));
  page->text()->setObjectName("notFoundText");
  SetPage(std::move(page), title);
  back_->setEnabled(true);
  next_->setEnabled(true);
  exit_->setEnabled(true);
  // Next opens the folder browser, and the page repeats until a folder is picked or Back or Exit
  // is pressed.
  for (;;) {
    const PageAction action = RunPage(QStringLiteral("not found"));
    if (action != PageAction::kNext) {
      SetPage(nullptr, {});
      return action == PageAction::kBack ? PageChoice::Back() : PageChoice::Exit();
    }
    // A cancelled browser keeps the page.
    if (auto folder = browser_(ui::FromAnsiForDisplay(browser_title))) {
      SetPage(nullptr, {});
      return PageChoice::Folder(std::move(*folder));
    }
  }
}

// Unlike the other pages this does not wait. It shows the page, disables all three buttons and
// sets installing_ so that closing the window is ignored, then returns; the caller reports
// progress through Step.
void InstallerWindow::BeginProgress(const std::string& title) {
  auto page = std::make_unique<ProgressPage>(this);
  ProgressPage* progress = page.get();
  SetPage(std::move(page), title);
  // Set after SetPage, since SetPage clears progress_.
  progress_ = progress;
  progress_->elapsed()->setText(ui::FromAnsiForDisplay(session_.texts().ElapsedLabel(0)));
  back_->setEnabled(false);
  next_->setEnabled(false);
  exit_->setEnabled(false);
  installing_ = true;
  emit pageShown(QStringLiteral("progress"));
}

void InstallerWindow::Step(const installer::ProgressStep& step, const std::string& elapsed) {
  if (!progress_) return;
  // A total of 0 still gives the valid range 0..1; for example, total 0 and done 0 shows an empty
  // bar.
  progress_->bar()->setRange(0, std::max(step.total, 1));
  progress_->bar()->setValue(step.done);
  progress_->elapsed()->setText(ui::FromAnsiForDisplay(elapsed));
  // No event loop of this window runs during the installation, so events are pumped here to keep
  // the window painted and responsive.
  QCoreApplication::processEvents();
}

// Back and Next stay disabled from BeginProgress, and only Exit, after the exit question, ends the
// wait; any other result reruns the finished page.
void InstallerWindow::WaitForExit() {
  installing_ = false;
  exit_->setEnabled(true);
  while (RunPage(QStringLiteral("finished")) != PageAction::kExit) {
  }
}

// closing_ is set before close() so that closeEvent accepts the event instead of asking the exit
// question.
void InstallerWindow::Close() {
  closing_ = true;
  SetPage(nullptr, {});
  close();
}

}  // namespace installer_ui
