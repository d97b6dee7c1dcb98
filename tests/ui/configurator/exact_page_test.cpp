// The page of the external components with the sample components: the scan's warnings, the
// panels by category, the rules between rows as the user clicks them, and saving them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <memory>

#include "exact/component_scan.h"
#include "tests/ui/configurator/window_fixture.h"
#include "ui/configurator/main_window.h"
#include "ui/configurator/pages/exact_page.h"
#include "ui/configurator/pages/screenshot_window.h"
#include "ui/qt_edge/ansi_text.h"

namespace ui {
namespace {

// Components in listing order and their rows (see data/DATA/EXACT).
enum { kSpies, kCivics, kFaith, kRich, kTanks, kPace, kWonders };
// Row indices inside the tanks component, counted from its caption row at 0; every call to
// page->row(kTanks, …) in these tests takes one of them as its second argument.
enum { kIntro, kTanks1, kStrength, kCheap, kCheaper, kDiscount };
// Row indices inside the pace component: the check box row, then two rows shown as radio buttons,
// then the row whose editor the tests expect to be enabled once kCustom is chosen.
enum { kPace1, kSlow, kCustom, kCost };

// Copies the sample data in the constructor, so the data is in place before any test calls Make
// and builds a window over it.
class ExactPageTest : public WindowFixture {
 protected:
  ExactPageTest() { CopySampleData(); }

  // Shows the window and drains the event queue, so that the work of the first show, such as the
  // scan and its warning dialogs, has run before a test looks at the page.
  std::unique_ptr<MainWindow> Make() {
    auto window = MakeWindow();
    window->show();
    QApplication::processEvents();
    return window;
  }
};

TEST_F(ExactPageTest, TheFirstShowWarnsOfTheBrokenComponentsAndFillsTheCategories) {
  auto window = Make();
  ExactPage* page = window->exact_page();
  std::vector<std::string> warned;
  // Only dialogs with the scan's warning caption are counted; any other dialog shown during
  // start-up is left out of the list.
  for (const auto& shown : dialogs_.shown()) {
    if (shown.caption == exact::kWarningCaption) warned.push_back(shown.text);
  }
  // Three warnings, and the first is the refusal for the component whose description is broken.
  ASSERT_EQ(warned.size(), 3u);
  EXPECT_EQ(warned[0], exact::RefusalMessage(exact::Refusal::kInfo, "Broken Description"));
  // Found counts 10 and loaded counts 7, three fewer, as many as the warnings above.
  EXPECT_EQ(page->loaded(), 7);
  EXPECT_EQ(page->found(), 10);
  // The selector's first item carries a bracketed number before the category name.
  EXPECT_EQ(page->selector()->itemText(0), QString::fromUtf8("(1) Юниты"));
  // Nothing is switched on yet, so the switch-off button starts disabled.
  EXPECT_FALSE(page->switch_off_button()->isEnabled());
  // A second show scans nothing again.
  window->hide();
  window->show();
  EXPECT_EQ(page->loaded(), 7);
}

TEST_F(ExactPageTest, ClicksFollowTheRulesAndTheSwitchTurnsEverythingOff) {
  auto window = Make();
  ExactPage* page = window->exact_page();
  // Shorthand for the widgets of component c, row r.
  auto w = [&](int c, int r) { return page->row(c, r); };
  // kCheap stays disabled until kTanks1 is checked.
  EXPECT_FALSE(w(kTanks, kCheap).check_box->isEnabled());
  w(kTanks, kTanks1).check_box->click();
  EXPECT_TRUE(w(kTanks, kCheap).check_box->isEnabled());
  EXPECT_TRUE(w(kTanks, kStrength).editor->isEnabled());
  // The discount editor stays disabled with only kTanks1 on; it becomes enabled below once
  // kCheaper is checked.
  EXPECT_FALSE(w(kTanks, kDiscount).editor->isEnabled());
  w(kTanks, kCheap).check_box->click();  // the dependency chain checks the later member
  EXPECT_TRUE(w(kTanks, kCheaper).check_box->isChecked());
  EXPECT_TRUE(w(kTanks, kDiscount).editor->isEnabled());
  // Once any row is on, switch-off becomes available.
  EXPECT_TRUE(page->switch_off_button()->isEnabled());
  // Typed values stay inside their range; the arrows step by the increment and wrap.
  QSpinBox* strength = w(kTanks, kStrength).editor;
  // 99 is clamped to 40 and -5 to 20, so the editor's range is 20..40.
  strength->setValue(99);
  EXPECT_EQ(strength->value(), 40);
  strength->setValue(-5);
  EXPECT_EQ(strength->value(), 20);
  // From the minimum 20, one step down wraps to the maximum 40, and the next step gives 35, so the
  // increment is 5.
  strength->stepDown();
  EXPECT_EQ(strength->value(), 40);
  strength->stepDown();
  EXPECT_EQ(strength->value(), 35);

  // The listed group: the list chooses the radio button.
  w(kWonders, 0).check_box->click();
  // The listed group's first row holds the combo box; ASSERT stops the test before a null list is
  // used.
  QComboBox* list = w(kWonders, 0).list;
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->isEnabled());
  // Three entries, and switching the group on leaves radio row 1 chosen.
  EXPECT_EQ(list->count(), 3);
  EXPECT_TRUE(page->options().state(kWonders, 1).checked);
  list->setCurrentIndex(2);
  // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
  // test emits it by hand to reach the page's handler.
  emit list->activated(2);
  // List entry 2 chose radio row 3: the entry index plus one, since row 0 holds the check box and
  // the list; row 1 is released.
  EXPECT_FALSE(page->options().state(kWonders, 1).checked);
  EXPECT_TRUE(page->options().state(kWonders, 3).checked);

