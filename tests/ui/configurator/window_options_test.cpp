// The main window with the sample data: the grids, the new-unit groups, the loading screens and
// the configuration files as a user meets them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <memory>

#include "config/configuration_file.h"
#include "config/configuration_report.h"
#include "platform/dialogs.h"
#include "tests/ui/configurator/window_fixture.h"
#include "ui/configurator/main_window.h"
#include "ui/configurator/pages/grid_pages.h"
#include "ui/configurator/pages/interface_page.h"
#include "ui/configurator/pages/options_pages.h"
#include "ui/configurator/pages/page.h"
#include "ui/widgets/counter.h"
#include "ui/widgets/value_list_editor.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// Constructing the fixture copies the sample data first, so every test starts from the same
// untouched files before any window exists.
class WindowOptionsTest : public WindowFixture {
 protected:
  WindowOptionsTest() { CopySampleData(); }

  // The window is shown and pending events are processed before it is returned, so work queued by
  // the first show has finished before a test inspects any control.
  std::unique_ptr<MainWindow> Make() {
    auto window = MakeWindow();
    window->show();
    QApplication::processEvents();
    return window;
  }

  // The report is built from the window's option controls with default inputs; the tests compare
  // two report strings to decide whether two windows hold the same option values.
  std::string Report(MainWindow& window) {
    return config::BuildConfigurationReport(window.option_controls(), config::ReportInputs{});
  }
};

// The group headers act as an accordion: opening one group collapses the open one, and the header
// text starts with "<< " when its group is open and ">> " when it is closed.
TEST_F(WindowOptionsTest, GroupsOpenOneAtATime) {
  auto window = Make();
  NewUnitsPage* page = window->new_units_page();
  EXPECT_TRUE(page->IsOpen(0));  // the aviation group opens at start
  EXPECT_EQ(page->panel(0)->height(), NewUnitsPage::kOpenHeight);
  // Clicking the closed group's header opens it and shrinks the previously open panel to the
  // collapsed height.
  page->HeaderClicked(1);
  EXPECT_FALSE(page->IsOpen(0));
  EXPECT_TRUE(page->IsOpen(1));
  EXPECT_TRUE(page->header(1)->text().startsWith("<< "));
  EXPECT_TRUE(page->header(0)->text().startsWith(">> "));
  EXPECT_EQ(page->panel(0)->height(), NewUnitsPage::kCollapsedHeight);
  // A second click on the header of the open group closes it, so no group is left open.
  page->HeaderClicked(1);
  EXPECT_FALSE(page->IsOpen(1));
}

TEST_F(WindowOptionsTest, GridsOfferTheValidModels) {
  auto window = Make();
  auto* air = window->controls().FindAs<ValueListEditor>("ValueListEditor3");
  ASSERT_NE(air, nullptr);
  EXPECT_EQ(air->RowCount(), 25);
  // Requiring a row index above zero makes both a missing row and a match on the first row fail
  // the test.
  const int biplane = air->FindRow("AV_Biplane");
  ASSERT_GT(biplane, 0);
  const QStringList choices = air->PickList(biplane);
  // The pick list starts with the "{None}" entry and must offer at least one model after it.
  EXPECT_EQ(choices.front(), "{None}");
  EXPECT_GT(choices.size(), 1);
  EXPECT_FALSE(air->IsRowReadOnly(biplane));
}

