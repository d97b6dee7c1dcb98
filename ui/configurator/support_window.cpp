/*
 * Builds the support dialog. The constructor resolves the language folder from the interface
 * language, looks for the optional help page, and adds two banners through AddBanner, each a
 * picture, a read-only HTML snippet and a copy button. Pictures that fail to load are recorded and
 * given their text only after the window translation has run, using the translated MSG1 label and
 * the file name. OpenSupportWindow builds the dialog for the current interface language and runs
 * it modally.
 */
#include "ui/configurator/support_window.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>

#include "errors/guard.h"
#include "lang/interface_language.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "ui/configurator/window_translation.h"
#include "ui/qt_edge/ansi_text.h"

namespace ui {
namespace {

constexpr char kRussianPage[] = "https://vornak-tq.example.org/ru";
constexpr char kEnglishPage[] = "https://vornak-tq.example.org/en";
constexpr char kBannerFolder[] = "https://vornak-tq.example.org/banners/";

}  // namespace

// The size attributes are added only when both sides are positive; a null pixmap reports 0 × 0, so
// a banner that failed to load gets HTML without width and height. An 88 × 31 banner, for example,
// adds width="88" height="31".
QString SupportWindow::BannerHtml(const QString& banner, int width, int height, bool russian) {
  const QString page = russian ? kRussianPage : kEnglishPage;
  QString size;
  if (width > 0 && height > 0) {
    size = QString(" width=\"%1\" height=\"%2\"").arg(width).arg(height);
  }
  return QString(
             "<a href=\"%1\" target=\"_blank\"><img src=\"%2%3\"%4 border=\"0\" "
             "alt=\"Vornak.TQ - Civilization 4 BtS\"></a>")
      .arg(page, QString(kBannerFolder), banner, size);
}

SupportWindow::SupportWindow(const std::filesystem::path& program_folder,
                             const std::string& language, QWidget* owner)
    : QDialog(owner), russian_(lang::IsRussian(language)) {
  setObjectName("TFormSupport");
  setWindowTitle(U("Поддержать программу..."));
  const std::filesystem::path languages = program_folder / "Language";
  const std::string folder = russian_ ? "Russian" : "English";
  // When ResolveInside gives no path, the plain joined path is used, so language_folder_ is set in
  // every case even if that folder does not exist.
  language_folder_ = platform::ResolveInside(languages, folder).value_or(languages / folder);
  // other_programs_ stays empty unless the page resolves and is a file, and the button below is
  // enabled by that same test.
  if (const auto page = platform::ResolveInside(language_folder_, "Help\\OtherSoft.htm");
      page && platform::IsFile(*page)) {
    other_programs_ = *page;
  }

  auto* layout = new QGridLayout(this);
  auto* intro = controls_.Add(
      new QLabel(U("Если вам нравится программа, поставьте её баннер на свой сайт или в подпись "
                   "на форуме: скопируйте HTML-код под картинкой."),
                 this),
      "LabelIntro");
  intro->setWordWrap(true);
  layout->addWidget(intro, 0, 0, 1, 2);
  // Each banner uses two grid rows, the picture and then the snippet with its copy button, so the
  // banners start at rows 1 and 3 and the bottom buttons go on row 5.
  AddBanner("small.gif", "NTCImageSmall", "NTCMemoSmall", "ButtonCopySmall", layout, 1);
  AddBanner("big.gif", "NTCImageBig", "NTCMemoBig", "ButtonCopyBig", layout, 3);

  auto* other =
      controls_.Add(new QPushButton(U("Другие программы Ostrel..."), this), "ButtonOtherPrograms");
  other->setEnabled(!other_programs_.empty());
  connect(other, &QPushButton::clicked, this, &SupportWindow::OpenOtherPrograms);
  layout->addWidget(other, 5, 0, Qt::AlignLeft);
  auto* close_button = controls_.Add(new QPushButton(U("Закрыть"), this), "ButtonClose");
  close_button->setDefault(true);
  connect(close_button, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close_button, 5, 1, Qt::AlignRight);
  AddHiddenLabel(controls_, this, "MSG1", U("нет картинки"));
  TranslateWindow(TranslationMode::kCreated, this, controls_);
  // The pictures (their names begin with NTC) keep what they show; a missing one says so in the
  // window's language.
  for (const auto& [picture, file] : missing_pictures_) {
    picture->setText("(" + controls_.FindAs<QLabel>("MSG1")->text() + " " + file + ")");
  }
}

void SupportWindow::AddBanner(const char* file, const char* picture_name, const char* text_name,
                              const char* copy_name, QGridLayout* layout, int row) {
  auto* picture = controls_.Add(new QLabel(this), picture_name);
  picture->setAlignment(Qt::AlignCenter);
  QPixmap banner;
  if (const auto path = platform::ResolveInside(language_folder_, file)) {
    banner.load(QString::fromStdString(path->string()));
  }
  // When no path resolves or the load fails, the pixmap stays null; the label is recorded so that
  // the constructor can give it text once translation is done.
  if (banner.isNull()) {
    missing_pictures_.push_back({picture, file});
  } else {
    picture->setPixmap(banner);
  }
  layout->addWidget(picture, row, 0, 1, 2);
  auto* text = controls_.Add(new QPlainTextEdit(this), text_name);
  text->setReadOnly(true);
  // The snippet uses the loaded size, so a missing picture's HTML carries no size attributes.
  text->setPlainText(BannerHtml(file, banner.width(), banner.height(), russian_));
  text->setFixedHeight(80);
  layout->addWidget(text, row + 1, 0);
  auto* copy = controls_.Add(new QPushButton(U("Копировать"), this), copy_name);
  connect(copy, &QPushButton::clicked, this, [text] {
    errors::Guarded("SP.002-01", [&] {
      // The whole snippet is selected visibly, so the user sees what is placed on the clipboard.
      text->selectAll();
      QGuiApplication::clipboard()->setText(text->toPlainText());
    });
  });
  layout->addWidget(copy, row + 1, 1, Qt::AlignTop);
}

void SupportWindow::OpenOtherPrograms() {
  errors::Guarded("SP.003-01", [&] {
    if (!other_programs_.empty()) {
      platform::CurrentDialogs().ShellOpen(platform::PathToAnsi(other_programs_));
    }
  });
}

void OpenSupportWindow(const std::filesystem::path& program_folder, QWidget* owner) {
  errors::Guarded("SP.001-01", [&] {
    // The window lives on the stack, so it is destroyed as soon as exec returns inside the guard.
    SupportWindow window(program_folder, lang::InterfaceLanguage(), owner);
    platform::ModalWindowScope modal;
    window.exec();
  });
}

}  // namespace ui
