/*
 * The mod generation dialog: on first show it runs the flow's checks, shows their findings on a
 * warnings or settings page, and starts a run on a worker thread once the user confirms. The flow
 * calls back into the window: ShowProgress and ShowEnd arrive on the worker thread and are
 * re-queued onto the interface thread, where DisplayProgress updates the gauge and title and
 * FinishRun joins the worker and reports the outcome. Hidden labels hold every message and title
 * so translation can replace them. While running_ is set, Escape and closing are refused; the
 * parent window is hidden while this one shows and shown again when it closes.
 */
#include "ui/configurator/generation_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <map>

#include "errors/error_processor.h"
#include "errors/guard.h"
#include "generation/stage_table.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/message_box.h"
#include "ui/configurator/help_button_frame.h"
#include "ui/configurator/window_translation.h"
#include "ui/qt_edge/ansi_text.h"
#include "ui/qt_edge/qt_dialogs.h"

namespace ui {
namespace {

// Returns the page and hands back its layout through body, so the caller adds its controls under
// the highlighted header bar.
QWidget* HeaderedPage(const QString& header, QWidget* parent, QVBoxLayout*& body) {
  auto* page = new QWidget(parent);
  body = new QVBoxLayout(page);
  body->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QLabel(header, page);
  bar->setStyleSheet(
      "background: palette(highlight); color: palette(highlighted-text);"
      "font-weight: bold; padding: 2px;");
  body->addWidget(bar);
  return page;
}

// The checks' texts from the hidden labels MSG1 to MSG9, as a language pack may have replaced them.
generation::CheckTexts CheckTextsOf(const ControlRegistry& labels) {
  generation::CheckTexts texts = generation::CheckTexts::BuiltIn();
  const auto caption = [&labels](const char* name, std::string& text) {
    if (const auto* label = labels.FindAs<QLabel>(name)) text = ToAnsi(label->text());
  };
  const auto hint = [&labels](const char* name, std::string& text) {
    if (const auto* label = labels.FindAs<QLabel>(name)) text = ToAnsi(label->toolTip());
  };
  caption("MSG1", texts.game_folder_wrong);
  hint("MSG1", texts.settings_folder_wrong);
  caption("MSG5", texts.files_missing);
  hint("MSG5", texts.nothing_chosen);
  hint("MSG9", texts.speeds);
  caption("MSG6", texts.privateer_line);
  hint("MSG6", texts.destroyer_line);
  caption("MSG4", texts.vtol_aircraft);
  hint("MSG4", texts.vtol_carriers);
  caption("MSG8", texts.atomic_bombers);
  // The memo's first line becomes the findings header when non-empty: with the constructor's text
  // the part before the first newline is taken.
  if (const auto* memo = labels.FindAs<QPlainTextEdit>("Memo1")) {
    const QString header = memo->toPlainText().section('\n', 0, 0);
    if (!header.isEmpty()) texts.memo_header = ToAnsi(header);
  }
  return texts;
}

}  // namespace

GenerationWindow::GenerationWindow(generation::GenerationHost& host, QWidget* parent,
                                   std::filesystem::path desktop_folder)
    : QDialog(parent), flow_(host, *this), desktop_folder_(std::move(desktop_folder)) {
  setObjectName("TForm4");
  setWindowTitle(U("Генерация мода..."));
  // No close hint is given, so the title bar offers no close button; closing goes through Button1.
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  setFixedSize(485, 229);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  pages_ = controls_.Add(new QStackedWidget(this), "PageControl1");
  layout->addWidget(pages_, 1);

  QVBoxLayout* body = nullptr;
  QWidget* warnings = HeaderedPage(U("Ошибки в настройках"), pages_, body);
  memo_ = controls_.Add(new QPlainTextEdit(warnings), "Memo1");
  memo_->setReadOnly(true);
  body->addWidget(memo_);
  pages_->addWidget(warnings);

  QWidget* settings = HeaderedPage(U("Настройки генерации"), pages_, body);
  auto* grid = new QGridLayout();
  grid->addWidget(controls_.Add(new QLabel(U("Путь для генерации:"), settings), "Label1"), 0, 0);
  target_ = controls_.Add(new QComboBox(settings), "NTCComboBox1");
  // Index 0 means the game folder and index 1 the settings folder, as StartRun maps them.
  target_->addItem(U("...\\Civilization 4\\Beyond the Sword\\Mods\\"));
  target_->addItem(U("...\\My Games\\Beyond the Sword\\Mods\\"));
  grid->addWidget(target_, 0, 1);
  grid->addWidget(controls_.Add(new QLabel(U("Название папки:"), settings), "Label2"), 1, 0);
  folder_name_ = controls_.Add(new QLineEdit(settings), "NTCEdit1");
  grid->addWidget(folder_name_, 1, 1);
  body->addLayout(grid);
  auto* icon_row = new QHBoxLayout();
  icons_ = new QButtonGroup(this);
  icons_->setExclusive(true);
  // Seven checkable buttons with ids 0 to 6: icon 0 uses the unnumbered .ico file, the others add
  // their number, so icon 3 uses the file ending in 3.ico.
  for (int icon = 0; icon < 7; ++icon) {
    auto* button = controls_.Add(new QToolButton(settings),
                                 QString("SpeedButton%1").arg(icon + 1).toLatin1().constData());
    button->setCheckable(true);
    button->setFixedSize(34, 34);
    const std::string name = icon == 0 ? "Vornak.ico" : "Vornak" + std::to_string(icon) + ".ico";
    const auto file = platform::ResolveCase(host.DataFolder() / "Interface" / name);
    button->setIcon(QIcon(QString::fromStdString(file.string())));
    button->setToolTip(QString::fromStdString(name));  // the icon file the mod will carry
    button->setIconSize(QSize(28, 28));
    icons_->addButton(button, icon);
    icon_row->addWidget(button);
  }
  // The group is exclusive and icon 0 starts checked.
  icons_->button(0)->setChecked(true);
  icon_row->addStretch();
  body->addLayout(icon_row);
  shortcut_ = controls_.Add(
      new QCheckBox(U("Создать ярлык на рабочем столе для запуска мода"), settings), "CheckBox1");
  shortcut_->setChecked(true);
  body->addWidget(shortcut_);
  body->addStretch();
  pages_->addWidget(settings);

  QWidget* progress = HeaderedPage(U("Генерация мода"), pages_, body);
  body->addWidget(
      controls_.Add(new QLabel(U("Индикация процесса генерации:"), progress), "Label3"));
  // The tooltip holds the caption; the shown text is the caption plus the elapsed duration, so
  // translating the tooltip changes the prefix.
  elapsed_ = controls_.Add(new QLabel(progress), "NTCLabel4");
  elapsed_->setToolTip(U("Прошло времени:"));
  elapsed_->setText(elapsed_->toolTip());
  body->addWidget(elapsed_);
  auto* note = new QLabel(
      U("Возможна длительная обработка отдельных элементов, пожалуйста, подождите."), progress);
  note->setWordWrap(true);
  body->addWidget(note);
  gauge_ = controls_.Add(new QProgressBar(progress), "Gauge1");
  gauge_->setTextVisible(false);
  body->addWidget(gauge_);
  body->addStretch();
  pages_->addWidget(progress);

  // A page used only as the parent of the hidden message labels added below.
  translate_page_ = new QWidget(pages_);
  pages_->addWidget(translate_page_);
  // Caption is the message; the hint is a title or, as for MSG1 and MSG4 to MSG6, a second message
  // read back through the tooltip.
  AddMessage("MSG1",
             "Задан не верный путь к папке Civilization 4, зайдите в настройки программы и "
             "измените его.",
             "Задан не верный путь к папке настроек, зайдите в настройки программы и измените "
             "его.");
  AddMessage("MSG2",
             "Папка мода уже существует! Перезаписать заново? \r\n\r\nВы можете отказаться и "
             "изменить название папки.",
             "Подтверждение...");
  AddMessage("MSG3", "Генерация мода окончена.\r\n\r\nЖелаем интересной игры! =)", "Информация...");
  AddMessage("MSG4",
             "Включены авиационные юниты вертикального взлета и посадки и не включен ни один "
             "носитель для них (не критическая ошибка).",
             "Включены морские юниты с возможностью нести авиационные юниты вертикального взлета "
             "и посадки и не включен ни один из них (не критическая ошибка).");
  AddMessage("MSG5", "Отсутствуют файлы конфигурации:",
             "Не выбрано ни одного изменения, сгенерированный мод не будет отличаться от "
             "оригинальной игры");
  AddMessage("MSG6",
             "Выбрана возможность улучшать Капер до Рейдерской ПЛ и не добавлена Рейдерской ПЛ (не "
             "критическая ошибка).",
             "Выбрана возможность улучшать Эсминец до БПК и не добавлен БПК (не критическая "
             "ошибка).");
  AddMessage("MSG7", "", nullptr);
  AddMessage("MSG8",
             "Включены атомные бомбардировщики и не включен ни один DLL (SDK) компонент. "
             "\r\nАтомные бомбардировщики будут отключены (не критическая ошибка).",
             nullptr);
  AddMessage("MSG9", "",
             "На вкладке \"Скорости игры\" включены новые скорости, но не отключено такое же "
             "количество сложностей");
  // FinishRun fills the placeholders in order: total problems, missing sources, reported errors,
  // log path.
  AddMessage("MSG10",
             "Генерация мода окончена, но с проблемами: %d.\r\nОтсутствующих исходных файлов: %d, "
             "ошибок: %d. Подробности в журнале ошибок:\r\n%s",
             nullptr);
  AddMessage("MSG13", "Пропущено при генерации (%d):", nullptr);
  AddMessage("MSG14", "Правки, которые ничего не изменили (%d), в файле %s:", nullptr);
  AddMessage("MSG15", "Предупреждения (%d):", nullptr);
  AddMessage("MSG16",
             "Проверка мода нашла ошибок: %d, предупреждений: %d. Мод установлен, но игра может "
             "не загрузить его. Отчёт проверки: %s",
             nullptr);
  AddMessage("MSG17", "Проверка мода нашла предупреждений: %d. Отчёт проверки: %s", nullptr);
  // MSG11 and MSG12 are prefixes; the run's failure text is appended after them.
  AddMessage("MSG11", "Генерация мода прервана, прежний мод не изменён: ", "Ошибка...");
  AddMessage("MSG12", "Генерация мода прервана: ", "Ошибка...");

  auto* buttons = new QHBoxLayout();
  buttons->setContentsMargins(6, 4, 6, 6);
  close_button_ = controls_.Add(new QPushButton(U("Закрыть"), this), "Button1");
  // The help pages of the language in force, when the packs bring any.
  auto* help = new HelpButtonFrame(this);
  controls_.Add(help->help_button(), "ButtonHelp");
  minimise_button_ = controls_.Add(new QPushButton(U("Свернуть"), this), "Button3");
  // Hidden and disabled until BeginRun; it replaces Close while a run goes on.
  minimise_button_->hide();
  minimise_button_->setEnabled(false);
  next_button_ = controls_.Add(new QPushButton(U("Далее >>"), this), "Button2");
  next_button_->setEnabled(false);
  next_button_->setDefault(true);
  buttons->addWidget(close_button_);
  buttons->addWidget(help);
  buttons->addStretch();
  buttons->addWidget(minimise_button_);
  buttons->addWidget(next_button_);
  layout->addLayout(buttons);
  connect(close_button_, &QPushButton::clicked, this,
          [this] { errors::Guarded("03.017-01", [&] { close(); }); });
  connect(minimise_button_, &QPushButton::clicked, this,
          [this] { errors::Guarded("03.017-01", [&] { showMinimized(); }); });
  connect(next_button_, &QPushButton::clicked, this, &GenerationWindow::Next);

  // Starting state: settings page shown with Next enabled; the checks in showEvent can move to the
  // warnings page or disable Next.
  errors::Guarded("03.016-01", [&] {
    folder_name_->setText(FromAnsi(flow_.DefaultFolderName()));
    memo_->setPlainText(U("Обнаружены ошибки в настройках, исправьте их перед генерацией:\n "));
    pages_->setCurrentIndex(kSettings);
    next_button_->setEnabled(true);
    target_->setCurrentIndex(0);
  });
  TranslateWindow(TranslationMode::kCreated, this, controls_);
  // Centred over the parent's geometry.
  if (parent) move(parent->geometry().center() - rect().center());
}

GenerationWindow::~GenerationWindow() {
  // The worker calls back into this window, so it is joined before the window goes.
  if (worker_.joinable()) worker_.join();
}

QLabel* GenerationWindow::AddMessage(const char* name, const char* caption, const char* hint) {
  auto* label = controls_.Add(new QLabel(U(caption), translate_page_), name);
  // A null hint leaves the label without a tooltip.
  if (hint) label->setToolTip(U(hint));
  label->hide();
  return label;
}

void GenerationWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  errors::Guarded("03.016-02", [&] {
    // The checks run on the first show only; the parent is hidden on every show, and closeEvent
    // shows it again.
    if (!checked_) {
      checked_ = true;
      RunChecks();
    }
    if (parentWidget()) parentWidget()->hide();
  });
}

