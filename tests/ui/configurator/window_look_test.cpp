// The configurator's windows as a player sees them on a 1280×1024 display (see CMakeLists.txt):
// what the pages draw, what the grids cut, where the main window stands and what the keyboard
// reaches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QToolTip>
#include <atomic>
#include <memory>

#include "catalogue/unit_catalogue.h"
#include "config/option_catalogue.h"
#include "config/option_keys.h"
#include "generation/mod_folders.h"
#include "shell/program_settings.h"
#include "tests/ui/configurator/window_fixture.h"
#include "tests/ui/layout_check.h"
#include "ui/configurator/about_window.h"
#include "ui/configurator/generation_window.h"
#include "ui/configurator/main_window.h"
#include "ui/configurator/pages/grid_pages.h"
#include "ui/configurator/program_settings_window.h"
#include "ui/configurator/start_windows.h"
#include "ui/configurator/support_window.h"
#include "ui/configurator/unit_info_window.h"
#include "ui/configurator/window_generation_host.h"
#include "ui/widgets/value_list_editor.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// Copies the sample data for each test; Show builds the main window, shows it, waits until it is
// exposed and hands ownership to the test.
class WindowLookTest : public WindowFixture {
 protected:
  WindowLookTest() { CopySampleData(); }

  std::unique_ptr<MainWindow> Show() {
    auto window = MakeWindow();
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }

  // Whether the label and the value of a grid row fit the key column as it is drawn now (the
  // item delegate keeps a margin on either side of the text).
  static bool KeyFits(const ValueListEditor& grid, int row) {
    // The margin is the focus frame's horizontal margin plus one pixel, kept on both sides. For
    // example, a metric of 2 gives a margin of 3, so a 100 px label needs a column at least 106 px
    // wide.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return grid.fontMetrics().horizontalAdvance(grid.RowLabel(row)) + 2 * margin <=
           grid.columnWidth(0);
  }

  // The widget draws nothing but its background.
  static bool DrawsNothing(QWidget* widget) {
    // Every pixel of the grab must equal the palette colour of the background role; one differing
    // pixel gives false, and an empty image gives true.
    const QImage image = widget->grab().toImage();
    const QRgb background = widget->palette().color(widget->backgroundRole()).rgb();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != background) return false;
      }
    }
    return true;
  }

  // The tooltip a pause of the pointer over the widget shows.
  static QString TooltipOf(QWidget* widget) {
    // The previous tooltip is hidden and awaited first, so the visibility checked after the help
    // event belongs to this widget only; the return is empty when no tooltip appears.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
};

TEST_F(WindowLookTest, FlagPicturesHaveAreasOfTheirOwnAndAnEmptyChoiceDrawsNothing) {
  auto window = Show();
  window->ShowPage(5);
  auto* grid = window->controls().FindAs<ValueListEditor>("ValueListEditor5");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QString::fromUtf8("Цивилизация"));
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QString::fromUtf8("Флаг"));
  auto* flag = window->controls().FindAs<QLabel>("ImageFlag");
  auto* small_flag = window->controls().FindAs<QLabel>("ImageFlagG");
  ASSERT_TRUE(flag && small_flag);

  const int russia = grid->FindRow("RUSSIA");
  // Rows are numbered from 1, as the loops below show, so a found row is greater than 0.
  ASSERT_GT(russia, 0);
  // Setting Imperial and then selecting the row loads both flag pictures; processEvents lets the
  // pending updates run before the sizes are read.
  window->option_controls().SetRowValue("ValueListEditor5", russia, "Imperial");
  grid->SelectRow(russia);
  QApplication::processEvents();
  EXPECT_EQ(flag->size(), QSize(256, 192));
  EXPECT_EQ(small_flag->size(), QSize(128, 192));
  const QRect big_area(flag->mapTo(window.get(), QPoint()), flag->size());
  const QRect small_area(small_flag->mapTo(window.get(), QPoint()), small_flag->size());
  EXPECT_FALSE(big_area.intersects(small_area));
  EXPECT_FALSE(flag->pixmap().isNull());
  EXPECT_FALSE(small_flag->pixmap().isNull());
  fs::create_directories(VORNAK_SCREENSHOT_DIR);
  window->grab().save(QString(VORNAK_SCREENSHOT_DIR) + "/flag-chosen.png");

  const int standard = grid->FindRow("AMERICA");
  ASSERT_GT(standard, 0);
  // AMERICA keeps the {Standart} value, and selecting it leaves both flag labels drawing only
  // their background.
  ASSERT_EQ(grid->RowValue(standard), "{Standart}");
  grid->SelectRow(standard);
  QApplication::processEvents();
  EXPECT_TRUE(DrawsNothing(flag));
  EXPECT_TRUE(DrawsNothing(small_flag));
}

