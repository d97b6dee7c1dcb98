/*
 * Builds and shows the modal about dialog. It holds the program name, version, purpose and maker
 * labels, a link line chosen by interface language, an optional translator credit taken from the
 * current language pack, and an Ok button that accepts. Each control is registered in controls_
 * under a fixed name before TranslateWindow runs. OpenAboutWindow runs the dialog inside a guarded
 * block coded "UA.001-01"; link clicks run under "UA.002-01".
 */
#include "ui/configurator/about_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "errors/guard.h"
#include "lang/interface_language.h"
#include "lang/language_settings.h"
#include "platform/dialogs.h"
#include "shell/program_identity.h"
#include "ui/configurator/window_translation.h"
#include "ui/qt_edge/ansi_text.h"

namespace ui {

AboutWindow::AboutWindow(const std::string& language, QWidget* owner) : QDialog(owner) {
  setObjectName("TFormAbout");
  setWindowTitle(U("О программе..."));
  auto* layout = new QVBoxLayout(this);
  auto* name = controls_.Add(new QLabel(FromAnsi(shell::kProgramName), this), "LabelName");
  // The name font is the label's own font, six points larger and bold: a 9-point default becomes
  // 15.
  QFont big = name->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  name->setFont(big);
  layout->addWidget(name, 0, Qt::AlignHCenter);
  layout->addWidget(
      controls_.Add(
          new QLabel("Version: " + FromAnsi(shell::kProgramVersion) + "  \"Vodevir\"", this),
          "LabelVersion"),
      0, Qt::AlignHCenter);
  layout->addWidget(
      controls_.Add(new QLabel(U("Настройка мода для Civilization 4: Beyond the Sword"), this),
                    "LabelPurpose"),
      0, Qt::AlignHCenter);
  layout->addWidget(controls_.Add(new QLabel(U("Автор: Ostrel"), this), "LabelMaker"), 0,
                    Qt::AlignHCenter);
  // The language argument is used only here, to pick which of the two pages is linked.
  const QString page = lang::IsRussian(language) ? "https://vornak-tq.example.org/ru"
                                                 : "https://vornak-tq.example.org/en";
  const QString mail = "ostrel@vornak-tq.example.org";
  auto* links = controls_.Add(
      new QLabel(QString("<a href=\"%1\">%1</a><br><a href=\"mailto:%2\">%2</a>").arg(page, mail),
                 this),
      "LabelLinks");
  links->setTextFormat(Qt::RichText);
  links->setAlignment(Qt::AlignHCenter);
  // Links go through the program's own shell service, as every other link of the program.
  connect(links, &QLabel::linkActivated, this, [](const QString& target) {
    errors::Guarded("UA.002-01", [&] { platform::CurrentDialogs().ShellOpen(ToAnsi(target)); });
  });
  layout->addWidget(links, 0, Qt::AlignHCenter);
  // The translator of the language in force, shown when its pack names one.
  const lang::TranslatorCredit& credit = lang::CurrentLanguageState().credit;
  // Any one non-empty field counts as a credit; otherwise the heading and credit labels are still
  // built and registered but hidden.
  const bool credited = !credit.author.empty() || !credit.url.empty() || !credit.mail.empty();
  auto* translation = controls_.Add(new QLabel(U("Перевод:"), this), "LabelTranslation");
  translation->setVisible(credited);
  layout->addWidget(translation, 0, Qt::AlignHCenter);
  QStringList lines;
  // The label is rich text, so pack text is HTML-escaped and markup in it shows literally.
  if (!credit.author.empty()) lines << FromAnsi(credit.author).toHtmlEscaped();
  // Each pair is a link target and its shown text. With an empty mail the target is still
  // "mailto:" but the shown text is empty, so the entry is skipped below.
  for (const auto& [target, shown] :
       {std::pair{FromAnsi(credit.url), FromAnsi(credit.url)},
        std::pair{"mailto:" + FromAnsi(credit.mail), FromAnsi(credit.mail)}}) {
    if (shown.isEmpty()) continue;
    // Only web and mail addresses become links; anything else in the pack is shown as text.
    const bool link = target.startsWith("http://") || target.startsWith("https://") ||
                      target.startsWith("mailto:");
    // Entries, author first, become one line each, joined by <br>.
    lines << (link ? QString("<a href=\"%1\">%2</a>")
                         .arg(target.toHtmlEscaped(), shown.toHtmlEscaped())
                   : shown.toHtmlEscaped());
  }
  // NTC: the credit keeps the pack's own text when the window is translated.
  auto* translator = controls_.Add(new QLabel(lines.join("<br>"), this), "NTCLabelTranslator");
  translator->setTextFormat(Qt::RichText);
  translator->setAlignment(Qt::AlignHCenter);
  translator->setVisible(credited);
  connect(translator, &QLabel::linkActivated, this, [](const QString& target) {
    errors::Guarded("UA.002-01", [&] { platform::CurrentDialogs().ShellOpen(ToAnsi(target)); });
  });
  layout->addWidget(translator, 0, Qt::AlignHCenter);
  auto* ok = controls_.Add(new QPushButton("Ok", this), "ButtonOk");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  // Runs last so every control above is already in controls_ when the window is translated.
  TranslateWindow(TranslationMode::kCreated, this, controls_);
}

void OpenAboutWindow(QWidget* owner) {
  errors::Guarded("UA.001-01", [&] {
    AboutWindow window(lang::InterfaceLanguage(), owner);
    // Declared after the window, so the modal scope ends before the window is destroyed when the
    // block returns.
    platform::ModalWindowScope modal;
    window.exec();
  });
}

}  // namespace ui
