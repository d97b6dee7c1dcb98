// The meeting point of the features' ANSI (cp1251) texts and Qt's Unicode strings.
//
// Line ends: the features' texts end their lines in CR LF, Qt breaks lines at LF only.
// - FromAnsi keeps every byte, CR LF included. Use it for what may come back to the features
//   through ToAnsi (a control's text, an item, a tooltip read back as a caption, a name): the
//   round trip then gives the same bytes.
// - FromAnsiForDisplay turns CR LF into LF. Use it for what is only shown (a message box, a
//   label, a page of text), so that no stray CR reaches the screen.
// - ToAnsi converts nothing: a text from Qt keeps its LF; whoever writes it to a file adds CR LF.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace ui {

inline QString FromAnsi(std::string_view ansi) {
  return QString::fromStdString(platform::Cp1251ToUtf8(ansi));
}

inline QString FromAnsiForDisplay(std::string_view ansi) {
  QString text = FromAnsi(ansi);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

// A UTF-8 text of the source: the windows' literals and the option tables' captions.
inline QString U(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToAnsi(const QString& text) {
  return platform::Utf8ToCp1251(text.toStdString());
}

}  // namespace ui
