// Steam's key-value files and Wine's registry files as the game search reads them: any text
// parses without a crash, a problem always names its line, and every lookup the search makes
// answers.
#include <string>

#include "platform/vdf_reader.h"
#include "platform/wine_registry.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Walk(const platform::VdfNode& node, int depth) {
  FUZZ_CHECK(depth <= 40);
  FUZZ_CHECK(node.block || node.children.empty());
  node.Text("path");
  node.Child("AppState");
  for (const auto& child : node.children) Walk(child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  const platform::VdfDocument doc = platform::ParseVdf(input);
  FUZZ_CHECK(doc.problem.empty() || doc.problem.find("(line ") != std::string::npos);
  Walk(doc.root, 0);

  std::vector<std::string> notes;
  const platform::WineRegistry registry = platform::WineRegistry::Parse(input, &notes);
  for (const auto& note : notes) {
    FUZZ_CHECK(note.starts_with("line ") || note == "not a Wine registry file");
  }
  registry.ReadString("Software\\Firaxis Games\\Sid Meier's Civilization 4 - Beyond the Sword",
                      "INSTALLDIR");
  return 0;
}
