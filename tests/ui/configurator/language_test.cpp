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
#include "tests/ui/configurator/language_fixture.h"
#include "ui/configurator/about_window.h"
#include "ui/configurator/components_window.h"
#include "ui/configurator/error_window.h"
#include "ui/configurator/generation_window.h"
#include "ui/configurator/help_button_frame.h"
#include "ui/configurator/language_controller.h"
#include "ui/configurator/new_version_window.h"
#include "ui/configurator/program_settings_window.h"
#include "ui/configurator/support_window.h"
#include "ui/configurator/unit_info_window.h"
#include "ui/configurator/update_checks.h"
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
  // Records the window's texts, parses them into sections and blocks, and for each block keeps the
  // first value with Cyrillic, prefixed by the control name and "Hint-" for hint blocks.
  QStringList russian;
  for (const lang::Section& section : lang::ParseSections(RecordDefaultTexts(window, controls))) {
    for (const lang::Block& block : section.blocks) {
      for (const auto& value : block.values) {
        if (lang::HasCyrillic(value)) {
          russian << QString::fromStdString((block.hint ? "Hint-" : "") + block.control + ": ") +
                         FromAnsi(value);
          // One line is enough to name the block; its other values are skipped.
          break;
        }
      }
    }
  }
  return russian;
}

class LanguageTest : public LanguageFixture {
 protected:
  // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that returns a
  // value.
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
    // Reached only if no item matched.
    FAIL() << "no menu item " << language;
  }

  fs::path languages() const { return root_ / "Program/Language"; }
};

TEST_F(LanguageTest, TheMenuSwitchesEveryWindowToEnglishAndBackToTheDesignedTexts) {
  auto window = Show();
  // The designed texts, recorded before any switch, to compare with after switching back.
  const std::vector<std::string> designed = RecordDefaultTexts(window.get(), window->controls());
  auto* menu = window->controls().FindAs<QMenu>("MenuLanguage");
  QStringList items;
  for (QAction* item : menu->actions()) items << item->text();
  // Three languages in this order, each followed by its own name in brackets.
  EXPECT_EQ(items, (QStringList{QString::fromUtf8("Russian [Русский]"), "English [English]",
                                QString::fromUtf8("Ukrainian [Українська]")}));

  Choose(*window, "English");
  EXPECT_EQ(lang::InterfaceLanguage(), "English");
  // No Russian is left in the main window's texts.
  const QStringList left = RussianTexts(window.get(), window->controls());
  EXPECT_TRUE(left.isEmpty()) << left.join("\n").toStdString();
  EXPECT_EQ(window->windowTitle(), "Mod settings \"Vornak.TQ\" for Civilization 4 BtS...");
  EXPECT_EQ(shell::CurrentSharedTexts().warning_caption, "Warning...");
  // The statistics are filled again under their translated captions.
  EXPECT_TRUE(window->controls()
                  .FindAs<QLabel>("LabelDataVersion")
                  ->text()
                  .startsWith("Version of the DATA files: "));
  // The external components' categories keep their counts and follow the language.
  auto* categories = window->controls().FindAs<QComboBox>("ComboBox5");
  // Item 0 ends in ") Units" and keeps its number before the bracket.
  EXPECT_TRUE(categories->itemText(0).endsWith(") Units")) << categories->itemText(0).toStdString();
  // The choice is kept for the next start.
  const auto settings = platform::IniFile::Load(root_ / "Program/Settings/ULangSettings.ini");
  EXPECT_EQ(settings.Get("Settings", "Language"), "English");

  WindowGenerationHost host(*window, window->program_settings());
  GenerationWindow generation(host, window.get(), root_ / "Desktop");
  QStringList generation_left = RussianTexts(&generation, generation.controls());
  // Lines from Memo1 are left out of this check.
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
  // Back in Russian, the recorded texts equal the designed ones exactly.
  EXPECT_EQ(RecordDefaultTexts(window.get(), window->controls()), designed);
  EXPECT_TRUE(categories->itemText(0).endsWith(QString::fromUtf8(") Юниты")));
  EXPECT_EQ(shell::CurrentSharedTexts().warning_caption,
            shell::BuiltInSharedTexts().warning_caption);
}

// A window made anew for each language, with the registry its texts are in.
struct MadeWindow {
  std::unique_ptr<QWidget> window;
  // Points into the object the unique_ptr owns; moving the pointer does not move the object, so
  // this stays valid.
  const ControlRegistry* controls;
  // Frames record their texts through RecordFrameDefaultTexts instead.
  bool frame = false;
};

template <typename Window>
MadeWindow Made(std::unique_ptr<Window> window, bool frame = false) {
  // The registry's address is taken before the move, since window is null afterwards.
  const ControlRegistry* controls = &window->controls();
  return {std::move(window), controls, frame};
}

