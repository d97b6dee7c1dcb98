/*
 * Builds the external components page: a category selector, one scroll area per category with only
 * the chosen one visible, and, for each scanned component, a panel of row widgets whose state
 * comes from exact::ComponentOptions. Scan runs the component scan once and installs Sync as the
 * model's change callback. BuildPanels, which does anything only after a scan, creates the panels,
 * and Sync then copies each row's checked, enabled, position and list state and the current
 * language's texts into the widgets. User input goes the other way, each widget calling a
 * ComponentOptions method. The syncing_ flag keeps value changes made by Sync from being fed back
 * into the model.
 */
#include "ui/configurator/pages/exact_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <cstdlib>
#include <functional>

#include "errors/guard.h"
#include "exact/option_script.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "shell/message_box.h"
#include "ui/configurator/pages/screenshot_window.h"
#include "ui/configurator/window_translation.h"
#include "ui/qt_edge/ansi_text.h"
#include "ui/qt_edge/qt_dialogs.h"

namespace ui {
namespace {

using exact::RowKind;

// A leading space separates the caption from its check mark or editor.
QString Caption(const exact::ScriptRow& row, bool russian) {
  return " " + FromAnsi(russian ? row.russian : row.english);
}

QString Hint(const exact::ScriptRow& row, bool russian) {
  return FromAnsi(russian ? row.hint_russian : row.hint_english);
}

// Left margins in pixels by row kind: kCheckBox1 rows sit at 6, kValueEditor2 rows at 34, and
// every other kind at 20.
int Indent(RowKind kind) {
  switch (kind) {
    case RowKind::kCheckBox1:
      return 6;
    case RowKind::kValueEditor2:
      return 34;
    default:
      return 20;
  }
}

// Folder names become control names: spaces dropped, commas turned into points.
QString CleanName(const std::string& folder) {
  // A folder "My Mod,v2" gives "MyMod.v2", which is then appended to the EXACT_ prefix in object
  // names.
  QString name = FromAnsi(folder);
  name.remove(' ');
  name.replace(',', '.');
  return name;
}

// A value editor: typed values are kept inside the range (the model clamps them), while the arrows
// wrap around at both ends, which a plain wrapping spin box would also do to typed values.
class ValueEditor : public QSpinBox {
 public:
  ValueEditor(QWidget* parent, std::function<void(bool up)> step)
      : QSpinBox(parent), step_(std::move(step)) {}
  // Each step, including each of several steps at once, becomes one call of the callback with its
  // direction; the base stepBy is not called, so the spin box's value changes only when the model
  // moves the position and Sync shows it.
  void stepBy(int steps) override {
    for (int n = 0; n < std::abs(steps); ++n) step_(steps > 0);
  }

 protected:
  // Both arrows stay enabled at the range ends, so the model can wrap from the maximum to the
  // minimum and back.
  StepEnabled stepEnabled() const override {
    return isEnabled() ? StepUpEnabled | StepDownEnabled : StepNone;
  }

 private:
  std::function<void(bool)> step_;
};

// A link of a component's panel turns red while the pointer is on it and blue again when it
// leaves.
class LinkHover : public QObject {
 public:
  using QObject::QObject;

  static void Colour(QLabel* link, bool hovered) {
    QPalette palette = link->palette();
    palette.setColor(QPalette::Link, hovered ? Qt::red : Qt::blue);
    link->setPalette(palette);
  }

 protected:
  // The filter is installed only on link labels, so the cast holds; returning false lets the label
  // handle the event as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
      errors::Guarded("09.002-01", [&] {
        Colour(static_cast<QLabel*>(watched), event->type() == QEvent::Enter);
      });
    }
    return false;
  }
};

}  // namespace

