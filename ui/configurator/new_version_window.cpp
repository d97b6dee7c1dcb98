/*
 * Builds the new-version dialog in code, registering each control in controls_ by name so that
 * TranslateWindow and controls() can reach it. After building, it picks the description file from
 * the interface language and the English preference, then fills the fields from that file. If the
 * read fails, read_ok_ is false and the window rejects itself at its first show. Never-remind
 * writes a marker and accepts, open-page opens the link and accepts, and remind-later rejects. The
 * destructor tells the check that the window has closed.
 */
#include "ui/configurator/new_version_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "errors/guard.h"
#include "lang/interface_language.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "shell/program_identity.h"
#include "ui/configurator/window_translation.h"
#include "ui/qt_edge/ansi_text.h"
#include "updates/description.h"
#include "updates/server_settings.h"

namespace ui {

NewVersionWindow::NewVersionWindow(updates::NewVersionCheck& check, QWidget* owner)
    : QDialog(owner), check_(check) {
  setObjectName("TUFormNewVerExists");
  // The title hint together with CustomizeWindowHint leaves a title bar without close, minimise or
  // maximise buttons.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::CustomizeWindowHint);
  setFixedSize(464, 396);
  setWindowTitle(FromAnsi(shell::kProgramName));
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout();
  auto* icon = controls_.Add(new QLabel(this), "Image1");
  icon->setFixedSize(48, 48);
  // Falls back to the style's information icon when the application has no window icon.
  icon->setPixmap(QApplication::windowIcon().isNull()
                      ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48)
                      : QApplication::windowIcon().pixmap(48, 48));
  top->addWidget(icon);
  auto* header = controls_.Add(
      new QLabel(U("Вышла новая версия программы %s").replace("%s", FromAnsi(shell::kProgramName)),
                 this),
      "Panel1");
  QFont bold = header->font();
  bold.setBold(true);
  header->setFont(bold);
  top->addWidget(header, 1);
  layout->addLayout(top);

  auto* fields = new QGridLayout();
  fields->addWidget(controls_.Add(new QLabel(U("Версия:"), this), "Label2"), 0, 0);
  version_ = controls_.Add(new QLineEdit(this), "NTCLabeledEdit1");
  version_->setReadOnly(true);
  fields->addWidget(version_, 0, 1);
  fields->addWidget(controls_.Add(new QLabel(U("Дата обновления:"), this), "Label3"), 1, 0);
  date_ = controls_.Add(new QLineEdit(this), "NTCLabeledEdit2");
  date_->setReadOnly(true);
  fields->addWidget(date_, 1, 1);
  layout->addLayout(fields);

  auto* changes_row = new QHBoxLayout();
  changes_row->addWidget(controls_.Add(new QLabel(U("Изменения в новой версии:"), this), "Label4"),
                         1);
  language_panel_ = controls_.Add(new QWidget(this), "NTCPanel");
  auto* language_row = new QHBoxLayout(language_panel_);
  language_row->setContentsMargins(0, 0, 0, 0);
  language_row->addWidget(new QLabel("Language:", language_panel_));
  language_ = controls_.Add(new QComboBox(language_panel_), "NTCComboBox1");
  // Index 0 is English and index 1 is Russian. ChooseSuffix relies on this order, and
  // LanguageChosen relies on the text "Russian".
  language_->addItems({"English", "Russian"});
  language_row->addWidget(language_);
  changes_row->addWidget(language_panel_);
  layout->addLayout(changes_row);
  changes_ = controls_.Add(new QPlainTextEdit(this), "NTCMemo1");
  changes_->setReadOnly(true);
  layout->addWidget(changes_, 1);

  open_page_ = controls_.Add(new QPushButton(U("Открыть страницу co ссылкой для скачивания"), this),
                             "Button3");
  layout->addWidget(open_page_);
  auto* buttons = new QHBoxLayout();
  auto* never = controls_.Add(new QPushButton(U("Больше не напоминать"), this), "Button1");
  auto* later = controls_.Add(new QPushButton(U("Напомнить позже"), this), "Button2");
  later->setToolTip(U("Напомнить о наличии новой версии при следующем запуске программы"));
  buttons->addWidget(never);
  buttons->addWidget(later);
  layout->addLayout(buttons);
  status_ = controls_.Add(new QLabel(this), "StatusBar1");
  status_->setFrameShape(QFrame::Panel);
  status_->setFrameShadow(QFrame::Sunken);
  layout->addWidget(status_);
  // The size format is kept in a hidden label so that it is translated with the window.
  // ReadDescription fills its two %s with kilobytes and megabytes.
  size_format_ = AddHiddenLabel(controls_, this, "Label1",
                                U("Размер новой версии  в режиме обновления: %s КБ (%s МБ)"));

