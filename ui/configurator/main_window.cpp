/*
 * The main window builds its menus, navigation list, stacked pages, bottom bar and hidden labels
 * in the constructor, then fills the grids and hands start-up to the session it owns. After that
 * it serves menu commands, runs the settings and generation windows modally, and answers private
 * messages from other copies through HandleWindowMessage. An application-wide event filter turns
 * wheel notches anywhere in the window into scrolling of the current page and resets the
 * navigation highlight when the pointer enters other widgets. The constructor installs an
 * error-report builder that reads this window's controls, and the destructor removes it together
 * with the filter.
 */
#include "ui/configurator/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "catalogue/component_packs.h"
#include "catalogue/data_folder.h"
#include "config/configuration_commands.h"
#include "config/configuration_report.h"
#include "config/option_catalogue.h"
#include "config/option_keys.h"
#include "errors/abort.h"
#include "errors/error_processor.h"
#include "errors/guard.h"
#include "lang/interface_language.h"
#include "lang/language_settings.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/window_sockets.h"
#include "shell/data_locations.h"
#include "shell/program_identity.h"
#include "shell/program_settings.h"
#include "shell/system_services.h"
#include "ui/configurator/about_window.h"
#include "ui/configurator/disabled_reason.h"
#include "ui/configurator/error_window.h"
#include "ui/configurator/generation_window.h"
#include "ui/configurator/language_controller.h"
#include "ui/configurator/model_preview_actions.h"
#include "ui/configurator/pages/dll_page.h"
#include "ui/configurator/pages/exact_page.h"
#include "ui/configurator/pages/grid_pages.h"
#include "ui/configurator/pages/info_page.h"
#include "ui/configurator/pages/interface_page.h"
#include "ui/configurator/pages/page.h"
#include "ui/configurator/program_settings_window.h"
#include "ui/configurator/support_window.h"
#include "ui/configurator/update_checks.h"
#include "ui/configurator/window_generation_host.h"
#include "ui/configurator/window_message_server.h"
#include "ui/qt_edge/ansi_text.h"
#include "ui/qt_edge/qt_dialogs.h"
#include "ui/widgets/counter.h"