  // Radio buttons shown as rows: exclusive, with the editor of the chosen one.
  w(kPace, kPace1).check_box->click();
  // Switching the pace group on chooses its first radio row, kSlow.
  EXPECT_TRUE(w(kPace, kSlow).radio->isChecked());
  w(kPace, kCustom).radio->click();
  // Choosing kCustom unchecks kSlow and enables the cost editor.
  EXPECT_FALSE(w(kPace, kSlow).radio->isChecked());
  EXPECT_TRUE(w(kPace, kCost).editor->isEnabled());

  // A value other than the one switch-off leaves, so the reset can be seen.
  w(kTanks, kStrength).editor->setValue(25);
  page->switch_off_button()->click();
  EXPECT_FALSE(w(kTanks, kTanks1).check_box->isChecked());
  EXPECT_FALSE(w(kTanks, kCheaper).check_box->isChecked());
  EXPECT_FALSE(w(kTanks, kStrength).editor->isEnabled());
  // The 25 set above is gone: after switch-off the editor holds 30.
  EXPECT_EQ(w(kTanks, kStrength).editor->value(), 30);
  // The list taken above is disabled together with its group.
  EXPECT_FALSE(list->isEnabled());
  EXPECT_FALSE(page->switch_off_button()->isEnabled());
}

TEST_F(ExactPageTest, TextsFollowTheLanguageKind) {
  auto window = Make();
  ExactPage* page = window->exact_page();
  // false shows the English texts and true the Russian ones, as the checks below show.
  page->ShowLanguage(false);
  EXPECT_EQ(page->row(kTanks, kTanks1).check_box->text(), " Stronger tanks");
  // Check box and caption texts keep a leading space, and the stored caption keeps its doubled
  // ampersand; the tooltip has neither.
  EXPECT_EQ(page->row(kTanks, kIntro).caption->text(), " Tanks && armour of the modern era");
  EXPECT_EQ(page->row(kTanks, kTanks1).check_box->toolTip(), "Tanks are stronger");
  page->ShowLanguage(true);
  EXPECT_EQ(page->row(kTanks, kTanks1).check_box->text(), QString::fromUtf8(" Усиленные танки"));
  // The listed group's combo entries follow the language too.
  EXPECT_EQ(page->row(kWonders, 0).list->itemText(2), QString::fromUtf8("Высокая стоимость"));
}

TEST_F(ExactPageTest, AConfigurationKeepsEveryRowAndItsEnabledState) {
  {
    // This window lives only inside the block, so it is destroyed before the second window is made
    // and loads the saved file.
    auto window = Make();
    ExactPage* page = window->exact_page();
    page->row(kTanks, kTanks1).check_box->click();
    // kCheaper is clicked directly while kCheap stays off.
    page->row(kTanks, kCheaper).check_box->click();
    page->row(kTanks, kDiscount).editor->setValue(40);
    page->row(kWonders, 0).check_box->click();
    // Selects list entry 1 through the options rather than the combo box; after loading it reads
    // as index 1 and radio row 2 (1 + 1).
    page->options().SelectListItem(kWonders, 0, 1);
    ASSERT_TRUE(window->SaveConfigurationTo(root_ / "mine.vkm"));
  }
  auto window = Make();
  ExactPage* page = window->exact_page();
  ASSERT_TRUE(window->LoadConfigurationFrom(root_ / "mine.vkm"));
  EXPECT_TRUE(page->row(kTanks, kCheaper).check_box->isChecked());
  // Checking kCheaper did not check kCheap, and the loaded file keeps that.
  EXPECT_FALSE(page->row(kTanks, kCheap).check_box->isChecked());
  EXPECT_TRUE(page->row(kTanks, kDiscount).editor->isEnabled());
  EXPECT_EQ(page->row(kTanks, kDiscount).editor->value(), 40);
  EXPECT_EQ(page->row(kWonders, 0).list->currentIndex(), 1);
  EXPECT_TRUE(page->options().state(kWonders, 2).checked);
  EXPECT_TRUE(page->switch_off_button()->isEnabled());
  const auto snapshot = window->TakeSnapshot();
  EXPECT_TRUE(snapshot.AnyExternalOptionOn());
  // The snapshot lists all seven loaded components, not only those switched on.
  EXPECT_EQ(snapshot.external_components().size(), 7u);
}

TEST_F(ExactPageTest, APanelsLinkIsRedUnderThePointerAndBlueAgainWhenItLeaves) {
  auto window = Make();
  // Builds the panels so the link labels exist before they are looked up by object name.
  window->exact_page()->BuildPanels();
  const auto links = window->exact_page()->findChildren<QLabel*>("ForumLink");
  ASSERT_FALSE(links.empty());
  QLabel* link = links.front();
  EXPECT_EQ(link->palette().color(QPalette::Link), QColor(Qt::blue));
  // An enter event sent straight to the label, with local, window and screen positions all at (1,
  // 1), and no real pointer moved.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(link, &enter);
  EXPECT_EQ(link->palette().color(QPalette::Link), QColor(Qt::red));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(link, &leave);
  EXPECT_EQ(link->palette().color(QPalette::Link), QColor(Qt::blue));
}

TEST_F(ExactPageTest, TheScreenshotWindowShrinksALargePictureIntoItsBox) {
  // 1600x600 comes out below as 800x300, half in each direction, so the picture keeps its
  // proportions.
  QPixmap picture(1600, 600);
  picture.fill(Qt::darkGreen);
  const ScreenshotWindow window(picture, nullptr);
  EXPECT_EQ(window.objectName(), "TForm5");
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Скриншот компонента..."));
  // Controls are found by their registered names.
  const auto* image = qobject_cast<const QLabel*>(window.controls().Find("Image1"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size(), QSize(800, 300));
  EXPECT_NE(window.controls().Find("Button1"), nullptr);
  EXPECT_NE(window.controls().Find("ButtonHelp"), nullptr);
}

// A wide picture is halved, a small square one is enlarged to 180x180, 640x480 keeps its size, and
// a tall 800x1200 one is halved to 400x600.
TEST(ScreenshotBoxTest, SizesFollowTheBoxRules) {
  const struct {
    int w, h, width, height;
  } cases[] = {
      {1600, 600, 800, 300}, {100, 100, 180, 180}, {640, 480, 640, 480}, {800, 1200, 400, 600}};
  for (const auto& c : cases) {
    // The streamed size names the failing case.
    EXPECT_EQ(ScreenshotBoxSize(c.w, c.h), QSize(c.width, c.height)) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace ui
