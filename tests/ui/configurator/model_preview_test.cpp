// The 3D preview and unit information of the pages "Change" and "New", the support window and the
// about window, on the sample data with the stand-in viewer (data/viewer/NifSkope).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <thread>

#include "errors/error_processor.h"
#include "platform/process_start.h"
#include "platform/text.h"
#include "tests/support/viewer_record.h"
#include "tests/ui/configurator/window_fixture.h"
#include "ui/configurator/about_window.h"
#include "ui/configurator/model_preview_actions.h"
#include "ui/configurator/pages/description_box.h"
#include "ui/configurator/pages/grid_pages.h"
#include "ui/configurator/support_window.h"
#include "ui/configurator/unit_info_window.h"
#include "ui/qt_edge/ansi_text.h"
#include "ui/widgets/value_list_editor.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// Shorthand for the expected UTF-8 texts of labels and titles.
QString U8(const char* utf8) { return QString::fromUtf8(utf8); }

// Dialogs that also remember what the program asked the desktop to open.
class OpeningDialogs : public platform::ScriptedDialogs {
 public:
  // Records the target and returns true, so the program treats every open as a success.
  bool ShellOpen(std::string_view target) override {
    opened.emplace_back(target);
    return true;
  }
  // Targets in call order.
  std::vector<std::string> opened;
};

class ModelPreviewTest : public WindowFixture {
 protected:
  ModelPreviewTest() {
    CopySampleData();
    // The sample's broken external components would warn at every first show; these tests count
    // the preview's own messages.
    fs::remove_all(root_ / "Program/DATA/EXACT");
    // The viewer is copied into root/bin, and the settings name it directly with InfoLang 0.
    fs::create_directories(root_ / "bin");
    fs::copy_file(VORNAK_STAND_IN_VIEWER, viewer_);
    WriteSettings(viewer_.string(), 0);
  }

  // Writes AutoConfig=0 and empty game and settings paths; an empty `viewer` leaves NifSkopePatch
  // blank, which the tests use to start without a configured viewer.
  void WriteSettings(const std::string& viewer, int info_lang) {
    root_.Write("Program/Settings/Vornak.ini",
                "[Main]\r\nFile=<Vornak Settings File>\r\n[Settings]\r\nAutoConfig=0\r\n"
                "InfoLang=" +
                    std::to_string(info_lang) + "\r\nPatchToGameDir=\r\nPatchToSettingsDir=\r\n" +
                    "NifSkopePatch=" + viewer + "\r\n");
  }

