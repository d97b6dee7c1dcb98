/*
 * Builds one label panel per entry in a vertical column, keeping parallel vectors of entries,
 * panels and looks, all indexed by entry. Mouse events arrive through an event filter on each
 * panel, and keys arrive through keyPressEvent. Both lead to Choose, which selects the entry and
 * emits PageChosen, while Select alone only repaints. Looks are applied by recolouring each
 * panel's palette.
 */
#include "ui/configurator/navigation_list.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QVBoxLayout>

namespace ui {

NavigationList::NavigationList(const std::vector<Entry>& entries, QWidget* parent)
    : QWidget(parent), entries_(entries) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  for (size_t i = 0; i < entries_.size(); ++i) {
    auto* panel = new QLabel(entries_[i].caption, this);
    // The names count from one, so entry 0 is NavPanel1.
    panel->setObjectName(QStringLiteral("NavPanel%1").arg(i + 1));
    panel->setAutoFillBackground(true);
    panel->setMinimumHeight(28);
    panel->setMouseTracking(true);
    panel->installEventFilter(this);
    layout->addWidget(panel);
    panels_.push_back(panel);
    // looks_ must grow before SetLook writes looks_[i].
    looks_.push_back(Look::kNormal);
    SetLook(static_cast<int>(i), Look::kNormal);
  }
  layout->addStretch();
  setFocusPolicy(Qt::StrongFocus);
  // Entry 0 starts selected without emitting PageChosen.
  Select(0);
}

// A linear search that returns the first entry showing that page, or -1 when none does.
int NavigationList::EntryOfPage(int page_index) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].page_index == page_index) return static_cast<int>(i);
  }
  return -1;
}

void NavigationList::SetLook(int entry, Look look) {
  looks_[static_cast<size_t>(entry)] = look;
  QLabel* panel = panels_[static_cast<size_t>(entry)];
  QPalette palette = panel->palette();
  // A default-built QPalette supplies the application colours, so the looks follow system colours
  // rather than the panel's current palette.
  const QPalette system;
  switch (look) {
    case Look::kNormal:
      palette.setColor(QPalette::Window, system.color(QPalette::Light));
      palette.setColor(QPalette::WindowText, system.color(QPalette::ButtonText));
      break;
    case Look::kHighlighted:
      palette.setColor(QPalette::Window, system.color(QPalette::Highlight));
      palette.setColor(QPalette::WindowText, system.color(QPalette::HighlightedText));
      break;
    case Look::kSelected:
      palette.setColor(QPalette::Window, system.color(QPalette::Dark));
      palette.setColor(QPalette::WindowText, system.color(QPalette::ButtonText));
      break;
  }
  panel->setPalette(palette);
}

void NavigationList::Select(int entry) {
  // Resetting every entry also drops any hover highlight.
  for (int i = 0; i < count(); ++i) SetLook(i, Look::kNormal);
  SetLook(entry, Look::kSelected);
  selected_ = entry;
  ShowFocus();
}

void NavigationList::Choose(int entry) {
  Select(entry);
  emit PageChosen(entries_[static_cast<size_t>(entry)].page_index);
}

void NavigationList::ShowFocus() {
  for (int i = 0; i < static_cast<int>(panels_.size()); ++i) {
    panels_[static_cast<size_t>(i)]->setFrameShape(i == selected_ && hasFocus() ? QFrame::Box
                                                                                : QFrame::NoFrame);
  }
}

void NavigationList::keyPressEvent(QKeyEvent* event) {
  int entry = -1;
  switch (event->key()) {
    case Qt::Key_Up:
      entry = selected_ - 1;
      break;
    case Qt::Key_Down:
      entry = selected_ + 1;
      break;
    case Qt::Key_Home:
      entry = 0;
      break;
    case Qt::Key_End:
      entry = count() - 1;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  // Moves past either end are ignored; for example, Up on entry 0 gives -1. Re-choosing the
  // current entry is skipped as well, yet the key is still accepted.
  if (entry >= 0 && entry < count() && entry != selected_) Choose(entry);
  event->accept();
}

void NavigationList::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  ShowFocus();
}

void NavigationList::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  ShowFocus();
}

void NavigationList::Hover(int entry) {
  for (int i = 0; i < count(); ++i) {
    // Only highlighted entries are reset, so the selected one keeps its look.
    if (i != entry && looks_[static_cast<size_t>(i)] == Look::kHighlighted) {
      SetLook(i, Look::kNormal);
    }
  }
  if (entry != selected_) SetLook(entry, Look::kHighlighted);
}

void NavigationList::ResetHighlight() {
  for (int i = 0; i < count(); ++i) {
    if (looks_[static_cast<size_t>(i)] == Look::kHighlighted) SetLook(i, Look::kNormal);
  }
}

bool NavigationList::eventFilter(QObject* watched, QEvent* event) {
  // Panels are watched while they are still being made: only those made so far count.
  for (int i = 0; i < static_cast<int>(panels_.size()); ++i) {
    if (watched != panels_[static_cast<size_t>(i)]) continue;
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
      Hover(i);
    } else if (event->type() == QEvent::MouseButtonPress) {
      Choose(i);
      // Returning true consumes the press, so the label does not handle it further.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ui