namespace ui {
namespace {

// The two private message numbers HandleWindowMessage answers; any other number it is given is
// ignored.
constexpr int kCloseMessage = platform::kWmUser + 1;
constexpr int kFrontMessage = platform::kWmUser + 3;

// Where a window of `frame` size stands centred in `available`. A window larger than that keeps
// its top left corner inside, so that its title bar stays within reach.
QPoint CentredPosition(const QSize& frame, const QRect& available) {
  // Example: a 1000x700 frame in an available area at (0,0) of 1920x1040 gives (460,170). A
  // 2000-wide frame gives x = (1920-2000)/2 = -40, which the next line raises to the area's left
  // edge, 0.
  const QPoint centred(available.x() + (available.width() - frame.width()) / 2,
                       available.y() + (available.height() - frame.height()) / 2);
  // Only the top and left edges are clamped, so a frame larger than the area may still run past
  // its right or bottom edge.
  return {std::max(centred.x(), available.x()), std::max(centred.y(), available.y())};
}

}  // namespace

// Each entry pairs a caption with the index of the page it selects, and these indexes must match
// the order of page_list_ in BuildPages. The function-local static builds the vector once, on the
// first call.
const std::vector<NavigationList::Entry>& MainWindow::NavigationEntries() {
  static const std::vector<NavigationList::Entry> entries = {
      {U("   Описание"), 0},
      {U("   Замена моделей"), 1},
      {U("   Добавление юнитов"), 2},
      {U("   Изменение линий развития"), 3},
      {U("   Игровые настройки"), 4},
      {U("   Изменение флагов"), 5},
      {U("   DLL (SDK) компоненты"), 6},
      {U("   Настройки внешнего вида"), 7},
      {U("   Лидеры"), 9},
      {U("   Скорости игры"), 10},
      {U("   Религии"), 11},
      {U("   Будущее"), 12},
      {U("   Внешние компоненты"), 13},
  };
  return entries;
}

// session_ is the first member, so `start` below reads the setup the session already holds;
// random_ is seeded once here and later chooses the logo pictures.
MainWindow::MainWindow(MainWindowSetup setup)
    : session_(std::move(setup), kWindowClass), random_(std::random_device{}()) {
  const SessionSetup& start = session_.setup();
  setObjectName(kWindowClass);
  setWindowTitle(U("Настройка мода \"") + FromAnsi(shell::kProgramName) +
                 U("\" для Civilization 4 BtS..."));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  // The window exists for other copies from now on: its socket is what their scan finds.
  if (!start.headless) {
    // Neither object exists in a headless window, so every later use of update_checks_ tests it
    // for null first.
    update_checks_ = new UpdateChecks(this, start.paths.program_folder);
    // Each message the server receives is passed on to HandleWindowMessage as a plain number.
    message_server_ = std::make_unique<WindowMessageServer>(
        kWindowClass, [this](int message) { HandleWindowMessage(message); }, nullptr);
  }

  // Everything from choosing the data folder to installing the report builder runs in this order
  // inside one guarded block with its own error code.
  errors::Guarded("01.042-01", [&] {
    // A data folder given in the setup wins; only an empty one is searched for from the program
    // folder.
    data_folder_ = start.data_folder.empty() ? catalogue::FindDataFolder(start.paths.program_folder)
                                             : start.data_folder;
    // A read-only installation works on the per-user copy of its data, where packs install.
    if (start.data_folder.empty() && !data_folder_.empty() &&
        !start.paths.per_user_folder.empty() &&
        platform::FolderForbidsWriting(start.paths.program_folder)) {
      data_folder_ = catalogue::UserDataCopy(data_folder_, start.paths.per_user_folder / "DATA");
    }
    // The folder is handed to the catalogue before any page is built or filled from it.
    catalogue::SetDataFolder(data_folder_);
    // The menus come first because the language controller they create registers controls;
    // BuildPages must come before BuildBottomBar and BuildHiddenLabels, which add to the central
    // widget it creates.
    BuildMenus();
    BuildPages();
    BuildBottomBar();
    BuildHiddenLabels();
    // The preview actions are created once the controls they look up have been registered; their
    // callback returns to the description page.
    preview_actions_ = new ModelPreviewActions(controls_, session_.program_settings(), data_folder_,
                                               this, [this] { ShowPage(0); });
    // InitInterface closes every open header among the first three groups; the Open(0) call
    // further down then reopens group 0 alone.
    InitInterface();
    FillGrids();
    ExplainDisabledControls();
    new_page_->Open(0);
    // The shell start-up runs only in a windowed run.
    if (!start.headless) session_.RunShellStartUp(*this);
    // From here on, language changes refresh the statistics, and grid edits are no longer ignored
    // by the pages' changes_ignored service.
    starting_up_ = false;
    // On an unsupported system the loading screens, the logo and the report builder are skipped.
    if (session_.system_not_supported()) return;
    interface_page_->FillLoadingScreens();
    info_page_->logo()->LoadPictures(data_folder_ / "Interface" / "LogoImages", random_);
    // The logo receives a test for whether the window is shown and not minimized.
    info_page_->logo()->set_visible_test([this] { return isVisible() && !isMinimized(); });
    // The lambda runs only when a report is built, so the report carries the settings and data
    // versions current at that moment rather than those at start-up.
    config::InstallReportBuilder(errors::Processor(), window_controls_, [this] {
      const shell::ProgramSettings& settings = session_.program_settings();
      config::ReportInputs inputs;
      config::ReadDataVersions(data_folder_, inputs);
      inputs.game_version = shell::GameExecutableVersion(settings.game_folder());
      inputs.auto_config = settings.auto_config();
      inputs.info_lang = settings.info_lang();
      inputs.game_folder = settings.game_folder();
      inputs.settings_folder = settings.game_settings_folder();
      inputs.nifskope_path = settings.viewer_path();
      return inputs;
    });
  });
  // The filter is installed after the guarded block, so it is installed even when that block ends
  // early.
  qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
  // The filter goes first so that no event reaches the window while it is being destroyed.
  qApp->removeEventFilter(this);
  // The report builder reads this window's controls.
  errors::Processor().set_report_builder({});
}

// Every menu, action and button is registered in controls_ under a name, and the other code looks
// them up by that name.
void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu(U("Файл"));
  controls_.Add(file, "MenuFile");
  QAction* load = file->addAction(U("Загрузить конфигурацию..."));
  controls_.Add(load, "MenuLoadConfig");
  connect(load, &QAction::triggered, this, &MainWindow::LoadConfiguration);
  QAction* save = file->addAction(U("Сохранить конфигурацию как..."));
  controls_.Add(save, "MenuSaveConfig");
  connect(save, &QAction::triggered, this, &MainWindow::SaveConfigurationAs);
  file->addSeparator();
  QAction* exit = file->addAction(U("Выход"));
  controls_.Add(exit, "MenuExit");
  connect(exit, &QAction::triggered, this, &QWidget::close);
  // A hidden and disabled action whose trigger throws an Abort inside a guard, which sends a
  // deliberate error through the error processor.
  QAction* test_error = file->addAction("TestErr");
  controls_.Add(test_error, "TestErr");
  test_error->setVisible(false);
  test_error->setEnabled(false);
  connect(test_error, &QAction::triggered, this,
          [] { errors::Guarded("01.999-99", [] { throw errors::Abort(); }); });