void GenerationWindow::RunChecks() {
  // Texts are read from the labels at check time, after translation.
  errors::Guarded("03.006-01", [&] { flow_.Check(CheckTextsOf(controls_)); });
}

void GenerationWindow::ShowFindings(const generation::CheckResult& findings) {
  QStringList lines;
  // Line endings in the findings are normalised to "\n" before the memo joins them.
  for (const auto& line : findings.memo) lines << FromAnsi(line).replace("\r\n", "\n");
  memo_->setPlainText(lines.join("\n"));
  // Blocking findings disable Next; warnings_page decides which page shows; each icon button is
  // enabled by its flag.
  next_button_->setEnabled(!findings.blocking);
  pages_->setCurrentIndex(findings.warnings_page ? kWarnings : kSettings);
  for (int icon = 0; icon < 7; ++icon) {
    icons_->button(icon)->setEnabled(findings.icons[static_cast<size_t>(icon)]);
  }
}

void GenerationWindow::Next() {
  errors::Guarded("03.013-01", [&] {
    // From the warnings page Next only moves to settings; from settings it starts a run unless one
    // is running.
    if (pages_->currentIndex() == kWarnings) {
      pages_->setCurrentIndex(kSettings);
      return;
    }
    if (pages_->currentIndex() == kSettings && !running_) StartRun();
  });
}

