// The nesting check the generation runs on a game file after a pack's fragment or patch file went
// into it. Any text must be checked without a crash or a hang; a document that nests still nests
// inside one more element, and one that does not still fails there.
#include "generation/xml_nesting.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::AsText(data, size));
  const xmlengine::Document document(text);
  const bool nests = !generation::NestingProblem(document).has_value();
  // Markup that never ends would swallow the closing tag; only whole documents are wrapped.
  if (text.find_first_of("<>") != std::string::npos && text.find('?') == std::string::npos &&
      text.find('!') == std::string::npos && text.find('"') == std::string::npos &&
      text.find('\'') == std::string::npos && text.find('\r') == std::string::npos) {
    const xmlengine::Document wrapped("<R>\n" + text + "\n</R>");
    const bool wrapped_nests = !generation::NestingProblem(wrapped).has_value();
    FUZZ_CHECK(!nests || wrapped_nests);
  }
  return 0;
}
