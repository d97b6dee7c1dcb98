/*
 * Turns entries of the option catalogue into widgets: AddOptions walks config::Options() in order,
 * keeps those of one page and inner page, builds each through AddOption and places after it every
 * fixed level that names it in after_key. Every widget is registered in the control registry under
 * its catalogue name, and the captions of counters and lists under "Label" plus the control name.
 * Handlers capture the rules by reference and the control name by value, never the builder, so the
 * builder may be a temporary while the rules must outlive the widgets.
 */
#include "ui/configurator/pages/option_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <string>

#include "config/option_keys.h"
#include "errors/guard.h"
#include "ui/configurator/window_controls.h"
#include "ui/qt_edge/ansi_text.h"
#include "ui/widgets/counter.h"

namespace ui {
namespace {

namespace keys = config::option_keys;

// Copies the view into the caller's string and returns its c_str, which stays valid only while
// that string lives unchanged; so each name gets its own string.
const char* Name(std::string_view name, std::string& storage) {
  storage.assign(name);
  return storage.c_str();
}

}  // namespace

void OptionBuilder::AddCaptionLabel(QLabel* label, std::string_view control) {
  // The caption of a counter or a list is a control of its own, named after it, so that a
  // language pack can reach it.
  std::string name = "Label" + std::string(control);
  controls_.Add(label, name.c_str());
}

void OptionBuilder::AddOptions(std::string_view tab, int inner_page, QWidget* parent,
                               QBoxLayout* layout) {
  // An option counts only when both its page and its inner page match; pages without inner pages
  // pass -1.
  for (const auto& option : config::Options()) {
    if (option.page != tab || option.inner_page != inner_page) continue;
    // The loading-screen list sits with its preview; the DLL switch and variant list head their
    // page. Their pages place them.
    if (option.key == keys::kLoadingScreenList || option.key == keys::kDllComponent ||
        option.key == keys::kDllVariantList) {
      continue;
    }
    AddOption(option, parent, layout);
    // Fixed levels follow their option in catalogue order and are shown checked and disabled, so
    // they cannot be changed here.
    for (const auto& level : config::FixedLevels()) {
      if (level.after_key != option.key) continue;
      std::string name;
      auto* box = controls_.Add(new QCheckBox(U(level.caption), parent), Name(level.control, name));
      box->setToolTip(U(level.hint));
      box->setChecked(true);
      box->setEnabled(false);
      layout->addWidget(box);
    }
  }
}

void OptionBuilder::AddOption(const config::OptionInfo& option, QWidget* parent,
                              QBoxLayout* layout) {
  std::string name;
  const QString hint = U(option.hint);
  switch (option.kind) {
    case config::OptionKind::kCheckBox: {
      auto* box =
          controls_.Add(new QCheckBox(U(option.caption), parent), Name(option.control, name));
      box->setToolTip(hint);
      const std::string control(option.control);
      // Only the user's clicks run the rule; what the rules set does not come back here.
      // The builder is gone by the time the user clicks; the rules stay with the window.
      config::OptionRules& rules = rules_;
      // Connected to clicked, not toggled, so setChecked from the rules never runs the rule;
      // parent as context ends the connection when the parent goes.
      QObject::connect(box, &QCheckBox::clicked, parent, [&rules, control] {
        errors::Guarded("01.020-01", [&] { rules.CheckBoxClicked(control); });
      });
      layout->addWidget(box);
      break;
    }
    case config::OptionKind::kCounter: {
      auto* row = new QWidget(parent);
      auto* row_layout = new QHBoxLayout(row);
      row_layout->setContentsMargins(0, 0, 0, 0);
      // The counter takes the edit's name, the control name, the digit count, the arrow range and
      // the initial value from the catalogue entry.
      auto* counter =
          new Counter(U(option.counter.edit), U(option.control), option.counter.digits,
                      {option.counter.arrow_min, option.counter.arrow_max}, option.initial, row);
      auto* label = new QLabel(U(option.caption), row);
      AddCaptionLabel(label, option.control);
      label->setToolTip(hint);
      counter->setToolTip(hint);
      row_layout->addWidget(counter);
      row_layout->addWidget(label, 1);
      // Two controls are registered: the up-down under the option's control name and the edit
      // under the counter's edit name, each with its own name string.
      controls_.Add(counter->up_down(), Name(option.control, name));
      std::string edit_name;
      controls_.Add(counter->edit(), Name(option.counter.edit, edit_name));
      SetBuddyLabel(counter, label);
      config::OptionRules& rules = rules_;
      QObject::connect(counter, &Counter::ChangedByUser, parent,
                       [&rules] { errors::Guarded("01.021-01", [&] { rules.CounterChanged(); }); });
      layout->addWidget(row);
      break;
    }
    case config::OptionKind::kList: {
      auto* label = new QLabel(U(option.caption), parent);
      AddCaptionLabel(label, option.control);
      layout->addWidget(label);
      // Only the civilization count becomes a drop-down; every other list is a list widget at most
      // 60 pixels high.
      if (option.key == keys::kCivilizationCount) {
        auto* combo = controls_.Add(new QComboBox(parent), Name(option.control, name));
        for (const auto item : config::ListItems(option.key)) combo->addItem(U(item));
        combo->setToolTip(hint);
        SetBuddyLabel(combo, label);
        layout->addWidget(combo, 0, Qt::AlignLeft);
      } else {
        auto* list = controls_.Add(new QListWidget(parent), Name(option.control, name));
        for (const auto item : config::ListItems(option.key)) list->addItem(U(item));
        list->setToolTip(hint);
        list->setMaximumHeight(60);
        SetBuddyLabel(list, label);
        layout->addWidget(list);
      }
      break;
    }
  }
}

void OptionBuilder::AddPageButton(std::string_view tab, QWidget* parent, QBoxLayout* layout) {
  for (const auto& button : config::Buttons()) {
    // The delete button is left out here; the interface page places it beside its list through
    // AddButton.
    if (button.page == tab && button.name != config::kDeleteLoadingScreenButton) {
      AddButton(button.name, parent, layout);
    }
  }
}

QWidget* OptionBuilder::AddButton(std::string_view name, QWidget* parent, QBoxLayout* layout) {
  for (const auto& info : config::Buttons()) {
    if (info.name != name) continue;
    std::string storage;
    auto* button =
        controls_.Add(new QPushButton(U(info.caption), parent), Name(info.name, storage));
    const std::string control(info.name);
    // The delete button gets no rule handler; its page connects the click to its own question.
    if (control != config::kDeleteLoadingScreenButton) {
      config::OptionRules& rules = rules_;
      QObject::connect(button, &QPushButton::clicked, parent, [&rules, control] {
        errors::Guarded("01.031-01", [&] { rules.ButtonPressed(control); });
      });
    }
    layout->addWidget(button, 0, Qt::AlignLeft);
    // Only the first catalogue button with the name is built; nullptr comes back when none
    // matches.
    return button;
  }
  return nullptr;
}

}  // namespace ui
