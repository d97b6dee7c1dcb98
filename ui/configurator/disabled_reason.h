// Why a control is disabled. A control whose feature waits for something the user can change (a
// pack, the game's version, another option) names that in its tooltip while it is disabled, after
// its own hint. The hint itself is left alone, as language packs translate it.
#pragma once

#include <QString>
#include <QWidget>

namespace ui {

void SetDisabledReason(QWidget* control, const QString& reason);
// What the control's tooltip shows now: its hint, and while it is disabled the reason.
QString ShownHint(const QWidget* control);

}  // namespace ui
