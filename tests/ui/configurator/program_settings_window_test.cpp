/*
 * Drives the program settings window's folder choosers through a scripted folder picker and
 * scripted message boxes. A game folder chosen one level too high is corrected in both the
 * settings and the Edit1 box. A folder without the settings marker file, or a cancelled choice,
 * raises a warning instead. The second test shows that the warning's text and caption are taken
 * from a hidden label at the moment the warning is shown, so a language pack can replace them.
 */
#include "ui/configurator/program_settings_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "platform/dialogs.h"
#include "platform/text.h"
#include "shell/program_settings.h"
#include "tests/support/temp_folder.h"

namespace ui {
namespace {

TEST(ProgramSettingsWindow, TheFolderChoiceCorrectsOrWarns) {
  testing_support::TempFolder root;
  // Points OSTREL_REGISTRY at a file under the temporary root for the life of this test.
  testing_support::ScopedEnv registry("OSTREL_REGISTRY", (root / "Registry.txt").c_str());
  // Only the layout matters here: the executable sits one folder below the one the picker returns,
  // and the ini sits one folder below Docs.
  root.Write("Civ4/Beyond the Sword/Civ4BeyondSword.exe", "MZ");
  root.Write("Docs/My Games/Beyond the Sword/CivilizationIV.ini", "");
  platform::ScriptedDialogs dialogs;
  // Message boxes go to the scripted dialogs, which record them for the asserts; the global is
  // reset to nullptr at the end.
  platform::SetCurrentDialogs(&dialogs);
  shell::ProgramSettings settings;

  std::optional<QString> answer = QString::fromStdString((root / "Civ4").string());
  // The picker lambda captures answer by reference, so each reassignment below changes what the
  // next Choose call receives.
  ProgramSettingsWindow window(settings, nullptr,
                               [&](QWidget*, const QString&, const QString&) { return answer; });
  window.ChooseGameFolder();  // one level too high: corrected
  // Choosing root/Civ4 yields the subfolder that holds the executable, stored with a trailing
  // slash.
  EXPECT_EQ(settings.game_folder(), (root / "Civ4/Beyond the Sword").string() + "/");
  EXPECT_EQ(window.controls().FindAs<QLineEdit>("Edit1")->text().toStdString(),
            settings.game_folder());

  answer = QString::fromStdString((root / "Docs").string());
  window.ChooseSettingsFolder();  // no marker in Docs or next to it
  // Exactly one box has been shown so far, so the corrected game folder raised none.
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(platform::Cp1251ToUtf8(dialogs.shown()[0].text),
            "В выбранной папке не обнаружено файла \"CivilizationIV.ini\"!");
  // The rejected folder leaves the settings folder unset.
  EXPECT_TRUE(settings.game_settings_folder().empty());

  // An empty optional is how the picker reports a cancelled choice.
  answer = std::nullopt;
  window.ChooseSettingsFolder();
  EXPECT_EQ(platform::Cp1251ToUtf8(dialogs.shown().back().text), "Папка не выбрана!");
  EXPECT_EQ(platform::Cp1251ToUtf8(dialogs.shown().back().caption), "Предупреждение...");
  platform::SetCurrentDialogs(nullptr);
}

// A language pack translates the warnings through the window's hidden labels.
TEST(ProgramSettingsWindow, WarningsAreReadFromTheHiddenLabelsWhenShown) {
  platform::ScriptedDialogs dialogs;
  platform::SetCurrentDialogs(&dialogs);
  shell::ProgramSettings settings;
  // This picker never returns a folder, so ChooseGameFolder goes straight to the no-folder
  // warning.
  ProgramSettingsWindow window(settings, nullptr, [](QWidget*, const QString&, const QString&) {
    return std::optional<QString>();
  });
  auto* label = window.controls().FindAs<QLabel>("msg1");
  ASSERT_NE(label, nullptr);
  // msg1 is never shown; its text is the warning and its tooltip is the caption.
  EXPECT_TRUE(label->isHidden());
  label->setText("No folder chosen!");
  label->setToolTip("Warning...");
  window.ChooseGameFolder();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  // Compared without cp1251 conversion: the label's current text is used as it stands.
  EXPECT_EQ(dialogs.shown()[0].text, "No folder chosen!");
  EXPECT_EQ(dialogs.shown()[0].caption, "Warning...");
  platform::SetCurrentDialogs(nullptr);
}

}  // namespace
}  // namespace ui
