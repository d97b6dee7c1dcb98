/*
 * StoreText looks at every section of the window in store order and every matching block in each.
 * It joins the lines of each block with CR LF and keeps the block when its placeholders match
 * those of designed.
 */
#include "lang/pack_texts.h"

#include "platform/text.h"

namespace lang {

std::optional<std::string> StoreText(const TranslationStore& store, std::string_view window,
                                     std::string_view control, bool hint,
                                     std::string_view designed) {
  std::optional<std::string> text;
  for (const Section& section : store.SectionsOf(window)) {
    for (const Block& block : section.blocks) {
      if (block.hint != hint || !platform::EqualsNoCase(block.control, control)) continue;
      if (block.values.empty()) continue;
      std::string joined;
      for (size_t i = 0; i < block.values.size(); ++i) {
        if (i > 0) joined += "\r\n";
        joined += block.values[i];
      }
      // A later block replaces the result only when its placeholders match, so a later mismatched
      // block leaves an earlier good one in place. Blocks without values are never taken.
      if (PlaceholdersOf(joined) == PlaceholdersOf(designed)) text = std::move(joined);
    }
  }
  return text;
}

}  // namespace lang
