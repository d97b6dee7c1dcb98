/*
 * A QTableWidget with a label column and a value column. It is addressed by 1-based row numbers,
 * each mapping to table row number minus one. Each row keeps its key, pick list and read-only
 * state in item data roles. Value edits go through ValueCellDelegate, which hands the entered text
 * to CommitUserValue, so user edits raise ValueEdited while SetRowValue raises only ValuesChanged.
 * Focus is followed through the application's focusChanged signal, and tooltips show only text
 * that a cell cuts.
 */
#include "ui/widgets/value_list_editor.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace ui {
namespace {

constexpr int kKeyColumn = 0;
constexpr int kValueColumn = 1;
// The key is stored on the key cell, and the pick list and read-only flag on the value cell, in
// roles from Qt::UserRole up so they do not clash with the text Qt shows.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kPickListRole = Qt::UserRole + 1;
constexpr int kReadOnlyRole = Qt::UserRole + 2;

// The editor of a value cell: a drop-down of the row's pick list, or a plain text editor for a
// row without one. What the user enters goes back through the grid, which tells the edit apart
// from values the program sets.
class ValueCellDelegate : public QStyledItemDelegate {
 public:
  explicit ValueCellDelegate(ValueListEditor* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    // The model row is 0-based and the grid's rows start at 1, hence the +1.
    const QStringList items = grid_->PickList(index.row() + 1);
    if (items.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    // Choosing an item is the edit, as in a drop-down list; nothing waits for the focus to leave.
    auto* self = const_cast<ValueCellDelegate*>(this);
    connect(combo, &QComboBox::activated, self, [self, combo] {
      emit self->commitData(combo);
      emit self->closeEditor(combo);
    });
    return combo;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      // findText gives -1 for a value not in the list, which leaves the combo with no current
      // item.
      combo->setCurrentIndex(combo->findText(index.data().toString()));
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }

  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    QString value;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      // With no current item (the value was not in the list and nothing was chosen) nothing is
      // written.
      if (combo->currentIndex() < 0) return;
      value = combo->currentText();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      value = line->text();
    } else {
      return;
    }
    // The model is not written here: CommitUserValue sets the text itself, skips read-only rows
    // and unchanged values, and emits the user-edit signals.
    grid_->CommitUserValue(index.row() + 1, value);
  }

 private:
  ValueListEditor* grid_;
};

}  // namespace

ValueListEditor::ValueListEditor(QWidget* parent) : QTableWidget(0, 2, parent) {
  SetTitles(QStringLiteral("Key"), QStringLiteral("Value"));
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  horizontalHeader()->setSectionResizeMode(kKeyColumn, QHeaderView::ResizeToContents);
  horizontalHeader()->setStretchLastSection(true);
  setItemDelegateForColumn(kValueColumn, new ValueCellDelegate(this));

  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
    // Row or column -1 means there is no current cell, for example after ClearRows; the previous
    // row and column are ignored.
    if (row >= 0 && column >= 0) emit CellSelected(row + 1, RowValue(row + 1));
  });
  focus_connection_ =
      connect(qApp, &QApplication::focusChanged, this, &ValueListEditor::OnFocusChanged);
}

// The base destructor clears the focus, which the application reports while this part of the
// object is already gone: no report may reach it then.
ValueListEditor::~ValueListEditor() { disconnect(focus_connection_); }

void ValueListEditor::SetTitles(const QString& key_title, const QString& value_title) {
  setHorizontalHeaderLabels({key_title, value_title});
}

int ValueListEditor::AddRow(const QString& key, const QString& label, const QString& value) {
  const int index = rowCount();
  insertRow(index);
  auto* key_item = new QTableWidgetItem(label);
  key_item->setData(kKeyRole, key);
  // The key cell never gets ItemIsEditable; only the value column has the custom delegate.
  key_item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  setItem(index, kKeyColumn, key_item);
  setItem(index, kValueColumn, new QTableWidgetItem(value));
  // Applies the flags for the read-only state, which is unset on a new row, so its value cell
  // starts editable.
  UpdateValueFlags(index + 1);
  return index + 1;
}

void ValueListEditor::ClearRows() { setRowCount(0); }

int ValueListEditor::RowCount() const { return rowCount(); }

int ValueListEditor::FindRow(const QString& key) const {
  // A linear search; with duplicate keys the first row wins.
  for (int row = 1; row <= RowCount(); ++row) {
    if (RowKey(row) == key) return row;
  }
  return 0;
}

QTableWidgetItem* ValueListEditor::KeyItem(int row) const {
  // Any row outside 1..rowCount, row 0 included, gives nullptr; every accessor below relies on
  // this to do nothing or return empty.
  return row >= 1 && row <= rowCount() ? item(row - 1, kKeyColumn) : nullptr;
}

QTableWidgetItem* ValueListEditor::ValueItem(int row) const {
  return row >= 1 && row <= rowCount() ? item(row - 1, kValueColumn) : nullptr;
}

