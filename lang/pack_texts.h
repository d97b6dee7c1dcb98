// Texts of one window as the translation store has them, for code that shows a window's texts
// without making the window (the headless generator).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lang/translation_store.h"

namespace lang {

// The text (or hint) the store gives the control of the window: the last section that has a
// block for it wins, its lines joined with CR LF. nullopt when no section mentions it, or when its
// placeholders differ from those of `designed` (the designed text then stays).
std::optional<std::string> StoreText(const TranslationStore& store, std::string_view window,
                                     std::string_view control, bool hint,
                                     std::string_view designed);

}  // namespace lang
