// The language packs in the windows: every window in English from the embedded pack, the switch
// back to the designed texts, the fallback of a partial pack, and pack texts that try to be more
// than texts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "lang/interface_language.h"
#include "lang/language_settings.h"
#include "lang/pack_check.h"
#include "lang/translation_store.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "shell/program_settings.h"
#include "shell/shared_texts.h"
#include "tests/ui/configurator/window_fixture.h"
#include "ui/configurator/generation_window.h"
#include "ui/configurator/help_button_frame.h"
#include "ui/configurator/language_controller.h"
#include "ui/configurator/program_settings_window.h"
#include "ui/configurator/window_catalogue.h"
#include "ui/configurator/window_generation_host.h"
#include "ui/configurator/window_translation.h"
#include "ui/qt_edge/ansi_text.h"
#include "ui/widgets/check_list_box.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// The texts of a window that still read Russian, one line each naming the block.
QStringList RussianTexts(const QWidget* window, const ControlRegistry& controls) {
  QStringList russian;
  for (const lang::Section& section : lang::ParseSections(RecordDefaultTexts(window, controls))) {
    for (const lang::Block& block : section.blocks) {
      for (const auto& value : block.values) {
        if (lang::HasCyrillic(value)) {
          russian << QString::fromStdString((block.hint ? "Hint-" : "") + block.control + ": ") +
                         FromAnsi(value);
          break;
        }
      }
    }
  }
  return russian;
}

class LanguageTest : public WindowFixture {
 protected:
  LanguageTest() {
    CopySampleData();
    fs::copy(VORNAK_SAMPLE_LANGUAGE, root_ / "Program/Language", fs::copy_options::recursive);
  }
  ~LanguageTest() override {
    lang::SetInterfaceLanguage("Russian");
    lang::CurrentStore().Clear();
    lang::RecordedDefaults().clear();
    lang::CurrentLanguageState() = {};
    shell::CurrentSharedTexts() = shell::BuiltInSharedTexts();
  }

  std::unique_ptr<MainWindow> Show() {
    auto window = MakeWindow();
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }

  // Clicks the language's item of the "Language" menu.
  static void Choose(MainWindow& window, const char* language) {
    auto* menu = window.controls().FindAs<QMenu>("MenuLanguage");
    ASSERT_NE(menu, nullptr);
    for (QAction* item : menu->actions()) {
      if (item->objectName() == language) {
        item->trigger();
        return;
      }
    }
    FAIL() << "no menu item " << language;
  }

  fs::path languages() const { return root_ / "Program/Language"; }
};

TEST_F(LanguageTest, TheMenuSwitchesEveryWindowToEnglishAndBackToTheDesignedTexts) {
  auto window = Show();
  const std::vector<std::string> designed = RecordDefaultTexts(window.get(), window->controls());
  auto* menu = window->controls().FindAs<QMenu>("MenuLanguage");
  QStringList items;
  for (QAction* item : menu->actions()) items << item->text();
  EXPECT_EQ(items, (QStringList{QString::fromUtf8("Russian [Русский]"), "English [English]",
                                QString::fromUtf8("Ukrainian [Українська]")}));

  Choose(*window, "English");
  EXPECT_EQ(lang::InterfaceLanguage(), "English");
  const QStringList left = RussianTexts(window.get(), window->controls());
  EXPECT_TRUE(left.isEmpty()) << left.join("\n").toStdString();
  EXPECT_EQ(window->windowTitle(), "Mod settings \"Vornak.TQ\" for Civilization 4 BtS...");
  EXPECT_EQ(shell::CurrentSharedTexts().warning_caption, "Warning...");
  // The statistics are filled again under their translated captions.
  EXPECT_TRUE(window->controls()
                  .FindAs<QLabel>("LabelDataVersion")
                  ->text()
                  .startsWith("Version of the DATA files: "));
  // The choice is kept for the next start.
  const auto settings = platform::IniFile::Load(root_ / "Program/Settings/ULangSettings.ini");
  EXPECT_EQ(settings.Get("Settings", "Language"), "English");

  WindowGenerationHost host(*window, window->program_settings());
  GenerationWindow generation(host, window.get(), root_ / "Desktop");
  QStringList generation_left = RussianTexts(&generation, generation.controls());
  generation_left.removeIf([](const QString& line) { return line.startsWith("Memo1"); });
  EXPECT_TRUE(generation_left.isEmpty()) << generation_left.join("\n").toStdString();
  shell::ProgramSettings program_settings;
  ProgramSettingsWindow settings_window(program_settings, nullptr);
  const QStringList settings_left = RussianTexts(&settings_window, settings_window.controls());
  EXPECT_TRUE(settings_left.isEmpty()) << settings_left.join("\n").toStdString();

  // Clicking the language in force again changes nothing; Russian restores every designed text.
  Choose(*window, "English");
  EXPECT_EQ(lang::InterfaceLanguage(), "English");
  Choose(*window, "Russian");
  EXPECT_EQ(RecordDefaultTexts(window.get(), window->controls()), designed);
  EXPECT_EQ(shell::CurrentSharedTexts().warning_caption,
            shell::BuiltInSharedTexts().warning_caption);
}