void GenerationWindow::StartRun() {
  generation::RunChoices choices;
  choices.folder_name = ToAnsi(folder_name_->text());
  choices.target = target_->currentIndex() == 1 ? generation::Target::kSettingsFolder
                                                : generation::Target::kGameFolder;
  // With no button checked (id -1) the first icon is used.
  choices.icon = icons_->checkedId() < 0 ? 0 : icons_->checkedId();
  // A shortcut is asked for only when the box is both checked and enabled.
  choices.make_shortcut = shortcut_->isChecked() && shortcut_->isEnabled();
  choices.desktop_folder = desktop_folder_;
  std::optional<generation::PreparedRun> run = flow_.Prepare(choices);
  // Prepare returns nothing when the run should not start; no thread is created then.
  if (!run) return;
  worker_ = std::thread([this, run = std::move(*run)]() mutable { flow_.Run(std::move(run)); });
}

void GenerationWindow::ReportProblem(const std::string& problem) {
  shell::ShowMessage(RefOf(this), problem, platform::Ansi("Предупреждение..."),
                     platform::kMbSystemModal, "warning");
}

bool GenerationWindow::ConfirmReplace(const generation::ModFolders& folders) {
  const QLabel* question = controls_.FindAs<QLabel>("MSG2");
  std::string text = ToAnsi(question->text()) + "\r\n";
  // The question, a blank line, then one line for each replaced folder, the launcher if any and
  // each settings file; OK returns true.
  for (const auto& folder : folders.replaced) text += "\r\n" + platform::PathToAnsi(folder);
  if (!folders.launcher.empty()) text += "\r\n" + platform::PathToAnsi(folders.launcher);
  for (const auto& file : folders.settings_files) text += "\r\n" + platform::PathToAnsi(file);
  return shell::ShowMessage(RefOf(this), text, ToAnsi(question->toolTip()),
                            platform::kMbOkCancel | platform::kMbSystemModal,
                            "quest") == platform::kIdOk;
}

