// What the checking program downloads: any description or component list gives an answer, a list
// is either taken whole or refused, and nothing but an http or https address is ever kept as a
// page to open.
#include "tests/fuzz/fuzz_support.h"
#include "updates/component_list.h"
#include "updates/description.h"
#include "updates/server_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  if (const auto description = updates::ParseDescription(input)) {
    FUZZ_CHECK(description->download_page.empty() ||
               updates::IsWebAddress(description->download_page));
    FUZZ_CHECK(description->size_kb >= 0);
    (void)updates::MegabytesText(description->size_kb);
  }
  (void)updates::ListIsComplete(input);
  if (const auto list = updates::ParseComponentList(input)) {
    FUZZ_CHECK(list->entries.size() <= static_cast<size_t>(updates::kMaxListEntries));
    for (const auto& entry : list->entries) {
      FUZZ_CHECK(entry.link.empty() || updates::IsWebAddress(entry.link));
      FUZZ_CHECK(entry.english_link.empty() || updates::IsWebAddress(entry.english_link));
    }
  }
  return 0;
}
