// File filters as the windows' hidden labels keep them ("Files|*.vkm|All files|*.*"), for Qt's file
// dialogs: one filter per pair ("Files (*.vkm)", "All files (*.*)"), which the dialogs take joined
// by ";;".
#pragma once

#include <QString>
#include <QStringList>

namespace ui {

inline QStringList DialogFilters(const QString& hint) {
  const QStringList parts = hint.split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    filters << parts[i] + " (" + parts[i + 1] + ")";
  }
  return filters;
}

}  // namespace ui
