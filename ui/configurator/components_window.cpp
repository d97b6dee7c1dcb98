/*
 * Builds and drives the component-check dialog. The settings group edits the check's settings, and
 * the tree lists the taken-over list's entries that OfferedEntries leaves once the installed
 * components are removed. The description group shows the chosen entry. Texts the code shows live
 * in hidden labels so that window translation reaches them: HiddenText reads them back, and
 * CopyStatusTexts hands the status texts to the check. The check is marked open from construction
 * to destruction, and while it is open CheckEnded and ListChanged are called from outside. Each
 * handler body runs inside errors::Guarded under its own code.
 */
#include "ui/configurator/components_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "errors/guard.h"
#include "lang/interface_language.h"
#include "platform/dialogs.h"
#include "ui/configurator/window_translation.h"
#include "ui/qt_edge/ansi_text.h"
#include "updates/server_settings.h"

namespace ui {
namespace {

// The hidden-label names of the six status texts, in the same order as the field arrays in
// BuildHiddenTexts and CopyStatusTexts; the three lists must stay aligned index by index.
constexpr const char* kStatusLabels[] = {"StatusAC1", "StatusAC2", "StatusAC3",
                                         "StatusAC4", "StatusAC5", "StatusAC6"};

// Registers a line edit under name and makes it read-only; the description fields are filled only
// by SelectEntry.
QLineEdit* ReadOnlyEdit(ControlRegistry& controls, QWidget* parent, const char* name) {
  auto* edit = controls.Add(new QLineEdit(parent), name);
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

ComponentsWindow::ComponentsWindow(UpdateCheckHost& host, QWidget* owner)
    : QDialog(owner), host_(host) {
  setObjectName("TUFormAutoComponents");
  setWindowTitle(U("Проверка наличия дополнений..."));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  setFixedSize(528, 447);
  auto* layout = new QVBoxLayout(this);

  // The settings of the check.
  auto* settings =
      controls_.Add(new QGroupBox(U(" Настройки проверки наличия дополнений"), this), "GroupBox1");
  auto* settings_layout = new QGridLayout(settings);
  check_enabled_ = controls_.Add(
      new QCheckBox(U("Проверять наличие дополнений при запуске программы"), settings),
      "CheckBox7");
  settings_layout->addWidget(check_enabled_, 0, 0, 1, 3);
  check_internet_ = controls_.Add(
      new QCheckBox(U("Если интернет отключен - не подключаться"), settings), "CheckBox1");
  settings_layout->addWidget(check_internet_, 1, 0, 1, 3);
  auto* interval_row = new QHBoxLayout();
  interval_row->addWidget(
      controls_.Add(new QLabel(U("Минимальный интервал (в сутках):"), settings), "Label7"));
  interval_ = controls_.Add(new QComboBox(settings), "NTCComboBox4");
  // Only the index is saved (interval_index), so the order of these values is part of the stored
  // settings: index 2 means "5".
  interval_->addItems({"1", "3", "5", "10", "15", "20", "30"});
  interval_row->addWidget(interval_);
  interval_row->addStretch();
  check_now_ = controls_.Add(new QPushButton(U("Проверить сейчас"), settings), "Button2");
  interval_row->addWidget(check_now_);
  settings_layout->addLayout(interval_row, 2, 0, 1, 3);
  status_ = controls_.Add(new QLabel(settings), "NTCPanel2");
  status_->setFrameShape(QFrame::Panel);
  status_->setFrameShadow(QFrame::Sunken);
  status_->setWordWrap(true);
  settings_layout->addWidget(status_, 3, 0, 1, 3);
  layout->addWidget(settings);

  // The tree and the description of the chosen entry.
  auto* middle = new QHBoxLayout();
  auto* left = new QVBoxLayout();
  tree_ = controls_.Add(new QTreeWidget(this), "NTCTreeView1");
  tree_->setHeaderHidden(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  left->addWidget(tree_);
  empty_note_ = controls_.Add(new QLabel(this), "Label5");
  empty_note_->setAlignment(Qt::AlignCenter);
  empty_note_->setWordWrap(true);
  left->addWidget(empty_note_);
  middle->addLayout(left, 1);
  auto* description =
      controls_.Add(new QGroupBox(U("   Описание выбранного дополнения   "), this), "GroupBox2");
  auto* fields = new QGridLayout(description);
  fields->addWidget(controls_.Add(new QLabel(U("Название:"), description), "Label1"), 0, 0);
  name_ = ReadOnlyEdit(controls_, description, "NTCLabeledEdit4");
  fields->addWidget(name_, 0, 1, 1, 3);
  fields->addWidget(controls_.Add(new QLabel(U("Версия:"), description), "Label2"), 1, 0);
  version_ = ReadOnlyEdit(controls_, description, "NTCLabeledEdit1");
  fields->addWidget(version_, 1, 1, 1, 3);
  fields->addWidget(controls_.Add(new QLabel(U("Дата обновления:"), description), "Label3"), 2, 0);
  date_ = ReadOnlyEdit(controls_, description, "NTCLabeledEdit2");
  fields->addWidget(date_, 2, 1, 1, 3);
  fields->addWidget(controls_.Add(new QLabel(U("Размер МБ:"), description), "Label4"), 3, 0);
  size_ = ReadOnlyEdit(controls_, description, "NTCLabeledEdit3");
  fields->addWidget(size_, 3, 1, 1, 3);
  fields->addWidget(controls_.Add(new QLabel(U("Описание:"), description), "Label8"), 4, 0);
  language_label_ = controls_.Add(new QLabel("Language:", description), "Label6");
  fields->addWidget(language_label_, 4, 2);
  language_ = controls_.Add(new QComboBox(description), "NTCComboBox1");
  // Index 0 is English and index 1 is Russian; the constructor and ShowDescriptionText rely on
  // this order and on these exact texts.
  language_->addItems({"English", "Russian"});
  fields->addWidget(language_, 4, 3);
  text_ = controls_.Add(new QPlainTextEdit(description), "NTCMemo1");
  text_->setReadOnly(true);
  fields->addWidget(text_, 5, 0, 1, 4);
  open_page_ = controls_.Add(
      new QPushButton(U("Открыть страницу co ссылкой для скачивания"), description), "Button1");
  fields->addWidget(open_page_, 6, 0, 1, 4);
  middle->addWidget(description, 1);
  layout->addLayout(middle, 1);
  // texts_ and links_ hold the chosen entry's two descriptions and two links as caption and
  // tooltip, so switching the language needs no new lookup in list_.
  texts_ = AddHiddenLabel(controls_, this, "NTCText", {});
  links_ = AddHiddenLabel(controls_, this, "NTCURL", {});
  // The message labels must exist before TranslateWindow runs below, so that they get translated
  // along with the rest.
  BuildHiddenTexts();

  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  auto* ok = controls_.Add(new QPushButton("Ok", this), "Button3");
  auto* cancel = controls_.Add(new QPushButton(U("Отмена"), this), "Button4");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  // A click on a group root clears the description; a click on an entry shows it, by its displayed
  // name.
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if (!item) return;
    if (!item->parent()) {
      ClearDescription();
    } else {
      SelectEntry(item->text(0));
    }
  });
  connect(language_, &QComboBox::activated, this, [this] {
    errors::Guarded("UAC.010-01", [&] {
      // open_page_ is enabled only while an entry is shown, so with nothing chosen the "not
      // chosen" text stays.
      if (open_page_->isEnabled()) ShowDescriptionText();
    });
  });
  connect(open_page_, &QPushButton::clicked, this, &ComponentsWindow::OpenDownloadPage);
  connect(check_enabled_, &QCheckBox::clicked, this, [this](bool checked) {
    errors::Guarded("UAC.013-01", [&] {
      interval_->setEnabled(checked);
      check_internet_->setEnabled(checked);
      // The status text depends on whether checking is enabled, so it is rebuilt on each toggle.
      ShowStatus(false);
    });
  });
  connect(check_now_, &QPushButton::clicked, this, &ComponentsWindow::CheckNow);
  connect(ok, &QPushButton::clicked, this, &ComponentsWindow::Confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  errors::Guarded("UAC.002-01", [&] {
    updates::ComponentCheck& check = host_.component_check();
    // Not yet marked open: a complete delivered list is announced with the Yes/No box, whose
    // answer does not matter here.
    host_.TakeOverComponentList();
    check.set_window_open(true);
    // Translation comes before CopyStatusTexts and ClearDescription, which read hidden labels and
    // so pick up the translated texts.
    TranslateWindow(TranslationMode::kCreated, this, controls_);
    CopyStatusTexts();
    ClearDescription();
    const std::string& language = check.environment().interface_language();
    // With a Russian or English interface, the description language follows the interface and the
    // choice is hidden. With any other interface the user picks, starting at index 0, English.
    if (lang::IsRussian(language) || language == "English") {
      language_label_->hide();
      language_->hide();
      language_->setCurrentIndex(language == "English" ? 0 : 1);
    }
    BuildTree();
    check_enabled_->setChecked(check.settings().check_enabled);
    check_internet_->setChecked(check.settings().check_internet);
    interval_->setCurrentIndex(check.settings().interval_index);
    interval_->setEnabled(check_enabled_->isChecked());
    check_internet_->setEnabled(check_enabled_->isChecked());
    // The button needs the check module and stays off while a check is already running; in that
    // case the status reads as requesting.
    check_now_->setEnabled(check.module_present());
    const bool running = host_.ComponentCheckRunning();
    if (running) check_now_->setEnabled(false);
    ShowStatus(running);
  });
  // Until here SelectEntry returns at once, so no entry can be shown during construction.
  creating_ = false;
  // Centres the dialog on its owner by moving its own rect's centre onto the owner's geometry
  // centre.
  if (owner) move(owner->geometry().center() - rect().center());
}

ComponentsWindow::~ComponentsWindow() {
  // The window is marked closed again, ending the open state set in the constructor.
  errors::Guarded("UAC.003-01", [&] { host_.component_check().set_window_open(false); });
}

void ComponentsWindow::BuildHiddenTexts() {
  AddHiddenLabel(controls_, this, "MSG1", U("Дополнения отсутствуют"));
  AddHiddenLabel(controls_, this, "MSG2", U("Все доступные дополнения установлены"));
  AddHiddenLabel(controls_, this, "MSG3", U("Не выбрано"));
  AddHiddenLabel(controls_, this, "MSG4", U("Дополнения"));
  AddHiddenLabel(controls_, this, "MSG5", U("Патчи"));
  // The status line's texts, in the order of ComponentStatusTexts.
  const updates::ComponentStatusTexts texts = updates::BuiltInComponentStatusTexts();
  const std::string* fields[] = {&texts.module_missing, &texts.requesting,   &texts.last_update,
                                 &texts.unknown,        &texts.switched_off, &texts.refused};
  for (size_t i = 0; i < std::size(kStatusLabels); ++i) {
    AddHiddenLabel(controls_, this, kStatusLabels[i], FromAnsi(*fields[i]));
  }
}

// Overwrites the check's status texts with the hidden labels, translated by now, converted back to
// ANSI strings.
void ComponentsWindow::CopyStatusTexts() {
  updates::ComponentStatusTexts& texts = host_.component_check().texts();
  std::string* fields[] = {&texts.module_missing, &texts.requesting,   &texts.last_update,
                           &texts.unknown,        &texts.switched_off, &texts.refused};
  for (size_t i = 0; i < std::size(kStatusLabels); ++i) {
    *fields[i] = ToAnsi(HiddenText(kStatusLabels[i]));
  }
}

// FindAs gives nullptr for an unknown name or for a non-label, so name must be one of this
// window's hidden labels.
QString ComponentsWindow::HiddenText(const char* name) const {
  return controls_.FindAs<QLabel>(name)->text();
}

void ComponentsWindow::ShowStatus(bool requesting) {
  status_->setText(
      FromAnsiForDisplay(host_.component_check().Status(requesting, check_enabled_->isChecked())));
}

// Rebuilds from scratch. With no taken-over list it shows MSG1, and with nothing left to offer it
// shows MSG2. A group root is made on the first entry of its group, so roots appear in first-seen
// order: entries Patch B, Add A and Add C give MSG5 holding B, then MSG4 holding A and C.
void ComponentsWindow::BuildTree() {
  errors::Guarded("UAC.006-01", [&] {
    tree_->clear();
    shown_name_.clear();
    list_ = host_.component_check().ReadTakenOverList();
    if (!list_) {
      tree_->hide();
      empty_note_->setText(HiddenText("MSG1"));
      empty_note_->show();
      return;
    }
    const auto installed = errors::Guarded("UAC.006-02", [&] {
      return updates::InstalledComponents(host_.component_check().environment().program_folder);
    });
    const auto offered = updates::OfferedEntries(*list_, installed);
    QTreeWidgetItem* add_root = nullptr;
    QTreeWidgetItem* patch_root = nullptr;
    for (const updates::ComponentEntry& entry : offered) {
      QTreeWidgetItem** root = entry.group == "Add"     ? &add_root
                               : entry.group == "Patch" ? &patch_root
                                                        : nullptr;
      if (!root) continue;  // offered, but in no group the tree knows
      if (!*root) {
        *root = new QTreeWidgetItem(tree_, {HiddenText(root == &add_root ? "MSG4" : "MSG5")});
      }
      new QTreeWidgetItem(*root, {FromAnsi(entry.name)});
    }
    // This tests offered, not the rows added, so offered entries that all lie in unknown groups
    // leave a visible but empty tree.
    if (offered.empty()) {
      tree_->hide();
      empty_note_->setText(HiddenText("MSG2"));
      empty_note_->show();
      return;
    }
    empty_note_->hide();
    tree_->show();
    tree_->expandAll();
  });
}

// Clearing shown_name_ lets the same entry be shown again by its next click.
void ComponentsWindow::ClearDescription() {
  errors::Guarded("UAC.008-01", [&] {
    for (QLineEdit* edit : {name_, version_, date_, size_}) edit->clear();
    text_->setPlainText(HiddenText("MSG3"));
    open_page_->setEnabled(false);
    shown_name_.clear();
  });
}

// Looks up the clicked name in the whole list, comparing after FromAnsi; the first entry with that
// name wins. Clicking the entry already shown does nothing.
void ComponentsWindow::SelectEntry(const QString& name) {
  if (creating_) return;
  errors::Guarded("UAC.007-01", [&] {
    if (name == shown_name_ || !list_) return;
    for (const updates::ComponentEntry& entry : list_->entries) {
      if (FromAnsi(entry.name) != name) continue;
      shown_name_ = name;
      name_->setText(name);
      size_->setText(FromAnsi(entry.size));
      date_->setText(FromAnsi(entry.date));
      version_->setText(FromAnsi(entry.version));
      // The captions hold the English text and link, and the tooltips hold the Russian text and
      // the English link.
      texts_->setText(FromAnsi(entry.english));
      texts_->setToolTip(FromAnsi(entry.russian));
      links_->setText(FromAnsi(entry.link));
      links_->setToolTip(FromAnsi(entry.english_link));
      ShowDescriptionText();
      open_page_->setEnabled(true);
      return;
    }
  });
}

void ComponentsWindow::ShowDescriptionText() {
  const bool english = language_->currentText() == "English";
  // English shows the caption (entry.english); any other choice shows the tooltip (entry.russian).
  text_->setPlainText(english ? texts_->text() : texts_->toolTip());
}

void ComponentsWindow::OpenDownloadPage() {
  errors::Guarded("UAC.009-01", [&] {
    const bool english = language_->currentText() == "English";
    // The pairing is crossed relative to the text: English takes the tooltip (english_link), and
    // Russian takes the caption (link).
    shown_link_ = ToAnsi(english ? links_->toolTip() : links_->text());
    // The list was refused whole unless every link is empty or a web address; an empty one
    // opens nothing.
    if (updates::IsWebAddress(shown_link_)) platform::CurrentDialogs().ShellOpen(shown_link_);
  });
}

// The status shows as requesting first. If no check is running once CheckComponentsNow returns,
// the check has already ended, so CheckEnded restores the button and the status at once; otherwise
// the outside call to CheckEnded does it later.
void ComponentsWindow::CheckNow() {
  errors::Guarded("UAC.015-01", [&] {
    ShowStatus(true);
    check_now_->setEnabled(false);
    host_.CheckComponentsNow();
    if (!host_.ComponentCheckRunning()) CheckEnded();
  });
}

void ComponentsWindow::CheckEnded() {
  errors::Guarded("UAC.016-01", [&] {
    check_now_->setEnabled(host_.component_check().module_present());
    ShowStatus(false);
  });
}

// The description is cleared first, so no entry from the old list stays shown over the new tree.
void ComponentsWindow::ListChanged() {
  ClearDescription();
  BuildTree();
}

// Copies the three controls into the check's settings and saves them; accept() lies outside the
// guarded block.
void ComponentsWindow::Confirm() {
  errors::Guarded("UAC.004-01", [&] {
    updates::ComponentCheck& check = host_.component_check();
    check.settings().check_enabled = check_enabled_->isChecked();
    check.settings().check_internet = check_internet_->isChecked();
    check.settings().interval_index = interval_->currentIndex();
    check.SaveSettings();
  });
  accept();
}

}  // namespace ui
