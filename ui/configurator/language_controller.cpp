/*
 * Drives the interface language: the start-up choice from the command line or the settings, the
 * switch from the Language menu, and the help menus. ChooseStartLanguage fills the shared
 * LanguageState through LoadLanguageState before the main window exists.
 * LanguageController::FirstShow then records the designed texts of the window, the procedures
 * frame and every holder frame into lang::RecordedDefaults before applying any language.
 * ApplyLanguage loads the store and detects help. Announce then retranslates every registered
 * window and frame and copies frame texts into the shared variables. save_ decides whether the
 * settings file is written.
 */
#include "ui/configurator/language_controller.h"

#include <QAction>
#include <algorithm>
#include <iostream>

#include "errors/guard.h"
#include "lang/interface_language.h"
#include "lang/language_settings.h"
#include "lang/translation_store.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/settings_service.h"
#include "shell/shared_texts.h"
#include "ui/configurator/start_windows.h"
#include "ui/configurator/window_translation.h"
#include "ui/qt_edge/ansi_text.h"
#include "ui/qt_edge/qt_dialogs.h"
#include "ui/qt_edge/qt_translation.h"

namespace ui {
namespace {

// An empty path means no help page, and nothing is opened.
void OpenHelpPage(const std::filesystem::path& page) {
  if (!page.empty()) platform::CurrentDialogs().ShellOpen(platform::PathToAnsi(page));
}

}  // namespace

// The labels start with the built-in shared texts, so the recorded defaults hold them;
// MsgNewComponents carries its caption in the tooltip.
ProceduresFrame::ProceduresFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(kFrameName);
  hide();
  const shell::SharedTexts texts = shell::BuiltInSharedTexts();
  AddHiddenLabel(controls_, this, "MsgSErrorCaption", FromAnsi(texts.warning_caption));
  AddHiddenLabel(controls_, this, "MsgSettingsRepair", FromAnsi(texts.settings_repair_format));
  AddHiddenLabel(controls_, this, "MsgNewComponents", FromAnsi(texts.new_components),
                 FromAnsi(texts.new_components_caption));
  AddHiddenLabel(controls_, this, "MsgOpenComponents", FromAnsi(texts.open_components_question));
}

// FindAs results are used unchecked, so all four names registered by the constructor must stay in
// controls_.
void ProceduresFrame::CopyTexts() const {
  errors::Guarded("UPT.001-01", [&] {
    shell::SharedTexts& texts = shell::CurrentSharedTexts();
    texts.warning_caption = ToAnsi(controls_.FindAs<QLabel>("MsgSErrorCaption")->text());
    texts.settings_repair_format = ToAnsi(controls_.FindAs<QLabel>("MsgSettingsRepair")->text());
    const QLabel* components = controls_.FindAs<QLabel>("MsgNewComponents");
    texts.new_components = ToAnsi(components->text());
    texts.new_components_caption = ToAnsi(components->toolTip());
    texts.open_components_question = ToAnsi(controls_.FindAs<QLabel>("MsgOpenComponents")->text());
  });
}

LanguageController::LanguageController(QWidget* window, const ControlRegistry& controls,
                                       QMenu* menu, std::filesystem::path language_folder,
                                       std::function<void()> after_change)
    : QObject(window),
      window_(window),
      controls_(controls),
      menu_(menu),
      group_(new QActionGroup(this)),
      language_folder_(std::move(language_folder)),
      after_change_(std::move(after_change)),
      frame_(new ProceduresFrame(window)) {}

// The order matters: the defaults are recorded before ApplyLanguage because translation overwrites
// the texts. Recording afterwards would store translated text as designed text. Holder frames must
// be added before this call, or their defaults are missing.
void LanguageController::FirstShow(bool save) {
  errors::Guarded("ULP.029-01", [&] {
    save_ = save;
    lang::LanguageState& state = lang::CurrentLanguageState();
    state.language_folder = language_folder_;
    state.installed = lang::FindInstalledLanguages(language_folder_);
    BuildMenu();
    // The designed texts are recorded once, before the first translation.
    std::vector<std::string>& defaults = lang::RecordedDefaults();
    // Assignment replaces any earlier record, and the frames' texts are then appended in a fixed
    // order: the procedures frame first, then the holders in the order they were added.
    defaults = RecordDefaultTexts(window_, controls_);
    const auto frame = RecordFrameDefaultTexts(frame_, frame_->controls());
    defaults.insert(defaults.end(), frame.begin(), frame.end());
    for (const HolderFrame& holder : holder_frames_) {
      const auto recorded = RecordFrameDefaultTexts(holder.frame, *holder.controls);
      defaults.insert(defaults.end(), recorded.begin(), recorded.end());
    }
    ApplyLanguage();
    BuildHelpMenu();
  });
}

