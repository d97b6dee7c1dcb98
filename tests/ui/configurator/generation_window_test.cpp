// The generation window over the main window with the sample data.
#include "ui/configurator/generation_window.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "config/option_catalogue.h"
#include "config/option_keys.h"
#include "generation/mod_folders.h"
#include "generation/run_lock.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "shell/program_settings.h"
#include "tests/ui/configurator/window_fixture.h"
#include "tests/ui/layout_check.h"
#include "ui/configurator/main_window.h"
#include "ui/configurator/window_generation_host.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// Writes the game executable, an empty game ini and the program's settings ini, then makes the
// main window and a generation host over it.
class GenerationWindowTest : public WindowFixture {
 protected:
  GenerationWindowTest() {
    CopySampleData();
    root_.Write("Game/Civ4BeyondSword.exe", "MZ");
    root_.Write("My Games/CivilizationIV.ini", "");
    // The lines end in CRLF; both folder keys hold absolute paths under root_, so a run writes
    // only inside the test's folder.
    root_.Write(
        "Program/Settings/Vornak.ini",
        "[Settings]\r\nAutoConfig=0\r\nInfoLang=0\r\nPatchToGameDir=" + (root_ / "Game").string() +
            "\r\nPatchToSettingsDir=" + (root_ / "My Games").string() + "\r\nNifSkopePatch=\r\n");
    main_ = MakeWindow();
    host_ = std::make_unique<WindowGenerationHost>(*main_, main_->program_settings());
    main_->show();
    // Drains events so the dialogs of the first show are recorded before they are cleared below;
    // without this, tests that count dialogs would count them too.
    QApplication::processEvents();
    // The first show warned of the sample data's broken external components.
    dialogs_.ClearShown();
  }

  std::unique_ptr<MainWindow> main_;
  // Declared after main_, host_ is destroyed first.
  std::unique_ptr<WindowGenerationHost> host_;
};

// With nothing chosen, the window opens on the warnings page and the run button stays disabled.
TEST_F(GenerationWindowTest, NothingChosenBlocksTheRun) {
  GenerationWindow window(*host_, main_.get(), root_ / "Desktop");
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(window.page(), GenerationWindow::kWarnings);
  EXPECT_FALSE(window.controls().FindAs<QPushButton>("Button2")->isEnabled());
  // The mod name field is filled in before the user types anything.
  EXPECT_EQ(window.controls().FindAs<QLineEdit>("NTCEdit1")->text(), "Vornak.TQ 1.5.0");
}

TEST_F(GenerationWindowTest, NoPageCoversAControlOrCutsAText) {
  GenerationWindow window(*host_, main_.get(), root_ / "Desktop");
  window.show();
  QApplication::processEvents();
  auto* pages = window.controls().FindAs<QStackedWidget>("PageControl1");
  ASSERT_NE(pages, nullptr);
  // page(i) returns a setter that shows page i; it captures the stacked widget's pointer by value
  // and the index, so it still works when CheckPages calls it later.
  const auto page = [pages](int index) {
    return [pages, index] { pages->setCurrentIndex(index); };
  };
  // Each entry pairs a name with its setter; the last argument gives the screenshot folder and the
  // prefix "generation".
  const QStringList faults =
      layout_check::CheckPages(&window,
                               {{"warnings", page(GenerationWindow::kWarnings)},
                                {"settings", page(GenerationWindow::kSettings)},
                                {"progress", page(GenerationWindow::kProgress)}},
                               {VORNAK_SCREENSHOT_DIR, "generation"});
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

TEST_F(GenerationWindowTest, TheIconButtonsShowDistinctPicturesNamedInTheirTooltips) {
  GenerationWindow window(*host_, main_.get(), root_ / "Desktop");
  QSet<QByteArray> pictures;
  // Seven buttons, numbered from 1.
  for (int number = 1; number <= 7; ++number) {
    const auto* button =
        window.controls().FindAs<QToolButton>("SpeedButton" + std::to_string(number));
    ASSERT_NE(button, nullptr);
    // Button 1's file name has no digit, while button n's carries n - 1, so button 3 names file 2.
    const QString file = number == 1 ? "Vornak.ico" : QString("Vornak%1.ico").arg(number - 1);
    EXPECT_EQ(button->toolTip().toStdString(), file.toStdString());
    // Each icon is rendered at 28x28, so all are compared at one size.
    const QImage picture = button->icon().pixmap(28, 28).toImage();
    ASSERT_FALSE(picture.isNull()) << file.toStdString();
    // A picture, not a patch of one colour.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y));
    }
    // At least four distinct colours, so a blank or one-colour fill fails.
    EXPECT_GE(colours.size(), 4) << file.toStdString();
    // The raw pixel bytes go into a set; seven entries at the end mean no two buttons show the
    // same picture.
    pictures.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()),
                               static_cast<int>(picture.sizeInBytes())));
  }
  EXPECT_EQ(pictures.size(), 7);
}

