/*
 * Qt Test cases for ValueListEditor, a grid whose rows each hold a key, a label and a value, with
 * optional pick lists and read-only rows. They check that lookups go by key and not by label, that
 * a value set by the program raises only ValuesChanged while a user's choice raises ValueEdited
 * and then ValuesChanged, and that read-only rows refuse editors and user values. Further cases
 * cover row selection, focus moving in and out of the grid and its cell editors, and tooltips for
 * cut texts. Rows are numbered from 1 in the editor's calls but from 0 in its model, which
 * ValueIndex bridges.
 */
#include "ui/widgets/value_list_editor.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

namespace ui {

class ValueListEditorTest : public QObject {
  Q_OBJECT

 private:
  // A grid of three rows: a pick list, a read-only row, another pick list.
  static void Fill(ValueListEditor& grid) {
    // Labels begin with two blanks and differ from the keys, so each lookup shows whether it goes
    // by key or by label.
    grid.AddRow("AV_Fighter", "  Fighter", "{Standart}");
    grid.SetPickList(1, {"{Standart}", "Spitfire", "Yak"});
    grid.AddRow("AV_Bomber", "  Bomber", "{Standart}");
    grid.SetPickList(2, {"{Standart}"});
    grid.SetRowReadOnly(2, true);
    grid.AddRow("TR_tank", "  Tank", "My Tank-2");
    grid.SetPickList(3, {"{Standart}", "My Tank-2"});
  }

  static QModelIndex ValueIndex(const ValueListEditor& grid, int row) {
    // Column 1 holds the value; row 2 of the editor maps to model index 1, 1.
    return grid.model()->index(row - 1, 1);
  }

 private slots:
  void KeepsKeysApartFromLabels() {
    ValueListEditor grid;
    Fill(grid);
    QCOMPARE(grid.RowCount(), 3);
    QCOMPARE(grid.RowKey(3), QString("TR_tank"));
    QCOMPARE(grid.RowLabel(3), QString("  Tank"));
    QCOMPARE(grid.RowValue(3), QString("My Tank-2"));
    QCOMPARE(grid.FindRow("AV_Bomber"), 2);
    // A search by label finds nothing and yields 0, the number no row has.
    QCOMPARE(grid.FindRow("  Bomber"), 0);
    grid.SetRowLabel(1, "  Истребитель");
    QCOMPARE(grid.RowKey(1), QString("AV_Fighter"));
    QCOMPARE(grid.RowLabel(1), QString("  Истребитель"));
    QCOMPARE(grid.PickList(1), QStringList({"{Standart}", "Spitfire", "Yak"}));
    // Rows 0 and 4 lie outside the three rows and give empty results rather than failing.
    QCOMPARE(grid.RowKey(0), QString());
    QCOMPARE(grid.RowValue(4), QString());
    QCOMPARE(grid.PickList(4), QStringList());
    QVERIFY(grid.IsRowReadOnly(2));
    QVERIFY(!grid.IsRowReadOnly(3));
    grid.ClearRows();
    QCOMPARE(grid.RowCount(), 0);
  }

  void ReportsProgramValuesAsChangesOnly() {
    ValueListEditor grid;
    Fill(grid);
    QSignalSpy edited(&grid, &ValueListEditor::ValueEdited);
    QSignalSpy changed(&grid, &ValueListEditor::ValuesChanged);
    grid.SetRowValue(2, "{None}");  // read-only rows take values from the program
    // Row 9 does not exist, so nothing changes and no signal is sent, which is why ValuesChanged
    // counts one.
    grid.SetRowValue(9, "ignored");
    QCOMPARE(grid.RowValue(2), QString("{None}"));
    QCOMPARE(edited.count(), 0);
    QCOMPARE(changed.count(), 1);
    // The signal carries the 1-based row number.
    QCOMPARE(changed.at(0).at(0).toInt(), 2);
  }

  void ReportsAChoiceFromThePickListAsAnEdit() {
    ValueListEditor grid;
    Fill(grid);
    grid.show();
    // The grid must be shown and exposed before a cell editor is opened in it.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QList<QString> order;
    connect(&grid, &ValueListEditor::ValueEdited, this, [&](int row, const QString& value) {
      order << QString("edited %1 %2").arg(row).arg(value);
    });
    connect(&grid, &ValueListEditor::ValuesChanged, this,
            [&](int row) { order << QString("changed %1").arg(row); });

    grid.SelectRow(1);
    grid.edit(ValueIndex(grid, 1));
    // The pick-list editor is a combo box inside the viewport, starting on the row's current value
    // with all three choices.
    auto* combo = grid.viewport()->findChild<QComboBox*>();
    QVERIFY(combo);
    QCOMPARE(combo->currentText(), QString("{Standart}"));
    QCOMPARE(combo->count(), 3);
    combo->setCurrentIndex(2);
    // setCurrentIndex alone is a program change; emitting activated stands in for the user's pick,
    // which the grid reports as an edit.
    emit combo->activated(2);
    QCOMPARE(grid.RowValue(1), QString("Yak"));
    // For one choice, ValueEdited must come before ValuesChanged.
    QCOMPARE(order, QList<QString>({"edited 1 Yak", "changed 1"}));
  }