void LanguageController::AddHolderFrame(QWidget* frame, const ControlRegistry& controls,
                                        std::function<void()> copy) {
  holder_frames_.push_back({frame, &controls, std::move(copy)});
}

// Each item's object name is the language folder, and the lambda keeps its own copy of the folder;
// group_ makes the check marks exclusive.
void LanguageController::BuildMenu() {
  menu_->clear();
  for (const lang::InstalledLanguage& language : lang::CurrentLanguageState().installed) {
    QAction* item = menu_->addAction(FromAnsi(language.Caption()));
    item->setObjectName(FromAnsi(language.folder));
    item->setCheckable(true);
    group_->addAction(item);
    const std::string name = language.folder;
    connect(item, &QAction::triggered, this, [this, name] { LanguageClicked(name); });
  }
  CheckCurrentItem();
}

void LanguageController::CheckCurrentItem() {
  for (QAction* item : menu_->actions()) {
    // Comparison ignores case, so an item named "english" is checked when the interface language
    // is "English".
    item->setChecked(platform::EqualsNoCase(ToAnsi(item->objectName()), lang::InterfaceLanguage()));
  }
}

void LanguageController::LanguageClicked(const std::string& language) {
  errors::Guarded("ULC.001-01", [&] {
    // Clicking the language in force again changes nothing.
    if (platform::EqualsNoCase(language, lang::InterfaceLanguage())) {
      // Puts the mark back on the language in force.
      CheckCurrentItem();
      return;
    }
    lang::SetInterfaceLanguage(language);
    save_ = true;  // a choice the user makes is kept
    ApplyLanguage();
  });
}

void LanguageController::ApplyLanguage() {
  errors::Guarded("ULP.025-01", [&] {
    lang::LanguageState& state = lang::CurrentLanguageState();
    const std::string& language = lang::InterfaceLanguage();
    // These steps run under their own code, ULP.024-01; the menu mark and the settings below are
    // outside this inner guard.
    errors::Guarded("ULP.024-01", [&] {
      state.credit = lang::LoadLanguageStore(lang::CurrentStore(), lang::RecordedDefaults(),
                                             language_folder_, language);
      state.help = lang::DetectHelp(language_folder_, language, state.settings.help_language);
      // The settings take the help language that DetectHelp settled on.
      state.settings.help_language = state.help.help_language;
      UseQtTranslation(language);
      Announce();
    });
    CheckCurrentItem();
    state.settings.language = language;
    // save_ is false only after FirstShow(false) and until the user picks a language, which keeps
    // a run-only language out of the file.
    if (save_) lang::SaveLanguageSettings(shell::Settings(), state.settings);
  });
}

// Order: the main window, then the procedures frame and its copy into the shared texts, then each
// holder frame and its copy. The help items follow, and after_change_ runs last so the window sees
// the final texts.
void LanguageController::Announce() {
  TranslateWindow(TranslationMode::kLanguageChanged, window_, controls_);
  TranslateFrame(TranslationMode::kLanguageChanged, frame_, frame_->controls());
  frame_->CopyTexts();
  for (const HolderFrame& holder : holder_frames_) {
    TranslateFrame(TranslationMode::kLanguageChanged, holder.frame, *holder.controls);
    if (holder.copy) holder.copy();
  }
  const lang::HelpState& help = lang::CurrentLanguageState().help;
  // With one help language the plain item is shown, and with several the item with the submenu;
  // both are disabled when no help is available.
  if (auto* plain = controls_.FindAs<QAction>("MenuHelp1")) {
    plain->setEnabled(help.available);
    plain->setVisible(!help.several_languages);
  }
  if (auto* choice = controls_.FindAs<QAction>("MenuHelp2")) {
    choice->setEnabled(help.available);
    choice->setVisible(help.several_languages);
  }
  if (after_change_) after_change_();
}