TEST_F(GenerationWindowTest, AnExistingModIsReplacedOnlyAfterOk) {
  main_->option_controls().SetRowValue("ValueListEditor5", 1, "Imperial");  // one flag
  // A file in the existing mod folder shows whether the old mod was replaced.
  root_.Write("Game/Mods/Vornak.TQ 1.5.0/keep.txt", "previous");
  GenerationWindow window(*host_, main_.get(), root_ / "Desktop");
  window.show();
  QApplication::processEvents();
  // With a choice made, the window opens on the settings page rather than the warnings.
  ASSERT_EQ(window.page(), GenerationWindow::kSettings);

  // The scripted dialog answers the replace question with Cancel: nothing runs, the page stays and
  // the old file survives.
  dialogs_.QueueAnswer(platform::kIdCancel);
  window.Next();
  EXPECT_FALSE(window.running());
  EXPECT_EQ(window.page(), GenerationWindow::kSettings);
  EXPECT_TRUE(fs::exists(root_ / "Game/Mods/Vornak.TQ 1.5.0/keep.txt"));
  ASSERT_FALSE(dialogs_.shown().empty());
  // The question names the mod folder.
  EXPECT_NE(dialogs_.shown().back().text.find("Vornak.TQ 1.5.0"), std::string::npos);

  // The spy is attached before Next, so a run that ends at once is still counted.
  QSignalSpy ended(&window, &GenerationWindow::RunEnded);
  dialogs_.QueueAnswer(platform::kIdOk);
  window.Next();
  // The run may already have ended by the time Next returns, hence either condition.
  EXPECT_TRUE(window.running() || ended.count() == 1);
  // Waits up to 20 s only if the signal has not come yet, since wait() waits for a later emission
  // and would time out after one that already arrived.
  ASSERT_TRUE(ended.count() == 1 || ended.wait(20000));
  EXPECT_TRUE(window.result().succeeded) << window.result().failure;
  // The old folder's file is gone and the new mod's ini and desktop shortcut are written.
  EXPECT_FALSE(fs::exists(root_ / "Game/Mods/Vornak.TQ 1.5.0/keep.txt"));
  EXPECT_TRUE(fs::exists(root_ / "Game/Mods/Vornak.TQ 1.5.0/Vornak.TQ 1.5.0.ini"));
  EXPECT_TRUE(fs::exists(root_ / "Desktop/Vornak.TQ 1.5.0.desktop"));
}

TEST_F(GenerationWindowTest, AModAnInterruptedRunSetAsideIsBackAndAskedAbout) {
  main_->option_controls().SetRowValue("ValueListEditor5", 1, "Imperial");
  // A run killed between setting the old mod aside and putting the new one in its place.
  root_.Write("Game/Mods/.Vornak.TQ 1.5.0.old-Ab12Cd/keep.txt", "previous");
  GenerationWindow window(*host_, main_.get(), root_ / "Desktop");
  window.show();
  QApplication::processEvents();
  dialogs_.QueueAnswer(platform::kIdCancel);
  window.Next();
  EXPECT_FALSE(window.running());
  // Exactly one dialog, the replace question; by then keep.txt is back under the mod's own folder
  // name, and Cancel leaves it there.
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_NE(dialogs_.shown().back().text.find("Mods/Vornak.TQ 1.5.0"), std::string::npos);
  EXPECT_EQ(root_.Read("Game/Mods/Vornak.TQ 1.5.0/keep.txt"), "previous");
}