  QMenu* tools = bar->addMenu(U("Инструменты"));
  controls_.Add(tools, "MenuTools");
  QAction* viewer =
      tools->addAction(U("Указать путь к программе для просмотра 3D моделей \"NifSkope\"..."));
  controls_.Add(viewer, "MenuViewerPath");
  QAction* viewer_site = tools->addAction(U("Открыть сайт \"NifSkope\"..."));
  controls_.Add(viewer_site, "MenuViewerSite");
  connect(viewer_site, &QAction::triggered, this, [] {
    errors::Guarded("01.070-01", [] {
      platform::CurrentDialogs().ShellOpen("https://github.com/niftools/nifskope");
    });
  });
  tools->addSeparator();
  QAction* components = tools->addAction(U("Проверка наличия дополнений..."));
  controls_.Add(components, "MenuComponentCheck");
  connect(components, &QAction::triggered, this, [this] {
    if (update_checks_) update_checks_->OpenComponentWindow();
  });
  QAction* settings = tools->addAction(U("Настройки программы..."));
  controls_.Add(settings, "MenuProgramSettings");
  connect(settings, &QAction::triggered, this, &MainWindow::OpenProgramSettings);
  description_language_menu_ = tools->addMenu(U("Язык описаний моделей"));
  controls_.Add(description_language_menu_, "MenuDescriptionLanguage");
  // The group makes the two description languages exclusive. Their triggers store 0 for English
  // and 1 for Russian, then reshow page 0 so its descriptions follow.
  auto* group = new QActionGroup(this);
  description_english_ = description_language_menu_->addAction("English");
  description_russian_ = description_language_menu_->addAction("Russian");
  for (QAction* item : {description_english_, description_russian_}) {
    item->setCheckable(true);
    group->addAction(item);
  }
  connect(description_english_, &QAction::triggered, this, [this] {
    session_.program_settings().set_info_lang(0);
    ShowPage(0);
  });
  connect(description_russian_, &QAction::triggered, this, [this] {
    session_.program_settings().set_info_lang(1);
    ShowPage(0);
  });

  QMenu* language = bar->addMenu("Language");
  controls_.Add(language, "MenuLanguage");
  // This callback runs on each interface language change. It skips the statistics during start-up,
  // when ProgramSettingsRead fills them later, and tests exact_page_ because BuildPages has not
  // created it yet.
  language_ = new LanguageController(
      this, controls_, language, session_.program_folder() / "Language", [this] {
        if (!starting_up_) FillStatistics();
        if (exact_page_) {
          exact_page_->ShowLanguage(lang::IsRussian(lang::InterfaceLanguage()));
        }
      });
  if (update_checks_) {
    // The update status frame joins the language controller only when update checks exist, and its
    // texts are refreshed after each change.
    language_->AddHolderFrame(&update_checks_->status_frame(),
                              update_checks_->status_frame().controls(),
                              [this] { update_checks_->StatusTextsChanged(); });
  }

