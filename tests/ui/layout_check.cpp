/*
 * Finds what a user would notice wrong in a shown window: controls that take mouse input but whose
 * centre another widget covers, and label or button texts that do not fit their control or are
 * clipped by a parent. FaultsOf walks every visible widget of the window, runs the cover test on
 * those that take mouse input and the text test on all, and gathers one message line per fault,
 * naming each widget through Describe. The helpers share window coordinates: InWindow maps a
 * widget's rect into the window, and ShownPart clips it by each ancestor and the window edge.
 * CheckPage processes pending events before measuring, prefixes each fault with the page name and
 * can save a screenshot, while CheckPages runs each page's show callback before checking it.
 */
#include "tests/ui/layout_check.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace layout_check {
namespace {

// Builds the widget's name for fault lines: class name, then the object name in single quotes if
// set, then a label's or button's text in double quotes if non-empty, e.g. QPushButton 'back'
// "Back". A null widget stands for a click that hits no child.
QString Describe(const QWidget* widget) {
  if (!widget) return QStringLiteral("nothing (the window itself)");
  QString text = QString::fromLatin1(widget->metaObject()->className());
  if (!widget->objectName().isEmpty()) text += " '" + widget->objectName() + "'";
  // QLabel and QAbstractButton never overlap, so at most one text is appended.
  if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty()) {
    text += " \"" + label->text() + "\"";
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
             button && !button->text().isEmpty()) {
    text += " \"" + button->text() + "\"";
  }
  return text;
}

// Only widgets that take focus on click, buttons and sliders count as clickable, so covering a
// plain label or container is never reported.
bool TakesMouseInput(const QWidget* widget) {
  // A widget that lets clicks through cannot be blocked by a cover, so it is never a candidate.
  if (widget->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
  return (widget->focusPolicy() & Qt::ClickFocus) || qobject_cast<const QAbstractButton*>(widget) ||
         qobject_cast<const QAbstractSlider*>(widget);
}

// Within the viewport of a scroll area a widget may be scrolled out of sight on purpose.
bool InScrolledArea(const QWidget* widget, const QWidget* window) {
  // Starts at the parent and stops before the window, so only ancestors are tested as viewports,
  // not the widget itself.
  for (const QWidget* ancestor = widget->parentWidget(); ancestor && ancestor != window;
       ancestor = ancestor->parentWidget()) {
    // An ancestor counts only when it is the viewport of its own parent scroll area, so a scroll
    // area's frame or scroll bars are not treated as scrolled content.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(ancestor->parentWidget());
    if (area && area->viewport() == ancestor) return true;
  }
  return false;
}

QRect InWindow(const QWidget* widget, const QWidget* window) {
  // The top-left is mapped through every parent offset; the size is the widget's own.
  return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// The part of the widget its ancestors leave on screen, in window coordinates.
QRect ShownPart(const QWidget* widget, const QWidget* window) {
  QRect shown = InWindow(widget, window);
  for (const QWidget* ancestor = widget->parentWidget(); ancestor && ancestor != window;
       ancestor = ancestor->parentWidget()) {
    // The rect can end up empty when a parent hides the widget completely.
    shown &= InWindow(ancestor, window);
  }
  // A last clip by the window's own rect, which starts at 0,0, removes parts lying past the
  // window's edge.
  return shown & window->rect();
}

// Empty when a click at the widget's centre reaches it; else what takes the click.
QString CoverFault(QWidget* widget, QWidget* window) {
  const QRect whole = InWindow(widget, window);
  const QRect shown = ShownPart(widget, window);
  // Inside a scroll area a widget scrolled fully out of view is deliberate, so it gives no fault.
  if (InScrolledArea(widget, window) && shown.isEmpty()) return {};
  // Scrolled widgets are probed at the centre of their visible part, since the whole rect's centre
  // may be out of view; elsewhere the whole rect's centre is used, so a parent clipping that
  // centre counts as a fault. E.g. a 100 x 24 button at 100,100 is probed at 149,111, because
  // QRect::center rounds toward the top-left.
  const QPoint centre = InScrolledArea(widget, window) ? shown.center() : whole.center();
  // childAt returns the deepest child under the point and skips children that are transparent for
  // mouse events, so a see-through overlay is not blamed.
  QWidget* hit = window->childAt(centre);
  // A hit on a child of the widget, such as a scroll area's viewport, still reaches the widget.
  if (hit == widget || (hit && widget->isAncestorOf(hit))) return {};
  return QStringLiteral("a click at the centre of %1 reaches %2")
      .arg(Describe(widget), Describe(hit));
}

// The rect a button's style draws its text in.
QRect TextArea(const QAbstractButton* button) {
  // The option is filled as for painting the button, so the style returns the same contents rect
  // it draws in.
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  // Only push buttons, check boxes and radio buttons have a known contents element; any other
  // button returns an invalid rect, which TextFault takes as nothing to check.
  QStyle::SubElement element;
  if (qobject_cast<const QPushButton*>(button)) {
    element = QStyle::SE_PushButtonContents;
  } else if (qobject_cast<const QCheckBox*>(button)) {
    element = QStyle::SE_CheckBoxContents;
  } else if (qobject_cast<const QRadioButton*>(button)) {
    element = QStyle::SE_RadioButtonContents;
  } else {
    return {};
  }
  QRect area = button->style()->subElementRect(element, &option, button);
  // With an icon the text begins after the icon and a 4 px gap; a 16 px icon moves the left edge
  // 20 px right.
  if (!button->icon().isNull()) area.setLeft(area.left() + button->iconSize().width() + 4);
  return area;
}

// Empty when the widget's text shows whole; else how much it needs and has.
QString TextFault(QWidget* widget, QWidget* window) {
  QSize needed;
  // Labels are measured against their whole size; for buttons this is replaced by the style's text
  // area.
  QSize has = widget->size();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    if (label->text().isEmpty()) return {};
    // A wrapped label needs its current width at the height its text takes at that width; an
    // unwrapped one needs its size hint in both directions.
    needed = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                               : label->sizeHint();
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    const QRect area = TextArea(button);
    // An empty text or an unknown button kind leaves nothing to measure.
    if (button->text().isEmpty() || !area.isValid()) return {};
    QString text = button->text();
    // TextShowMnemonic measures the text as drawn, with the ampersand of a shortcut dropped, so
    // "&Yes" is measured as "Yes".
    needed = button->fontMetrics().size(Qt::TextShowMnemonic, text);
    has = area.size();
  } else {
    return {};
  }
  // Either dimension being too small is a fault; a text that fits but is clipped by a parent is
  // caught by the next test instead.
  if (needed.width() > has.width() || needed.height() > has.height()) {
    return QStringLiteral("the text of %1 needs %2 x %3 px and has %4 x %5")
        .arg(Describe(widget))
        .arg(needed.width())
        .arg(needed.height())
        .arg(has.width())
        .arg(has.height());
  }
  // Reached only when the text fits its own rect; outside scroll areas any clipping by an ancestor
  // or the window edge is a fault, so a widget gives at most one text fault.
  if (!InScrolledArea(widget, window) && ShownPart(widget, window) != InWindow(widget, window)) {
    return QStringLiteral("the text of %1 is cut by its parent").arg(Describe(widget));
  }
  return {};
}

}  // namespace

