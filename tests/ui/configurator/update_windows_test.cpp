// The windows of the update checks under the offscreen platform, on sample descriptions and lists,
// and the configurator's checks end to end through the real checking program and a loopback
// server serving the sample server layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/text.h"
#include "shell/data_locations.h"
#include "shell/program_settings.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/layout_check.h"
#include "ui/configurator/components_window.h"
#include "ui/configurator/new_version_window.h"
#include "ui/configurator/program_settings_window.h"
#include "ui/configurator/update_checks.h"
#include "ui/configurator/update_settings_frame.h"
#include "ui/qt_edge/ansi_text.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// Message boxes from a script; the pages the shell was asked to open are recorded.
class RecordingDialogs : public platform::ScriptedDialogs {
 public:
  // Records the target and reports success without opening anything, so tests can assert exactly
  // which pages a window asked for.
  bool ShellOpen(std::string_view target) override {
    opened.emplace_back(target);
    return true;
  }
  std::vector<std::string> opened;
};

// Converts through toStdString, which yields UTF-8, so results compare directly with the UTF-8
// literals in the expectations.
std::string Utf8(const QString& text) { return text.toStdString(); }

class UpdateWindowsTest : public testing::Test {
 protected:
  // Installs the recording dialogs before any window exists and points shell::Locations at
  // Program, AppData and tmp under the temporary root. It also creates tmp and Program/Settings
  // and writes the checking module file, so the module is present by default; tests that need it
  // missing remove it.
  UpdateWindowsTest() {
    platform::SetCurrentDialogs(&dialogs_);
    shell::Locations() = shell::DataLocations(root_ / "Program", root_ / "AppData", root_ / "tmp");
    fs::create_directories(root_ / "tmp");
    fs::create_directories(root_ / "Program/Settings");
    root_.Write("Program/Resource/DuviRoradUD2", "stand-in");
  }
  // Undoes both globals: dialogs go back to nullptr and the locations to a default-constructed
  // DataLocations, so the next test starts clean.
  ~UpdateWindowsTest() override {
    platform::SetCurrentDialogs(nullptr);
    shell::Locations() = shell::DataLocations();
  }

  // Builds an environment in which start only counts calls in starts_ and reports success, and
  // connected is always true. The clock is fixed, so interval checks give the same answer on every
  // run. The language is read from language_ at each call, so a test can change it before building
  // UpdateChecks. The server base is loopback port 1.
  updates::CheckEnvironment Environment() {
    updates::CheckEnvironment env;
    env.program_folder = root_ / "Program";
    env.folders = {root_ / "Program/Settings", root_ / "tmp"};
    env.server_base = "http://127.0.0.1:1";
    env.start = [this](const fs::path&, const std::vector<std::string>&) {
      ++starts_;
      return true;
    };
    env.connected = [] { return true; };
    env.now = [] { return platform::LocalDateTime{2026, 12, 13, 12, 0, 0}; };
    env.interface_language = [this] { return language_; };
    return env;
  }

  // The description in cp1251, as the checking program leaves it.
  void WriteDescription(const std::string& suffix, const std::string& utf8) {
    // The suffix picks the file: an empty suffix gives the default VKNewVersion150_CNVTrue.txt and
    // "Eng" gives VKNewVersion150_CNVTrueEng.txt; platform::Ansi converts the UTF-8 text.
    root_.Write("Program/Settings/VKNewVersion150_CNVTrue" + suffix + ".txt", platform::Ansi(utf8));
  }

  testing_support::TempFolder root_;
  RecordingDialogs dialogs_;
  // Russian by default, which keeps the language panel of NewVersionWindow hidden.
  std::string language_ = "Russian";
  int starts_ = 0;
};

