// The page check itself: quiet on a sound window, and each kind of fault it exists for is named.
#include "tests/ui/layout_check.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

class LayoutCheckTest : public ::testing::Test {
 protected:
  // One QApplication serves the whole suite; the offscreen platform lets the tests run without a
  // display unless the environment already picks a platform.
  static void SetUpTestSuite() {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps references to argc and argv for its lifetime, so they are static.
    static int argc = 1;
    static char name[] = "layout_check_test";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
  }
  static void TearDownTestSuite() { application_.reset(); }

  static inline std::unique_ptr<QApplication> application_;
};

TEST_F(LayoutCheckTest, ReportsCoveredControlsAndCutTexts) {
  // Each case plants at most one widget beside the same base window; fault is a substring that the
  // single reported line must contain.
  const struct {
    const char* what;
    std::function<void(QWidget&)> plant;
    const char* fault;  // a part of the one fault reported; none when empty
  } cases[] = {
      {"sound", [](QWidget&) {}, ""},
      {"a label over a button's centre",
       [](QWidget& window) {
         auto* label = new QLabel("over", &window);
         // The label covers x 0 to 149 and y 100 to 119, so it holds the Back button's probe point
         // 149,111, and as a later sibling it lies on top.
         label->setGeometry(0, 100, 150, 20);
       },
       "QPushButton 'back' \"Back\" reaches QLabel"},
      {"the same label letting the clicks through",
       [](QWidget& window) {
         auto* label = new QLabel("over", &window);
         label->setGeometry(0, 100, 150, 20);
         label->setAttribute(Qt::WA_TransparentForMouseEvents);
       },
       ""},
      {"a wrapped text one line too high for its box",
       [](QWidget& window) {
         auto* label = new QLabel("many words that take more than one line here", &window);
         label->setWordWrap(true);
         // A height of one line at width 100 is too low for this text, which wraps into several
         // lines.
         label->setGeometry(0, 150, 100, label->fontMetrics().height());
       },
       "the text of QLabel"},
      {"a button text wider than the button",
       [](QWidget& window) {
         auto* button = new QPushButton("a rather long caption", &window);
         // At 40 px the button is far narrower than its caption.
         button->setGeometry(0, 150, 40, 24);
       },
       "the text of QPushButton"},
      {"a check box cut by its parent",
       [](QWidget& window) {
         auto* panel = new QWidget(&window);
         // The check box spans x 30 to 89 inside a 60 px panel, so 30 px are clipped; its probe
         // point at x 59 still lies inside the panel, so no cover fault arises, only the clipping
         // one.
         panel->setGeometry(0, 150, 60, 30);
         (new QCheckBox("On", panel))->setGeometry(30, 0, 60, 24);
       },
       "is cut by its parent"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    window.resize(300, 200);
    // The list and the Back button form a sound base window, so every fault comes from what the
    // case plants.
    auto* list = new QListWidget(&window);
    list->setGeometry(0, 0, 300, 90);
    list->addItem("entry");
    auto* back = new QPushButton("Back", &window);
    back->setObjectName("back");
    back->setGeometry(100, 100, 100, 24);
    c.plant(window);
    window.show();
    QApplication::processEvents();
    const QStringList faults = layout_check::FaultsOf(&window);
    // An empty expected fault means the window must be reported sound.
    if (*c.fault == '\0') {
      EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    } else {
      ASSERT_EQ(faults.size(), 1) << faults.join("\n").toStdString();
      EXPECT_TRUE(faults[0].contains(c.fault)) << faults[0].toStdString();
    }
  }
}

}  // namespace
