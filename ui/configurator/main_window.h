// The configurator's main window TFormVKMain: a frame of menus, the navigation list, the pages,
// the bottom bar and the hidden message labels. Each page is a class of its own (pages/) that the
// frame reaches through the Page contract; the option state lives in the pages' controls, which
// the features see through WindowControls. The run itself (start-up, settings, shutdown) is the
// ConfiguratorSession the window owns.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "catalogue/library_scan.h"
#include "config/configuration_file.h"
#include "config/option_rules.h"
#include "config/option_snapshot.h"
#include "ui/configurator/configurator_session.h"
#include "ui/configurator/control_registry.h"
#include "ui/configurator/navigation_list.h"
#include "ui/configurator/window_controls.h"

namespace ui {

class DllPage;
class ExactPage;
class InfoPage;
class InterfacePage;
class ModelPreviewActions;
class LanguageController;
class NewUnitsPage;
class Page;
class UpdateChecks;
class WindowMessageServer;

// What a main window is started with.
using MainWindowSetup = SessionSetup;

class MainWindow : public QMainWindow, private config::WindowEvents, private SessionHost {
  Q_OBJECT

 public:
  static constexpr char kWindowClass[] = "TFormVKMain";
  static constexpr int kClientWidth = 994;
  static constexpr int kClientHeight = 676;
  // The navigation entries with the page each selects; no entry selects page 8.
  static const std::vector<NavigationList::Entry>& NavigationEntries();

  explicit MainWindow(MainWindowSetup setup);
  ~MainWindow() override;

  const ControlRegistry& controls() const { return controls_; }
  WindowControls& option_controls() { return window_controls_; }
  config::OptionRules& rules() { return rules_; }
  ConfiguratorSession& session() { return session_; }
  const shell::ShellState& shell_state() const { return session_.shell_state(); }
  shell::ProgramSettings& program_settings() { return session_.program_settings(); }
  const std::filesystem::path& data_folder() const { return data_folder_; }
  const std::filesystem::path& program_folder() const { return session_.program_folder(); }
  bool system_not_supported() const { return session_.system_not_supported(); }

  // Shows the page with that index (as a click on its navigation entry does) and tells the page
  // it was entered.
  void ShowPage(int page_index);
  int current_page() const;
  NavigationList* navigation() const { return navigation_; }
  InfoPage* info_page() const { return info_page_; }
  DllPage* dll_page() const { return dll_page_; }
  NewUnitsPage* new_units_page() const { return new_page_; }
  InterfacePage* interface_page() const { return interface_page_; }
  UpdateChecks* update_checks() const { return update_checks_; }
  ModelPreviewActions* preview_actions() const { return preview_actions_; }
  LanguageController* language() const { return language_; }
  ExactPage* exact_page() const { return exact_page_; }
  // Scans the external components and builds their panels, once: at the first show, before the
  // automatic configuration is read, or before a headless run reads its configuration.
  void ScanExternalComponents();

  // Enables the DLL component when the game's version fits, else shows the page that asks for
  // the right version and clears the switch.
  void GameVersionCheck();
  void FillStatistics();
  // The configuration commands of the "Файл" menu, after the user's choice in the dialog.
  bool SaveConfigurationTo(const std::filesystem::path& chosen);
  bool LoadConfigurationFrom(const std::filesystem::path& chosen);
  // The options as generation and the other features read them.
  config::OptionSnapshot TakeSnapshot() const;
  // A private message from another copy: WM_USER+1 closes as "Выход" does (after any modal window
  // has closed), WM_USER+3 beeps and brings the window to the front.
  void HandleWindowMessage(int message);
  // The version menu's title after a language change.
  QString version_title() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // config::WindowEvents
  void LoadingScreenSelected(int index) override;
  void RefreshGridDescription(std::string_view grid) override;
  void ConfigurationRead() override;
  // SessionHost
  QWidget* session_window() override { return this; }
  void FirstShown() override;
  void ProgramSettingsRead() override;

  void BuildMenus();
  void SetVersionTitle(const QString& title);
  void CentreOnScreen();
  void BuildPages();
  void BuildBottomBar();
  void BuildHiddenLabels();
  void InitInterface();
  void FillGrids();
  void ExplainDisabledControls();
  void OpenProgramSettings();
  void OpenGenerationWindow();
  void SaveConfigurationAs();
  void LoadConfiguration();
  Page* CurrentPage() const;
  void ScrollCurrentPage(int notches);
  config::ReadContext ReadContext() const;
  QLabel* AddHiddenLabel(const char* name, const char* text, const char* hint);

  ConfiguratorSession session_;
  ControlRegistry controls_;
  WindowControls window_controls_{controls_};
  config::OptionRules rules_{window_controls_, this};
  std::filesystem::path data_folder_;
  std::unique_ptr<WindowMessageServer> message_server_;
  UpdateChecks* update_checks_ = nullptr;  // a child; none in a headless window
  std::mt19937 random_;
  catalogue::CatalogueStatistics catalogue_statistics_;
  bool starting_up_ = true;

  NavigationList* navigation_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::vector<Page*> page_list_;
  InfoPage* info_page_ = nullptr;
  NewUnitsPage* new_page_ = nullptr;
  DllPage* dll_page_ = nullptr;
  InterfacePage* interface_page_ = nullptr;
  ModelPreviewActions* preview_actions_ = nullptr;
  ExactPage* exact_page_ = nullptr;
  QPushButton* generate_button_ = nullptr;
  QPushButton* support_button_ = nullptr;
  QPushButton* exit_button_ = nullptr;
  QToolButton* version_button_ = nullptr;
  QMenu* description_language_menu_ = nullptr;
  QAction* description_english_ = nullptr;
  QAction* description_russian_ = nullptr;
  LanguageController* language_ = nullptr;
  QTimer version_title_timer_;
  const QEvent* last_wheel_ = nullptr;
  quint64 last_wheel_time_ = 0;
  bool first_show_done_ = false;
};

}  // namespace ui