TEST_F(UpdateWindowsTest, NewVersionWindowShowsTheDescriptionAndOpensOnlyItsWebPage) {
  // Description lines, each ending in CR LF: version, date, download page, size in KB, then the
  // text lines shown in the memo.
  WriteDescription(
      "", "1.6.0.0\r\n20.12.2026\r\nhttps://example.com/dl\r\n1536\r\nПервое\r\nВторое\r\n");
  UpdateChecks checks(nullptr, root_ / "Program", Environment());
  checks.LoadSettings();
  NewVersionWindow window(checks.new_version_check(), nullptr);
  ASSERT_TRUE(window.read_ok());
  const auto& c = window.controls();
  EXPECT_EQ(Utf8(c.FindAs<QLineEdit>("NTCLabeledEdit1")->text()), "1.6.0.0");
  EXPECT_EQ(Utf8(c.FindAs<QLineEdit>("NTCLabeledEdit2")->text()), "20.12.2026");
  EXPECT_EQ(Utf8(c.FindAs<QPlainTextEdit>("NTCMemo1")->toPlainText()), "Первое\nВторое");
  // 1536 KB is shown as 1536 / 1024 = 1.50 MB; the doubled space belongs to the expected text.
  EXPECT_EQ(Utf8(c.FindAs<QLabel>("StatusBar1")->text()),
            "Размер новой версии  в режиме обновления: 1536 КБ (1.50 МБ)");
  EXPECT_TRUE(c.Find("NTCPanel")->isHidden());  // Russian interface
  window.OpenDownloadPage();
  EXPECT_EQ(dialogs_.opened, std::vector<std::string>{"https://example.com/dl"});

  // A page that is a local program is never opened.
  WriteDescription("", "1.6\r\nd\r\n/usr/bin/xterm\r\n10\r\n");
  NewVersionWindow local(checks.new_version_check(), nullptr);
  EXPECT_FALSE(local.controls().Find("Button3")->isEnabled());
  local.OpenDownloadPage();
  EXPECT_EQ(dialogs_.opened.size(), 1u);
}

TEST_F(UpdateWindowsTest, NewVersionWindowLanguageChoiceForOtherLanguages) {
  // Both language files exist, and with a German interface NewVersionWindow shows the panel for
  // choosing between them.
  WriteDescription("", "1.6\r\nd\r\nhttps://x.example/ru\r\n100\r\nРусский текст\r\n");
  WriteDescription("Eng", "1.6\r\nd\r\nhttps://x.example/en\r\n100\r\nEnglish text\r\n");
  language_ = "German";
  UpdateChecks checks(nullptr, root_ / "Program", Environment());
  checks.LoadSettings();
  // With prefer_english false, the combo starts on Russian and the memo shows the default file.
  checks.new_version_check().set_prefer_english(false);
  NewVersionWindow window(checks.new_version_check(), nullptr);
  const auto* list = window.controls().FindAs<QComboBox>("NTCComboBox1");
  EXPECT_FALSE(window.controls().Find("NTCPanel")->isHidden());
  EXPECT_EQ(Utf8(list->currentText()), "Russian");
  EXPECT_EQ(Utf8(window.controls().FindAs<QPlainTextEdit>("NTCMemo1")->toPlainText()),
            "Русский текст");
  EXPECT_EQ(Utf8(window.controls().FindAs<QLabel>("StatusBar1")->text()),
            "Размер новой версии  в режиме обновления: 100 КБ (0.09 МБ)");
  // Choosing entry 0 sets prefer_english and reloads the memo from the Eng file.
  window.LanguageChosen(0);
  EXPECT_TRUE(checks.new_version_check().prefer_english());
  EXPECT_EQ(Utf8(window.controls().FindAs<QPlainTextEdit>("NTCMemo1")->toPlainText()),
            "English text");
}

TEST_F(UpdateWindowsTest, UnreadableDescriptionGoesWithItsTwin) {
  // "soon" stands where the size should be, so reading fails; both files are then deleted,
  // including the readable Eng one.
  WriteDescription("", "1.6\r\nd\r\nhttps://x.example\r\nsoon\r\n");
  WriteDescription("Eng", "1.6\r\nd\r\nhttps://x.example\r\n1\r\n");
  UpdateChecks checks(nullptr, root_ / "Program", Environment());
  checks.LoadSettings();
  NewVersionWindow window(checks.new_version_check(), nullptr);
  EXPECT_FALSE(window.read_ok());
  EXPECT_FALSE(fs::exists(root_ / "Program/Settings/VKNewVersion150_CNVTrue.txt"));
  EXPECT_FALSE(fs::exists(root_ / "Program/Settings/VKNewVersion150_CNVTrueEng.txt"));
}

TEST_F(UpdateWindowsTest, DoNotRemindLeavesTheMarker) {
  WriteDescription("", "1.6\r\nd\r\nhttps://x.example\r\n1\r\n");
  UpdateChecks checks(nullptr, root_ / "Program", Environment());
  checks.LoadSettings();
  NewVersionWindow window(checks.new_version_check(), nullptr);
  // DoNotRemind writes the VKNewVersion150_CheckTrue marker into Program/Settings.
  window.DoNotRemind();
  EXPECT_TRUE(fs::exists(root_ / "Program/Settings/VKNewVersion150_CheckTrue"));
}