void GenerationWindow::BeginRun(const generation::GenerationInputs& inputs,
                                const generation::ModFolders&) {
  running_ = true;
  setWindowTitle("0% - Vornak.TQ");
  close_button_->setEnabled(false);
  close_button_->hide();
  minimise_button_->show();
  minimise_button_->setEnabled(true);
  next_button_->setEnabled(false);
  pages_->setCurrentIndex(kProgress);
  gauge_->setValue(0);
  // The gauge's maximum depends on the exact components of the run; progress reports may change it
  // later.
  gauge_->setMaximum(generation::GaugeMaximum(inputs.exact_components));
}

void GenerationWindow::ShowProgress(const generation::Progress& progress) {
  // Called on the worker thread; the progress is copied into a queued call so DisplayProgress runs
  // on the interface thread.
  QMetaObject::invokeMethod(
      this, [this, progress] { DisplayProgress(progress); }, Qt::QueuedConnection);
}

void GenerationWindow::ShowEnd(const generation::RunResult& result, const generation::RunLog&) {
  // Stored here, before FinishRun is queued, so FinishRun reads the result it was given.
  result_ = result;
  QMetaObject::invokeMethod(
      this, [this] { FinishRun(); }, Qt::QueuedConnection);
}

void GenerationWindow::DisplayProgress(const generation::Progress& progress) {
  errors::Guarded("03.009-01", [&] {
    gauge_->setMaximum(progress.maximum);
    gauge_->setValue(progress.position);
    const std::string duration = platform::DurationText(progress.elapsed_ms);
    // Text and title wait until the first whole second has passed.
    if (duration != "00:00:00") {
      elapsed_->setText(elapsed_->toolTip() + " " + FromAnsi(duration));
      // Example: position 37 of 148 gives 25%; a zero maximum shows 0% instead of dividing.
      const int percent = progress.maximum > 0 ? progress.position * 100 / progress.maximum : 0;
      setWindowTitle(QString("%1% - Vornak.TQ").arg(percent));
    }
  });
}