TEST_F(LanguageTest, APartialPackFallsBackToEnglishThenToTheDesignedText) {
  // Without the English pack the texts Ukrainian leaves out stay Russian.
  auto window = Show();
  Choose(*window, "Ukrainian");
  EXPECT_EQ(window->controls().FindAs<QPushButton>("ButtonGenerate")->text(),
            QString::fromUtf8("Згенерувати мод..."));
  EXPECT_EQ(window->controls().FindAs<QPushButton>("ButtonSupport")->text(),
            "Support the program...");
  fs::remove_all(languages() / "English");
  window->language()->ApplyLanguage();
  EXPECT_EQ(window->controls().FindAs<QPushButton>("ButtonSupport")->text(),
            QString::fromUtf8("Поддержать программу..."));
  EXPECT_EQ(window->controls().FindAs<QPushButton>("ButtonGenerate")->text(),
            QString::fromUtf8("Згенерувати мод..."));
}

TEST_F(LanguageTest, ListsMemosAndGridsKeepTheirStateWhenTranslated) {
  auto window = Show();
  auto* lines = window->controls().FindAs<CheckListBox>("CheckListBox1");
  ASSERT_NE(lines, nullptr);
  const int count = lines->count();
  int checked_item = -1;
  for (int i = 0; i < count; ++i) {
    if (!lines->IsHeading(i)) {
      checked_item = i;
      break;
    }
  }
  ASSERT_GE(checked_item, 0);
  lines->SetItemChecked(checked_item, !lines->IsItemChecked(checked_item));
  const bool mark = lines->IsItemChecked(checked_item);

  QComboBox combo(window.get());
  combo.setObjectName("ComboTest");
  combo.addItems({"a", "b", "c"});
  combo.setCurrentIndex(2);
  QPlainTextEdit memo(window.get());
  memo.setObjectName("MemoTest");
  ControlRegistry controls;
  controls.Register(&combo);
  controls.Register(&memo);
  controls.Register(lines);
  lang::TranslationStore store;
  std::vector<std::string> items{"[|TFormVKMain|]", "<|ComboTest|>",    "one",   "two",
                                 "three",           "<|MemoTest|>",     "first", "second",
                                 "third",           "<|CheckListBox1|>"};
  for (int i = 0; i < count + 2; ++i) items.push_back("item " + std::to_string(i));
  store.Append(items);
  lang::SetInterfaceLanguage("English");
  TranslateWindow(TranslationMode::kCreated, window.get(), controls, store);
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentIndex(), 2);
  EXPECT_EQ(combo.itemText(0), "one");
  EXPECT_EQ(memo.toPlainText(), "first\nsecond\nthird");
  EXPECT_EQ(lines->count(), count);  // the two extra lines are ignored
  EXPECT_EQ(lines->item(count - 1)->text(), QString("item %1").arg(count - 1));
  EXPECT_EQ(lines->IsItemChecked(checked_item), mark);
}