TEST_F(UpdateWindowsTest, SettingsFrameFollowsTheModuleAndAWaitingDescription) {
  {
    // The inner scope destroys this UpdateChecks and its parent widget before the second set is
    // built with the module restored.
    fs::remove(root_ / "Program/Resource/DuviRoradUD2");
    UpdateChecks checks(nullptr, root_ / "Program", Environment());
    checks.LoadSettings();
    QWidget parent;
    UpdateSettingsFrame* frame = checks.CreateSettingsFrame(&parent);
    // Without the module, all five listed controls are disabled and Panel2 reports that the module
    // is missing.
    for (const char* name : {"CheckBox7", "CheckBox1", "NTCComboBox4", "Button2", "Label7"}) {
      EXPECT_FALSE(frame->controls().Find(name)->isEnabled()) << name;
    }
    EXPECT_EQ(Utf8(frame->controls().FindAs<QLabel>("Panel2")->text()),
              " Проверка наличия обновлений: Отсутствует модуль проверки !!!");
  }
  root_.Write("Program/Resource/DuviRoradUD2", "stand-in");
  UpdateChecks checks(nullptr, root_ / "Program", Environment());
  checks.LoadSettings();
  QWidget parent;
  UpdateSettingsFrame* frame = checks.CreateSettingsFrame(&parent);
  auto* check_box = frame->controls().FindAs<QCheckBox>("CheckBox7");
  // The check-at-start box is ticked with the loaded default settings.
  EXPECT_TRUE(check_box->isChecked());
  // "Проверить сейчас" starts at once, whatever the interval says.
  root_.Write("Program/Settings/VKNewVersion150_LastCheck.ini", "13.12.2026\r\n11:00:00\r\n");
  frame->CheckNow();
  EXPECT_EQ(starts_, 1);
  // While the check runs, Button2 is disabled, Panel2 shows the request text, and the new-version
  // timer is active.
  EXPECT_FALSE(frame->controls().Find("Button2")->isEnabled());
  EXPECT_EQ(Utf8(frame->controls().FindAs<QLabel>("Panel2")->text()),
            " Проверка наличия обновлений: Запрос данных о новых версиях...");
  EXPECT_TRUE(checks.new_version_timer().isActive());
  // A waiting description switches the check at start off.
  WriteDescription("", "1.6\r\nd\r\nhttps://x.example\r\n1\r\n");
  // Fill rereads the state: the waiting description unticks and disables CheckBox7 and clears
  // check_enabled in the check settings.
  frame->Fill();
  EXPECT_FALSE(check_box->isChecked());
  EXPECT_FALSE(check_box->isEnabled());
  EXPECT_FALSE(checks.new_version_check().settings().check_enabled);
}

// Flattens two levels of the tree: each top item's column 0, then its children indented by two
// spaces. Deeper levels are not visited.
std::vector<std::string> TreeText(const QTreeWidget* tree) {
  std::vector<std::string> lines;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* root = tree->topLevelItem(i);
    lines.push_back(Utf8(root->text(0)));
    for (int k = 0; k < root->childCount(); ++k)
      lines.push_back("  " + Utf8(root->child(k)->text(0)));
  }
  return lines;
}

TEST_F(UpdateWindowsTest, ComponentWindowOffersWhatTheInstallerHasNotInstalled) {
  // The sample server's list is copied as the _UAC file. InstallComponents.ini marks Autumn
  // Leaders 1.2 as installed, so only the other entries appear, grouped under their sections.
  fs::copy_file(fs::path(VORNAK_SAMPLE_SERVER) / "Components/List.ini",
                root_ / "Program/Settings/VKAutoC150_UAC.ini");
  root_.Write("Program/Resource/InstallComponents.ini", "Autumn Leaders/1.2\r\n");
  UpdateChecks checks(nullptr, root_ / "Program", Environment());
  checks.LoadSettings();
  ComponentsWindow window(checks, nullptr);
  EXPECT_EQ(TreeText(window.tree()), (std::vector<std::string>{"Дополнения", "  Sample Screens 1.0",
                                                               "Патчи", "  Rule Fixes 1.5.0.3"}));
  EXPECT_EQ(Utf8(window.controls().FindAs<QPlainTextEdit>("NTCMemo1")->toPlainText()),
            "Не выбрано");
  // Selection is by the entry's tree text; it fills NTCLabeledEdit3 and the memo from the list.
  window.SelectEntry("Sample Screens 1.0");
  EXPECT_EQ(Utf8(window.controls().FindAs<QLineEdit>("NTCLabeledEdit3")->text()), "2.5");
  EXPECT_EQ(Utf8(window.controls().FindAs<QPlainTextEdit>("NTCMemo1")->toPlainText()),
            "Три загрузочных экрана с вымышленными пейзажами.");
  // The page goes through ShellOpen, so RecordingDialogs records it.
  window.OpenDownloadPage();
  EXPECT_EQ(dialogs_.opened,
            std::vector<std::string>{"https://updates.example.com/vornak/screens.html"});
  // No update time is known for the list, so the status reports it as unknown.
  EXPECT_EQ(Utf8(window.controls().FindAs<QLabel>("NTCPanel2")->text()),
            " Проверка наличия дополнений: Последнее обновление списка дополнений Неизвестно");
}

