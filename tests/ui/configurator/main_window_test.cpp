/*
 * Checks the configurator's main window against a small game installation that the fixture writes
 * into a temporary root: a DATA version file, a generated game executable carrying a version
 * resource, a user settings folder and the program's settings file pointing at both. Each test
 * builds a window through Make and then drives it through Qt by showing it, clicking, sending
 * wheel events or socket messages. It then checks the visible controls, the registry, and the
 * settings and counters saved to disk. WriteGame may be called again before Make, so a window sees
 * the executable written last.
 */
#include "ui/configurator/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <set>

#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/registry_store.h"
#include "platform/text.h"
#include "platform/window_sockets.h"
#include "shell/autostart.h"
#include "shell/program_settings.h"
#include "shell/usage_counters.h"
#include "tests/ui/configurator/window_fixture.h"
#include "tools/pe_writer/pe_writer.h"
#include "ui/configurator/pages/dll_page.h"
#include "ui/configurator/pages/info_page.h"
#include "ui/configurator/pages/option_area.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

class MainWindowTest : public WindowFixture {
 protected:
  MainWindowTest() {
    root_.Write("Program/DATA/XML/Civ4_XML_Version.ini", "3.19 base\r\n");
    WriteGame("3, 1, 9, 0, (128100)");
    root_.Write("My Games/Beyond the Sword/CivilizationIV.ini", "[CONFIG]\r\n");
    root_.Write("Program/Settings/Vornak.ini",
                "[Main]\r\nFile=<Vornak Settings File>\r\n[Settings]\r\nAutoConfig=1\r\n"
                "InfoLang=0\r\nPatchToGameDir=" +
                    (root_ / "Game").string() + "\r\nPatchToSettingsDir=" +
                    (root_ / "My Games/Beyond the Sword").string() + "\r\nNifSkopePatch=\r\n");
  }

  // Builds a PE image whose file-version resource is `version` and stores it as the game
  // executable; for example "3, 1, 9, 0, (128100)" is shown by the window as 3.1.9.0.(128100).
  void WriteGame(const char* version) {
    tools::PeVersionOptions options;
    options.file_version = version;
    root_.Write("Game/Civ4BeyondSword.exe", tools::BuildPeWithVersion(options));
  }

  std::unique_ptr<MainWindow> Make() { return MakeWindow(); }
};