  void OffersNoEditorOnAReadOnlyRow() {
    ValueListEditor grid;
    Fill(grid);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy edited(&grid, &ValueListEditor::ValueEdited);
    grid.SelectRow(2);
    // The view logs this warning when it refuses to open an editor; declaring it both silences the
    // warning and makes the test fail if no refusal is logged.
    QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
    grid.edit(ValueIndex(grid, 2));
    QVERIFY(!grid.viewport()->findChild<QComboBox*>());
    QVERIFY(!grid.viewport()->findChild<QLineEdit*>());
    // A value committed as the user's is dropped on a read-only row, without a signal.
    grid.CommitUserValue(2, "Anything");
    QCOMPARE(grid.RowValue(2), QString("{Standart}"));
    QCOMPARE(edited.count(), 0);
  }

  void ReportsTheSelectedCell() {
    ValueListEditor grid;
    Fill(grid);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy selected(&grid, &ValueListEditor::CellSelected);
    grid.SelectRow(3);
    QCOMPARE(grid.SelectedRow(), 3);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 3);
    QCOMPARE(selected.at(0).at(1).toString(), QString("My Tank-2"));

    // Model row 1, column 0 is the label cell of row 2; clicking it selects row 2, and
    // CellSelected reports that row with its value, not its label.
    const QRect key_cell = grid.visualRect(grid.model()->index(1, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, key_cell.center());
    QCOMPARE(grid.SelectedRow(), 2);
    QCOMPARE(selected.count(), 2);
    QCOMPARE(selected.at(1).at(0).toInt(), 2);
    QCOMPARE(selected.at(1).at(1).toString(), QString("{Standart}"));
  }

  void ReportsTheFocusOfTheGridAndItsEditors() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new ValueListEditor(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(grid);
    layout->addWidget(other);
    Fill(*grid);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QSignalSpy entered(grid, &ValueListEditor::FocusEntered);
    QSignalSpy left(grid, &ValueListEditor::FocusLeft);

    grid->setFocus();
    // Focus coming from another widget raises FocusEntered once.
    QCOMPARE(entered.count(), 1);
    grid->SelectRow(1);
    grid->edit(ValueIndex(*grid, 1));
    auto* combo = grid->viewport()->findChild<QComboBox*>();
    QVERIFY(combo);
    combo->setFocus();  // the cell editor is part of the grid
    // Moving focus from the grid into its own cell editor must not count as leaving.
    QCOMPARE(left.count(), 0);
    other->setFocus();
    // Focus going to a widget outside the grid raises FocusLeft once, without another
    // FocusEntered.
    QCOMPARE(left.count(), 1);
    QCOMPARE(entered.count(), 1);
  }

  // A text its cell cuts shows whole as a tooltip; one that fits shows none.
  void ShowsACutTextWholeAsItsTooltip() {
    ValueListEditor grid;
    // Column 0 is fixed at 80 px, so the long Russian label is cut there while "  Tank" fits.
    grid.horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    grid.horizontalHeader()->resizeSection(0, 80);
    const QString long_name = QString::fromUtf8("  Ракетный крейсер (рекомендуется заменить*)");
    grid.AddRow("Navy_Missile_ship", long_name, "{Standart}");
    grid.AddRow("TR_tank", "  Tank",
                "A model with a rather long folder name, longer than its cell");
    // The width is chosen so the value column shows "{Standart}" whole but cuts the long value of
    // row 2.
    grid.resize(260, 120);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Each case gives a 1-based row, a column and the expected tooltip; an empty text means none
    // may show.
    const struct {
      int row;
      int column;
      QString tooltip;
    } cases[] = {
        {1, 0, long_name},
        {2, 0, QString()},
        {1, 1, QString()},
        {2, 1, grid.RowValue(2)},
    };
    for (const auto& c : cases) {
      QToolTip::hideText();
      // Hiding can take effect later, so the test waits until no tooltip from the previous case is
      // left to pass the next comparison.
      QTRY_VERIFY(!QToolTip::isVisible());
      const QRect cell = grid.visualItemRect(grid.item(c.row - 1, c.column));
      // The view gets the same help event when the mouse rests on the cell centre; both local and
      // global positions are given.
      QHelpEvent help(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
      QApplication::sendEvent(grid.viewport(), &help);
      // A hidden tooltip reads as empty, so the no-tooltip cases compare with an empty text.
      QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), c.tooltip);
    }
  }
};

}  // namespace ui

// QTEST_MAIN makes the application and runs each private slot as a test; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ui::ValueListEditorTest)
#include "value_list_editor_test.moc"