std::vector<std::string> Recorded(const MadeWindow& made) {
  return made.frame ? RecordFrameDefaultTexts(made.window.get(), *made.controls)
                    : RecordDefaultTexts(made.window.get(), *made.controls);
}

// The error, update and information windows: each made in Russian, in English (no Russian text
// left) and in Russian again (every designed text back exactly).
TEST_F(LanguageTest, TheErrorUpdateAndInformationWindowsFollowTheLanguage) {
  auto window = Show();
  updates::CheckEnvironment env;
  env.program_folder = root_ / "Program";
  env.folders = {root_ / "Checks/Settings", root_ / "Checks/Temp"};
  env.connected = [] { return false; };
  env.now = [] { return platform::LocalDateTime{2026, 12, 13, 12, 0, 0}; };
  env.interface_language = [] { return lang::InterfaceLanguage(); };
  // A waiting description, so that the new-version window has something to show.
  root_.Write(
      "Checks/Settings/VKNewVersion150_CNVTrue.txt",
      platform::Ansi("1.6.0.0\r\n20.12.2026\r\nhttps://example.com/dl\r\n1536\r\nПервое\r\n"));
  // The new-version and add-on windows work on check folders of their own.
  UpdateChecks checks(nullptr, root_ / "Program", env);
  const fs::path program = root_ / "Program";
  // Each entry makes a fresh window, so one made after a switch is made in that language.
  const std::vector<std::pair<std::string, std::function<MadeWindow()>>> windows = {
      {"error",
       [] {
         return Made(std::make_unique<ErrorForm>(ErrorForm::Mode::kError, ErrorWindowServices{}));
       }},
      {"review",
       [] {
         return Made(std::make_unique<ErrorForm>(ErrorForm::Mode::kReview, ErrorWindowServices{}));
       }},
      {"unit information",
       [] { return Made(std::make_unique<UnitInfoWindow>(fs::path(), nullptr)); }},
      {"support",
       [&] {
         return Made(std::make_unique<SupportWindow>(program, lang::InterfaceLanguage(), nullptr));
       }},
      {"about",
       [] { return Made(std::make_unique<AboutWindow>(lang::InterfaceLanguage(), nullptr)); }},
      {"update settings frame",
       // The main window's checks: their status texts come from its holder frame.
       [&] {
         // CreateSettingsFrame returns a raw pointer; wrapping it here makes the entry own and
         // delete the frame.
         return Made(std::unique_ptr<UpdateSettingsFrame>(
                         window->update_checks()->CreateSettingsFrame(nullptr)),
                     true);
       }},
      {"new version",
       [&] {
         return Made(std::make_unique<NewVersionWindow>(checks.new_version_check(), nullptr));
       }},
      {"add-ons", [&] { return Made(std::make_unique<ComponentsWindow>(checks, nullptr)); }},
  };
  std::vector<std::vector<std::string>> designed;
  // The designed texts of all eight windows, recorded in Russian in list order.
  for (const auto& [name, make] : windows) designed.push_back(Recorded(make()));
  // The main window's status text, to compare with after switching back.
  const std::string designed_status = window->update_checks()->new_version_check().status();

  Choose(*window, "English");
  for (const auto& [name, make] : windows) {
    const MadeWindow made = make();
    const QStringList left = RussianTexts(made.window.get(), *made.controls);
    EXPECT_TRUE(left.isEmpty()) << name << ":\n" << left.join("\n").toStdString();
    // Texts the windows compute from hidden labels are English too.
    QStringList shown;
    for (QLabel* label : made.window->findChildren<QLabel*>()) {
      // Hidden labels are skipped; ToAnsi converts the text before the Cyrillic test, which works
      // on std::string.
      if (!label->isHidden() && lang::HasCyrillic(ToAnsi(label->text()))) shown << label->text();
    }
    EXPECT_TRUE(shown.isEmpty()) << name << ":\n" << shown.join("\n").toStdString();
  }
  // Entry 0 is the error form and entry 1 the review form.
  EXPECT_EQ(windows[0].second().window->windowTitle(), "Program error in Vornak.TQ...");
  EXPECT_EQ(windows[1].second().window->windowTitle(), "Review of the program Vornak.TQ...");
  // The translator named in the English pack is credited in the About window.
  const MadeWindow about = windows[4].second();
  EXPECT_TRUE(
      about.controls->FindAs<QLabel>("NTCLabelTranslator")->text().contains("The Vornak.TQ team"));
  // The open holder frame of the status texts follows: the status line reads English.
  EXPECT_EQ(window->update_checks()->new_version_check().status().rfind(" Update check: ", 0), 0u)
      << window->update_checks()->new_version_check().status();
  EXPECT_EQ(shell::CurrentSharedTexts().new_components_caption, "Message...");

  Choose(*window, "Russian");
  for (size_t i = 0; i < windows.size(); ++i) {
    // Every window made again in Russian records the same texts as before.
    EXPECT_EQ(Recorded(windows[i].second()), designed[i]) << windows[i].first;
  }
  EXPECT_EQ(window->update_checks()->new_version_check().status(), designed_status);
  EXPECT_EQ(shell::CurrentSharedTexts().new_components, shell::BuiltInSharedTexts().new_components);
}