TEST_F(MainWindowTest, StartsFindsTheGameAndLeavesItsFilesOnClose) {
  // Seeds an autostart value under the Run key so the test can see that starting the window
  // removes it.
  platform::RegistryStore(platform::RegistryStore::DefaultLocation())
      .Modify([](platform::RegistryData& data) {
        data.WriteString(std::string("HKEY_CURRENT_USER\\") + shell::kRunKey, "Vornak.TQ", "x");
      });
  // Construction alone creates Packages.ini and raises the launch counter; a fresh root reads 1
  // after this first start.
  auto window = Make();
  EXPECT_TRUE(fs::exists(root_ / "Program/Resource/Packages.ini"));
  EXPECT_EQ(shell::ReadCounter(root_ / "Program/Resource/LCounter.ini"), 1);
  window->show();
  QApplication::processEvents();
  EXPECT_EQ(window->centralWidget()->size(),
            QSize(MainWindow::kClientWidth, MainWindow::kClientHeight));

  // The version matches, so the DLL switch is offered, while its inner page starts at kDisabled.
  EXPECT_TRUE(window->dll_page()->dll_switch()->isEnabled());
  EXPECT_EQ(window->dll_page()->inner_pages()->currentIndex(), DllPage::kDisabled);
  // The configured game path gains a trailing slash.
  EXPECT_EQ(window->program_settings().game_folder(), (root_ / "Game").string() + "/");
  const auto* version = window->controls().FindAs<QLabel>("labelgameversion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text(), QString::fromUtf8("Версия EXE файла Цивилизации: 3.1.9.0.(128100)"));
  EXPECT_EQ(window->controls().FindAs<QLabel>("LabelDataVersion")->text(),
            QString::fromUtf8("Версия DATA файлов: Unknown"));
  EXPECT_FALSE(platform::RegistryStore(platform::RegistryStore::DefaultLocation())
                   .Read()
                   .ValueExists(std::string("HKEY_CURRENT_USER\\") + shell::kRunKey, "Vornak.TQ"));

  // Closing saves the settings: the game path keeps its added slash, InfoLang becomes 1, and
  // TNCounter.ini is created.
  window->close();
  const auto settings = platform::IniFile::Load(root_ / "Program/Settings/Vornak.ini");
  EXPECT_EQ(settings.Get("Settings", "PatchToGameDir"), (root_ / "Game").string() + "/");
  EXPECT_EQ(settings.Get("Settings", "InfoLang"), "1");  // the interface is Russian
  EXPECT_TRUE(shell::ReadCounter(root_ / "Program/Resource/TNCounter.ini").has_value());
}

TEST_F(MainWindowTest, AnotherGameVersionWithdrawsTheDllComponent) {
  // 3.1.7 replaces the 3.1.9 the constructor wrote, so this window sees a version that does not
  // match.
  WriteGame("3, 1, 7, 0, (128100)");
  auto window = Make();
  // Checked before show, so the test proves that a wrong version clears a choice already made as
  // well as blocking a new one.
  window->dll_page()->dll_switch()->setChecked(true);
  window->show();
  QApplication::processEvents();
  EXPECT_FALSE(window->dll_page()->dll_switch()->isEnabled());
  EXPECT_FALSE(window->dll_page()->dll_switch()->isChecked());
  EXPECT_EQ(window->dll_page()->inner_pages()->currentIndex(), DllPage::kWrongVersion);
}

// Language packs address menus and menu actions by name without case, as they do controls.
TEST_F(MainWindowTest, EveryNamedMenuAndActionIsInTheRegistry) {
  auto window = Make();
  std::vector<QObject*> named;
  // Actions and menus are collected together, because language packs reach both through the same
  // control registry; unnamed ones are skipped below.
  for (QAction* action : window->findChildren<QAction*>()) named.push_back(action);
  for (QMenu* menu : window->findChildren<QMenu*>()) named.push_back(menu);
  int checked = 0;
  for (QObject* object : named) {
    const std::string name = object->objectName().toStdString();
    if (name.empty()) continue;
    // Lower-case and upper-case forms of one name must return the same object, so the registry
    // ignores case.
    EXPECT_EQ(window->controls().FindObject(platform::AsciiLower(name)), object) << name;
    EXPECT_EQ(window->controls().FindObject(platform::AsciiUpper(name)), object) << name;
    ++checked;
  }
  EXPECT_GE(checked, 18);  // guards against an empty search
  EXPECT_NE(window->controls().FindAs<QAction>("menuexit"), nullptr);
  // Find returns widgets only, so an action's name gives null there, while FindAs<QAction> above
  // reaches it.
  EXPECT_EQ(window->controls().Find("MenuExit"), nullptr);  // an action is not a widget
  // One name, one object: a second one would hide the first from every lookup.
  std::set<std::string> names;
  // insert reports false on a repeated lower-cased name, which is how a duplicate shows up.
  for (QObject* object : window->controls().Objects()) {
    const std::string name = platform::AsciiLower(object->objectName().toStdString());
    EXPECT_TRUE(names.insert(name).second) << name;
  }
}

TEST_F(MainWindowTest, NavigationEntriesSelectTheirPages) {
  auto window = Make();
  window->show();
  NavigationList* navigation = window->navigation();
  for (int entry = 0; entry < navigation->count(); ++entry) {
    // Clicking each entry's widget must select the page_index listed for that entry in
    // NavigationEntries and give the entry the selected look.
    QTest::mouseClick(navigation->EntryWidget(entry), Qt::LeftButton);
    EXPECT_EQ(window->current_page(), MainWindow::NavigationEntries()[entry].page_index);
    EXPECT_NE(window->current_page(), 8);
    EXPECT_EQ(navigation->LookOf(entry), NavigationList::Look::kSelected);
  }
  // Hover moves the highlight: the previous entry returns to normal and only the hovered one is
  // highlighted.
  navigation->Hover(0);
  EXPECT_EQ(navigation->LookOf(0), NavigationList::Look::kHighlighted);
  navigation->Hover(1);
  EXPECT_EQ(navigation->LookOf(0), NavigationList::Look::kNormal);
  EXPECT_EQ(navigation->LookOf(1), NavigationList::Look::kHighlighted);
  navigation->Hover(navigation->count() - 1);  // the selected entry keeps its look
  EXPECT_EQ(navigation->LookOf(navigation->count() - 1), NavigationList::Look::kSelected);
}

TEST_F(MainWindowTest, AnotherCopyCanCloseTheWindowOnceModalWindowsAreGone) {
  auto window = Make();
  window->show();
  QApplication::processEvents();
  const auto windows = platform::FindWindowsIn(root_ / "Ostrel", MainWindow::kWindowClass);
  ASSERT_TRUE(windows.empty());  // a copy does not find itself
  // The socket path comes from the window class alone, so a second copy can address this window
  // without any handle.
  const fs::path socket = platform::WindowSocketPath(MainWindow::kWindowClass);
  {
    // While a ModalWindowScope exists, the close request (kWmUser + 1) is held back: 300 ms later
    // the window is still visible.
    platform::ModalWindowScope modal;
    ASSERT_TRUE(platform::SendWindowMessage(socket, platform::kWmUser + 1));
    QTest::qWait(300);
    EXPECT_TRUE(window->isVisible());
  }
  // Once the scope ends, the held request closes the window within 2 s.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 2000));
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(fs::exists(root_ / "Program/Settings/Vornak.ini"));
}

TEST_F(MainWindowTest, TheWheelScrollsThePageWhateverHasTheFocus) {
  auto window = Make();
  window->resize(MainWindow::kClientWidth, MainWindow::kClientHeight);
  window->show();
  window->ShowPage(4);
  auto* page = qobject_cast<QStackedWidget*>(window->controls().Find("PageControl1"))->widget(4);
  OptionArea* area = page->findChild<OptionArea*>();
  ASSERT_NE(area, nullptr);
  QLabel* first = nullptr;
  // Eighty labels make the content taller than the page, which the assertion on the scroll bar's
  // maximum confirms.
  for (int i = 0; i < 80; ++i) {
    auto* label = new QLabel(QString("option %1").arg(i), area->widget());
    label->show();  // the page is already visible
    if (!first) first = label;
    area->content()->addWidget(label);
  }
  QApplication::processEvents();
  QScrollBar* bar = area->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // An angle delta of -120 is one notch toward the end; it is sent to a label, yet the area's bar
  // moves by exactly one singleStep.
  QWheelEvent back(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(first, &back);
  EXPECT_EQ(bar->value(), bar->singleStep());
  QWheelEvent forward(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(first, &forward);
  EXPECT_EQ(bar->value(), 0);
  // The bar is already at 0, so another notch toward the top leaves it there.
  QApplication::sendEvent(first, &forward);  // at the top nothing happens
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(MainWindowTest, EveryPageRendersToAPicture) {
  CopySampleData();
  auto window = Make();
  window->show();
  QTest::qWait(300);  // the version menu's title comes 200 ms after the language
  fs::create_directories(VORNAK_SCREENSHOT_DIR);
  auto* pages = qobject_cast<QStackedWidget*>(window->controls().Find("PageControl1"));
  // The page control is expected to hold exactly 14 pages.
  ASSERT_EQ(pages->count(), 14);
  for (int index = 0; index < pages->count(); ++index) {
    window->ShowPage(index);
    QApplication::processEvents();
    // The index is zero-padded to two digits, for example page-04-<name>.png, so the files sort in
    // page order.
    const QString file = QString("%1/page-%2-%3.png")
                             .arg(VORNAK_SCREENSHOT_DIR)
                             .arg(index, 2, 10, QChar('0'))
                             .arg(pages->widget(index)->objectName());
    // grab renders the whole window, so each picture also shows the navigation and menus around
    // the page.
    EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
  }
}

}  // namespace
}  // namespace ui