  QMenu* help = bar->addMenu(U("Справка"));
  controls_.Add(help, "MenuHelp");
  // Both help entries start disabled.
  for (const char* name : {"MenuHelp1", "MenuHelp2"}) {
    QAction* item = help->addAction(U("Помощь"));
    controls_.Add(item, name);
    item->setEnabled(false);  // the language controller enables it when help pages exist
  }
  // A null caption marks a separator. Captions are looked up through U() like the other texts.
  const std::pair<const char*, const char*> kWebPages[] = {
      {"Официальная русская страничка мода", "https://vornak-tq.example.org/ru"},
      {"Форум разработки мода", "https://forum.vornak-tq.example.org/ru"},
      {"Он-лайн FAQ", "https://vornak-tq.example.org/ru/faq"},
      {nullptr, nullptr},
      {"English home page", "https://vornak-tq.example.org/en"},
      {"The mod's forum (English)", "https://forum.vornak-tq.example.org/en"},
      {"Online FAQ", "https://vornak-tq.example.org/en/faq"},
  };
  help->addSeparator();
  // The numbering skips separators, so the six pages become MenuWebPage1 to MenuWebPage6.
  int web_page = 0;
  for (const auto& [caption, address] : kWebPages) {
    if (!caption) {
      help->addSeparator();
      continue;
    }
    // The address is copied into a std::string that each action's lambda keeps by value.
    const std::string target = address;
    const std::string name = "MenuWebPage" + std::to_string(++web_page);
    connect(controls_.Add(help->addAction(U(caption)), name.c_str()), &QAction::triggered, this,
            [target] {
              errors::Guarded("01.071-01", [&] { platform::CurrentDialogs().ShellOpen(target); });
            });
  }
  help->addSeparator();
  QAction* other = help->addAction(U("Другие программы Ostrel"));
  controls_.Add(other, "MenuOtherPrograms");
  connect(other, &QAction::triggered, this, [this] {
    errors::Guarded("01.072-01", [&] {
      // The page is opened only when the resolve gives a path and that path is an existing file;
      // otherwise the action does nothing.
      const auto page =
          platform::ResolveInside(session_.program_folder() / "Language",
                                  lang::InterfaceLanguage() + "\\Help\\OtherSoft.htm");
      if (page && platform::IsFile(*page)) {
        platform::CurrentDialogs().ShellOpen(platform::PathToAnsi(*page));
      }
    });
  });

  // The version menu sits at the right end of the menu bar.
  version_button_ = new QToolButton(bar);
  controls_.Add(version_button_, "MenuVersion");
  version_button_->setPopupMode(QToolButton::InstantPopup);
  version_button_->setAutoRaise(true);
  auto* version_menu = new QMenu(version_button_);
  QAction* feedback =
      controls_.Add(version_menu->addAction(U("Написать отзыв о программе")), "MenuFeedback");
  connect(feedback, &QAction::triggered, this, [] { OpenFeedbackWindow(); });
  QAction* about = controls_.Add(version_menu->addAction(U("О программе")), "MenuAbout");
  connect(about, &QAction::triggered, this, [this] { OpenAboutWindow(this); });
  version_button_->setMenu(version_menu);
  bar->setCornerWidget(version_button_, Qt::TopRightCorner);
  // FirstShown starts this single-shot timer, and the title appears 200 ms later.
  version_title_timer_.setSingleShot(true);
  version_title_timer_.setInterval(200);
  connect(&version_title_timer_, &QTimer::timeout, this,
          [this] { SetVersionTitle(version_title()); });
}

void MainWindow::SetVersionTitle(const QString& title) {
  version_button_->setText(title);
  // adjustSize resizes the button to fit the new text before the menu bar measures it.
  version_button_->adjustSize();
  // The menu bar measures its corner widget only when the widget is set, not when it grows.
  menuBar()->setCornerWidget(version_button_, Qt::TopRightCorner);
}

QString MainWindow::version_title() const {
  // The spaces on either side are padding inside the button.
  return "     Version: " + FromAnsi(shell::kProgramVersion) + "  \"Vodevir\"     ";
}