TEST_F(GenerationWindowTest, TheQuestionNamesALauncherTheShortcutWouldReplace) {
  main_->option_controls().SetRowValue("ValueListEditor5", 1, "Imperial");
  // Write returns the written file's path; the question must quote it in full.
  const std::string launcher =
      root_.Write("Desktop/Vornak.TQ 1.5.0.desktop", "another program").string();
  GenerationWindow window(*host_, main_.get(), root_ / "Desktop");
  window.show();
  QApplication::processEvents();
  dialogs_.QueueAnswer(platform::kIdCancel);
  window.Next();
  EXPECT_FALSE(window.running());
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_NE(dialogs_.shown().back().text.find(launcher), std::string::npos);
  EXPECT_EQ(root_.Read("Desktop/Vornak.TQ 1.5.0.desktop"), "another program");

  // Without the shortcut the launcher is not the run's business: no question, and it stays.
  window.controls().FindAs<QCheckBox>("CheckBox1")->setChecked(false);
  // The spy is attached before Next, as in the tests above.
  QSignalSpy ended(&window, &GenerationWindow::RunEnded);
  window.Next();
  ASSERT_TRUE(ended.count() == 1 || ended.wait(20000));
  EXPECT_TRUE(window.result().succeeded) << window.result().failure;
  EXPECT_EQ(dialogs_.shown().size(), 2u);  // only the end message
  EXPECT_EQ(root_.Read("Desktop/Vornak.TQ 1.5.0.desktop"), "another program");
}

// A pack author learns from the end message which of the run's edits found nothing to change in
// the game files, file by file.
TEST_F(GenerationWindowTest, TheEndMessageNamesTheEditsThatChangedNothing) {
  main_->option_controls().SetRowValue("ValueListEditor5", 1, "Imperial");
  std::string base = root_.Read("Program/DATA/XML/CIV4ArtDefines_Civilization.xml");
  const std::string russia = "<Type>ART_DEF_CIVILIZATION_RUSSIA</Type>";
  // Guards the replace below, which would get npos if the record were missing.
  ASSERT_NE(base.find(russia), std::string::npos);
  // Renames the record, so the art edit aimed at it finds nothing to change.
  base.replace(base.find(russia), russia.size(), "<Type>ART_DEF_CIVILIZATION_NOWHERE</Type>");
  root_.Write("Program/DATA/XML/CIV4ArtDefines_Civilization.xml", base);
  GenerationWindow window(*host_, main_.get(), root_ / "Desktop");
  window.show();
  QApplication::processEvents();
  QSignalSpy ended(&window, &GenerationWindow::RunEnded);
  window.Next();
  ASSERT_TRUE(ended.count() == 1 || ended.wait(20000));
  EXPECT_TRUE(window.result().succeeded) << window.result().failure;
  ASSERT_FALSE(dialogs_.shown().empty());
  const std::string& end = dialogs_.shown().back().text;
  // The expected text goes through platform::Ansi like the message it is searched in; "(2)" says
  // two edits in that file changed nothing.
  EXPECT_NE(end.find(platform::Ansi("Правки, которые ничего не изменили (2), в файле "
                                    "Assets/XML/Art/CIV4ArtDefines_Civilization.xml:\r\n  no "
                                    "record ") +
                     russia),
            std::string::npos)
      << end;
}

// The end message names a patch that added a record its file already held: the marines' art
// comes with the art styles and again with the improved marines.
TEST_F(GenerationWindowTest, TheEndMessageNamesARecordAddedTwice) {
  main_->option_controls().SetRowValue("ValueListEditor5", 1, "Imperial");
  // With both options on, two patches add the same art record.
  for (const int key :
       {config::option_keys::kImprovedMarines, config::option_keys::kRussianArtStyle}) {
    main_->option_controls().SetChecked(config::FindOption(key)->control, true);
  }
  GenerationWindow window(*host_, main_.get(), root_ / "Desktop");
  window.show();
  QApplication::processEvents();
  QSignalSpy ended(&window, &GenerationWindow::RunEnded);
  window.Next();
  ASSERT_TRUE(ended.count() == 1 || ended.wait(20000));
  EXPECT_TRUE(window.result().succeeded) << window.result().failure;
  ASSERT_FALSE(dialogs_.shown().empty());
  const std::string& end = dialogs_.shown().back().text;
  // One warning, naming the patch file and the record it adds again.
  EXPECT_NE(end.find(platform::Ansi("Предупреждения (1):\r\n  XML\\Modern units\\Marine\\"
                                    "CIV4ArtDefines_Unit.ini adds the record ART_DEF_UNIT_MARINE")),
            std::string::npos)
      << end;
}