ExactPage::ExactPage(ControlRegistry& controls, std::filesystem::path data_folder, QWidget* parent)
    : Page("AEC", U("Внешние компоненты"), parent),
      controls_(controls),
      data_folder_(std::move(data_folder)) {
  auto* bar = new QHBoxLayout();
  selector_ = controls_.Add(new QComboBox(this), "ComboBox5");
  // The items carry the scan's counts and follow the interface language through ShowLanguage.
  MarkTextsFilledByCode(selector_);
  // Empty items are added first so that TitleCategories can set each item's text by index; before
  // a scan every count is zero.
  for (int category = 0; category < exact::kCategoryCount; ++category) selector_->addItem({});
  TitleCategories();
  bar->addWidget(selector_, 1);
  switch_off_ = controls_.Add(
      new QPushButton(U("Отключить все внешние дополнительные компоненты"), this), "Button10");
  switch_off_->setEnabled(false);
  bar->addWidget(switch_off_);
  body()->addLayout(bar);
  for (int category = 0; category < exact::kCategoryCount; ++category) {
    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    auto* inner = new QWidget(area);
    category_layouts_[category] = new QVBoxLayout(inner);
    category_layouts_[category]->addStretch();
    area->setWidget(inner);
    // Only the first category's area starts visible, matching the selector's initial item.
    area->setVisible(category == 0);
    categories_[category] = area;
    body()->addWidget(area, 1);
  }
  // activated is emitted only for a user's choice, so the setCurrentIndex call in ShowCategory
  // does not loop back here.
  connect(selector_, &QComboBox::activated, this, [this](int index) {
    errors::Guarded("01.020-04", [&] {
      ShowCategory(index);
      // The choice made, the focus moves on as after any other field.
      if (selector_->hasFocus()) focusNextPrevChild(true);
    });
  });
  link_hover_ = new LinkHover(this);
  connect(switch_off_, &QPushButton::clicked, this,
          [this] { errors::Guarded("01.042-08", [&] { options_.SwitchAllOff(); }); });
}

void ExactPage::ShowCategory(int category) {
  if (category < 0 || category >= exact::kCategoryCount) return;
  for (int n = 0; n < exact::kCategoryCount; ++n) categories_[n]->setVisible(n == category);
  selector_->setCurrentIndex(category);
}

void ExactPage::Scan(QWidget* owner) {
  // The flag is set before the scan itself, so any later call returns at once.
  if (scanned_) return;
  scanned_ = true;
  exact::ScanResult scan = exact::ScanComponents(data_folder_);
  // One message box is shown for each warning, owned by the given window.
  for (const auto& warning : scan.warnings) {
    shell::ShowMessage(RefOf(owner), warning.message, exact::kWarningCaption, platform::kMbOk,
                       "warning");
  }
  for (const auto& problem : scan.problems) {
    (void)problem;  // the script's own report went to the error log
  }
  found_ = scan.found;
  per_category_ = scan.per_category;
  totals_ = scan.totals;
  options_ = exact::ComponentOptions(std::move(scan.components));
  // The callback is set on the new model, so every later change to any row re-runs Sync.
  options_.set_on_change([this] { Sync(); });
  TitleCategories();
  ShowCategory(0);
  Sync();
}

void ExactPage::BuildPanels() {
  // Before a scan there are no components yet, and built_ keeps the panels from being made twice.
  if (built_ || !scanned_) return;
  built_ = true;
  for (size_t component = 0; component < options_.components().size(); ++component) {
    BuildPanel(component);
  }
  Sync();
}

void ExactPage::BuildPanel(size_t c) {
  const exact::Component& component = options_.components()[c];
  // Component categories count from 1, while the page's arrays count from 0.
  const int category = component.info.category - 1;
  auto* panel = new QWidget();
  panel->setObjectName("EXACT_" + CleanName(component.folder));
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 6);
  layout->setSpacing(2);
  auto* header = new QLabel(panel);
  header->setStyleSheet("background: #ffff99; padding: 2px;");
  header->setToolTip(FromAnsi(component.folder));
  layout->addWidget(header);
  // headers_ and rows_ each gain one entry per component in order, so index c in Sync matches
  // options_.components()[c].
  headers_.push_back(header);
  auto* links = new QHBoxLayout();
  if (!component.info.email.empty()) {
    links->addWidget(new QLabel("E-mail:", panel));
    auto* mail = new QLabel(
        QString("<a href=\"mailto:%1\">%1</a>").arg(FromAnsi(component.info.email)), panel);
    mail->setObjectName("MailLink");
    mail->setOpenExternalLinks(true);
    LinkHover::Colour(mail, false);
    mail->installEventFilter(link_hover_);
    links->addWidget(mail);
  }
  links->addStretch();
  // The forum label gets its text in Sync, because the text depends on the language.
  if (component.ShowsForum()) {
    auto* forum = new QLabel(panel);
    forum->setObjectName("ForumLink");
    forum->setOpenExternalLinks(true);
    LinkHover::Colour(forum, false);
    forum->installEventFilter(link_hover_);
    links->addWidget(forum);
  }
  layout->addLayout(links);
  // One default RowWidgets per script row; BuildRow sets only the pointers of the widgets it
  // creates.
  rows_.emplace_back(component.rows.size());
  for (size_t r = 0; r < component.rows.size(); ++r) BuildRow(c, r, panel, layout);
  QVBoxLayout* target = category_layouts_[category];
  // Inserting before the last item keeps the stretch added in the constructor below all the
  // panels.
  target->insertWidget(target->count() - 1, panel);
}

