/*
 * Keeps a disabled control's reason in a dynamic property. A filter that handles tooltip events
 * replaces the disabled control's tooltip with ShownHint, which appends the reason to the widget's
 * own hint.
 */
#include "ui/configurator/disabled_reason.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>

namespace ui {
namespace {

constexpr char kReasonProperty[] = "disabledReason";

// Shows the tooltip of ShownHint() in place of the widget's own.
class ReasonTip : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* control = qobject_cast<QWidget*>(watched);
    // Enabled controls, and events other than tooltips, fall through to the normal tooltip
    // handling.
    if (!control || event->type() != QEvent::ToolTip || control->isEnabled()) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), ShownHint(control), control);
    return true;
  }
};

}  // namespace

void SetDisabledReason(QWidget* control, const QString& reason) {
  if (!control) return;
  if (control->property(kReasonProperty).isNull()) {
    // The filter is installed only while the property is still unset; parented to the control, it
    // is deleted with it.
    control->installEventFilter(new ReasonTip(control));
  }
  control->setProperty(kReasonProperty, reason);
}

QString ShownHint(const QWidget* control) {
  const QString hint = control->toolTip();
  const QString reason = control->property(kReasonProperty).toString();
  if (control->isEnabled() || reason.isEmpty()) return hint;
  // Example: hint "Volume" and reason "Needs the sound pack" show as two lines; with no hint, only
  // the reason shows.
  return hint.isEmpty() ? reason : hint + "\n" + reason;
}

}  // namespace ui