QStringList FaultsOf(QWidget* window) {
  QStringList faults;
  // findChildren is recursive, so descendants at every depth are visited.
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    // Hidden widgets and children that are windows of their own are skipped, since they are not
    // part of this window's picture.
    if (!widget->isVisible() || widget->window() != window) continue;
    if (TakesMouseInput(widget)) {
      if (QString fault = CoverFault(widget, window); !fault.isEmpty()) faults << fault;
    }
    // Runs for every visible widget, so one widget can yield both a cover fault and a text fault.
    if (QString fault = TextFault(widget, window); !fault.isEmpty()) faults << fault;
  }
  return faults;
}

bool SaveScreenshot(QWidget* window, const QString& folder, const QString& name) {
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) return false;
  // The picture format follows the .png suffix of the file name.
  return window->grab().save(QDir(folder).filePath(name + ".png"));
}

QStringList CheckPage(QWidget* window, const QString& page, const Options& options) {
  // Without this, geometry changes or a show() made just before might not be applied yet, and the
  // check would measure stale sizes.
  QApplication::processEvents();  // pending layouts and shows
  QStringList faults;
  for (const QString& fault : FaultsOf(window)) faults << page + ": " + fault;
  if (!options.screenshot_folder.isEmpty()) {
    QString name = page;
    // Blanks become hyphens, so a page "main menu" with prefix "options" is saved as
    // options-main-menu.png.
    name.replace(' ', '-');
    if (!options.screenshot_prefix.isEmpty()) name = options.screenshot_prefix + "-" + name;
    if (!SaveScreenshot(window, options.screenshot_folder, name)) {
      // A failed save becomes one more fault line rather than ending the check.
      faults << page + ": the screenshot could not be saved in " + options.screenshot_folder;
    }
  }
  return faults;
}

QStringList CheckPages(QWidget* window, const std::vector<Page>& pages, const Options& options) {
  QStringList faults;
  for (const Page& page : pages) {
    // The callback must leave the page visible; CheckPage then processes events before measuring
    // it.
    page.show();
    faults << CheckPage(window, page.name, options);
  }
  return faults;
}

}  // namespace layout_check