// The frame asks a page for its standard values; each page answers with its own button.
TEST_F(WindowOptionsTest, APageSetsItsOwnStandardValues) {
  auto window = Make();
  auto* pages = window->controls().FindAs<QStackedWidget>("PageControl1");
  // Each entry pairs a page index in the stacked widget with the button that lights when that page
  // differs from its standard values.
  const std::pair<int, const char*> kPages[] = {{4, "Button4"}, {7, "Button2"}, {10, "Button5"}};
  for (const auto& [index, name] : kPages) {
    auto* page = qobject_cast<Page*>(pages->widget(index));
    auto* button = window->controls().FindAs<QPushButton>(name);
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(button->isEnabled()) << name;  // standard at start
    // Enabled check boxes are clicked one by one until the page's button lights, so the page holds
    // at least one non-standard value before it is reset.
    for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
      if (!box->isEnabled()) continue;
      box->click();
      if (button->isEnabled()) break;
    }
    ASSERT_TRUE(button->isEnabled()) << name;
    // The page is reset directly rather than through its button, and the button must then go dark
    // again.
    page->SetStandardValues();
    EXPECT_FALSE(button->isEnabled()) << name;
  }
}

TEST_F(WindowOptionsTest, DeletingLoadingScreensMovesTheSelectionAndTheButton) {
  auto window = Make();
  auto* install_screens = window->controls().FindAs<QCheckBox>("CheckBox2");  // key 4
  install_screens->click();
  QListWidget* list = window->interface_page()->screens();
  QPushButton* button = window->interface_page()->delete_button();
  // The sample data holds three loading screens.
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentRow(), 0);  // key 4 selects the first screen
  EXPECT_TRUE(button->isEnabled());
  const QString second = list->item(1)->text();
  // The delete button asks for confirmation, and the queued Yes answers it.
  dialogs_.QueueAnswer(platform::kIdYes);
  // Deleting row 0 keeps the selection at row 0, which now holds the former second screen.
  button->click();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(list->item(0)->text(), second);
  EXPECT_TRUE(button->isEnabled());
  // Answering No leaves the list unchanged.
  dialogs_.QueueAnswer(platform::kIdNo);
  button->click();
  EXPECT_EQ(list->count(), 2);
  dialogs_.QueueAnswer(platform::kIdYes);
  button->click();
  EXPECT_EQ(list->count(), 1);
  // With one screen left, the delete button is disabled.
  EXPECT_FALSE(button->isEnabled());
}

TEST_F(WindowOptionsTest, ASavedConfigurationComesBackInANewWindow) {
  std::string before;
  {
    auto window = Make();
    window->controls().FindAs<QCheckBox>("CheckBox13")->click();  // a ranged-attack chain
    window->controls().FindAs<QCheckBox>("CheckBox1")->click();
    window->controls().FindAs<QCheckBox>("CheckBox4")->click();  // enabled by key 1
    // The counter is reached as the parent widget of the "UpDown3" control; StepDown lowers its
    // value by one step.
    auto* counter = qobject_cast<Counter*>(window->controls().Find("UpDown3")->parentWidget());
    counter->StepDown();
    auto* air = window->controls().FindAs<ValueListEditor>("ValueListEditor3");
    const int biplane = air->FindRow("AV_Biplane");
    // Choosing the last pick-list entry moves the row away from "{None}", which sits at the front.
    air->SetRowValue(biplane, air->PickList(biplane).back());
    before = Report(*window);
    ASSERT_TRUE(window->SaveConfigurationTo(root_ / "mine"));
    window->close();  // also keeps the state in AutoConfig.vkm
  }
  // Saving to "mine" writes "mine.vkm", so the extension is appended to the given path.
  EXPECT_TRUE(fs::exists(root_ / "mine.vkm"));
  EXPECT_TRUE(fs::exists(root_ / "Program/Settings/AutoConfig.vkm"));
  {
    auto window = Make();  // reads AutoConfig.vkm at its first show
    EXPECT_EQ(Report(*window), before);
  }
  // Without AutoConfig.vkm, a new window starts from the sample values and its report differs;
  // loading mine.vkm must then restore the saved report.
  fs::remove(root_ / "Program/Settings/AutoConfig.vkm");
  auto window = Make();
  EXPECT_NE(Report(*window), before);
  ASSERT_TRUE(window->LoadConfigurationFrom(root_ / "mine.vkm"));
  EXPECT_EQ(Report(*window), before);
}

}  // namespace
}  // namespace ui