QString ValueListEditor::RowKey(int row) const {
  const QTableWidgetItem* key = KeyItem(row);
  return key ? key->data(kKeyRole).toString() : QString();
}

QString ValueListEditor::RowLabel(int row) const {
  const QTableWidgetItem* key = KeyItem(row);
  return key ? key->text() : QString();
}

void ValueListEditor::SetRowLabel(int row, const QString& label) {
  if (QTableWidgetItem* key = KeyItem(row)) key->setText(label);
}

QString ValueListEditor::RowValue(int row) const {
  const QTableWidgetItem* value = ValueItem(row);
  return value ? value->text() : QString();
}

void ValueListEditor::SetRowValue(int row, const QString& value) {
  QTableWidgetItem* cell = ValueItem(row);
  if (!cell) return;
  cell->setText(value);
  emit ValuesChanged(row);
}

void ValueListEditor::SetPickList(int row, const QStringList& items) {
  if (QTableWidgetItem* cell = ValueItem(row)) cell->setData(kPickListRole, items);
}

QStringList ValueListEditor::PickList(int row) const {
  const QTableWidgetItem* cell = ValueItem(row);
  return cell ? cell->data(kPickListRole).toStringList() : QStringList();
}

void ValueListEditor::SetRowReadOnly(int row, bool read_only) {
  QTableWidgetItem* cell = ValueItem(row);
  if (!cell) return;
  cell->setData(kReadOnlyRole, read_only);
  UpdateValueFlags(row);
}

bool ValueListEditor::IsRowReadOnly(int row) const {
  const QTableWidgetItem* cell = ValueItem(row);
  // A missing row counts as read-only, so CommitUserValue rejects it.
  return !cell || cell->data(kReadOnlyRole).toBool();
}

void ValueListEditor::UpdateValueFlags(int row) {
  QTableWidgetItem* cell = ValueItem(row);
  if (!cell) return;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (!IsRowReadOnly(row)) flags |= Qt::ItemIsEditable;
  cell->setFlags(flags);
}

bool ValueListEditor::IsTextCut(int row, int column) const {
  const QTableWidgetItem* cell = column == kKeyColumn ? KeyItem(row) : ValueItem(row);
  if (!cell || cell->text().isEmpty()) return false;
  // The item delegate keeps this margin on either side of a cell's text.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  const QRect cell_rect = visualItemRect(cell);
  // The cell's own font when one is set on it, otherwise the grid's.
  const QFontMetrics metrics(cell->data(Qt::FontRole).isValid() ? cell->font() : font());
  // Example: with a margin of 3, a 118-pixel cell leaves 112 pixels of room, so a 120-pixel text
  // is cut.
  return metrics.horizontalAdvance(cell->text()) > cell_rect.width() - 2 * margin;
}

bool ValueListEditor::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTableWidget::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = indexAt(help->pos());
  // Every other tooltip event hides any shown tip and is consumed, so Qt's default item tooltips
  // never appear.
  if (index.isValid() && IsTextCut(index.row() + 1, index.column())) {
    // The rectangle keeps the tip up only while the mouse stays within that cell.
    QToolTip::showText(help->globalPos(), item(index.row(), index.column())->text(), viewport(),
                       visualRect(index));
  } else {
    QToolTip::hideText();
  }
  return true;
}

// currentRow() is -1 without a current cell, which gives 0.
int ValueListEditor::SelectedRow() const { return currentRow() + 1; }

void ValueListEditor::SelectRow(int row) {
  if (row < 1 || row > rowCount()) return;
  // Moves to the value column; when the current cell changes, CellSelected fires with that row's
  // value.
  setCurrentCell(row - 1, kValueColumn);
}

void ValueListEditor::CommitUserValue(int row, const QString& value) {
  QTableWidgetItem* cell = ValueItem(row);
  // Unchanged text emits nothing, so choosing the same pick item again raises no signals.
  if (!cell || IsRowReadOnly(row) || cell->text() == value) return;
  cell->setText(value);
  emit ValueEdited(row, value);
  emit ValuesChanged(row);
}

bool ValueListEditor::Contains(const QWidget* widget) const {
  // By parents, not by window: the drop-down of a cell editor is a window of its own.
  for (; widget; widget = widget->parentWidget()) {
    if (widget == this) return true;
  }
  return false;
}

void ValueListEditor::OnFocusChanged(QWidget*, QWidget* new_widget) {
  const bool inside = Contains(new_widget);
  // Focus that goes to another window, or nowhere while the program is in the background, has not
  // left the grid for another control of its window.
  if (!inside && (!new_widget || new_widget->window() != window())) return;
  // Moves between the grid and its own editors keep inside true and emit nothing again.
  if (inside == has_focus_) return;
  has_focus_ = inside;
  if (inside) {
    emit FocusEntered();
  } else {
    emit FocusLeft();
  }
}

}  // namespace ui
