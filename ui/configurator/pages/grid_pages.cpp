/*
 * Builds the catalogue grid pages: a page with a single grid beside a description box, and the
 * new-units page with three collapsible grids that share one box. DescribedGrid, owned by its
 * grid, turns a selected cell or a committed edit into a call of the describe service and shows
 * the result in the box, passing incomplete descriptions to the report service. Fill reloads a
 * grid's rows from a catalogue scan. On the new-units page, opening a group through its header
 * closes the others.
 */
#include "ui/configurator/pages/grid_pages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/unit_catalogue.h"
#include "errors/guard.h"
#include "ui/configurator/pages/option_builder.h"
#include "ui/qt_edge/ansi_text.h"

namespace ui {
namespace {

constexpr int kDescriptionWidth = 330;

// The grid is registered under the catalogue's editor name for its kind; civilizations get flag
// titles, and every other kind gets unit and model titles.
ValueListEditor* MakeGrid(ControlRegistry& controls, int kind, QWidget* parent) {
  const std::string name(catalogue::EditorName(kind));
  auto* grid = new ValueListEditor(parent);
  controls.Add(grid, name.c_str());
  if (kind == catalogue::kCivilizations) {
    grid->SetTitles(U("Цивилизация"), U("Флаг"));
  } else {
    grid->SetTitles(U("Юнит"), U("Модель"));
  }
  // The key column takes its longest name (the grid's own setting) and the value column the
  // rest, down to a little less than a header section's usual minimum, so that the longest names
  // need no sideways scrolling.
  grid->horizontalHeader()->setMinimumSectionSize(60);
  grid->horizontalHeader()->setStretchLastSection(false);
  // Column 1 takes the remaining width, and with last-section stretching turned off no other
  // column grows.
  grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  grid->verticalHeader()->setDefaultSectionSize(22);
  return grid;
}

}  // namespace

DescribedGrid::DescribedGrid(ValueListEditor* grid, int kind, DescriptionBox* box,
                             GridPageServices services, const char* code)
    : QObject(grid),
      grid_(grid),
      kind_(kind),
      box_(box),
      services_(std::move(services)),
      code_(code) {
  // Selecting a cell describes its row at once, while an edit only records the row and value,
  // which are described when ValuesChanged follows.
  connect(grid_, &ValueListEditor::CellSelected, this,
          [this](int row, const QString& value) { Describe(row, value); });
  connect(grid_, &ValueListEditor::ValueEdited, this, [this](int row, const QString& value) {
    edited_row_ = row;
    edited_value_ = value;
  });
  connect(grid_, &ValueListEditor::ValuesChanged, this, [this](int) {
    // Row 0 means no edit has been recorded, since rows count from 1; a changes_ignored service
    // that returns true also suppresses the description.
    if (edited_row_ == 0 || (services_.changes_ignored && services_.changes_ignored())) return;
    Describe(edited_row_, edited_value_);
  });
  connect(grid_, &ValueListEditor::FocusEntered, this, [this] { has_focus_ = true; });
  connect(grid_, &ValueListEditor::FocusLeft, this, [this] { has_focus_ = false; });
}

void DescribedGrid::DescribeSelected() {
  // With no selection the first row is described; an empty grid, with RowCount 0, describes
  // nothing.
  const int row = grid_->SelectedRow() > 0 ? grid_->SelectedRow() : 1;
  if (row <= grid_->RowCount()) Describe(row, grid_->RowValue(row));
}

void DescribedGrid::Describe(int row, const QString& value) {
  errors::Guarded(code_, [&] {
    if (!box_ || !services_.describe || row < 1) return;
    // The value is converted with ToAnsi before describe is called, and the box shows whatever
    // could be loaded even when the result is incomplete.
    const bool complete = box_->Show(services_.describe(kind_, row, ToAnsi(value)));
    if (!complete && services_.report) services_.report(code_);
  });
}

void DescribedGrid::Fill(const catalogue::CatalogueScan& scan) {
  grid_->ClearRows();
  for (const auto& row : scan.grids[static_cast<size_t>(kind_)]) {
    const int number = grid_->AddRow(FromAnsi(row.key), FromAnsi(row.label), FromAnsi(row.value));
    QStringList pick_list;
    for (const auto& item : row.pick_list) pick_list << FromAnsi(item);
    // A row without choices still gets a one-item pick list holding the kind's default value, and
    // is made read-only.
    if (pick_list.isEmpty()) pick_list << FromAnsi(catalogue::DefaultValue(kind_));
    grid_->SetPickList(number, pick_list);
    grid_->SetRowReadOnly(number, !row.HasChoice());
  }
}

GridPage::GridPage(const char* tab, const char* header, int kind, ControlRegistry& controls,
                   config::OptionRules& rules, GridPageServices services, QWidget* parent)
    : Page(tab, U(header), parent) {
  const bool flags = kind == catalogue::kCivilizations;
  auto* row = new QHBoxLayout();
  auto* grid = MakeGrid(controls, kind, this);
  row->addWidget(grid, 1);
  const DescriptionBox::Names names =
      flags ? DescriptionBox::Names{"ImageFlag", "ImageFlagG", "MemoFlag", nullptr, nullptr}
            : DescriptionBox::Names{"ImageChange", nullptr, "MemoChange", "ButtonPreviewChange",
                                    nullptr};
  auto* box = new DescriptionBox(controls, names, this);
  // The flag and its small picture stand side by side, each at its own size.
  box->setFixedWidth(std::max(kDescriptionWidth, box->PicturesWidth()));
  row->addWidget(box);
  body()->addLayout(row, 1);
  grid_ =
      new DescribedGrid(grid, kind, box, std::move(services), flags ? "01.013-01" : "01.012-01");
  // Only the civilization page gets further options under the grid, built from its tab's options
  // with variant -1.
  if (flags) {
    OptionBuilder builder(controls, rules);
    builder.AddOptions(tab, -1, this, body());
  }
}

NewUnitsPage::NewUnitsPage(ControlRegistry& controls, GridPageServices services, QWidget* parent)
    : Page("New", U("Добавление юнитов"), parent) {
  auto* row = new QHBoxLayout();
  auto* column = new QVBoxLayout();
  column->setSpacing(2);
  auto* box = new DescriptionBox(
      controls, {"ImageNew", nullptr, "MemoNew", "ButtonPreviewNew", "ButtonInfoNew"}, this);
  box->setFixedWidth(kDescriptionWidth);
  const char* titles[] = {"Авиация", "Флот", "Войска"};
  const char* panels[] = {"PanelAir", "PanelNavy", "PanelLand"};
  // The group index is also the kind passed to MakeGrid and DescribedGrid.
  for (int group = 0; group < 3; ++group) {
    Group& g = groups_[static_cast<size_t>(group)];
    g.title = U(titles[group]);
    g.panel = controls.Add(new QWidget(this), panels[group]);
    auto* layout = new QVBoxLayout(g.panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    g.header = new QLabel(g.panel);
    g.header->setFixedHeight(kCollapsedHeight);
    g.header->setAutoFillBackground(true);
    g.header->setCursor(Qt::PointingHandCursor);
    // The page filters the header's events, so a mouse release on the header toggles the group.
    g.header->installEventFilter(this);
    layout->addWidget(g.header);
    auto* grid = MakeGrid(controls, group, g.panel);
    layout->addWidget(grid, 1);
    g.grid = new DescribedGrid(grid, group, box, services, "01.014-01");
    column->addWidget(g.panel);
    // Every group starts collapsed to its header.
    SetOpen(group, false);
  }
  column->addStretch();
  row->addLayout(column, 1);
  row->addWidget(box);
  body()->addLayout(row, 1);
}

void NewUnitsPage::SetOpen(int group, bool open) {
  Group& g = groups_[static_cast<size_t>(group)];
  g.open = open;
  g.panel->setFixedHeight(open ? kOpenHeight : kCollapsedHeight);
  g.header->setText((open ? "<< " : ">> ") + g.title);
  // A collapsed group hides its grid and keeps only the header's height.
  g.grid->grid()->setVisible(open);
  QPalette palette = g.header->palette();
  // A default QPalette carries the application's colours, so the header takes highlight colours
  // when open and button colours when closed.
  const QPalette system;
  palette.setColor(QPalette::Window,
                   open ? system.color(QPalette::Highlight) : system.color(QPalette::Button));
  palette.setColor(QPalette::WindowText, open ? system.color(QPalette::HighlightedText)
                                              : system.color(QPalette::ButtonText));
  g.header->setPalette(palette);
}

void NewUnitsPage::Open(int group) {
  // Closing every group first leaves only the chosen one open; its grid then takes the focus and
  // its selected row is described.
  for (int other = 0; other < 3; ++other) SetOpen(other, false);
  SetOpen(group, true);
  ValueListEditor* grid = groups_[static_cast<size_t>(group)].grid->grid();
  grid->setFocus();
  groups_[static_cast<size_t>(group)].grid->DescribeSelected();
}

void NewUnitsPage::HeaderClicked(int group) {
  errors::Guarded("01.015-01", [&] {
    if (IsOpen(group)) {
      SetOpen(group, false);
    } else {
      Open(group);
    }
  });
}

int NewUnitsPage::GroupOfGrid(std::string_view grid) const {
  for (int group = 0; group < 3; ++group) {
    // Gives -1 when no group's grid has that object name.
    if (groups_[static_cast<size_t>(group)].grid->grid()->objectName().toStdString() == grid) {
      return group;
    }
  }
  return -1;
}

void NewUnitsPage::Fill(const catalogue::CatalogueScan& scan) {
  for (const auto& group : groups_) group.grid->Fill(scan);
}

void NewUnitsPage::DescribeOpenGroups() {
  for (const auto& group : groups_) {
    if (group.open) group.grid->DescribeSelected();
  }
}

bool NewUnitsPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int group = 0; group < 3; ++group) {
      if (watched == groups_[static_cast<size_t>(group)].header) {
        HeaderClicked(group);
        // The release is consumed so the label does nothing more with it; every other event goes
        // on to Page.
        return true;
      }
    }
  }
  return Page::eventFilter(watched, event);
}

}  // namespace ui
