// The windows in English as a player sees them: every page and dialog checked like the Russian
// ones (no text cut, no control covered), with screenshots english-*.png beside russian-*.png.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include "lang/interface_language.h"
#include "lang/language_settings.h"
#include "lang/translation_store.h"
#include "platform/text.h"
#include "shell/program_settings.h"
#include "shell/shared_texts.h"
#include "tests/ui/configurator/language_fixture.h"
#include "tests/ui/layout_check.h"
#include "ui/configurator/about_window.h"
#include "ui/configurator/components_window.h"
#include "ui/configurator/error_window.h"
#include "ui/configurator/generation_window.h"
#include "ui/configurator/new_version_window.h"
#include "ui/configurator/program_settings_window.h"
#include "ui/configurator/support_window.h"
#include "ui/configurator/unit_info_window.h"
#include "ui/configurator/update_checks.h"
#include "ui/configurator/window_generation_host.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// The language fixture supplies the packs and puts the language state back after each test.
class LanguageLookTest : public LanguageFixture {};

TEST_F(LanguageLookTest, EveryPageInEnglishAndInRussianShowsWhole) {
  auto window = MakeWindow();
  window->show();
  // Waits until the window is on screen, so layout checks and screenshots see its final geometry.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  // A factory called once per language, so each pass gets fresh entries bound to the same window.
  const auto pages = [&window] {
    std::vector<layout_check::Page> list;
    // Fourteen pages shown by index, with names padded to two digits: index 3 gives page-03.
    for (int index = 0; index < 14; ++index) {
      list.push_back({QString("page-%1").arg(index, 2, 10, QChar('0')),
                      [&window, index] { window->ShowPage(index); }});
    }
    return list;
  };
  QStringList faults =
      layout_check::CheckPages(window.get(), pages(), {VORNAK_SCREENSHOT_DIR, "russian"});
  // Triggers the menu item whose object name is English, as a click would.
  for (QAction* item : window->controls().FindAs<QMenu>("MenuLanguage")->actions()) {
    if (item->objectName() == "English") item->trigger();
  }
  ASSERT_EQ(lang::InterfaceLanguage(), "English");
  faults += layout_check::CheckPages(window.get(), pages(), {VORNAK_SCREENSHOT_DIR, "english"});

  // These dialogs are made after the switch, so they are built in English.
  WindowGenerationHost host(*window, window->program_settings());
  GenerationWindow generation(host, window.get(), root_ / "Desktop");
  shell::ProgramSettings settings;
  ProgramSettingsWindow program_settings(settings, nullptr);
  // Each dialog is shown, checked under its object name, then hidden before the next one.
  for (QDialog* dialog : std::initializer_list<QDialog*>{&generation, &program_settings}) {
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    faults += layout_check::CheckPage(dialog, dialog->objectName(),
                                      {VORNAK_SCREENSHOT_DIR, "english-dialog"});
    dialog->hide();
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// The error, update and information windows in Russian and in English, each page shown whole.
TEST_F(LanguageLookTest, TheErrorUpdateAndInformationWindowsShowWholeInBothLanguages) {
  auto window = MakeWindow();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  // The check environment is offline and has a fixed clock, and it reads the current interface
  // language on each call.
  updates::CheckEnvironment env;
  env.program_folder = root_ / "Program";
  env.folders = {root_ / "Checks/Settings", root_ / "Checks/Temp"};
  env.connected = [] { return false; };
  env.now = [] { return platform::LocalDateTime{2026, 12, 13, 12, 0, 0}; };
  env.interface_language = [] { return lang::InterfaceLanguage(); };
  UpdateChecks checks(nullptr, root_ / "Program", env);
  // Makes every dialog anew on each call, so the second call builds them in the language then in
  // force.
  const auto check = [&](const QString& prefix) {
    // Made anew each time, so the description is there each time.
    root_.Write("Checks/Settings/VKNewVersion150_CNVTrue.txt",
                platform::Ansi("1.6.0.0\r\n20.12.2026\r\nhttps://example.com/dl\r\n1536\r\n"
                               "Новые юниты\r\n"));
    const layout_check::Options options{VORNAK_SCREENSHOT_DIR, prefix};
    QStringList faults;
    const auto shoot = [&](QDialog* dialog, const std::vector<layout_check::Page>& pages) {
      dialog->show();
      // A dialog that is never exposed is recorded as a fault, and its pages are still checked.
      if (!QTest::qWaitForWindowExposed(dialog)) faults << dialog->objectName() + ": not shown";
      faults += layout_check::CheckPages(dialog, pages, options);
      dialog->hide();
    };
    ErrorForm error(ErrorForm::Mode::kError, {});
    shoot(&error,
          {{"TUFormError-error", [] {}}, {"TUFormError-report", [&] { error.ReportToMaker(); }}});
    ErrorForm review(ErrorForm::Mode::kReview, {});
    UnitInfoWindow unit_info(fs::path(VORNAK_SAMPLE_DATA) / "New/AV_Biplane/InfoBigRus.txt",
                             nullptr);
    SupportWindow support(root_ / "Program", lang::InterfaceLanguage(), nullptr);
    AboutWindow about(lang::InterfaceLanguage(), nullptr);
    shell::ProgramSettings settings;
    ProgramSettingsWindow program_settings(settings, nullptr, {}, window->update_checks());
    NewVersionWindow new_version(checks.new_version_check(), nullptr);
    ComponentsWindow components(checks, nullptr);
    for (QDialog* dialog : std::initializer_list<QDialog*>{
             &review, &unit_info, &support, &about, &program_settings, &new_version, &components}) {
      // Both error forms share one object name, so the review form gets a name of its own and its
      // screenshot doesn't overwrite the other's.
      const QString name = dialog == &review ? "TUFormError-review" : dialog->objectName();
      shoot(dialog, {{name, [] {}}});
    }
    return faults;
  };
  // Russian first, as the fixture starts there.
  QStringList faults = check("russian-dialog");
  for (QAction* item : window->controls().FindAs<QMenu>("MenuLanguage")->actions()) {
    if (item->objectName() == "English") item->trigger();
  }
  ASSERT_EQ(lang::InterfaceLanguage(), "English");
  faults += check("english-dialog");
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

}  // namespace
}  // namespace ui