TEST_F(UpdateWindowsTest, ComponentWindowSaysWhenNothingIsLeftToOffer) {
  // Neither list file exists yet.
  UpdateChecks checks(nullptr, root_ / "Program", Environment());
  checks.LoadSettings();
  {
    ComponentsWindow window(checks, nullptr);
    // With an empty list, the tree is hidden and Label5 says that no components exist.
    EXPECT_TRUE(window.tree()->isHidden());
    EXPECT_EQ(Utf8(window.controls().FindAs<QLabel>("Label5")->text()), "Дополнения отсутствуют");
  }
  // A complete delivered list is taken over when the window opens, and announced.
  fs::copy_file(fs::path(VORNAK_SAMPLE_SERVER) / "Components/List.ini",
                root_ / "Program/Settings/VKAutoC150.ini");
  root_.Write("Program/Resource/InstallComponents.ini",
              "Sample Screens 1.0/1.0.0\r\nAutumn Leaders/1.2\r\nRule Fixes/1.5.0.3\r\n");
  ComponentsWindow window(checks, nullptr);
  EXPECT_FALSE(fs::exists(root_ / "Program/Settings/VKAutoC150.ini"));
  ASSERT_EQ(dialogs_.shown().size(), 1u);
  // Only the button bits are compared: the flags masked with kMbButtonMask must equal kMbYesNo.
  EXPECT_EQ(dialogs_.shown()[0].flags & platform::kMbButtonMask, platform::kMbYesNo);
  EXPECT_EQ(Utf8(window.controls().FindAs<QLabel>("Label5")->text()),
            "Все доступные дополнения установлены");
}

// Every text fits its control and no control covers another, in the three windows as a player
// sees them (pictures in the screenshot folder as dialog-<window>.png).
TEST_F(UpdateWindowsTest, WindowsShowEveryTextInFull) {
  // A description and a list give the new-version and components windows their content, so the
  // layout check sees filled controls.
  WriteDescription("", "1.6.0.0\r\n20.12.2026\r\nhttps://example.com/dl\r\n1536\r\nПервое\r\n");
  fs::copy_file(fs::path(VORNAK_SAMPLE_SERVER) / "Components/List.ini",
                root_ / "Program/Settings/VKAutoC150_UAC.ini");
  UpdateChecks checks(nullptr, root_ / "Program", Environment());
  checks.LoadSettings();
  shell::ProgramSettings settings;
  ProgramSettingsWindow settings_window(settings, nullptr, {}, &checks);
  NewVersionWindow new_version(checks.new_version_check(), nullptr);
  ComponentsWindow components(checks, nullptr);
  // A selected entry fills the detail fields, which must fit as well.
  components.SelectEntry("Autumn Leaders");
  for (QWidget* window :
       std::initializer_list<QWidget*>{&settings_window, &new_version, &components}) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // CheckPage returns one line per fault; the pictures go to the screenshot folder under the
    // "dialog" prefix.
    const QStringList faults =
        layout_check::CheckPage(window, window->objectName(), {VORNAK_SCREENSHOT_DIR, "dialog"});
    EXPECT_TRUE(faults.isEmpty()) << Utf8(faults.join('\n'));
    window->hide();
  }
}