// What the run left out, what it warns of, and the edits that found nothing to change, by file: a
// pack author needs to know which of the pack's records the game files lack or hold twice.
std::string GenerationWindow::LeftOutText(const generation::RunLog& log) const {
  std::string text;
  const auto format = [this](const char* label, std::vector<std::string> texts) {
    return platform::FormatMessage(ToAnsi(controls_.FindAs<QLabel>(label)->text()), texts);
  };
  // Each section begins with a blank line and a count header, followed by its lines indented by
  // two spaces.
  const auto problems = log.problems();
  if (!problems.empty()) {
    text += "\r\n\r\n" + format("MSG13", {std::to_string(problems.size())});
    for (const std::string& problem : problems) text += "\r\n  " + problem;
  }
  const auto warnings = log.warnings();
  if (!warnings.empty()) {
    text += "\r\n\r\n" + format("MSG15", {std::to_string(warnings.size())});
    for (const std::string& warning : warnings) text += "\r\n  " + warning;
  }
  std::map<std::filesystem::path, std::vector<std::string>> misses;
  // Misses are grouped by file in a map, so files come in path order and two misses in one file
  // share a single MSG14 header with the count 2.
  for (const auto& miss : log.misses()) misses[miss.file].push_back(miss.what);
  for (const auto& [file, what] : misses) {
    text += "\r\n\r\n" + format("MSG14", {std::to_string(what.size()), platform::PathToAnsi(file)});
    for (const std::string& line : what) text += "\r\n  " + line;
  }
  text += ModCheckText(log.mod_check());
  return text;
}