TEST_F(LanguageTest, HostilePackTextsStayTexts) {
  QLabel plain("Designed");
  plain.setObjectName("Plain");
  QLabel format(QString::fromUtf8("В папке нет файла \"%s\"!"));
  format.setObjectName("Format");
  QLabel missing_placeholder("Done: %d");
  missing_placeholder.setObjectName("Missing");
  QLabel long_text("short");
  long_text.setObjectName("Long");
  QLabel bytes("plain");
  bytes.setObjectName("Bytes");
  QWidget window;
  window.setObjectName("TFormHostile");
  ControlRegistry controls;
  for (QLabel* label : {&plain, &format, &missing_placeholder, &long_text, &bytes}) {
    controls.Register(label);
  }
  const std::string long_value(200000, 'x');
  lang::TranslationStore store;
  store.Append({"[|TFormHostile|]", "<|TFormHostile|>", "[%pn] %s%n%x", "<|Plain|>", "%s%s%n%n%p",
                "<|Format|>", "No file \"%s\" %d here!", "<|Missing|>", "Done.", "<|Long|>",
                long_value, "<|Bytes|>", std::string("\x98\x00\xff\x81", 4)});
  lang::SetInterfaceLanguage("English");
  TranslateWindow(TranslationMode::kCreated, &window, controls, store);
  // The caption gets the program name and nothing is formatted.
  EXPECT_EQ(window.windowTitle(), "Vornak.TQ %s%n%x");
  // A text whose placeholders differ from the designed text's keeps the designed text.
  EXPECT_EQ(plain.text(), "Designed");
  EXPECT_EQ(format.text(), QString::fromUtf8("В папке нет файла \"%s\"!"));
  EXPECT_EQ(missing_placeholder.text(), "Done: %d");
  EXPECT_EQ(long_text.text().size(), 200000);
  EXPECT_EQ(bytes.text().size(), 4);
}

TEST_F(LanguageTest, TheCommandLineLanguageIsForThisRunOnly) {
  std::vector<std::string> arguments{"/errorrelaunch", "--language", "English", "x"};
  EXPECT_EQ(TakeLanguageArgument(arguments), "English");
  EXPECT_EQ(arguments, (std::vector<std::string>{"/errorrelaunch", "x"}));
  arguments = {"--language=German"};
  EXPECT_EQ(TakeLanguageArgument(arguments), "German");
  EXPECT_TRUE(arguments.empty());

  auto window = MakeWindow();  // sets up the data locations of the program folder
  // No first-run question (a scripted dialog would fail the test), nothing saved.
  ChooseStartLanguage(std::string("english"), root_ / "Program", window.get());
  EXPECT_EQ(lang::InterfaceLanguage(), "English");
  EXPECT_TRUE(lang::CurrentLanguageState().run_only);
  ChooseStartLanguage(std::string("../Language/English"), root_ / "Program", window.get());
  EXPECT_EQ(lang::InterfaceLanguage(), "Russian");
  ChooseStartLanguage(std::string("Klingon"), root_ / "Program", window.get());
  EXPECT_EQ(lang::InterfaceLanguage(), "Russian");
  EXPECT_FALSE(fs::exists(root_ / "Program/Settings/ULangSettings.ini"));
}

TEST_F(LanguageTest, TheHelpButtonOpensTheHelpOfTheLanguageAndOffersTheOthers) {
  std::filesystem::create_directories(languages() / "Russian/Help");
  { std::ofstream(languages() / "Russian/Help/index.htm") << "ru"; }
  auto window = Show();
  Choose(*window, "Ukrainian");  // no help of its own: English's, and a choice of two
  const lang::HelpState& help = lang::CurrentLanguageState().help;
  EXPECT_EQ(help.file, languages() / "English/Help/index.htm");
  EXPECT_TRUE(help.several_languages);
  WindowGenerationHost host(*window, window->program_settings());
  GenerationWindow generation(host, window.get(), root_ / "Desktop");
  auto* frame = generation.findChild<HelpButtonFrame*>();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->help_button()->isEnabled());
  EXPECT_FALSE(frame->language_button()->isHidden());
  QStringList items;
  for (QAction* item : frame->menu()->actions()) items << item->objectName();
  items.sort();
  EXPECT_EQ(items, (QStringList{"English", "Russian"}));
  for (QAction* item : frame->menu()->actions()) {
    if (item->objectName() == "Russian") item->trigger();
  }
  EXPECT_EQ(help.file, languages() / "Russian/Help/index.htm");
  const auto settings = platform::IniFile::Load(root_ / "Program/Settings/ULangSettings.ini");
  EXPECT_EQ(settings.Get("Settings", "DefaultHelpLanguage"), "Russian");
}

TEST_F(LanguageTest, ThePackCheckFindsTheEmbeddedEnglishPackComplete) {
  const auto windows = DesignedWindows(root_ / "Program");
  const auto report = lang::CheckPack(languages() / "English", windows);
  EXPECT_TRUE(report.Clean()) << lang::FormatReport(report);
  // Every window a language pack can reach is in the catalogue.
  QStringList names;
  for (const auto& window : windows) names << QString::fromStdString(window.name);
  EXPECT_EQ(names, (QStringList{"TFormVKMain", "TUFrameUProcedures", "TForm4", "TForm3"}));
}

}  // namespace
}  // namespace ui