void ExactPage::BuildRow(size_t c, size_t r, QWidget* panel, QVBoxLayout* layout) {
  const exact::Component& component = options_.components()[c];
  const exact::ScriptRow& script = component.rows[r];
  RowWidgets& w = rows_[c][r];
  if (script.list_item) {
    // A list item gets only a hidden radio button and no frame; Sync still sets that button's text
    // and state.
    w.radio = new QRadioButton(panel);  // an item of its owner's list: never shown
    w.radio->hide();
    return;
  }
  auto* frame = new QWidget(panel);
  frame->setObjectName("EXACT_" + CleanName(component.folder) + FromAnsi(script.id));
  w.frame = frame;
  auto* line = new QVBoxLayout(frame);
  line->setContentsMargins(Indent(script.kind), 0, 0, 0);
  auto* top = new QHBoxLayout();
  line->addLayout(top);
  switch (script.kind) {
    case RowKind::kCheckBox1:
    case RowKind::kCheckBox2:
      w.check_box = new QCheckBox(frame);
      top->addWidget(w.check_box, 1);
      // The error code is chosen from the row kind at click time.
      connect(w.check_box, &QCheckBox::clicked, this, [this, c, r](bool checked) {
        errors::Guarded(options_.components()[c].rows[r].kind == RowKind::kCheckBox1 ? "01.042-07"
                                                                                     : "01.042-10",
                        [&] { options_.ClickCheckBox(c, r, checked); });
      });
      break;
    case RowKind::kRadioButton:
      w.radio = new QRadioButton(frame);
      // Qt's grouping of radio buttons is turned off, so which buttons are checked comes only from
      // the model through Sync.
      w.radio->setAutoExclusive(false);
      top->addWidget(w.radio, 1);
      connect(w.radio, &QRadioButton::clicked, this, [this, c, r](bool checked) {
        errors::Guarded("01.042-11", [&] { options_.ClickRadioButton(c, r, checked); });
      });
      break;
    case RowKind::kValueEditor1:
    case RowKind::kValueEditor2:
      w.editor = new ValueEditor(frame, [this, c, r](bool up) {
        errors::Guarded("14.001-01", [&] { options_.Step(c, r, up); });
      });
      // The edit takes any number of the editor's digits; the model keeps it inside the range.
      w.editor->setRange(-32768, 32767);
      w.editor->setFixedWidth(64);
      top->addWidget(w.editor);
      w.caption = new QLabel(frame);
      top->addWidget(w.caption, 1);
      // setValue in Sync also emits valueChanged; the syncing_ check keeps that from being sent
      // back as a user edit.
      connect(w.editor, &QSpinBox::valueChanged, this, [this, c, r](int value) {
        if (syncing_) return;
        errors::Guarded("14.002-01", [&] { options_.SetPosition(c, r, value); });
      });
      break;
    case RowKind::kLabel:
      w.caption = new QLabel(frame);
      w.caption->setAlignment(script.alignment == exact::Alignment::kLeft    ? Qt::AlignLeft
                              : script.alignment == exact::Alignment::kRight ? Qt::AlignRight
                                                                             : Qt::AlignHCenter);
      top->addWidget(w.caption, 1);
      break;
  }
  // A screenshot button is added only for switch rows whose component folder has a screenshot for
  // the row's id.
  if (script.IsSwitch() &&
      exact::HasScreenshot(exact::ComponentFolder(component.path), script.id)) {
    w.screenshot = new QPushButton(frame);
    w.screenshot->setFixedWidth(155);
    top->addWidget(w.screenshot);
    connect(w.screenshot, &QPushButton::clicked, this,
            [this, c, r] { errors::Guarded("11.001-01", [&] { ShowScreenshot(c, r); }); });
  }
  if (script.listed) {
    w.list = new QComboBox(frame);
    line->addWidget(w.list);
    line->setContentsMargins(Indent(script.kind), 0, 0, 0);
    connect(w.list, &QComboBox::activated, this, [this, c, r](int index) {
      errors::Guarded("01.042-07", [&] { options_.SelectListItem(c, r, index); });
    });
  }
  layout->addWidget(frame);
}

