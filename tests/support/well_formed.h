// Whether bytes are a well-formed XML document, for tests of what the programs write. The
// programs themselves never parse XML.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// Empty when the bytes are well-formed; else the parser's first complaint.
std::string XmlProblem(std::string_view bytes);
std::string XmlFileProblem(const std::filesystem::path& file);

}  // namespace testing_support