void MainWindow::ExplainDisabledControls() {
  // Returns null when the key has no catalogue entry or its control is not registered.
  const auto control_of = [this](int key) {
    const config::OptionInfo* option = config::FindOption(key);
    return option ? controls_.Find(option->control) : nullptr;
  };
  for (const catalogue::PackOption& pack : catalogue::kPackOptions) {
    // Each component pack's check box gets a reason naming the pack folder it needs.
    SetDisabledReason(
        controls_.Find(pack.check_box),
        U("Нужен пакет дополнений \"") + FromAnsi(pack.folder) +
            U("\" в папке DATA\\Components (устанавливается программой Packrane.TQ)."));
  }
  namespace keys = config::option_keys;
  SetDisabledReason(control_of(keys::kDllComponent),
                    U("Версия вашей игры не подходит (требуется версия 3.19). Путь к игре: "
                      "\"Инструменты\" - \"Настройки программы...\"."));
  // Each dependent option gets a reason that names the caption of the option it needs. Pairs whose
  // needed option or control cannot be found are skipped.
  for (const config::OptionDependency& dependency : config::OptionDependencies()) {
    const config::OptionInfo* needed = config::FindOption(dependency.needs);
    QWidget* control = control_of(dependency.key);
    if (!needed || !control) continue;
    const QString reason = U("Доступно, когда включено \"") + U(needed->caption) + "\".";
    // A counter disables as one control: its edit and its arrows.
    if (auto* counter = qobject_cast<Counter*>(control->parentWidget())) control = counter;
    SetDisabledReason(control, reason);
  }
  SetDisabledReason(
      control_of(keys::kCivilizationCount),
      U("Нужны файлы CvGameCoreDLL_32.dll, CvGameCoreDLL_22.dll и "
        "CvGameCoreDLL_18.dll в папке DATA\\DLL Components\\RevolutionDCM\\Alt_dll."));
}

void MainWindow::BuildBottomBar() {
  auto* bar = new QWidget(centralWidget());
  controls_.Add(bar, "PanelBottom");
  // The bar's height is fixed at 40 pixels. Button positions are measured from kClientWidth: with
  // 994 the generate button spans 594 to 794 and the exit button 804 to 974, leaving 20 pixels on
  // the right.
  bar->setFixedHeight(40);
  support_button_ =
      controls_.Add(new QPushButton(U("Поддержать программу..."), bar), "ButtonSupport");
  generate_button_ =
      controls_.Add(new QPushButton(U("Сгенерировать мод..."), bar), "ButtonGenerate");
  exit_button_ = controls_.Add(new QPushButton(U("Выход"), bar), "ButtonExit");
  // The support button starts at x 34; ProgramSettingsRead moves it to 54 for interface languages
  // other than Russian and English.
  support_button_->setGeometry(34, 6, 180, 28);
  generate_button_->setGeometry(kClientWidth - 400, 6, 200, 28);
  exit_button_->setGeometry(kClientWidth - 190, 6, 170, 28);
  connect(generate_button_, &QPushButton::clicked, this, &MainWindow::OpenGenerationWindow);
  connect(support_button_, &QPushButton::clicked, this,
          [this] { OpenSupportWindow(session_.program_folder(), this); });
  connect(exit_button_, &QPushButton::clicked, this, &QWidget::close);
  // The cast relies on the central widget's layout being the QVBoxLayout that BuildPages creates.
  static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(bar);
}

QLabel* MainWindow::AddHiddenLabel(const char* name, const char* text, const char* hint) {
  // A null hint becomes an empty tooltip.
  return ui::AddHiddenLabel(controls_, centralWidget(), name, U(text), hint ? U(hint) : QString());
}

// Hidden labels hold texts that other code reads by name. The hints of Label45 and Label46 are
// file-dialog filter lists, which SaveConfigurationAs and LoadConfiguration read from their
// tooltips.
void MainWindow::BuildHiddenLabels() {
  AddHiddenLabel("MSG1",
                 "Программа просмотра 3D моделей уже запущена! \r\nЗакройте её для просмотра "
                 "другой модели.",
                 "Предупреждение...");
  AddHiddenLabel("MSG2",
                 "Имя исполняемого файла отличается от \"NifSkope.exe\", возможно вы выбрали не "
                 "ту программу =).",
                 nullptr);
  AddHiddenLabel("MSG3", "Вы действительно хотите удалить выбранный загрузочный экран?",
                 "Подтверждение...");
  AddHiddenLabel("Label44", "Укажите расположение программы NifSkope...",
                 "Программы|*.exe|Все файлы|*.*");
  AddHiddenLabel("Label45", "Укажите имя файла",
                 "Конфигурационные файлы Vornak.TQ|*.vkm|Все файлы|*.*");
  AddHiddenLabel("Label46", "Укажите имя файла",
                 "Конфигурационные файлы Vornak.TQ|*.vkm|Все файлы|*.*");
}

