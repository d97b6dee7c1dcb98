/*
 * Checks that bytes or a file's contents parse as XML with libxml2, giving an empty string when
 * they do and otherwise a short message. XmlFileProblem reads the file whole and adds its path in
 * front of any message.
 */
#include "tests/support/well_formed.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <fstream>
#include <sstream>

namespace testing_support {

std::string XmlProblem(std::string_view bytes) {
  // The declared encoding decides how the bytes are read; nothing is fetched from the network.
  xmlDocPtr document =
      xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "check.xml", nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // Well-formed: the parsed tree is not needed, only freed.
  if (document != nullptr) {
    xmlFreeDoc(document);
    return {};
  }
  // With NOERROR and NOWARNING nothing is printed, so the message comes from the last error
  // libxml2 stored.
  const xmlError* error = xmlGetLastError();
  return error != nullptr && error->message != nullptr
             ? "line " + std::to_string(error->line) + ": " + error->message
             : std::string("not well-formed");
}

std::string XmlFileProblem(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot read " + file.string();
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string problem = XmlProblem(bytes.str());
  // An empty result stays empty, so callers can test it with empty().
  return problem.empty() ? problem : file.string() + ": " + problem;
}

}  // namespace testing_support