// The end message gives the mod check's counts and first lines: this game holds none of the files
// the mod names.
TEST_F(GenerationWindowTest, TheEndMessageNamesTheModChecksErrors) {
  main_->option_controls().SetRowValue("ValueListEditor5", 1, "Imperial");
  GenerationWindow window(*host_, main_.get(), root_ / "Desktop");
  window.show();
  QApplication::processEvents();
  QSignalSpy ended(&window, &GenerationWindow::RunEnded);
  window.Next();
  ASSERT_TRUE(ended.count() == 1 || ended.wait(20000));
  EXPECT_TRUE(window.result().succeeded) << window.result().failure;
  // The sample game lacks the files the mod names, so the check reports at least one error.
  EXPECT_GT(window.result().check_errors, 0);
  ASSERT_FALSE(dialogs_.shown().empty());
  const std::string& end = dialogs_.shown().back().text;
  EXPECT_NE(end.find(platform::Ansi("Проверка мода нашла ошибок: ") +
                     std::to_string(window.result().check_errors)),
            std::string::npos)
      << end;
  // Its errors come before its warnings, the first of them on the line below the counts.
  const size_t counts = end.find(platform::Ansi("Проверка мода"));
  // Finds the first CRLF followed by two spaces after the counts line.
  const size_t first_line = end.find("\r\n  ", counts);
  ASSERT_NE(first_line, std::string::npos) << end;
  // first_line + 4 skips the CRLF and the two spaces to the text; the length runs to the next
  // CRLF.
  const std::string first =
      end.substr(first_line + 4, end.find("\r\n", first_line + 4) - first_line - 4);
  EXPECT_NE(first.find(": error: "), std::string::npos) << first;
  // The last error anywhere comes before the first warning after the counts, so every error is
  // listed before the warnings.
  EXPECT_LT(end.rfind(": error: "), end.find(": warning: ", counts)) << end;
}

TEST_F(GenerationWindowTest, AnotherRunInTheModsFolderStopsTheRunWithAMessage) {
  main_->option_controls().SetRowValue("ValueListEditor5", 1, "Imperial");
  root_.Write("Game/Mods/Vornak.TQ 1.5.0/keep.txt", "previous");
  // Another process holds the Mods folder's lock and has left its note.
  const auto lock_file = root_.Write("Game/Mods/" + std::string(generation::kRunLockFileName),
                                     "pid=4242\nstarted=2026-12-11 10:00:00\n");
  const int other = open(lock_file.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  GenerationWindow window(*host_, main_.get(), root_ / "Desktop");
  window.show();
  QApplication::processEvents();
  // Ok answers any replace question, so the lock, not the user, is what stops the run.
  dialogs_.QueueAnswer(platform::kIdOk);
  window.Next();
  EXPECT_FALSE(window.running());
  EXPECT_EQ(window.page(), GenerationWindow::kSettings);
  ASSERT_FALSE(dialogs_.shown().empty());
  // The message quotes the pid and the start time from the note.
  EXPECT_NE(dialogs_.shown().back().text.find("4242"), std::string::npos);
  EXPECT_NE(dialogs_.shown().back().text.find("2026-12-11 10:00:00"), std::string::npos);
  EXPECT_EQ(root_.Read("Game/Mods/Vornak.TQ 1.5.0/keep.txt"), "previous");
  // Closing the descriptor releases the lock.
  close(other);
}

TEST_F(GenerationWindowTest, TheEndMessagesComeFromTheWindowsLabels) {
  // Cleared after the window (and its worker) is gone.
  struct ClearHooks {
    // Without this reset, the throwing hook would stay in place for later tests.
    ~ClearHooks() { generation::TestHooks() = {}; }
  } clear_hooks;
  main_->option_controls().SetRowValue("ValueListEditor5", 1, "Imperial");
  GenerationWindow window(*host_, main_.get(), root_ / "Desktop");
  window.show();
  QApplication::processEvents();
  // A language pack has replaced the failure message.
  QLabel* failed = window.controls().FindAs<QLabel>("MSG11");
  ASSERT_NE(failed, nullptr);
  // The window builds the failure message from this label: its text as the prefix and its tooltip
  // as the caption.
  failed->setText("Stopped: ");
  failed->setToolTip("Failure");
  // The run fails once its staging folder exists, before anything else changed.
  generation::TestHooks().after_step = [] { throw std::runtime_error("disk full"); };
  QSignalSpy ended(&window, &GenerationWindow::RunEnded);
  window.Next();
  ASSERT_TRUE(ended.count() == 1 || ended.wait(20000));
  EXPECT_FALSE(window.result().succeeded);
  ASSERT_FALSE(dialogs_.shown().empty());
  // The label's text followed by the exception's message.
  EXPECT_EQ(dialogs_.shown().back().text, "Stopped: disk full");
  EXPECT_EQ(dialogs_.shown().back().caption, "Failure");
}

}  // namespace
}  // namespace ui