TEST_F(LanguageTest, APartialPackFallsBackToEnglishThenToTheDesignedText) {
  // Without the English pack the texts Ukrainian leaves out stay Russian.
  auto window = Show();
  // The Ukrainian pack has the generate button's text but not the support button's, which comes
  // from English.
  Choose(*window, "Ukrainian");
  EXPECT_EQ(window->controls().FindAs<QPushButton>("ButtonGenerate")->text(),
            QString::fromUtf8("Згенерувати мод..."));
  EXPECT_EQ(window->controls().FindAs<QPushButton>("ButtonSupport")->text(),
            "Support the program...");
  // With the English pack removed and the language applied again, the missing text falls back to
  // the designed Russian.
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
  // Picks the first line that is not a heading.
  int checked_item = -1;
  for (int i = 0; i < count; ++i) {
    if (!lines->IsHeading(i)) {
      checked_item = i;
      break;
    }
  }
  ASSERT_GE(checked_item, 0);
  // Flips its mark, so a kept state can be told from a reset one.
  lines->SetItemChecked(checked_item, !lines->IsItemChecked(checked_item));
  const bool mark = lines->IsItemChecked(checked_item);

  QComboBox combo(window.get());
  combo.setObjectName("ComboTest");
  combo.addItems({"a", "b", "c"});
  combo.setCurrentIndex(2);
  QPlainTextEdit memo(window.get());
  memo.setObjectName("MemoTest");
  // A registry of only these three controls, so only they are translated.
  ControlRegistry controls;
  controls.Register(&combo);
  controls.Register(&memo);
  controls.Register(lines);
  lang::TranslationStore store;
  // A section header for the window, then for each control a block header followed by its values.
  std::vector<std::string> items{"[|TFormVKMain|]", "<|ComboTest|>",    "one",   "two",
                                 "three",           "<|MemoTest|>",     "first", "second",
                                 "third",           "<|CheckListBox1|>"};
  // count + 2 items, two more than the list holds.
  for (int i = 0; i < count + 2; ++i) items.push_back("item " + std::to_string(i));
  store.Append(items);
  lang::SetInterfaceLanguage("English");
  TranslateWindow(TranslationMode::kCreated, window.get(), controls, store);
  EXPECT_EQ(combo.count(), 3);
  // The current index 2 survives while the item texts are replaced.
  EXPECT_EQ(combo.currentIndex(), 2);
  EXPECT_EQ(combo.itemText(0), "one");
  // The memo's three values become its three lines.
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
  // 200000 characters, to show a long value is kept whole.
  const std::string long_value(200000, 'x');
  lang::TranslationStore store;
  // Values with format directives where the designed text has none or different ones, a very long
  // value and four raw bytes.
  store.Append({"[|TFormHostile|]", "<|TFormHostile|>", "[%pn] %s%n%x", "<|Plain|>", "%s%s%n%n%p",
                "<|Format|>", "No file \"%s\" %d here!", "<|Missing|>", "Done.", "<|Long|>",
                long_value, "<|Bytes|>", std::string("\x98\x00\xff\x81", 4)});
  lang::SetInterfaceLanguage("English");
  TranslateWindow(TranslationMode::kCreated, &window, controls, store);
  // The caption gets the program name and nothing is formatted.
  EXPECT_EQ(window.windowTitle(), "Vornak.TQ %s%n%x");
  // A text whose placeholders differ from the designed text's keeps the designed text.
  EXPECT_EQ(plain.text(), "Designed");
  // The pack value adds %d to the designed %s, so the designed text stays.
  EXPECT_EQ(format.text(), QString::fromUtf8("В папке нет файла \"%s\"!"));
  // The pack value drops %d, so the designed text stays.
  EXPECT_EQ(missing_placeholder.text(), "Done: %d");
  EXPECT_EQ(long_text.text().size(), 200000);
  // Four bytes give four characters, the zero byte included.
  EXPECT_EQ(bytes.text().size(), 4);
}