// Shows the description page, sets the controls to their initial state, scrolls every option area
// to the top, closes any open group among the first three, and resets descriptions to English.
void MainWindow::InitInterface() {
  errors::Guarded("01.041-01", [&] {
    ShowPage(0);
    rules_.InitialiseControls();
    for (Page* page : page_list_) {
      if (OptionArea* area = page->option_area()) area->verticalScrollBar()->setValue(0);
    }
    for (int group = 0; group < 3; ++group) {
      if (new_page_->IsOpen(group)) new_page_->HeaderClicked(group);
    }
    session_.program_settings().set_info_lang(0);
    description_english_->setChecked(true);
  });
}

void MainWindow::ShowPage(int page_index) {
  errors::Guarded("01.002-01", [&] {
    // An index outside the stacked pages is ignored.
    if (page_index < 0 || page_index >= pages_->count()) return;
    pages_->setCurrentIndex(page_index);
    // Page 8 has no navigation entry, so a negative result leaves the selection as it is.
    const int entry = navigation_->EntryOfPage(page_index);
    if (entry >= 0) navigation_->Select(entry);
    page_list_[static_cast<size_t>(page_index)]->Entered();
  });
}

// This index is also the index into page_list_, because both are filled in the same order.
int MainWindow::current_page() const { return pages_->currentIndex(); }

void MainWindow::CentreOnScreen() {
  // The window's own screen is used if known, then the primary screen; with neither the window is
  // not moved.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // Before the first show the window manager's frame is not known yet; its few pixels are left out.
  move(CentredPosition(frameGeometry().size(), screen->availableGeometry()));
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Centring and the session's first-show handling happen only on the first show.
  if (!first_show_done_) {
    first_show_done_ = true;
    CentreOnScreen();
    session_.FirstShow(*this);
    // The first paint follows the first show: the update checks start then.
    if (update_checks_ && !lang::InterfaceLanguage().empty()) {
      QTimer::singleShot(0, update_checks_, &UpdateChecks::StartAtFirstPaint);
    }
  }
}

void MainWindow::FirstShown() {
  // The controller is told whether the current language state is a run-only one.
  if (language_) language_->FirstShow(!lang::CurrentLanguageState().run_only);
  const std::string& language = lang::InterfaceLanguage();
  // The description-language menu is hidden for English and Russian interfaces and shown for every
  // other.
  description_language_menu_->menuAction()->setVisible(language != "English" &&
                                                       language != "Russian");
  version_title_timer_.start();
  // Update settings are loaded only in a windowed run.
  if (update_checks_) update_checks_->LoadSettings();
  // Before any configuration is read, so that saved component options find their rows.
  ScanExternalComponents();
}

// The saved description language sets the check mark first; a Russian interface then forces
// Russian descriptions.
void MainWindow::ProgramSettingsRead() {
  shell::ProgramSettings& settings = session_.program_settings();
  const std::string& language = lang::InterfaceLanguage();
  (settings.info_lang() == 1 ? description_russian_ : description_english_)->setChecked(true);
  // The game version is checked again after an automatic configuration loads, since the loaded
  // options may differ from those checked before.
  GameVersionCheck();
  if (language == "Russian") {
    settings.set_info_lang(1);
    description_russian_->setChecked(true);
  }
  support_button_->move(language == "Russian" || language == "English" ? 34 : 54,
                        support_button_->y());
  info_page_->set_russian_links(lang::IsRussian(language));
  FillStatistics();
  if (settings.auto_config() &&
      config::LoadAutoConfiguration(rules_, shell::ProgramSettingsFolder(session_.program_folder()),
                                    ReadContext())) {
    GameVersionCheck();
  }
}

void MainWindow::GameVersionCheck() {
  errors::Guarded("01.001-02", [&] {
    rules_.GameVersionCheck(shell::InstalledGameVersion(session_.program_settings().game_folder()));
  });
}

