/*
 * Runs the program-settings dialog over a ProgramSettings reference. The two read-only fields show
 * the stored folders, and each choose button asks chooser_ for a folder and, once it passes the
 * checks, writes it straight into the settings. The auto-config box is stored only on Ok. Ok and
 * Cancel both report the outcome to the optional UpdateChecks and call RemoveAutostartEntries
 * before closing. Warnings are hidden labels registered with the controls, so they are translated
 * along with the window.
 */
#include "ui/configurator/program_settings_window.h"

#include <algorithm>

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <string>
#include <vector>

#include "errors/guard.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/autostart.h"
#include "shell/message_box.h"
#include "shell/program_settings.h"
#include "ui/configurator/update_checks.h"
#include "ui/configurator/window_translation.h"
#include "ui/qt_edge/ansi_text.h"
#include "ui/qt_edge/qt_dialogs.h"

namespace ui {
namespace {

// This is the default chooser: the directory dialog returns an empty string when cancelled, and
// that becomes nullopt.
std::optional<QString> AskForFolder(QWidget* owner, const QString& caption, const QString& start) {
  const QString chosen = QFileDialog::getExistingDirectory(owner, caption, start);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

}  // namespace

// An empty chooser falls back to AskForFolder, so chooser_ is callable in every case;
// update_checks may be null, and each use below checks it first.
ProgramSettingsWindow::ProgramSettingsWindow(shell::ProgramSettings& settings, QWidget* owner,
                                             FolderChooser chooser, UpdateChecks* update_checks)
    : QDialog(owner),
      settings_(settings),
      chooser_(chooser ? std::move(chooser) : AskForFolder),
      update_checks_(update_checks) {
  setObjectName("TForm3");
  setWindowTitle(U("Настройки программы..."));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  setFixedSize(525, 272);
  auto* layout = new QGridLayout(this);

  layout->addWidget(controls_.Add(new QLabel(U("Путь к папке Civilization 4"), this), "Label1"), 0,
                    0, 1, 2);
  game_field_ = controls_.Add(new QLineEdit(FromAnsi(settings_.game_folder()), this), "Edit1");
  game_field_->setReadOnly(true);
  layout->addWidget(game_field_, 1, 0);
  auto* choose_game = controls_.Add(new QPushButton(U("Выбрать..."), this), "Button3");
  layout->addWidget(choose_game, 1, 1);

  layout->addWidget(controls_.Add(new QLabel(U("Путь к папке настроек"), this), "Label2"), 2, 0, 1,
                    2);
  settings_field_ =
      controls_.Add(new QLineEdit(FromAnsi(settings_.game_settings_folder()), this), "Edit2");
  settings_field_->setReadOnly(true);
  layout->addWidget(settings_field_, 3, 0);
  auto* choose_settings = controls_.Add(new QPushButton(U("Выбрать..."), this), "Button4");
  layout->addWidget(choose_settings, 3, 1);

  auto_config_ = controls_.Add(
      new QCheckBox(U("Авто сохранение конфигурации при выходе из программы"), this), "CheckBox1");
  auto_config_->setChecked(settings_.auto_config());
  layout->addWidget(auto_config_, 4, 0, 1, 2);

  auto* ok = controls_.Add(new QPushButton("Ok", this), "Button1");
  ok->setDefault(true);
  auto* cancel = controls_.Add(new QPushButton(U("Отмена"), this), "Button2");
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  // The update frame takes row 5 only when it is present; the buttons stay on row 6 either way,
  // and the stretch on row 7 absorbs the spare height.
  if (update_checks_) layout->addWidget(update_checks_->CreateSettingsFrame(this), 5, 0, 1, 2);
  layout->addLayout(buttons, 6, 0, 1, 2);
  layout->setRowStretch(7, 1);
  // The frame of the update check needs more room than the designed client area.
  if (update_checks_) setFixedSize(525, std::max(272, sizeHint().height()));

  // The warnings of the folder choice, translated with the window.
  const QString warning = U("Предупреждение...");
  AddHiddenLabel(controls_, this, "MSG1", U("Папка не выбрана!"), warning);
  AddHiddenLabel(controls_, this, "MSG2", U("Не верный формат диска!"), warning);
  // The %s in MSG3 is filled by ChangeFolder with the marker file it looked for.
  AddHiddenLabel(controls_, this, "MSG3", U("В выбранной папке не обнаружено файла \"%s\"!"),
                 warning);

  connect(choose_game, &QPushButton::clicked, this, &ProgramSettingsWindow::ChooseGameFolder);
  connect(choose_settings, &QPushButton::clicked, this,
          &ProgramSettingsWindow::ChooseSettingsFolder);
  connect(ok, &QPushButton::clicked, this, &ProgramSettingsWindow::Confirm);
  connect(cancel, &QPushButton::clicked, this, &ProgramSettingsWindow::Cancel);
  if (owner) move(owner->geometry().center() - rect().center());
  TranslateWindow(TranslationMode::kCreated, this, controls_);
}

void ProgramSettingsWindow::ChooseGameFolder() {
  errors::Guarded("06.002-01", [&] { ChangeFolder(Target::kGame); });
}

void ProgramSettingsWindow::ChooseSettingsFolder() {
  errors::Guarded("06.003-01", [&] { ChangeFolder(Target::kSettings); });
}

// The checks run in order: nothing chosen (MSG1), not on a local disk (MSG2), the same non-empty
// folder again (silent return), no marker found (MSG3 naming the marker). Only after all of them
// pass are the settings changed. The field is then reloaded from the settings, so it shows the
// folder FindMarkerFolder returned rather than the one picked.
void ProgramSettingsWindow::ChangeFolder(Target target) {
  const bool game = target == Target::kGame;
  QLineEdit* field = game ? game_field_ : settings_field_;
  // A warning is a hidden label: its caption the text (for MSG3 a format), its hint the caption.
  const auto warn = [&](const char* label_name, const std::vector<std::string>& arguments) {
    const QLabel* label = controls_.FindAs<QLabel>(label_name);
    std::string text = ToAnsi(label->text());
    if (!arguments.empty()) text = platform::FormatMessage(text, arguments);
    shell::ShowMessage(RefOf(this), text, ToAnsi(label->toolTip()), platform::kMbSystemModal,
                       "warning");
  };
  const auto chosen = chooser_(this,
                               game ? U("Выберите папку в которой находится игра...")
                                    : U("Выберите папку в которой находятся настройки..."),
                               field->text());
  if (!chosen) {
    warn("MSG1", {});
    return;
  }
  if (!platform::IsOnLocalDisk(chosen->toStdString())) {
    warn("MSG2", {});
    return;
  }
  // An empty field never counts as unchanged, so the first choice of a folder always goes through
  // the marker search.
  if (*chosen == field->text() && !field->text().isEmpty()) return;
  const char* marker = game ? shell::kGameExecutable : shell::kGameSettingsFile;
  const auto found = shell::FindMarkerFolder(ToAnsi(*chosen), marker);
  if (!found) {
    warn("MSG3", {marker});
    return;
  }
  if (game) {
    settings_.set_game_folder(*found);
    field->setText(FromAnsi(settings_.game_folder()));
  } else {
    settings_.set_game_settings_folder(*found);
    field->setText(FromAnsi(settings_.game_settings_folder()));
  }
}

void ProgramSettingsWindow::Confirm() {
  errors::Guarded("06.004-01", [&] {
    // Only Ok stores the checkbox, but folders accepted through ChangeFolder are already in the
    // settings, so Cancel does not undo them.
    settings_.set_auto_config(auto_config_->isChecked());
    if (update_checks_) update_checks_->SettingsConfirmed();
    shell::RemoveAutostartEntries();
    accept();
  });
}

void ProgramSettingsWindow::Cancel() {
  errors::Guarded("06.005-01", [&] {
    if (update_checks_) update_checks_->SettingsCancelled();
    shell::RemoveAutostartEntries();
    // This calls the base reject and not the override, which would lead back into Cancel.
    QDialog::reject();
  });
}

// Routing Escape and the system close through Cancel makes them notify the update checks and
// remove the autostart entries, just as the Cancel button does.
void ProgramSettingsWindow::reject() { Cancel(); }

}  // namespace ui