void LanguageController::BuildHelpMenu() {
  errors::Guarded("ULP.002-01", [&] {
    if (auto* plain = controls_.FindAs<QAction>("MenuHelp1")) {
      // help.file is read when the item is clicked, so it follows later language switches.
      connect(plain, &QAction::triggered, this, [] {
        errors::Guarded("UHB.001-01", [] { OpenHelpPage(lang::CurrentLanguageState().help.file); });
      });
    }
    auto* choice = controls_.FindAs<QAction>("MenuHelp2");
    if (!choice) return;
    auto* submenu = new QMenu(window_);
    // The submenu's pages are fixed here; each lambda keeps its own copy of the path.
    for (const std::string& language : lang::HelpLanguages(language_folder_)) {
      QAction* item = submenu->addAction(FromAnsi(language));
      // For example, language "English" gives the object name "EnglishHlp".
      item->setObjectName(FromAnsi(language + "Hlp"));
      const std::filesystem::path page = lang::HelpPage(language_folder_, language);
      connect(item, &QAction::triggered, this,
              [page] { errors::Guarded("UHB.005-01", [&] { OpenHelpPage(page); }); });
    }
    choice->setMenu(submenu);
  });
}

void LoadLanguageState(const std::filesystem::path& program_folder, QWidget* owner) {
  errors::Guarded("ULP.028-01", [&] {
    lang::LanguageState& state = lang::CurrentLanguageState();
    // Packs are looked for in the "Language" subfolder of the program folder.
    state.language_folder = program_folder / "Language";
    state.installed = lang::FindInstalledLanguages(state.language_folder);
    state.settings =
        lang::LoadLanguageSettings(shell::Settings(), state.language_folder, RefOf(owner));
  });
}

// The index advances only when nothing was erased, because an erase shifts the next argument into
// place i. For example, {"a","--language","de","b"} returns "de" and leaves {"a","b"}. When the
// option appears twice, the last value wins. A trailing "--language" with no value is left in
// place.
std::optional<std::string> TakeLanguageArgument(std::vector<std::string>& arguments) {
  std::optional<std::string> language;
  for (size_t i = 0; i < arguments.size();) {
    if (arguments[i] == "--language" && i + 1 < arguments.size()) {
      language = arguments[i + 1];
      arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                      arguments.begin() + static_cast<std::ptrdiff_t>(i + 2));
    } else if (arguments[i].rfind("--language=", 0) == 0) {
      // 11 is the length of "--language=", so "--language=de" gives "de".
      language = arguments[i].substr(11);
      arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  return language;
}

void ChooseStartLanguage(const std::optional<std::string>& given,
                         const std::filesystem::path& program_folder, QWidget* owner) {
  errors::Guarded("FC.003-01", [&] {
    LoadLanguageState(program_folder, owner);
    lang::LanguageState& state = lang::CurrentLanguageState();
    if (given) {
      // The command line speaks UTF-8; the packs' folder names are ANSI.
      const std::string name = platform::Utf8ToCp1251(*given);
      const auto installed = std::find_if(
          state.installed.begin(), state.installed.end(),
          [&](const auto& language) { return platform::EqualsNoCase(language.folder, name); });
      // run_only is set whether or not the language is found, so nothing chosen later in this run
      // is saved.
      state.run_only = true;
      if (installed != state.installed.end()) {
        lang::SetInterfaceLanguage(installed->folder);
      } else {
        std::cerr << "Vornak.TQ: the language \"" << *given
                  << "\" is not installed; the designed language is used\n";
        lang::SetInterfaceLanguage(lang::kDesignedLanguage);
      }
      return;
    }
    std::string language = state.settings.language;
    if (state.settings.first_run) {
      std::vector<QString> entries;
      for (const auto& installed : state.installed)
        entries.push_back(FromAnsi(installed.Caption()));
      const int chosen = FirstChooseDialog::Choose(entries, true);
      // A negative result from the dialog, e.g. -1, selects the first installed language.
      language = state.installed.at(static_cast<size_t>(std::max(chosen, 0))).folder;
      state.settings.language = language;
      state.settings.first_run = false;
      // Saved at once with first_run false, so the dialog does not come again at the next start.
      lang::SaveLanguageSettings(shell::Settings(), state.settings);
    }
    lang::SetInterfaceLanguage(language);
  });
}

}  // namespace ui
