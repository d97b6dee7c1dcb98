// The windows in English as a player sees them: every page and dialog checked like the Russian
// ones (no text cut, no control covered), with screenshots english-*.png beside russian-*.png.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include "lang/interface_language.h"
#include "lang/language_settings.h"
#include "lang/translation_store.h"
#include "shell/program_settings.h"
#include "shell/shared_texts.h"
#include "tests/ui/configurator/window_fixture.h"
#include "tests/ui/layout_check.h"
#include "ui/configurator/generation_window.h"
#include "ui/configurator/program_settings_window.h"
#include "ui/configurator/window_generation_host.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

class LanguageLookTest : public WindowFixture {
 protected:
  LanguageLookTest() {
    CopySampleData();
    fs::copy(VORNAK_SAMPLE_LANGUAGE, root_ / "Program/Language", fs::copy_options::recursive);
  }
  ~LanguageLookTest() override {
    lang::SetInterfaceLanguage("Russian");
    lang::CurrentStore().Clear();
    lang::RecordedDefaults().clear();
    lang::CurrentLanguageState() = {};
    shell::CurrentSharedTexts() = shell::BuiltInSharedTexts();
  }
};

TEST_F(LanguageLookTest, EveryPageInEnglishAndInRussianShowsWhole) {
  auto window = MakeWindow();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const auto pages = [&window] {
    std::vector<layout_check::Page> list;
    for (int index = 0; index < 14; ++index) {
      list.push_back({QString("page-%1").arg(index, 2, 10, QChar('0')),
                      [&window, index] { window->ShowPage(index); }});
    }
    return list;
  };
  QStringList faults =
      layout_check::CheckPages(window.get(), pages(), {VORNAK_SCREENSHOT_DIR, "russian"});
  for (QAction* item : window->controls().FindAs<QMenu>("MenuLanguage")->actions()) {
    if (item->objectName() == "English") item->trigger();
  }
  ASSERT_EQ(lang::InterfaceLanguage(), "English");
  faults += layout_check::CheckPages(window.get(), pages(), {VORNAK_SCREENSHOT_DIR, "english"});

  WindowGenerationHost host(*window, window->program_settings());
  GenerationWindow generation(host, window.get(), root_ / "Desktop");
  shell::ProgramSettings settings;
  ProgramSettingsWindow program_settings(settings, nullptr);
  for (QDialog* dialog : std::initializer_list<QDialog*>{&generation, &program_settings}) {
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    faults += layout_check::CheckPage(dialog, dialog->objectName(),
                                      {VORNAK_SCREENSHOT_DIR, "english-dialog"});
    dialog->hide();
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

}  // namespace
}  // namespace ui
