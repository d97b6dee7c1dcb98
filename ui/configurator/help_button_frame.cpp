/*
 * Builds the help frame's two buttons and ties them to the shared language state from
 * lang::CurrentLanguageState(). The constructor enables "?" only when help is available and fills
 * the language menu only when several languages have help pages. OpenHelp opens whatever help.file
 * the state holds at click time. Picking a menu item rewrites help_language and help.file, so the
 * next "?" click opens the new page. Each handler runs inside errors::Guarded with its own code.
 */
#include "ui/configurator/help_button_frame.h"

#include <QActionGroup>
#include <QHBoxLayout>

#include "errors/guard.h"
#include "lang/language_settings.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/settings_service.h"
#include "ui/qt_edge/ansi_text.h"

namespace ui {

HelpButtonFrame::HelpButtonFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("TUFrameHlpBtn");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  help_ = new QPushButton("?", this);
  help_->setObjectName("HlpBtn");
  languages_ = new QToolButton(this);
  languages_->setObjectName("BitBtn1");
  languages_->setArrowType(Qt::DownArrow);
  languages_->setPopupMode(QToolButton::InstantPopup);
  menu_ = new QMenu(this);
  languages_->setMenu(menu_);
  layout->addWidget(help_);
  layout->addWidget(languages_);
  connect(help_, &QPushButton::clicked, this, &HelpButtonFrame::OpenHelp);
  const lang::HelpState& help = lang::CurrentLanguageState().help;
  help_->setEnabled(help.available);
  languages_->setVisible(help.several_languages);
  if (help.several_languages) InitPopUpMenu();
}

void HelpButtonFrame::OpenHelp() const {
  errors::Guarded("UHB.001-01", [] {
    const auto& file = lang::CurrentLanguageState().help.file;
    // An empty help.file means no page is known, and nothing is opened.
    if (!file.empty()) platform::CurrentDialogs().ShellOpen(platform::PathToAnsi(file));
  });
}

void HelpButtonFrame::InitPopUpMenu() {
  errors::Guarded("UHB.004-01", [&] {
    menu_->clear();
    lang::LanguageState& state = lang::CurrentLanguageState();
    auto* group = new QActionGroup(menu_);
    for (const std::string& language : lang::HelpLanguages(state.language_folder)) {
      QAction* item = menu_->addAction(FromAnsi(language));
      item->setObjectName(FromAnsi(language));
      item->setCheckable(true);
      group->addAction(item);
      // While the menu is built, the item of the saved help language is checked and its page
      // becomes help.file, so the state agrees with the check mark; when no language matches,
      // nothing is checked and help.file stays as it was.
      if (language == state.settings.help_language) {
        item->setChecked(true);
        state.help.file = lang::HelpPage(state.language_folder, language);
      }
      // The item's object name holds the language, and ChangePopUpMenu reads it back from there.
      connect(item, &QAction::triggered, this, [this, item] { ChangePopUpMenu(item); });
    }
  });
}

void HelpButtonFrame::ChangePopUpMenu(QAction* item) {
  errors::Guarded("UHB.003-01", [&] {
    lang::LanguageState& state = lang::CurrentLanguageState();
    const std::string language = ToAnsi(item->objectName());
    // A language whose help page is not a file is ignored, and neither the settings nor the help
    // state change.
    if (!platform::IsFile(lang::HelpPage(state.language_folder, language))) return;
    state.settings.help_language = language;
    state.help.help_language = language;
    state.help.file = lang::HelpPage(state.language_folder, language);
    // run_only is set when the language came from the command line, so the choice is then kept out
    // of the settings file.
    if (!state.run_only) lang::SaveLanguageSettings(shell::Settings(), state.settings);
  });
}

}  // namespace ui
