/*
 * Checks that UseQtTranslation switches the translation of Qt's own standard texts by language
 * name and translations folder, and returns whether a file was loaded. The suite makes one
 * QApplication on the offscreen platform unless the environment names a platform. Each case
 * installs a translation and then reads the Yes button of a freshly made message box to see which
 * one is in effect.
 */
#include "ui/qt_edge/qt_translation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
#include <memory>

#include "tests/support/temp_folder.h"

namespace ui {
namespace {

class QtTranslationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "qt_translation_test";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
  }
  static void TearDownTestSuite() { application_.reset(); }

  // What the Yes button of a message box made now says.
  static QString YesButton() {
    // A new box is made on each call so its buttons take their text from the translation installed
    // at that moment.
    QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
  }

  static inline std::unique_ptr<QApplication> application_;
};

// Each case replaces what the one before installed.
TEST_F(QtTranslationTest, StandardButtonsFollowTheLanguageAndStayEnglishWithoutAFile) {
  // An empty temporary folder holds no translation files, so loading from it must fail.
  const testing_support::TempFolder empty;
  const QString missing = QString::fromStdString(empty.path().string());
  // Case order matters: after a Russian load the next case expects English, so a failed load must
  // also remove the translation installed before it.
  const struct {
    const char* language;
    QString folder;
    bool loaded;
    QString yes;
  } cases[] = {
      {"Russian", QtTranslationsFolder(), true, "&Да"},
      {"Russian", missing, false, "&Yes"},
      {"Russkii", QtTranslationsFolder(), true, "&Да"},
      {"Klingonese", QtTranslationsFolder(), false, "&Yes"},
      {"Russian", QtTranslationsFolder(), true, "&Да"},
      {"", QtTranslationsFolder(), false, "&Yes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " in " + c.folder.toStdString());
    // The returned flag and the shown text are checked separately, so a load reported but not
    // applied still fails.
    EXPECT_EQ(UseQtTranslation(c.language, c.folder), c.loaded);
    EXPECT_EQ(YesButton().toStdString(), c.yes.toStdString());
  }
}

}  // namespace
}  // namespace ui