// The whole way: the configurator starts the real checking program, which downloads from a
// loopback server; the new-version window opens, then the component list is announced and its
// window lists the packs.
TEST_F(UpdateWindowsTest, ConfiguratorAnnouncesThroughTheCheckingProgram) {
  // TMPDIR points into the temporary root for this test.
  testing_support::ScopedEnv temp("TMPDIR", (root_ / "tmp").c_str());
  // Serves the sample server folder over loopback; its base_url goes into Updates.ini below.
  testing_support::LoopbackHttpServer server(VORNAK_SAMPLE_SERVER);
  fs::remove(root_ / "Program/Resource/DuviRoradUD2");
  // The real checking program replaces the module file, so StartAtFirstPaint launches it.
  fs::copy_file(VORNAK_CHECKING_PROGRAM, root_ / "Program/Resource/DuviRoradUD2");
  root_.Write("Program/Settings/Updates.ini",
              "[Server]\r\nBase=" + server.base_url() + "\r\nTimeoutSeconds=5\r\nRetries=0\r\n");
  updates::CheckEnvironment env = updates::DefaultCheckEnvironment(root_ / "Program");
  env.folders.temp = platform::PrivateTempFolder();  // where the checking program writes
  env.connected = [] { return true; };
  env.interface_language = [] { return std::string("Russian"); };
  dialogs_.QueueAnswer(platform::kIdYes);  // "Открыть окно проверки дополнений?"

  std::vector<std::string> seen;
  QTimer watcher;
  watcher.setInterval(50);
  // The windows are modal, so a 50 ms timer inspects the active modal widget. A new-version
  // window, found by object name and version field, records its version and is rejected. A
  // components window records its tree and is rejected.
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* version = modal->findChild<QLineEdit*>("NTCLabeledEdit1");
        version && modal->objectName() == "TUFormNewVerExists") {
      seen.push_back("new version " + Utf8(version->text()));
      qobject_cast<QDialog*>(modal)->reject();
    } else if (auto* components = qobject_cast<ComponentsWindow*>(modal)) {
      for (const std::string& line : TreeText(components->tree())) seen.push_back(line);
      components->reject();
    }
  });
  watcher.start();

  UpdateChecks checks(nullptr, root_ / "Program", env);
  checks.LoadSettings();
  checks.StartAtFirstPaint();
  // Waits up to 15 s for at least two recorded lines and for both timers to stop.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return seen.size() >= 2 && !checks.component_timer().isActive() &&
               !checks.new_version_timer().isActive();
      },
      15'000));
  // The new-version window comes first, then the component tree. No InstallComponents.ini exists
  // here, so Autumn Leaders is offered too.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"new version 1.6.0.0", "Дополнения", "  Sample Screens 1.0",
                                      "  Autumn Leaders", "Патчи", "  Rule Fixes 1.5.0.3"}));
  // RefreshStatus returns ANSI text, which FromAnsi converts for comparison.
  EXPECT_EQ(Utf8(FromAnsi(checks.new_version_check().RefreshStatus(1))),
            " Проверка наличия обновлений: ВЫШЛА НОВАЯ ВЕРСИЯ ПРОГРАММЫ !!!");
  checks.Close();
  // After Close, the CheckReady marker is gone from the temp folder.
  EXPECT_FALSE(fs::exists(env.folders.temp / "VKNewVersion150_CheckReady"));
}

// Without a server nothing blocks: the checks stay pending and the interface keeps running.
TEST_F(UpdateWindowsTest, WithoutAServerTheCheckStaysPending) {
  testing_support::ScopedEnv temp("TMPDIR", (root_ / "tmp").c_str());
  fs::remove(root_ / "Program/Resource/DuviRoradUD2");
  fs::copy_file(VORNAK_CHECKING_PROGRAM, root_ / "Program/Resource/DuviRoradUD2");
  // The server address is loopback port 9, with a one second timeout and no retries.
  root_.Write("Program/Settings/Updates.ini",
              "[Server]\r\nBase=http://127.0.0.1:9\r\nTimeoutSeconds=1\r\nRetries=0\r\n");
  updates::CheckEnvironment env = updates::DefaultCheckEnvironment(root_ / "Program");
  env.folders.temp = platform::PrivateTempFolder();
  env.connected = [] { return true; };
  env.interface_language = [] { return std::string("Russian"); };
  UpdateChecks checks(nullptr, root_ / "Program", env);
  checks.LoadSettings();
  checks.StartAtFirstPaint();
  // Right after the start the timer is active, so the check is pending.
  EXPECT_TRUE(checks.new_version_timer().isActive());
  // The checking program gives up and makes the check due again.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !fs::exists(root_ / "Program/Settings/VKNewVersion150_LastCheck.ini"); },
      10'000));
  // A further 600 ms lets the timer react; the status still shows the request text, and no modal
  // window has opened.
  QTest::qWait(600);
  EXPECT_EQ(Utf8(FromAnsi(checks.new_version_check().status())),
            " Проверка наличия обновлений: Запрос данных о новых версиях...");
  EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
}

}  // namespace
}  // namespace ui