TEST_F(WindowLookTest, NoNameInTheGridsIsCutAtTheDesignedSize) {
  auto window = Show();
  struct Case {
    int kind;
    int page;
  };
  // kind names the grid through EditorName; page 2 holds three grids, which new_units_page()->Open
  // switches between by kinds 0, 1 and 2.
  const Case cases[] = {
      {catalogue::kStandardUnits, 1}, {0, 2}, {1, 2}, {2, 2}, {catalogue::kCivilizations, 5},
  };
  for (const Case& c : cases) {
    window->ShowPage(c.page);
    if (c.page == 2) window->new_units_page()->Open(c.kind);
    QApplication::processEvents();
    const std::string name(catalogue::EditorName(c.kind));
    auto* grid = window->controls().FindAs<ValueListEditor>(name);
    ASSERT_NE(grid, nullptr) << name;
    ASSERT_GT(grid->RowCount(), 0) << name;
    // The values stay in view without scrolling sideways.
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << name;
    for (int row = 1; row <= grid->RowCount(); ++row) {
      EXPECT_TRUE(KeyFits(*grid, row))
          << name << " row " << row << ": " << grid->RowLabel(row).toStdString();
    }
  }
}

TEST_F(WindowLookTest, TheVersionMenuShowsItsWholeTitle) {
  auto window = Show();
  QTest::qWait(300);  // the title comes 200 ms after the language
  auto* version = qobject_cast<QToolButton*>(window->controls().Find("MenuVersion"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text(), window->version_title());
  // The button must be at least as wide as its size hint, and its right edge must stay within the
  // menu bar.
  EXPECT_GE(version->width(), version->sizeHint().width());
  EXPECT_LE(version->geometry().right(), window->menuBar()->width());
}

TEST_F(WindowLookTest, TheMainWindowOpensCentredOnTheScreen) {
  auto window = Show();
  const QRect screen = window->screen()->availableGeometry();
  // Centring is only measurable when the frame fits the available screen area.
  ASSERT_TRUE(screen.contains(QRect(QPoint(), window->frameGeometry().size())))
      << "the test screen is too small for the window";
  const QPoint offset = window->frameGeometry().center() - screen.center();
  // The centres may differ by 20 px in Manhattan length; for example, an offset of (12, -8) is
  // exactly 20 and passes.
  EXPECT_LE(offset.manhattanLength(), 20) << offset.x() << ", " << offset.y();
}

TEST_F(WindowLookTest, TheKeyboardReachesTheNavigationAndChangesPages) {
  auto window = Show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  NavigationList* navigation = window->navigation();
  window->controls().Find("ButtonExit")->setFocus();
  // Tabbing starts from the exit button and stops after 200 presses, so a tab order that never
  // reaches the navigation fails the assert.
  for (int i = 0; i < 200 && !navigation->hasFocus(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  ASSERT_TRUE(navigation->hasFocus());

  const struct {
    Qt::Key key;
    int page;
  } steps[] = {
      {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1},  {Qt::Key_Up, 0},
      {Qt::Key_Up, 0},   {Qt::Key_End, 13}, {Qt::Key_Up, 12}, {Qt::Key_Home, 0},
  };
  for (const auto& step : steps) {
    QTest::keyClick(navigation, step.key);
    EXPECT_EQ(window->current_page(), step.page) << step.key;
    EXPECT_EQ(navigation->PageIndexOf(navigation->selected()), step.page);
  }
  window->ShowPage(7);  // entry 7; no entry leads to page 8
  QTest::keyClick(navigation, Qt::Key_Down);
  // From page 7, Down lands on page 9 because no navigation entry leads to page 8.
  EXPECT_EQ(window->current_page(), 9);
}

TEST_F(WindowLookTest, ReligionPicturesComeFromTheDataFolder) {
  // With Rus2.jpg removed, picture 2 has no pixmap, shows no text in its place and draws only its
  // background; the other three have pixmaps.
  fs::remove(root_ / "Program/DATA/Interface/Religions/Rus2.jpg");
  auto window = Show();
  window->ShowPage(11);
  for (int i = 1; i <= 4; ++i) {  // the Russian pictures of the designed interface
    auto* picture =
        window->controls().FindAs<QLabel>(QString("ImageReligion%1").arg(i).toStdString());
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_TRUE(picture->text().isEmpty()) << i;
    EXPECT_EQ(picture->pixmap().isNull(), i == 2) << i;
    if (i == 2) {
      EXPECT_TRUE(DrawsNothing(picture));
    }
  }
}

TEST_F(WindowLookTest, ADisabledOptionSaysWhatItWaitsFor) {
  // Without the "Static Religions 1.0" pack; with "Static Leaders 1.0".
  fs::remove_all(root_ / "Program/DATA/Components/Static Religions 1.0");
  auto window = Show();
  window->ShowPage(7);
  auto* religions = window->controls().FindAs<QCheckBox>("CheckBox27");
  auto* leaders = window->controls().FindAs<QCheckBox>("CheckBox26");
  ASSERT_TRUE(religions && leaders);
  ASSERT_FALSE(religions->isEnabled());
  EXPECT_TRUE(TooltipOf(religions).contains("Static Religions 1.0"));
  ASSERT_TRUE(leaders->isEnabled());
  EXPECT_EQ(TooltipOf(leaders), leaders->toolTip());

  window->ShowPage(6);
  QWidget* variants = window->controls().Find("NTCListBox3");
  ASSERT_FALSE(variants->isEnabled());  // the DLL component is off
  EXPECT_TRUE(TooltipOf(variants).contains("DLL"));

  // The parts of a component wait for the component.
  const config::OptionInfo* next_war = config::FindOption(config::option_keys::kNextWar);
  const config::OptionInfo* domes = config::FindOption(config::option_keys::kProtectiveDomes);
  // Shows the page whose tab matches the page of the protective domes option.
  for (const config::PageInfo& page : config::Pages()) {
    if (page.tab == domes->page) window->ShowPage(page.index);
  }
  auto* part = window->controls().FindAs<QCheckBox>(domes->control);
  ASSERT_NE(part, nullptr);
  ASSERT_FALSE(part->isEnabled());
  const QString tooltip = TooltipOf(part);
  // The disabled part's tooltip starts with its own text and adds the caption of the option it
  // waits for; the caption is built from the view's data and explicit size.
  EXPECT_TRUE(tooltip.startsWith(part->toolTip())) << tooltip.toStdString();
  EXPECT_TRUE(tooltip.contains(QString::fromUtf8(next_war->caption.data(),
                                                 static_cast<qsizetype>(next_war->caption.size()))))
      << tooltip.toStdString();
}

// Every page of the main window and every dialog it opens before a generation: no control is
// covered where a click would reach it, and no text is cut.
TEST_F(WindowLookTest, NoPageOrDialogCoversAControlOrCutsAText) {
  auto window = Show();
  std::vector<layout_check::Page> pages;
  // Fourteen pages named page-00 to page-13, each with a lambda that shows it; CheckPages goes
  // through them and collects the faults.
  for (int index = 0; index < 14; ++index) {
    pages.push_back({QString("page-%1").arg(index, 2, 10, QChar('0')),
                     [&window, index] { window->ShowPage(index); }});
  }
  QStringList faults = layout_check::CheckPages(window.get(), pages);

  shell::ProgramSettings settings;
  ProgramSettingsWindow program_settings(settings, nullptr);
  NotSupportedWindow unsupported("XP");
  FirstChooseDialog first_choose({"Russian [Русский]", "English"});
  UnitInfoWindow unit_info(fs::path(VORNAK_SAMPLE_DATA) / "New/AV_Biplane/InfoBigRus.txt", nullptr);
  SupportWindow support(fs::path(VORNAK_SAMPLE_DATA).parent_path(), "Russian", nullptr);
  AboutWindow about("Russian", nullptr);
  // Each dialog is shown, checked and hidden in turn, and all faults are reported together at the
  // end.
  for (QDialog* dialog : std::initializer_list<QDialog*>{
           &program_settings, &unsupported, &first_choose, &unit_info, &support, &about}) {
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    faults +=
        layout_check::CheckPage(dialog, dialog->objectName(), {VORNAK_SCREENSHOT_DIR, "dialog"});
    dialog->hide();
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

TEST_F(WindowLookTest, DialogsHaveADefaultButtonAndEscapeCancels) {
  shell::ProgramSettings settings;
  settings.set_auto_config(true);
  // settings persists across both rounds. It starts true; the first round ticks the box false and
  // Return accepts, so auto_config becomes false. The second round ticks it true and Escape
  // rejects, so auto_config stays false. Focus sits in Edit1, yet neither key may open the folder
  // picker.
  for (const auto& [key, accepted] : {std::pair{Qt::Key_Return, true}, {Qt::Key_Escape, false}}) {
    int folder_questions = 0;
    ProgramSettingsWindow window(settings, nullptr, [&](QWidget*, const QString&, const QString&) {
      ++folder_questions;
      return std::optional<QString>();
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.controls().FindAs<QCheckBox>("CheckBox1")->setChecked(!settings.auto_config());
    const bool before = settings.auto_config();
    window.controls().Find("Edit1")->setFocus();
    QTest::keyClick(&window, key);
    EXPECT_EQ(window.result(), accepted ? QDialog::Accepted : QDialog::Rejected) << key;
    EXPECT_EQ(settings.auto_config(), accepted ? !before : before) << key;
    EXPECT_EQ(folder_questions, 0) << key;
  }

  NotSupportedWindow unsupported("XP");
  FirstChooseDialog first_choose({"Russian [Русский]", "English"});
  UnitInfoWindow unit_info(fs::path(VORNAK_SAMPLE_DATA) / "New/AV_Biplane/InfoBigRus.txt", nullptr);
  SupportWindow support(fs::path(VORNAK_SAMPLE_DATA).parent_path(), "English", nullptr);
  AboutWindow about("English", nullptr);
  for (QDialog* dialog :
       std::initializer_list<QDialog*>{&unsupported, &first_choose, &unit_info, &support, &about}) {
    int defaults = 0;
    // isDefault is summed as 0 or 1, so exactly one default push button is required per dialog.
    for (auto* button : dialog->findChildren<QPushButton*>()) defaults += button->isDefault();
    EXPECT_EQ(defaults, 1) << dialog->objectName().toStdString();
  }
}

TEST_F(WindowLookTest, TheGenerationWindowTakesEnterButNotEscapeDuringARun) {
  struct ClearHooks {
    // Resets generation::TestHooks on scope exit, including an early return from a failed ASSERT,
    // so the hook cannot reach later tests.
    ~ClearHooks() { generation::TestHooks() = {}; }
  } clear_hooks;
  root_.Write("Game/Civ4BeyondSword.exe", "MZ");
  root_.Write("My Games/CivilizationIV.ini", "");
  root_.Write(
      "Program/Settings/Vornak.ini",
      "[Settings]\r\nAutoConfig=0\r\nInfoLang=0\r\nPatchToGameDir=" + (root_ / "Game").string() +
          "\r\nPatchToSettingsDir=" + (root_ / "My Games").string() + "\r\nNifSkopePatch=\r\n");
  auto main = Show();
  main->option_controls().SetRowValue("ValueListEditor5", 1, "Imperial");
  WindowGenerationHost host(*main, main->program_settings());
  GenerationWindow window(host, main.get(), root_ / "Desktop");
  auto* next = window.controls().FindAs<QPushButton>("Button2");
  EXPECT_TRUE(next->isDefault());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // The run waits in its first step until Escape has been tried.
  std::atomic<bool> release{false};
  // release is atomic because the test writes it while the hook reads it in its 5 ms sleep loop.
  generation::TestHooks().after_step = [&release] {
    while (!release) QThread::msleep(5);
  };
  // The spy is attached before Next, so an early end of the run is still counted.
  QSignalSpy ended(&window, &GenerationWindow::RunEnded);
  window.Next();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.running(); }, 5000));
  QTest::keyClick(&window, Qt::Key_Escape);
  QApplication::processEvents();
  // Escape during the run leaves the window open.
  EXPECT_TRUE(window.isVisible());
  release = true;
  // Once released, the run ends: either RunEnded was already counted, or the spy waits up to 20 s
  // for it.
  ASSERT_TRUE(ended.count() == 1 || ended.wait(20000));
}

}  // namespace
}  // namespace ui
