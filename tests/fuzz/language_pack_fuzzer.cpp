// A language pack file as the configurator reads it: its lines, its sections and blocks in the
// translation store, the text a window would take for a control, and the pack check's findings.
#include "lang/pack_format.h"
#include "lang/pack_texts.h"
#include "lang/translation_store.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  const lang::PackFile file = lang::ParsePackText(input);
  FUZZ_CHECK(file.identification.size() <= 2);
  lang::TranslationStore store;
  store.Append(file.store_lines);
  for (const lang::Section& section : lang::ParseSections(file.store_lines)) {
    FUZZ_CHECK(!section.window.empty());
    for (const lang::Block& block : section.blocks) {
      FUZZ_CHECK(!block.control.empty());
      // Whatever the pack says, a text with the designed placeholders is the only one taken.
      const auto text = lang::StoreText(store, section.window, block.control, block.hint, "%s %d");
      FUZZ_CHECK(!text || lang::PlaceholdersOf(*text) == "%s%d");
    }
  }
  const std::string caption = lang::ReplaceProgramName(input, "Vornak.TQ");
  FUZZ_CHECK(caption.size() <= input.size() * 2 + 9);
  return 0;
}
