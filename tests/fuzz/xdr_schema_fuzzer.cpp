// The schema reader of the mod check and its validation: a schema and a document, both outside
// input (a pack or a mod brings them), must be read and checked without a crash or a hang, and
// every finding names a line of the document.
#include "generation/mod_check/xdr_schema.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Parts(fuzz::AsText(data, size), 2);
  std::string problem;
  const auto schema = generation::mod_check::XdrSchema::Parse(parts[0], problem);
  FUZZ_CHECK(schema.has_value() || !problem.empty());
  const auto document = generation::mod_check::ParseXml(parts[1]);
  const auto* root = generation::mod_check::RootElement(document);
  if (!schema || root == nullptr) return 0;
  for (const auto& violation : schema->Validate(root)) {
    FUZZ_CHECK(violation.line >= 0 && !violation.message.empty());
  }
  return 0;
}