// Model and unit counts come from catalogue_statistics_, which includes the external component
// totals once ScanExternalComponents has run.
void MainWindow::FillStatistics() {
  errors::Guarded("01.045-01", [&] {
    Statistics statistics;
    statistics.xml_version =
        config::FirstLineOrUnknown(data_folder_ / "XML" / "Civ4_XML_Version.ini");
    statistics.data_version = config::FirstLineOrUnknown(data_folder_ / "DataVersion.ini");
    statistics.loading_screens = interface_page_->loading_screen_count();
    statistics.replacement_models = catalogue_statistics_.replacement_models;
    statistics.new_unit_models = catalogue_statistics_.new_unit_models;
    statistics.replacement_flags = catalogue_statistics_.flags;
    statistics.replaceable_units = catalogue_statistics_.replaceable_units;
    statistics.new_units = catalogue_statistics_.new_units;
    statistics.exact_shown = exact_page_->loaded();
    statistics.exact_found = exact_page_->found();
    const std::string& game_folder = session_.program_settings().game_folder();
    statistics.game_found = shell::GameExecutableExists(game_folder);
    statistics.game_version = shell::GameExecutableVersion(game_folder);
    info_page_->ShowStatistics(statistics);
  });
}

void MainWindow::OpenProgramSettings() {
  errors::Guarded("01.046-01", [&] {
    {
      // The inner scope destroys the settings window and ends the modal scope before the
      // statistics and the game version are refreshed from the new settings.
      ProgramSettingsWindow window(session_.program_settings(), this, {}, update_checks_);
      platform::ModalWindowScope modal;
      window.exec();
    }
    FillStatistics();
    GameVersionCheck();
  });
}

void MainWindow::OpenGenerationWindow() {
  errors::Guarded("01.047-01", [&] {
    {
      // The host and the generation window live in the inner scope, so both are gone before the
      // window is shown again and the fixed client size is applied once more.
      WindowGenerationHost host(*this, program_settings());
      GenerationWindow window(host, this,
                              shell::SpecialFolderPath(platform::ShellFolder::kDesktop));
      platform::ModalWindowScope modal;
      window.exec();
    }
    show();
    centralWidget()->setFixedSize(kClientWidth, kClientHeight);
  });
}

void MainWindow::HandleWindowMessage(int message) {
  // A close request waits while any modal window is open and tries again every 200 ms until none
  // is.
  if (message == kCloseMessage) {
    errors::Guarded("St.001-01", [&] {
      // A modal window finishes first; the close comes as soon as it is gone.
      if (platform::IsModalWindowOpen() || QApplication::activeModalWidget()) {
        QTimer::singleShot(200, this, [this] { HandleWindowMessage(kCloseMessage); });
        return;
      }
      close();
    });
  } else if (message == kFrontMessage) {
    // A front request beeps, restores a minimized window, then raises and activates it.
    errors::Guarded("St.002-01", [&] {
      platform::CurrentDialogs().Beep();
      if (isMinimized()) showNormal();
      raise();
      activateWindow();
    });
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The update checks close before the session shuts down; the close is always accepted.
  if (update_checks_) update_checks_->Close();
  session_.Shutdown(window_controls_);
  event->accept();
}

Page* MainWindow::CurrentPage() const {
  const int index = current_page();
  // Returns null when no page is current or the index lies past the page list.
  return index >= 0 && index < static_cast<int>(page_list_.size())
             ? page_list_[static_cast<size_t>(index)]
             : nullptr;
}

void MainWindow::ScrollCurrentPage(int notches) {
  Page* page = CurrentPage();
  if (!page) return;
  if (OptionArea* area = page->option_area()) area->ScrollNotches(notches);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // Events of widgets in other top-level windows, and of non-widget objects, pass straight to the
  // base class.
  if (!widget || widget->window() != this) return QMainWindow::eventFilter(watched, event);
  if (event->type() == QEvent::Wheel) {
    // Every notch scrolls the page's option area one step, whatever has the focus; the wheel
    // event still reaches its control. An event passed on to the parents is counted once.
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const int delta = wheel->angleDelta().y();
    // The same wheel event is filtered again for each parent it is passed to, so its address and
    // timestamp are kept to count it once. Any nonzero delta scrolls a single step: +120 or +360
    // gives 1, -240 gives -1.
    if (delta != 0 && (wheel != last_wheel_ || wheel->timestamp() != last_wheel_time_)) {
      last_wheel_ = wheel;
      last_wheel_time_ = wheel->timestamp();
      ScrollCurrentPage(delta > 0 ? 1 : -1);
    }
  } else if (event->type() == QEvent::Enter && !navigation_->isAncestorOf(widget) &&
             widget != navigation_) {
    navigation_->ResetHighlight();
    info_page_->ResetLinks();
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace ui