  // Chooses `model` in the row of `unit` of a grid as the user would, on its page.
  DescriptionBox* Choose(MainWindow& window, const char* grid_name, const char* unit,
                         const std::string& model) {
    auto* grid = window.controls().FindAs<ValueListEditor>(grid_name);
    // A row of 0 or less counts as not found.
    const int row = grid->FindRow(unit);
    EXPECT_GT(row, 0) << unit;
    // Only ValueListEditor2 is on page 1 (Change); every other grid is on page 2 (New).
    const bool change = std::string_view(grid_name) == "ValueListEditor2";
    window.ShowPage(change ? 1 : 2);
    grid->SelectRow(row);
    // The model is passed as ANSI text and converted, so callers give Cyrillic names through
    // platform::Ansi.
    grid->CommitUserValue(row, FromAnsi(model));
    return Box(window, change);
  }
  // The description box is the parent of the page's preview button; the cast gives null if that
  // parent is of another type.
  static DescriptionBox* Box(MainWindow& window, bool change) {
    return qobject_cast<DescriptionBox*>(
        window.controls()
            .Find(change ? "ButtonPreviewChange" : "ButtonPreviewNew")
            ->parentWidget());
  }
  static QPushButton* PreviewButton(MainWindow& window, bool change) {
    return window.controls().FindAs<QPushButton>(change ? "ButtonPreviewChange"
                                                        : "ButtonPreviewNew");
  }
  // Polls every 20 ms for up to 30 s and returns quietly on timeout. Tests call it before the next
  // click because a click made while the viewer runs brings a warning instead of a launch.
  static void WaitForViewerToEnd(MainWindow& window) {
    const int pid = window.preview_actions()->viewer_pid();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (platform::IsChildRunning(pid) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // These members rely on declaration order: viewer_ and record_ use root_ from the fixture base,
  // and record_env_ takes record_'s path, so record_ must be initialized first.
  fs::path viewer_ = root_ / "bin/NifSkope";
  fs::path record_ = root_ / "viewer.record";
  // The variable tells the launched viewer where to write the record of what it was asked to open.
  testing_support::ScopedEnv record_env_{"VORNAK_VIEWER_RECORD", record_.c_str()};
  // A narrow PATH keeps root/bin out of the search, so the viewer is found only through the
  // settings unless a test widens PATH.
  testing_support::ScopedEnv path_{"PATH", "/usr/bin:/bin"};
};

TEST_F(ModelPreviewTest, ThePreviewButtonsOpenTheNifFileOfEveryFormOfModel) {
  auto window = MakeWindow();
  window->show();
  const fs::path data = root_ / "Program/DATA";
  // The cases cover a Cyrillic model name, spaces in names, a model taken from another unit's
  // folder (Navy_Destroyer opens Navy_Cruiser's Ironclad), and folder names in a different case
  // such as "model" and "tr_Early_Tank".
  struct Case {
    const char* grid;
    const char* unit;
    std::string model;
    const char* nif;  // below the data folder
  } cases[] = {
      {"ValueListEditor2", "AV_Fighter", platform::Ansi("Ястреб"),
       "Change/AV_Fighter/Ястреб/Model/Yastreb.nif"},
      {"ValueListEditor2", "TR_tank", "My Tank-2", "Change/TR_tank/My Tank-2/Model/MyTank2.nif"},
      {"ValueListEditor2", "Navy_Destroyer", "Escort",
       "New/Navy_Cruiser/Ironclad/Model/Ironclad.nif"},
      {"ValueListEditor3", "AV_Biplane", "Sopwith", "New/AV_Biplane/Sopwith/model/Sopwith.nif"},
      {"ValueListEditor3", "AV_BiplaneBomber", "Sopwith Bomber",
       "New/AV_Biplane/Sopwith/model/Sopwith.nif"},
      {"ValueListEditor4", "Navy_Cruiser", "Ironclad",
       "New/Navy_Cruiser/Ironclad/Model/Ironclad.nif"},
      {"ValueListEditor1", "TR_early_tank", "Renault",
       "New/tr_Early_Tank/Renault/Model/Renault.nif"},
      {"ValueListEditor1", "TR_Heavy_Tank", "Heavy-Tank 2",
       "Change/TR_tank/My Tank-2/Model/MyTank2.nif"},
  };
  for (const Case& c : cases) {
    const bool change = std::string_view(c.grid) == "ValueListEditor2";
    if (!change) {
      // Maps grids on the New page to groups: ValueListEditor3 to 0, ValueListEditor4 to 1,
      // ValueListEditor1 to 2. The group must be open before its grid is used.
      const int group = std::string_view(c.grid) == "ValueListEditor3"   ? 0
                        : std::string_view(c.grid) == "ValueListEditor4" ? 1
                                                                         : 2;
      window->ShowPage(2);
      if (!window->new_units_page()->IsOpen(group)) window->new_units_page()->Open(group);
    }
    Choose(*window, c.grid, c.unit, c.model);
    QPushButton* button = PreviewButton(*window, change);
    ASSERT_TRUE(button->isEnabled()) << c.unit;
    // Removes the previous record so the wait below sees only what this click produced.
    fs::remove(record_);
    button->click();
    const auto words = testing_support::WaitForViewerRecord(record_);
    ASSERT_TRUE(words.has_value()) << c.unit;
    const fs::path nif = data / c.nif;
    // The record must hold the nif's folder followed by the nif path.
    EXPECT_EQ(*words, (std::vector<std::string>{nif.parent_path().string(), nif.string()}))
        << c.unit;
    WaitForViewerToEnd(*window);
  }
  // None of the cases may show a dialog.
  EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(ModelPreviewTest, TheButtonsStayDisabledWithoutAViewerOrAModelToShow) {
  {
    auto window = MakeWindow();
    window->show();
    // Neither model has a file to preview, so the button stays off even though a viewer is set.
    Choose(*window, "ValueListEditor2", "TR_Modern_tank", "Standard Armor");
    EXPECT_FALSE(PreviewButton(*window, true)->isEnabled());
    Choose(*window, "ValueListEditor2", "TR_tank", "{Standart}");
    EXPECT_FALSE(PreviewButton(*window, true)->isEnabled());
  }
  // Empty viewer path and the narrow PATH: nothing can be found.
  WriteSettings("", 0);
  auto window = MakeWindow();
  window->show();
  Choose(*window, "ValueListEditor2", "TR_tank", "My Tank-2");
  EXPECT_FALSE(PreviewButton(*window, true)->isEnabled());
  // The viewer found in PATH enables it.
  testing_support::ScopedEnv path("PATH", (root_ / "bin").c_str());
  auto found = MakeWindow();
  found->show();
  Choose(*found, "ValueListEditor2", "TR_tank", "My Tank-2");
  EXPECT_TRUE(PreviewButton(*found, true)->isEnabled());
  EXPECT_EQ(found->program_settings().viewer_path(), viewer_.string());
}

TEST_F(ModelPreviewTest, ASecondPreviewWaitsForTheFirstViewerToClose) {
  // Keeps the viewer running long enough that the second click below comes while it still runs.
  testing_support::ScopedEnv seconds("VORNAK_VIEWER_SECONDS", "2");
  auto window = MakeWindow();
  window->show();
  Choose(*window, "ValueListEditor2", "TR_tank", "My Tank-2");
  PreviewButton(*window, true)->click();
  ASSERT_TRUE(testing_support::WaitForViewerRecord(record_).has_value());
  // Removing the record lets the check below prove that the refused click started nothing.
  fs::remove(record_);
  PreviewButton(*window, true)->click();
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_EQ(dialogs_.shown()[0].text,
            platform::Ansi("Программа просмотра 3D моделей уже запущена! \r\nЗакройте её для "
                           "просмотра другой модели."));
  EXPECT_EQ(dialogs_.shown()[0].caption, platform::Ansi("Предупреждение..."));
  EXPECT_FALSE(fs::exists(record_));
  WaitForViewerToEnd(*window);
  // After the first viewer has ended, a click launches again.
  PreviewButton(*window, true)->click();
  EXPECT_TRUE(testing_support::WaitForViewerRecord(record_).has_value());
  WaitForViewerToEnd(*window);
}

TEST_F(ModelPreviewTest, AViewerThatIsGoneOrCannotRunIsExplained) {
  auto window = MakeWindow();
  window->show();
  Choose(*window, "ValueListEditor2", "TR_tank", "My Tank-2");
  ASSERT_TRUE(PreviewButton(*window, true)->isEnabled());
  // Dropping the execute bits leaves the file in place but unable to run. The message must name
  // the failure, the path and the menu item for choosing the program.
  chmod(viewer_.c_str(), 0644);
  PreviewButton(*window, true)->click();
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  const std::string failed = platform::Cp1251ToUtf8(dialogs_.shown()[0].text);
  EXPECT_NE(failed.find("не запустилась"), std::string::npos) << failed;
  EXPECT_NE(failed.find(viewer_.string()), std::string::npos) << failed;
  EXPECT_NE(failed.find("Указать путь к программе"), std::string::npos) << failed;

  // With the file gone, the message instead says the program was not found and mentions PATH.
  fs::remove(viewer_);
  dialogs_.ClearShown();
  PreviewButton(*window, true)->click();
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  const std::string missing = platform::Cp1251ToUtf8(dialogs_.shown()[0].text);
  EXPECT_NE(missing.find("не найдена"), std::string::npos) << missing;
  EXPECT_NE(missing.find("PATH"), std::string::npos) << missing;
  // The viewer ran in neither case.
  EXPECT_FALSE(fs::exists(record_));
}

TEST_F(ModelPreviewTest, AMissingModelFileIsToldAndAMissingModelIniIsNot) {
  auto window = MakeWindow();
  window->show();
  // Broken Tank has no picture and no Button.dds, so the grid does not offer it; the preview of
  // a model whose files went missing after the scan is what this stands for.
  DescriptionBox* box = Choose(*window, "ValueListEditor2", "TR_tank", "My Tank-2");
  // The button was enabled by the earlier scan, so the click still goes ahead and reports the
  // missing nif by name.
  fs::remove(root_ / "Program/DATA/Change/TR_tank/My Tank-2/Model/MyTank2.nif");
  PreviewButton(*window, true)->click();
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_NE(platform::Cp1251ToUtf8(dialogs_.shown()[0].text).find("MyTank2.nif"),
            std::string::npos);
  fs::remove(root_ / "Program/DATA/Change/TR_tank/My Tank-2/Model/Model.ini");
  dialogs_.ClearShown();
  // Called directly rather than through the button, without Model.ini; this must show nothing and
  // start no viewer.
  window->preview_actions()->Preview(box, "01.054-01");
  EXPECT_TRUE(dialogs_.shown().empty());
  EXPECT_FALSE(fs::exists(record_));
}

TEST_F(ModelPreviewTest, ChoosingTheViewerKeepsAnyFileAndWarnsAboutAnotherName) {
  auto window = MakeWindow();
  window->show();
  auto* menu = window->controls().FindAs<QAction>("MenuViewerPath");
  ASSERT_TRUE(menu->isEnabled());
  QString answer;
  QString asked_caption;
  // The chooser records the caption and returns the current answer, or nullopt when the answer is
  // empty, which stands for a cancelled choice.
  window->preview_actions()->set_file_chooser([&](QWidget*, const QString& caption, const QString&,
                                                  const QString&) -> std::optional<QString> {
    asked_caption = caption;
    if (answer.isEmpty()) return std::nullopt;
    return answer;
  });
  // Starting on page 5 lets the test see that a choice brings the window back to page 0.
  window->ShowPage(5);
  answer = QString::fromStdString((root_ / "tools/nifskope.exe").string());
  // "nifskope.exe" differs in case from the expected name: the path is kept, and one warning is
  // shown.
  menu->trigger();
  EXPECT_EQ(asked_caption, U8("Укажите расположение программы NifSkope..."));
  EXPECT_EQ(window->program_settings().viewer_path(), (root_ / "tools/nifskope.exe").string());
  EXPECT_EQ(window->current_page(), 0);
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  EXPECT_EQ(dialogs_.shown()[0].text,
            platform::Ansi("Имя исполняемого файла отличается от \"NifSkope.exe\", возможно вы "
                           "выбрали не ту программу =)."));

  dialogs_.ClearShown();
  // The exact name, and a lower-case name without an extension, are both accepted silently; the
  // check that no dialog was shown comes after the cancelled choice below.
  for (const fs::path& chosen : {root_ / "tools/NifSkope.exe", root_ / "bin/nifskope"}) {
    answer = QString::fromStdString(chosen.string());
    menu->trigger();
    EXPECT_EQ(window->program_settings().viewer_path(), chosen.string());
  }
  answer.clear();  // cancelled: the path stays, and so does the check of its name
  menu->trigger();
  EXPECT_EQ(window->program_settings().viewer_path(), (root_ / "bin/nifskope").string());
  EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(ModelPreviewTest, TheUnitInformationShowsTheTextsOfTheDescriptionLanguage) {
  struct Case {
    int info_lang;
    const char* unit;
    std::vector<QString> labels;
    QString description;
  } cases[] = {
      {0,
       "AV_Biplane",
       {U8(" Сила: 8"), U8(" Движение: 8"), U8(" Груз: 0"), U8(" Цена: 70")},
       "The biplane fighter opens the age of air combat.\n"
       "It is slow, but cheap, and takes off from any field.\n"},
      {1,
       "Navy_Cruiser",
       {U8(" Сила: 20"), U8(" Движение: 6"), U8(" Груз: 0"), U8(" Цена: 110")},
       U8("Броненосный крейсер охраняет торговые пути.\n")},
      // English asked, only the Russian file there.
      {0,
       "AV_BiplaneBomber",
       {U8(" Сила: 6"), U8(" Движение: 6"), U8(" Груз: 0"), U8(" Цена: 90")},
       U8("Первый самолёт, способный бомбить города с воздуха.\n")},
  };
  for (const Case& c : cases) {
    // The language is written before construction and set again after show, so both the loaded and
    // the live setting agree.
    WriteSettings(viewer_.string(), c.info_lang);
    auto window = MakeWindow();
    window->show();
    window->program_settings().set_info_lang(c.info_lang);
    // Navy_Cruiser is in ValueListEditor4 (group 1); the other units are in ValueListEditor3
    // (group 0).
    const char* grid =
        std::string_view(c.unit) == "Navy_Cruiser" ? "ValueListEditor4" : "ValueListEditor3";
    window->new_units_page()->Open(std::string_view(grid) == "ValueListEditor4" ? 1 : 0);
    // Even "{None}" as a model leaves the information button enabled.
    Choose(*window, grid, c.unit, "{None}");
    auto* button = window->controls().FindAs<QPushButton>("ButtonInfoNew");
    ASSERT_TRUE(button->isEnabled()) << c.unit;
    // The button opens the window modally; it is read and closed from inside.
    std::vector<QString> labels;
    QString description;
    // The zero timer fires inside the modal loop that click starts. It reads the labels and the
    // memo, then presses Button1 to close the window, which lets click return.
    QTimer::singleShot(0, [&] {
      auto* info = qobject_cast<UnitInfoWindow*>(QApplication::activeModalWidget());
      ASSERT_NE(info, nullptr);
      EXPECT_EQ(info->windowTitle(), U8("Информация о юните..."));
      for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
        labels.push_back(info->controls().FindAs<QLabel>(name)->text());
      }
      description = info->controls().FindAs<QPlainTextEdit>("Memo1")->toPlainText();
      info->controls().FindAs<QPushButton>("Button1")->click();
    });
    button->click();
    EXPECT_EQ(labels, c.labels) << c.unit;
    EXPECT_EQ(description, c.description) << c.unit;
  }
}

TEST_F(ModelPreviewTest, AMissingOrShortInformationFileKeepsTheLabelsAndIsReported) {
  // A file holding only a strength value.
  root_.Write("short.txt", "7\r\n");
  struct Case {
    fs::path file;
    QString strength;
    QString movement;
  } cases[] = {
      {root_ / "missing.txt", U8(" Сила:"), U8(" Движение:")},
      {root_ / "short.txt", U8(" Сила: 7"), U8(" Движение:")},
  };
  for (const Case& c : cases) {
    // Each window must add exactly one report to the error processor.
    const int reports = errors::Processor().report_count();
    // Built straight from a file path with no parent. The captions stay and get a value only where
    // the file has one, so the short file fills only strength.
    UnitInfoWindow window(c.file, nullptr);
    window.show();
    EXPECT_EQ(window.controls().FindAs<QLabel>("Label1")->text(), c.strength);
    EXPECT_EQ(window.controls().FindAs<QLabel>("Label2")->text(), c.movement);
    EXPECT_EQ(errors::Processor().report_count(), reports + 1);
    window.close();
  }
}

TEST_F(ModelPreviewTest, TheSupportWindowShowsTheBannersOfTheLanguageWithTheirHtml) {
  fs::copy(VORNAK_SAMPLE_LANGUAGE, root_ / "Program/Language", fs::copy_options::recursive);
  OpeningDialogs dialogs;
  // Installs the recording dialogs so ShellOpen calls can be inspected; the fixture's dialogs are
  // restored at the end.
  platform::SetCurrentDialogs(&dialogs);
  // Names starting with "Russ" get the Russian texts and folder; any other name uses English.
  for (const char* language : {"Russian", "Russkii", "English", "Deutsch"}) {
    const bool russian = std::string_view(language).starts_with("Russ");
    SupportWindow window(root_ / "Program", language, nullptr);
    EXPECT_EQ(window.windowTitle(), U8("Поддержать программу..."));
    // Banner pictures load at 88x31 (small) and 468x60 (big).
    EXPECT_EQ(window.controls().FindAs<QLabel>("NTCImageSmall")->pixmap().size(), QSize(88, 31))
        << language;
    EXPECT_EQ(window.controls().FindAs<QLabel>("NTCImageBig")->pixmap().size(), QSize(468, 60));
    const QString html = window.controls().FindAs<QPlainTextEdit>("NTCMemoBig")->toPlainText();
    EXPECT_EQ(html, SupportWindow::BannerHtml("big.gif", 468, 60, russian));
    EXPECT_TRUE(html.contains(russian ? "example.org/ru\"" : "example.org/en\"")) << language;
    // The copy button puts the small memo's text on the clipboard.
    window.controls().FindAs<QPushButton>("ButtonCopySmall")->click();
    EXPECT_EQ(QApplication::clipboard()->text(),
              window.controls().FindAs<QPlainTextEdit>("NTCMemoSmall")->toPlainText());
    dialogs.opened.clear();
    window.controls().FindAs<QPushButton>("ButtonOtherPrograms")->click();
    // The help page comes from the Russian or English folder, whichever the language maps to.
    const fs::path page =
        root_ / "Program/Language" / (russian ? "Russian" : "English") / "Help/OtherSoft.htm";
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{page.string()}) << language;
  }
  // Without the language folder: the texts stay, the pictures and the page are not there.
  fs::remove_all(root_ / "Program/Language");
  SupportWindow bare(root_ / "Program", "English", nullptr);
  // Without pictures the HTML is built with zero width and height.
  EXPECT_TRUE(bare.controls().FindAs<QLabel>("NTCImageSmall")->pixmap().isNull());
  EXPECT_EQ(bare.controls().FindAs<QPlainTextEdit>("NTCMemoSmall")->toPlainText(),
            SupportWindow::BannerHtml("small.gif", 0, 0, false));
  EXPECT_FALSE(bare.controls().FindAs<QPushButton>("ButtonOtherPrograms")->isEnabled());
  platform::SetCurrentDialogs(&dialogs_);
}

TEST_F(ModelPreviewTest, TheSupportButtonAndTheAboutItemOpenTheirWindows) {
  auto window = MakeWindow();
  window->show();
  QString opened;
  // Arms a one-shot timer that fires inside the next modal loop, records the modal widget's object
  // name and title, and closes it. It is armed again before each click because every timer fires
  // only once.
  const auto close_modal = [&] {
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      opened = modal->objectName() + " " + modal->windowTitle();
      modal->close();
    });
  };
  close_modal();
  window->controls().FindAs<QPushButton>("ButtonSupport")->click();
  EXPECT_EQ(opened, U8("TFormSupport Поддержать программу..."));
  close_modal();
  window->controls().FindAs<QAction>("MenuAbout")->trigger();
  EXPECT_EQ(opened, U8("TFormAbout О программе..."));
}

}  // namespace
}  // namespace ui