// The translator credit is the pack's text: markup in it is shown, and only web and mail
// addresses become links.
TEST_F(LanguageTest, TheAboutWindowShowsTheCreditAsText) {
  // A credit with markup in the name, a file link and a mail address.
  lang::CurrentLanguageState().credit = {"<img src=x>Eve", "file:///etc/passwd", "eve@example.org"};
  AboutWindow about("English", nullptr);
  const QString credit = about.controls().FindAs<QLabel>("NTCLabelTranslator")->text();
  // The markup shows escaped, as text.
  EXPECT_TRUE(credit.contains("&lt;img src=x&gt;Eve")) << credit.toStdString();
  // The file link does not become a link.
  EXPECT_FALSE(credit.contains("href=\"file:")) << credit.toStdString();
  // The mail address becomes a mailto link.
  EXPECT_TRUE(credit.contains("<a href=\"mailto:eve@example.org\">")) << credit.toStdString();
  EXPECT_FALSE(about.controls().FindAs<QLabel>("NTCLabelTranslator")->isHidden());

  // With no credit, the translation label is hidden.
  lang::CurrentLanguageState().credit = {};
  AboutWindow uncredited("English", nullptr);
  EXPECT_TRUE(uncredited.controls().FindAs<QLabel>("LabelTranslation")->isHidden());
}

TEST_F(LanguageTest, TheCommandLineLanguageIsForThisRunOnly) {
  // Both the separate form and the = form are taken out of the arguments, and the rest keep their
  // order.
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
  // A path-like name is refused and Russian stays.
  ChooseStartLanguage(std::string("../Language/English"), root_ / "Program", window.get());
  EXPECT_EQ(lang::InterfaceLanguage(), "Russian");
  // An unknown name also leaves Russian in force.
  ChooseStartLanguage(std::string("Klingon"), root_ / "Program", window.get());
  EXPECT_EQ(lang::InterfaceLanguage(), "Russian");
  // None of these calls writes the settings file.
  EXPECT_FALSE(fs::exists(root_ / "Program/Settings/ULangSettings.ini"));
}

TEST_F(LanguageTest, TheHelpButtonOpensTheHelpOfTheLanguageAndOffersTheOthers) {
  // Russian gets help of its own; Ukrainian has none.
  std::filesystem::create_directories(languages() / "Russian/Help");
  { std::ofstream(languages() / "Russian/Help/index.htm") << "ru"; }
  auto window = Show();
  Choose(*window, "Ukrainian");  // no help of its own: English's, and a choice of two
  const lang::HelpState& help = lang::CurrentLanguageState().help;
  // Ukrainian falls back to the English help, and several help languages are on offer.
  EXPECT_EQ(help.file, languages() / "English/Help/index.htm");
  EXPECT_TRUE(help.several_languages);
  WindowGenerationHost host(*window, window->program_settings());
  GenerationWindow generation(host, window.get(), root_ / "Desktop");
  auto* frame = generation.findChild<HelpButtonFrame*>();
  ASSERT_NE(frame, nullptr);
  // The help button is enabled, and the language button is shown because more than one help
  // exists.
  EXPECT_TRUE(frame->help_button()->isEnabled());
  EXPECT_FALSE(frame->language_button()->isHidden());
  QStringList items;
  for (QAction* item : frame->menu()->actions()) items << item->objectName();
  // Sorted, so the menu's order doesn't matter; Ukrainian is absent, having no help.
  items.sort();
  EXPECT_EQ(items, (QStringList{"English", "Russian"}));
  for (QAction* item : frame->menu()->actions()) {
    if (item->objectName() == "Russian") item->trigger();
  }
  // Choosing Russian switches the help file and saves it as the default help language.
  EXPECT_EQ(help.file, languages() / "Russian/Help/index.htm");
  const auto settings = platform::IniFile::Load(root_ / "Program/Settings/ULangSettings.ini");
  EXPECT_EQ(settings.Get("Settings", "DefaultHelpLanguage"), "Russian");
}

TEST_F(LanguageTest, ThePackCheckFindsTheEmbeddedEnglishPackComplete) {
  const auto windows = DesignedWindows(root_ / "Program");
  // DesignedWindows builds the catalogue from the program folder, and CheckPack compares the
  // English pack against it.
  const auto report = lang::CheckPack(languages() / "English", windows);
  EXPECT_TRUE(report.Clean()) << lang::FormatReport(report);
  // Every window a language pack can reach is in the catalogue.
  QStringList names;
  for (const auto& window : windows) names << QString::fromStdString(window.name);
  // Thirteen windows, in catalogue order.
  EXPECT_EQ(names,
            (QStringList{"TFormVKMain", "TUFrameUProcedures", "TForm4", "TForm3", "TUFormError",
                         "TForm2", "TFormSupport", "TFormAbout", "TUFrameTUAU", "TUFrame1",
                         "TUFormNewVerExists", "TUFormAutoComponents", "TForm5"}));
}

}  // namespace
}  // namespace ui
