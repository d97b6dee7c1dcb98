// Qt's own texts (the standard buttons of message boxes, the file dialogs) in the interface
// language, from Qt's translation files (qtbase_<language>.qm), so that a box with Russian text
// does not answer with English buttons.
#pragma once

#include <QString>
#include <string_view>

namespace ui {

// Where Qt keeps its translation files.
QString QtTranslationsFolder();

// Makes Qt's own texts follow `language`: "Russian" or "Russkii", or another language by its
// English name ("English", "German"). Replaces the translation installed before. False when there
// is none for the language (an unknown name, no file in `folder`): Qt's texts are then its
// built-in English ones.
bool UseQtTranslation(std::string_view language, const QString& folder = QtTranslationsFolder());

}  // namespace ui
