// Translation of a window or frame from the translation store, and the recording of its designed
// texts so that a later switch back restores them. A window is addressed by its objectName and
// its controls by the names in its registry, compared without ASCII case.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "lang/translation_store.h"
#include "ui/configurator/control_registry.h"

namespace ui {

enum class TranslationMode {
  kCreated,          // a window being created: nothing to do for the designed language
  kLanguageChanged,  // an open window after a language change: the recorded texts come first
};

// Applies every section of the store that names the window (or frame: `own_caption` false leaves
// the frame's own caption alone) to it and to the controls of its registry.
void TranslateWindow(TranslationMode mode, QWidget* window, const ControlRegistry& controls,
                     const lang::TranslationStore& store = lang::CurrentStore(),
                     bool own_caption = true);
void TranslateFrame(TranslationMode mode, QWidget* frame, const ControlRegistry& controls,
                    const lang::TranslationStore& store = lang::CurrentStore());

// The designed texts of a window (its caption and hint first) or of a frame (its controls only),
// in pack format.
std::vector<std::string> RecordDefaultTexts(const QWidget* window, const ControlRegistry& controls,
                                            bool own_caption = true);
std::vector<std::string> RecordFrameDefaultTexts(const QWidget* frame,
                                                 const ControlRegistry& controls);

// Marks a control whose texts the code makes from the state it shows (a list whose items carry
// counts, say) and renews itself on a language change: packs translate its hint only, and its
// texts are neither recorded nor restored.
void MarkTextsFilledByCode(QObject* control);

// The text a control shows, as the pack lines of its text block (several lines for memos and
// lists); empty when it has no text property.
std::vector<std::string> ControlTextLines(const QObject* control);

}  // namespace ui