  connect(never, &QPushButton::clicked, this, &NewVersionWindow::DoNotRemind);
  connect(later, &QPushButton::clicked, this, &QDialog::reject);
  connect(open_page_, &QPushButton::clicked, this, &NewVersionWindow::OpenDownloadPage);
  connect(language_, &QComboBox::activated, this, &NewVersionWindow::LanguageChosen);

  errors::Guarded("CNV.005-01", [&] {
    TranslateWindow(TranslationMode::kCreated, this, controls_);
    // Set again after translation, so the title is the program name whatever translation did.
    setWindowTitle(FromAnsi(shell::kProgramName));
    const std::string language = check_.environment().interface_language();
    const bool english_exists =
        platform::IsFile(updates::DescriptionFile(check_.environment().folders, "Eng"));
    // The switch is offered only for an interface language that is neither English nor Russian,
    // and only when an English description exists.
    language_panel_->setVisible(language != "English" && !lang::IsRussian(language) &&
                                english_exists);
    ChooseSuffix();
    // If the block ends before this assignment, read_ok_ keeps its false default.
    read_ok_ = ReadDescription();
  });
}

// Runs on every path that destroys the window.
NewVersionWindow::~NewVersionWindow() { check_.WindowClosed(); }

void NewVersionWindow::ChooseSuffix() {
  errors::Guarded("CNV.004-01", [&] {
    const std::string language = check_.environment().interface_language();
    const bool english_exists =
        platform::IsFile(updates::DescriptionFile(check_.environment().folders, "Eng"));
    suffix_ = updates::WindowSuffix(language, check_.prefer_english(), english_exists);
    // An empty suffix shows the Russian item (index 1), and any other suffix shows the English
    // item (index 0).
    language_->setCurrentIndex(suffix_.empty() ? 1 : 0);
  });
}

bool NewVersionWindow::ReadDescription() {
  return errors::Guarded("CNV.003-02", [&] {
    const updates::CheckFolders& folders = check_.environment().folders;
    const auto bytes = platform::ReadFileBytes(updates::DescriptionFile(folders, suffix_));
    // A missing file and an unparsable one both leave description empty.
    const auto description = bytes ? updates::ParseDescription(*bytes) : std::nullopt;
    // The change list is cleared first, so a failed reread after a language switch shows no stale
    // changes.
    changes_->clear();
    if (!description) {
      // A description that cannot be shown goes with its twin; the check will bring a new one.
      platform::RemoveFileQuietly(updates::DescriptionFile(folders, ""));
      platform::RemoveFileQuietly(updates::DescriptionFile(folders, "Eng"));
      return false;
    }
    version_->setText(FromAnsi(description->version));
    date_->setText(FromAnsi(description->date));
    download_page_ = description->download_page;
    // The page button is usable only when the description named a page.
    open_page_->setEnabled(!download_page_.empty());
    const std::string kilobytes = std::to_string(description->size_kb);
    // For example, a size_kb of 2048 fills the format with "2048" and MegabytesText(2048).
    status_->setText(FromAnsi(platform::FormatMessage(
        ToAnsi(size_format_->text()), {kilobytes, updates::MegabytesText(description->size_kb)})));
    QStringList lines;
    for (const std::string& line : description->changes) lines << FromAnsiForDisplay(line);
    changes_->setPlainText(lines.join('\n'));
    return true;
  });
}

void NewVersionWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The zero-delay timer rejects right after the show completes, not in the middle of it.
  if (!read_ok_) QTimer::singleShot(0, this, &QDialog::reject);
}

void NewVersionWindow::DoNotRemind() {
  errors::Guarded("CNV.001-01", [&] {
    const updates::CheckFolders& folders = check_.environment().folders;
    // The settings folder is created first, so the marker can be written even before the folder
    // exists.
    std::filesystem::create_directories(folders.settings);
    platform::WriteFileAtomic(updates::DoNotRemindMarker(folders), "");
  });
  accept();
}

void NewVersionWindow::OpenDownloadPage() {
  errors::Guarded("CNV.007-01", [&] {
    // Only an http or https address ever reaches the shell (the parser drops anything else).
    if (updates::IsWebAddress(download_page_)) {
      platform::CurrentDialogs().ShellOpen(download_page_);
    }
  });
  accept();
}

void NewVersionWindow::LanguageChosen(int index) {
  errors::Guarded("CNV.008-01", [&] {
    // Any item other than "Russian" counts as a preference for English.
    check_.set_prefer_english(language_->itemText(index) != "Russian");
    ChooseSuffix();
    read_ok_ = ReadDescription();
  });
  // A description that fails to load after a switch closes the window at once.
  if (!read_ok_) reject();
}

}  // namespace ui