void ExactPage::ShowScreenshot(size_t c, size_t r) {
  const exact::Component& component = options_.components()[c];
  const std::string id = component.rows[r].id;
  // The picture lies in ID_<id> inside the component's folder; in English the eng_ file is used
  // when it exists, otherwise the default file.
  const std::filesystem::path folder = component.path / ("ID_" + id);
  std::filesystem::path picture = folder / "screenshot.jpg";
  if (!russian_ && std::filesystem::exists(folder / "eng_screenshot.jpg")) {
    picture = folder / "eng_screenshot.jpg";
  }
  QPixmap pixmap(QString::fromStdString(picture.string()));
  // This runs inside the Guarded call of the button's handler, which receives the exception.
  if (pixmap.isNull()) throw std::runtime_error("the screenshot cannot be read");
  ScreenshotWindow dialog(pixmap, window());
  // The modal scope lasts for the whole of exec and ends when the dialog closes.
  platform::ModalWindowScope modal;
  dialog.exec();
}

void ExactPage::ShowLanguage(bool russian) {
  // The selector texts and, once the panels are built, every panel's texts are redone in the new
  // language.
  russian_ = russian;
  TitleCategories();
  Sync();
}

void ExactPage::TitleCategories() {
  const auto& captions = exact::CategoryCaptions(russian_);
  for (int category = 0; category < exact::kCategoryCount; ++category) {
    // With a count of 3 for a category, its item reads "(3) " followed by the caption.
    selector_->setItemText(
        category, QString("(%1) ").arg(per_category_[category]) +
                      QString::fromUtf8(captions[category].data(), captions[category].size()));
  }
}

void ExactPage::Sync() {
  // The switch-off button follows the model even before the panels exist.
  switch_off_->setEnabled(options_.AnyOn());
  if (!built_) return;
  // Set for the whole pass, so no widget update made here is taken as user input.
  syncing_ = true;
  const auto& components = options_.components();
  for (size_t c = 0; c < components.size(); ++c) {
    const exact::Component& component = components[c];
    headers_[c]->setText(FromAnsi(component.Header(russian_)));
    // Only panels built with a forum link have this label; the header's parent is the component's
    // panel.
    if (auto* forum = headers_[c]->parentWidget()->findChild<QLabel*>("ForumLink")) {
      forum->setText(QString("<a href=\"%1\">%2</a>")
                         .arg(FromAnsi(component.info.forum),
                              russian_ ? U("Обсуждение на форуме >>>")
                                       : QString("The component`s forum >>>")));
    }
    for (size_t r = 0; r < component.rows.size(); ++r) {
      const exact::ScriptRow& script = component.rows[r];
      const exact::RowState& state = options_.state(c, r);
      RowWidgets& w = rows_[c][r];
      const QString hint = Hint(script, russian_);
      if (w.check_box) {
        w.check_box->setText(Caption(script, russian_));
        w.check_box->setToolTip(hint);
        w.check_box->setChecked(state.checked);
        w.check_box->setEnabled(state.enabled);
      }
      if (w.radio) {
        w.radio->setText(Caption(script, russian_));
        w.radio->setToolTip(hint);
        w.radio->setChecked(state.checked);
        w.radio->setEnabled(state.enabled);
      }
      if (w.editor) {
        w.editor->setValue(state.position);
        w.editor->setEnabled(state.enabled);
        w.editor->setToolTip(hint);
        w.caption->setText(Caption(script, russian_));
        w.caption->setEnabled(state.enabled);
      } else if (w.caption) {
        w.caption->setText(Caption(script, russian_));
      }
      if (w.screenshot) {
        w.screenshot->setText(russian_ ? U("Показать скриншот...") : QString("Show screenshot..."));
        w.screenshot->setEnabled(state.enabled);
      }
      if (w.list) {
        const auto& items = russian_ ? script.items_russian : script.items_english;
        // The list is rebuilt only when the number of items differs, for example between languages
        // with different item counts; otherwise the texts are replaced in place.
        if (w.list->count() != static_cast<int>(items.size())) w.list->clear();
        for (size_t item = 0; item < items.size(); ++item) {
          if (static_cast<int>(item) < w.list->count()) {
            w.list->setItemText(static_cast<int>(item), FromAnsi(items[item]));
          } else {
            w.list->addItem(FromAnsi(items[item]));
          }
        }
        w.list->setCurrentIndex(state.list_index);
        w.list->setEnabled(state.list_enabled);
      }
    }
  }
  switch_off_->setEnabled(options_.AnyOn());
  syncing_ = false;
}

}  // namespace ui
