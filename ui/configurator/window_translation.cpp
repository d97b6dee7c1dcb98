/*
 * Applies translation-store texts to a window or frame, and records that window's designed texts
 * in the same pack form. Translate looks up the store sections named after the window's
 * objectName, maps the registry's controls by lower-case name, and hands each section to
 * ApplySection. ApplySection sends each block either to the window itself or to every control of
 * that name: hint blocks to tooltips, text blocks to ApplyText. Record walks the same registry in
 * the opposite direction through ControlTextLines and HintOf, so a recorded section can be read
 * back with the same rules. Controls marked with MarkTextsFilledByCode are left out of both text
 * paths but keep their hints, and each public entry point runs inside errors::Guarded with its own
 * code.
 */
#include "ui/configurator/window_translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <unordered_map>

#include "errors/guard.h"
#include "lang/interface_language.h"
#include "platform/text.h"
#include "shell/program_identity.h"
#include "ui/configurator/pages/page.h"
#include "ui/qt_edge/ansi_text.h"
#include "ui/widgets/check_list_box.h"
#include "ui/widgets/value_list_editor.h"

namespace ui {
namespace {

// A text as pack value lines: one per line of the text. A CR before a line break stays with its
// line, so that joining the lines with LF gives the text back exactly.
std::vector<std::string> Lines(const QString& text) {
  std::vector<std::string> lines;
  // QString::split keeps empty parts, so an empty text gives one empty line and a trailing LF
  // gives a final empty line: "a\n" becomes {"a", ""}.
  for (const QString& line : text.split('\n')) lines.push_back(ToAnsi(line));
  return lines;
}

// Reverses Lines: the values are converted back and joined with LF, and an empty vector gives an
// empty string.
QString Joined(const std::vector<std::string>& values) {
  QStringList lines;
  for (const auto& value : values) lines << FromAnsi(value);
  return lines.join('\n');
}

// A pack text for a text with placeholders must carry the same ones, in the same order; one that
// does not keeps the text it would have replaced (a pack text is never a format).
QString Checked(const QString& before, const QString& after) {
  // The placeholder lists are compared after conversion. For example, an old text with two
  // placeholders and a pack text with one keeps the old text. An old text without placeholders
  // accepts only pack texts that also have none.
  return lang::PlaceholdersOf(ToAnsi(before)) == lang::PlaceholdersOf(ToAnsi(after)) ? after
                                                                                     : before;
}

// The texts a control shows as its caption. Edits are left out: what they hold is the user's
// (a folder, a number), and a switch of language must not put back what they held at the start.
QString TextOf(const QObject* object) {
  // The first cast that matches wins, so the Page check comes before the general widget kinds;
  // SetText and ControlTextLines test in the same order.
  if (const auto* page = qobject_cast<const Page*>(object)) return page->header();
  if (const auto* label = qobject_cast<const QLabel*>(object)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(object)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(object)) return group->title();
  if (const auto* menu = qobject_cast<const QMenu*>(object)) return menu->title();
  if (const auto* action = qobject_cast<const QAction*>(object)) return action->text();
  return {};
}

// Every caption kind goes through Checked against its current caption; the result is false when
// the object is none of these kinds, and nothing is set then.
bool SetText(QObject* object, const QString& text) {
  if (auto* page = qobject_cast<Page*>(object)) {
    page->SetHeader(Checked(page->header(), text));
  } else if (auto* label = qobject_cast<QLabel*>(object)) {
    label->setText(Checked(label->text(), text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
    button->setText(Checked(button->text(), text));
  } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
    group->setTitle(Checked(group->title(), text));
  } else if (auto* menu = qobject_cast<QMenu*>(object)) {
    menu->setTitle(Checked(menu->title(), text));
  } else if (auto* action = qobject_cast<QAction*>(object)) {
    action->setText(Checked(action->text(), text));
  } else {
    return false;
  }
  return true;
}

// Returns empty for objects that are neither widgets nor actions. For an action whose tooltip only
// repeats its text with '&' removed, it is also empty: text "&Open" with tooltip "Open" counts as
// no hint.
QString HintOf(const QObject* object) {
  if (const auto* widget = qobject_cast<const QWidget*>(object)) return widget->toolTip();
  if (const auto* action = qobject_cast<const QAction*>(object)) {
    // An action without a tooltip of its own reports its text; that is no hint.
    return action->toolTip() == QString(action->text()).remove('&') ? QString() : action->toolTip();
  }
  return {};
}

// For an action the placeholder check runs against HintOf, so an action that only shows its text
// as a tooltip counts as having an empty hint and accepts only pack hints without placeholders.
void SetHint(QObject* object, const QString& hint) {
  if (auto* widget = qobject_cast<QWidget*>(object)) {
    widget->setToolTip(Checked(widget->toolTip(), hint));
  } else if (auto* action = qobject_cast<QAction*>(object)) {
    action->setToolTip(Checked(HintOf(action), hint));
  }
}

// The title row of a value list editor as one line: key title "=" value title.
QString TitleRow(const ValueListEditor* grid) {
  // A missing header item gives an empty title, so a grid with no header items yields just "=".
  const auto title = [grid](int column) {
    const QTableWidgetItem* item = grid->horizontalHeaderItem(column);
    return item ? item->text() : QString();
  };
  return title(0) + "=" + title(1);
}

void ApplyText(QObject* object, const std::vector<std::string>& values) {
  // An empty block changes nothing, so a pack can never blank a control this way.
  if (values.empty()) return;
  if (auto* grid = qobject_cast<ValueListEditor*>(object)) {
    // The first value is the title row in TitleRow's form, split at its first '='. For example,
    // "Key=Value" sets "Key" and "Value". A row without '=', or with '=' at position 0, leaves
    // both titles as they are.
    const QString titles = FromAnsi(values[0]);
    const qsizetype split = titles.indexOf('=');
    if (split > 0) grid->SetTitles(titles.left(split), titles.mid(split + 1));
    // Labels are numbered from row 1 and match values[1] onward; values past RowCount are dropped,
    // and rows past the values keep their labels.
    for (size_t row = 1; row < values.size() && static_cast<int>(row) <= grid->RowCount(); ++row) {
      grid->SetRowLabel(static_cast<int>(row), FromAnsi(values[row]));
    }
  } else if (auto* check_list = qobject_cast<CheckListBox*>(object)) {
    // Only the texts: the items, their marks and the selection stay.
    for (size_t i = 0; i < values.size() && static_cast<int>(i) < check_list->count(); ++i) {
      // Extra values are dropped, and items beyond the values keep their old text.
      check_list->item(static_cast<int>(i))->setText(FromAnsi(values[i]));
    }
  } else if (auto* list = qobject_cast<QListWidget*>(object)) {
    // Signals are blocked so that clearing and refilling reports no row changes; the old row is
    // restored only if the new list still reaches it.
    const QSignalBlocker blocker(list);
    const int row = list->currentRow();
    list->clear();
    for (const auto& value : values) list->addItem(FromAnsi(value));
    if (row < list->count()) list->setCurrentRow(row);
  } else if (auto* combo = qobject_cast<QComboBox*>(object)) {
    // The index is set to -1 explicitly when it is past the new items, because adding to an empty
    // combo makes its first item current.
    const QSignalBlocker blocker(combo);
    const int index = combo->currentIndex();
    combo->clear();
    for (const auto& value : values) combo->addItem(FromAnsi(value));
    combo->setCurrentIndex(index < combo->count() ? index : -1);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(object)) {
    // A memo takes the whole block as one text, with lines joined by LF.
    memo->setPlainText(Joined(values));
  } else if (auto* rich = qobject_cast<QTextEdit*>(object)) {
    rich->setPlainText(Joined(values));
  } else {
    // Any other object takes the joined lines as its caption; an object with no caption kind is
    // left untouched.
    SetText(object, Joined(values));
  }
}

// The name of a dynamic Qt property; on a control that never got it, the property reads as an
// invalid QVariant, whose toBool() is false.
constexpr char kFilledByCode[] = "vornakTextsFilledByCode";

bool FilledByCode(const QObject* object) { return object->property(kFilledByCode).toBool(); }

// The window's controls by their names in lower case, in registration order.
using ControlsByName = std::unordered_map<std::string, std::vector<QObject*>>;

// Names are lower-cased in ASCII so that pack names match whatever their case. Every control
// sharing a name gets that name's blocks, and unnamed controls gather under the empty name.
ControlsByName ByName(const ControlRegistry& controls) {
  ControlsByName by_name;
  for (QObject* object : controls.Objects()) {
    by_name[platform::AsciiLower(ToAnsi(object->objectName()))].push_back(object);
  }
  return by_name;
}

// A block whose control equals the window's own name, ignoring case, addresses the window and is
// never looked up among the controls. A hint block sets the window's tooltip; a text block sets
// its title only with own_caption. Other blocks go to every registry control of that name, and
// unknown names are skipped.
void ApplySection(const lang::Section& section, QWidget* window, const ControlsByName& controls,
                  bool own_caption) {
  for (const lang::Block& block : section.blocks) {
    // Empty blocks are skipped, so a block with no values never clears a text or hint.
    if (block.values.empty()) continue;
    if (platform::EqualsNoCase(block.control, ToAnsi(window->objectName()))) {
      if (block.hint) {
        window->setToolTip(Joined(block.values));
      } else if (own_caption) {
        // The caption is one line; "[%pn]" names the program and nothing else is substituted.
        window->setWindowTitle(
            FromAnsi(lang::ReplaceProgramName(block.values[0], shell::kProgramName)));
      }
      continue;
    }
    const auto named = controls.find(platform::AsciiLower(block.control));
    if (named == controls.end()) continue;
    for (QObject* object : named->second) {
      // Hints reach every control, but controls marked as filled by code never take text blocks.
      if (block.hint) {
        SetHint(object, Joined(block.values));
      } else if (!FilledByCode(object)) {
        ApplyText(object, block.values);
      }
    }
  }
}

void Translate(TranslationMode mode, QWidget* window, const ControlRegistry& controls,
               const lang::TranslationStore& store, bool own_caption) {
  // A window that has just been created already shows its designed texts, so there is nothing to
  // apply in the designed language. In kLanguageChanged mode the sections are applied whatever the
  // language.
  if (mode == TranslationMode::kCreated &&
      platform::EqualsNoCase(lang::InterfaceLanguage(), lang::kDesignedLanguage)) {
    return;
  }
  // A window without sections returns before the control map is built.
  const std::vector<lang::Section> sections = store.SectionsOf(ToAnsi(window->objectName()));
  if (sections.empty()) return;
  const ControlsByName by_name = ByName(controls);
  for (const lang::Section& section : sections) {
    // Each section is applied in its own errors::Guarded call, with a code that tells a window
    // from a frame.
    errors::Guarded(own_caption ? "ULP.018-01" : "ULP.016-01",
                    [&] { ApplySection(section, window, by_name, own_caption); });
  }
}

// Appends a header line followed by its value lines, the block layout Record writes.
void Block(std::vector<std::string>& lines, const std::string& header,
           const std::vector<std::string>& values) {
  lines.push_back(header);
  lines.insert(lines.end(), values.begin(), values.end());
}

// The output starts with a "[|name|]" header. For a window it then holds the caption block and, if
// there is one, its hint block; after that comes a text block and a hint block for each named
// control. For example, window "Main" with caption "Setup" and no hint starts "[|Main|]",
// "<|Main|>", "Setup".
std::vector<std::string> Record(const QWidget* window, const ControlRegistry& controls,
                                bool own_caption) {
  std::vector<std::string> lines;
  const std::string name = ToAnsi(window->objectName());
  lines.push_back("[|" + name + "|]");
  if (own_caption) {
    Block(lines, "<|" + name + "|>", {ToAnsi(window->windowTitle())});
    if (!window->toolTip().isEmpty()) {
      Block(lines, "<|Hint-" + name + "|>", Lines(window->toolTip()));
    }
  }
  for (const QObject* object : controls.Objects()) {
    const std::string control = ToAnsi(object->objectName());
    // An unnamed control cannot be addressed by any block, so nothing is recorded for it.
    if (control.empty()) continue;
    // Controls whose names begin with NTC, in any case, get no text block, though their hints are
    // still recorded.
    if (!platform::StartsWithNoCase(control, "NTC")) {
      const std::vector<std::string> text = ControlTextLines(object);
      // A control with no text gets no block at all.
      if (!text.empty()) Block(lines, "<|" + control + "|>", text);
    }
    const QString hint = HintOf(object);
    if (!hint.isEmpty()) Block(lines, "<|Hint-" + control + "|>", Lines(hint));
  }
  return lines;
}

}  // namespace

// Sets the dynamic property that FilledByCode reads; nothing in this code ever clears it.
void MarkTextsFilledByCode(QObject* control) { control->setProperty(kFilledByCode, true); }

std::vector<std::string> ControlTextLines(const QObject* object) {
  std::vector<std::string> lines;
  // A marked control yields nothing, so Record writes no text block for it.
  if (FilledByCode(object)) return lines;
  if (const auto* grid = qobject_cast<const ValueListEditor*>(object)) {
    // The title row comes first, then one label for each row from 1 to RowCount: the layout
    // ApplyText reads back.
    lines.push_back(ToAnsi(TitleRow(grid)));
    for (int row = 1; row <= grid->RowCount(); ++row) lines.push_back(ToAnsi(grid->RowLabel(row)));
  } else if (const auto* list = qobject_cast<const QListWidget*>(object)) {
    for (int i = 0; i < list->count(); ++i) lines.push_back(ToAnsi(list->item(i)->text()));
  } else if (const auto* combo = qobject_cast<const QComboBox*>(object)) {
    for (int i = 0; i < combo->count(); ++i) lines.push_back(ToAnsi(combo->itemText(i)));
  } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(object)) {
    // An empty memo gives no lines rather than a single empty line, so no block is recorded for
    // it.
    if (!memo->toPlainText().isEmpty()) lines = Lines(memo->toPlainText());
  } else if (const auto* rich = qobject_cast<const QTextEdit*>(object)) {
    if (!rich->toPlainText().isEmpty()) lines = Lines(rich->toPlainText());
  } else {
    const QString text = TextOf(object);
    if (!text.isEmpty()) lines = Lines(text);
  }
  return lines;
}

void TranslateWindow(TranslationMode mode, QWidget* window, const ControlRegistry& controls,
                     const lang::TranslationStore& store, bool own_caption) {
  errors::Guarded("ULP.019-01", [&] { Translate(mode, window, controls, store, own_caption); });
}

// A frame always passes own_caption false, so only its registry controls and its tooltip are
// touched.
void TranslateFrame(TranslationMode mode, QWidget* frame, const ControlRegistry& controls,
                    const lang::TranslationStore& store) {
  errors::Guarded("ULP.017-01", [&] { Translate(mode, frame, controls, store, false); });
}

// The window and frame recorders differ only in own_caption and the guard code.
std::vector<std::string> RecordDefaultTexts(const QWidget* window, const ControlRegistry& controls,
                                            bool own_caption) {
  return errors::Guarded("ULP.021-01", [&] { return Record(window, controls, own_caption); });
}

std::vector<std::string> RecordFrameDefaultTexts(const QWidget* frame,
                                                 const ControlRegistry& controls) {
  return errors::Guarded("ULP.020-01", [&] { return Record(frame, controls, false); });
}

}  // namespace ui
