// The main window's pages, the unit grids they show, and the configuration commands that read and
// write the pages' options.
#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "catalogue/component_packs.h"
#include "catalogue/description_panel.h"
#include "catalogue/unit_catalogue.h"
#include "config/configuration_commands.h"
#include "errors/guard.h"
#include "lang/interface_language.h"
#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "shell/data_locations.h"
#include "shell/message_box.h"
#include "shell/program_settings.h"
#include "ui/configurator/main_window.h"
#include "ui/configurator/pages/dll_page.h"
#include "ui/configurator/pages/exact_page.h"
#include "ui/configurator/pages/grid_pages.h"
#include "ui/configurator/pages/info_page.h"
#include "ui/configurator/pages/interface_page.h"
#include "ui/configurator/pages/options_pages.h"
#include "ui/qt_edge/ansi_text.h"
#include "ui/qt_edge/dialog_filters.h"
#include "ui/qt_edge/qt_dialogs.h"
#include "ui/widgets/value_list_editor.h"

namespace ui {

// The central widget is fixed at the client size. A row holds the 200-pixel navigation list and
// the stacked pages, and the bottom bar is added below the row later.
void MainWindow::BuildPages() {
  auto* central = new QWidget(this);
  central->setFixedSize(kClientWidth, kClientHeight);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout();
  outer->addLayout(row, 1);
  navigation_ = new NavigationList(NavigationEntries(), central);
  navigation_->setFixedWidth(200);
  for (int entry = 0; entry < navigation_->count(); ++entry) {
    // Each navigation entry widget is registered so that it can be found like the other controls.
    controls_.Register(navigation_->EntryWidget(entry));
  }
  row->addWidget(navigation_);
  pages_ = controls_.Add(new QStackedWidget(central), "PageControl1");
  row->addWidget(pages_, 1);

  GridPageServices services;
  // The description language and the viewer come from the session's settings as they are now.
  const shell::ProgramSettings& settings = session_.program_settings();
  // The settings are captured by reference, so each description reads the language and viewer path
  // current at that moment. The viewer counts only when its path is non-empty and names an
  // existing file.
  services.describe = [this, &settings](int kind, int row, const std::string& value) {
    catalogue::DescriptionRequest request;
    request.kind = kind;
    request.row = row;
    request.value = value;
    request.data_folder = data_folder_;
    request.info_lang = settings.info_lang();
    const std::string& viewer = settings.viewer_path();
    request.viewer_exists = !viewer.empty() && platform::IsFile(platform::PathFromUserText(viewer));
    return catalogue::DescribeSelection(request);
  };
  // Grid edits are ignored during start-up and while a configuration is being loaded.
  services.changes_ignored = [this] {
    return starting_up_ || config::CurrentConfiguration().loading;
  };
  services.report = [](const char* code) {
    // A failed description is reported by throwing inside a guard that carries the caller's code.
    errors::Guarded(code, [] { throw std::runtime_error("a description could not be shown"); });
  };

  info_page_ = new InfoPage(controls_, pages_);
  auto* change_page = new GridPage("Change", "Замена моделей", catalogue::kStandardUnits, controls_,
                                   rules_, services, pages_);
  new_page_ = new NewUnitsPage(controls_, services, pages_);
  auto* lines_page = new LinesPage(controls_, rules_, pages_);
  auto* flags_page = new GridPage("Inface", "Изменение флагов", catalogue::kCivilizations,
                                  controls_, rules_, services, pages_);
  dll_page_ = new DllPage(controls_, rules_, data_folder_, pages_);
  interface_page_ = new InterfacePage(
      controls_, rules_, data_folder_, [this] { FillStatistics(); }, pages_);
  auto* religions_page = new ReligionsPage(controls_, rules_, data_folder_, pages_);
  auto* unused = new Page("TabSheet9", "", pages_);  // no entry leads here
  auto* leaders = new Page("Clid", U("Лидеры"), pages_);
  leaders->body()->addWidget(new QLabel(
      U("Дополнительные лидеры устанавливаются пакетами дополнений (Packrane.TQ)."), leaders));
  leaders->body()->addStretch();
  exact_page_ = new ExactPage(controls_, data_folder_, pages_);
  // The exact page's options become the external part of window_controls_.
  window_controls_.set_external(&exact_page_->options());
  // The position in this list is the page index used by ShowPage and NavigationEntries, so any
  // reordering must change both.
  page_list_ = {
      info_page_,
      change_page,
      new_page_,
      lines_page,
      new OptionsPage("Other", "Игровые настройки", controls_, rules_, pages_),
      flags_page,
      dll_page_,
      interface_page_,
      unused,
      leaders,
      new OptionsPage("Speed", "Скорости игры", controls_, rules_, pages_),
      religions_page,
      new OptionsPage("Fut", "Будущее", controls_, rules_, pages_),
      exact_page_,
  };
  for (Page* page : page_list_) {
    controls_.Register(page);
    pages_->addWidget(page);
  }
  connect(navigation_, &NavigationList::PageChosen, this, &MainWindow::ShowPage);
  setCentralWidget(central);
}

void MainWindow::FillGrids() {
  errors::Guarded("01.003-01", [&] {
    const catalogue::CatalogueScan scan = catalogue::ScanCatalogue(data_folder_);
    catalogue_statistics_ = scan.statistics;
    // One catalogue scan fills every page, and its counts become the statistics shown later.
    for (Page* page : page_list_) page->Fill(scan);
    for (const auto& pack : catalogue::PackOptionStates(data_folder_)) {
      // Each pack check box is then enabled or disabled by its pack's state.
      window_controls_.SetEnabled(pack.check_box, pack.enabled);
    }
  });
}

void MainWindow::LoadingScreenSelected(int index) { interface_page_->LoadingScreenSelected(index); }

void MainWindow::RefreshGridDescription(std::string_view grid) {
  const int group = new_page_->GroupOfGrid(grid);
  // Only grids of the new-units page have a group; for other grids nothing is described again.
  if (group >= 0) new_page_->grid(group)->DescribeSelected();
}

void MainWindow::ConfigurationRead() {
  // Only the page on screen is told that a configuration was read.
  if (Page* page = CurrentPage()) page->ConfigurationRead();
}

config::ReadContext MainWindow::ReadContext() const {
  config::ReadContext context;
  // A stored value is taken only when it is one of the row's choices.
  context.accept = [this](std::string_view grid, std::string_view identifier,
                          std::string_view value) {
    // A value is rejected when the grid has no editor or the identifier's row is 0; otherwise it
    // must be accepted against that row's pick list.
    auto* editor = controls_.FindAs<ValueListEditor>(grid);
    if (!editor) return false;
    const int row = editor->FindRow(FromAnsi(identifier));
    if (row == 0) return false;
    std::vector<std::string> choices;
    for (const auto& item : editor->PickList(row)) choices.push_back(ToAnsi(item));
    return catalogue::AcceptedValue(choices, value).has_value();
  };
  context.group_open = [this](std::string_view grid) {
    const int group = new_page_->GroupOfGrid(grid);
    // A grid counts as open only when it belongs to a new-units group whose header is open.
    return group >= 0 && new_page_->IsOpen(group);
  };
  return context;
}

bool MainWindow::SaveConfigurationTo(const std::filesystem::path& chosen) {
  return errors::Guarded("01.061-01", [&] {
    // Returns true only when the save produced a result.
    return config::SaveConfigurationAs(window_controls_, chosen).has_value();
  });
}

bool MainWindow::LoadConfigurationFrom(const std::filesystem::path& chosen) {
  return errors::Guarded("01.062-01", [&] {
    return config::LoadConfiguration(
        rules_, chosen, ReadContext(),
        shell::InstalledGameVersion(session_.program_settings().game_folder()));
  });
}

void MainWindow::SaveConfigurationAs() {
  errors::Guarded("01.063-01", [&] {
    const auto folder =
        config::ConfigurationFolder(shell::WritableProgramFolder(session_.program_folder()));
    const QLabel* label = controls_.FindAs<QLabel>("Label45");
    QFileDialog dialog(this, label->text(), QString::fromStdString(folder.string()),
                       DialogFilters(label->toolTip()).join(";;"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("vkm");
    // Qt's own overwrite prompt is switched off because ConfirmReplace asks about the chosen name,
    // after the configuration extension has been applied to it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(FromAnsi(config::ProposedConfigurationName(platform::Now())));
    platform::ModalWindowScope modal;
    // If the user declines to replace, the dialog opens again; a save or a cancel ends the loop.
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      const std::filesystem::path chosen = config::WithConfigurationExtension(
          std::filesystem::path(dialog.selectedFiles().front().toStdString()));
      if (!config::ConfirmReplace(platform::CurrentDialogs(), chosen)) continue;
      SaveConfigurationTo(chosen);
      break;
    }
  });
}

void MainWindow::LoadConfiguration() {
  errors::Guarded("01.062-01", [&] {
    const auto folder =
        config::ConfigurationFolder(shell::WritableProgramFolder(session_.program_folder()));
    const QLabel* label = controls_.FindAs<QLabel>("Label46");
    QString chosen;
    {
      // The modal scope covers only the file dialog, not the loading that follows.
      platform::ModalWindowScope modal;
      chosen =
          QFileDialog::getOpenFileName(this, label->text(), QString::fromStdString(folder.string()),
                                       DialogFilters(label->toolTip()).join(";;"));
    }
    // A cancelled dialog returns an empty name, and nothing is loaded.
    if (!chosen.isEmpty()) LoadConfigurationFrom(chosen.toStdString());
  });
}

void MainWindow::ScanExternalComponents() {
  // The scan runs at most once; later calls return here.
  if (exact_page_->scanned()) return;
  exact_page_->Scan(this);
  exact_page_->ShowLanguage(lang::IsRussian(lang::InterfaceLanguage()));
  const auto& totals = exact_page_->totals();
  // Totals 0 to 3 add to the replacement model, new unit model, replaceable unit and new unit
  // counts, in that order.
  catalogue_statistics_.replacement_models += totals[0];
  catalogue_statistics_.new_unit_models += totals[1];
  catalogue_statistics_.replaceable_units += totals[2];
  catalogue_statistics_.new_units += totals[3];
}

config::OptionSnapshot MainWindow::TakeSnapshot() const {
  // The snapshot records the interface language together with the option values.
  return config::TakeSnapshot(window_controls_, lang::InterfaceLanguage());
}

}  // namespace ui