// What the mod check found: the counts, where the report is, and its first lines.
std::string GenerationWindow::ModCheckText(const generation::RunLog::ModCheck& check) const {
  // Nothing is added when the check did not run or returned no lines, whatever its counts.
  if (!check.ran || check.lines.empty()) return {};
  const std::string report = platform::PathToAnsi(check.report);
  std::string text = "\r\n\r\n";
  if (check.errors > 0) {
    text += platform::FormatMessage(
        ToAnsi(controls_.FindAs<QLabel>("MSG16")->text()),
        {std::to_string(check.errors), std::to_string(check.warnings), report});
  } else {
    text += platform::FormatMessage(ToAnsi(controls_.FindAs<QLabel>("MSG17")->text()),
                                    {std::to_string(check.warnings), report});
  }
  // The errors first: they are what stops the game. The report holds every line.
  std::vector<std::string> lines;
  // Two passes keep the original order inside each group: lines containing ": error: " first, then
  // the rest.
  for (const bool errors : {true, false}) {
    for (const std::string& line : check.lines) {
      if ((line.find(": error: ") != std::string::npos) == errors) lines.push_back(line);
    }
  }
  // At most 20 lines are shown; with 25 the 21st to 25th are replaced by one "..." line.
  constexpr size_t kShownLines = 20;
  for (size_t i = 0; i < lines.size() && i < kShownLines; ++i) text += "\r\n  " + lines[i];
  if (lines.size() > kShownLines) text += "\r\n  ...";
  return text;
}

void GenerationWindow::FinishRun() {
  // ShowEnd is queued from the worker, which may still be returning; the join waits for it.
  if (worker_.joinable()) worker_.join();
  running_ = false;
  const generation::RunLog& log = *flow_.log();
  const generation::Progress progress = log.progress();
  gauge_->setValue(gauge_->maximum());
  elapsed_->setText(elapsed_->toolTip() + " " +
                    FromAnsi(platform::DurationText(progress.elapsed_ms)));
  close_button_->show();
  close_button_->setEnabled(true);
  minimise_button_->hide();
  minimise_button_->setEnabled(false);
  // Restored from minimised so the final message is seen.
  if (isMinimized()) showNormal();
  // Example: 2 reported errors and 3 missing sources give 5 problems, and the end message becomes
  // MSG10 filled with 5, 3, 2 and the log path.
  const int problems = result_.errors_reported + static_cast<int>(log.missing_sources().size());
  if (result_.succeeded) {
    const QLabel* done = controls_.FindAs<QLabel>("MSG3");
    std::string text = ToAnsi(done->text());
    if (problems > 0) {
      // The end message does not claim a clean run over problems.
      text = platform::FormatMessage(
          ToAnsi(controls_.FindAs<QLabel>("MSG10")->text()),
          {std::to_string(problems), std::to_string(log.missing_sources().size()),
           std::to_string(result_.errors_reported),
           platform::PathToAnsi(errors::Processor().LogPath())});
    }
    const std::string left_out = LeftOutText(log);
    text += left_out;
    shell::ShowMessage(RefOf(this), text, ToAnsi(done->toolTip()), platform::kMbSystemModal,
                       problems > 0 || !left_out.empty() ? "warning" : "info");
    setWindowTitle("Vornak.TQ");
    emit RunEnded();
    // running_ is already false, so closeEvent accepts the close and shows the parent again.
    close();
    return;
  }
  // A failed run leaves the previous mod as it was (else the failure says where it is); the
  // window can be closed.
  const QLabel* failed =
      controls_.FindAs<QLabel>(result_.previous_mod_unchanged ? "MSG11" : "MSG12");
  // After a failure the window stays open with Close enabled again.
  shell::ShowMessage(RefOf(this), ToAnsi(failed->text()) + result_.failure,
                     ToAnsi(failed->toolTip()), platform::kMbSystemModal, "error");
  setWindowTitle("Vornak.TQ");
  emit RunEnded();
}

void GenerationWindow::reject() {
  // Escape does nothing during a run.
  if (!running_) QDialog::reject();
}

void GenerationWindow::closeEvent(QCloseEvent* event) {
  // A run cannot be cancelled; the window stays until it ends.
  if (running_) {
    event->ignore();
    return;
  }
  errors::Guarded("03.014-01", [&] {
    // The parent hidden in showEvent is shown again on every accepted close.
    if (parentWidget()) parentWidget()->show();
  });
  event->accept();
}

}  // namespace ui
