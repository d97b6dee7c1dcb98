// The files an external component brings: its UI script, Info.ini, Requires_dll.ini and the names
// of its patch files. Any bytes are a verdict, never a crash; a script found valid interprets into
// rows whose IDs are single safe names, unique without case, and whose value ranges hold.
#include <set>

#include "exact/component_scan.h"
#include "exact/generation_rules.h"
#include "exact/option_script.h"
#include "platform/text.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // A folder that does not exist: the script may name no option folder.
  const exact::ComponentFolder folder("/nonexistent-exact-component");
  if (!exact::ScriptProblem(input, folder)) {
    const exact::InterpretedScript script = exact::InterpretScript(input, folder);
    std::set<std::string> ids;
    for (const exact::ScriptRow& row : script.rows) {
      FUZZ_CHECK(exact::IsSafeName(row.id));
      FUZZ_CHECK(ids.insert(platform::AsciiUpper(row.id)).second);
      if (row.IsValueEditor()) {
        FUZZ_CHECK(row.minimum <= row.default_value && row.default_value <= row.maximum);
      }
    }
  }
  const auto lines = platform::SplitLines(input);
  std::array<int, 4> totals{};
  if (const auto info = exact::ReadInfo(lines, totals)) {
    FUZZ_CHECK(info->category >= 1 && info->category <= exact::kCategoryCount);
  }
  const exact::DllNeed need = exact::DllNeedOf(lines, "1");
  FUZZ_CHECK(!need.malformed || !exact::DllNeedMet(need, true, true, false));
  if (const auto name = exact::ParsePatchName(input.substr(0, 64))) {
    FUZZ_CHECK(name->key_kind >= -1 && name->key_kind <= 4);
  }
  return 0;
}
