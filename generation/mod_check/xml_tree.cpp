/*
 * Wraps libxml2 for the mod check. ParseXml turns bytes into a document that frees itself, or into
 * the parser's last error and its line. The remaining helpers walk only element nodes, skipping
 * text and other node kinds. Text, Child and RecordLabel are built on FirstElement and
 * NextElement.
 */
#include "generation/mod_check/xml_tree.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <mutex>

namespace generation::mod_check {
namespace {

// libxml2 gives null for absent strings; this makes them empty views, so callers compare without a
// null check.
std::string_view Chars(const xmlChar* text) {
  return text == nullptr ? std::string_view() : reinterpret_cast<const char*>(text);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Only ASCII blanks are trimmed, e.g. " \tA b\n" becomes "A b"; an all-blank string becomes "".
std::string Trimmed(std::string text) {
  size_t end = text.size();
  while (end > 0 && IsSpace(text[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && IsSpace(text[begin])) ++begin;
  return text.substr(begin, end - begin);
}

}  // namespace

void XmlDocFree::operator()(_xmlDoc* document) const { xmlFreeDoc(document); }

ParsedXml ParseXml(std::string_view bytes) {
  ParsedXml parsed;
  // The length is passed to libxml2 as an int, so larger inputs are refused before the cast.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    parsed.error = "the file is too large to read";
    return parsed;
  }
  // libxml2 sets up its globals once; a generation may run the check on a worker thread.
  static std::once_flag initialised;
  std::call_once(initialised, [] { xmlInitParser(); });
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (context == nullptr) {
    parsed.error = "out of memory";
    return parsed;
  }
  parsed.document.reset(xmlCtxtReadMemory(
      context, bytes.data(), static_cast<int>(bytes.size()), "mod.xml", nullptr,
      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES));
  // A document can come back even when errors were found, so it is dropped unless the context
  // marks it well-formed; callers then see a null document on any error.
  if (!parsed.document || !context->wellFormed) {
    parsed.document.reset();
    const xmlError* error = xmlCtxtGetLastError(context);
    if (error != nullptr && error->message != nullptr) {
      // Trimming drops the trailing newline that the parser's message carries.
      parsed.error = Trimmed(error->message);
      parsed.error_line = error->line;
    } else {
      parsed.error = "not well-formed";
    }
  }
  // The error is read from the context, so the context is freed only after that, on both paths.
  xmlFreeParserCtxt(context);
  return parsed;
}

XmlNode* RootElement(const ParsedXml& parsed) {
  return parsed.document ? xmlDocGetRootElement(parsed.document.get()) : nullptr;
}

std::string_view Name(const XmlNode* element) { return Chars(element->name); }

int Line(const XmlNode* element) {
  return static_cast<int>(xmlGetLineNo(const_cast<XmlNode*>(element)));
}

std::string Text(const XmlNode* element) {
  std::string text;
  for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
    // Only direct children count, so `<A> x<B>y</B>z </A>` gives "xz".
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      text += Chars(child->content);
    }
  }
  return Trimmed(std::move(text));
}

bool HasElementChildren(const XmlNode* element) { return FirstChildElement(element) != nullptr; }

XmlNode* FirstElement(const XmlNode* node) {
  while (node != nullptr && node->type != XML_ELEMENT_NODE) node = node->next;
  return const_cast<XmlNode*>(node);
}

XmlNode* NextElement(const XmlNode* element) { return FirstElement(element->next); }

XmlNode* FirstChildElement(const XmlNode* element) { return FirstElement(element->children); }

XmlNode* Child(const XmlNode* element, std::string_view name) {
  for (XmlNode* child = FirstChildElement(element); child != nullptr; child = NextElement(child)) {
    if (Name(child) == name) return child;
  }
  return nullptr;
}

std::string RecordLabel(const XmlNode* element) {
  // The climb stops at the document node, whose type is not an element.
  for (const XmlNode* node = element; node != nullptr && node->type == XML_ELEMENT_NODE;
       node = node->parent) {
    const XmlNode* key = Child(node, "Type");
    if (key == nullptr) key = Child(node, "Tag");
    // `<Type>` wins over `<Tag>`, and a key holding elements names no record.
    if (key != nullptr && !HasElementChildren(key)) {
      return std::string(Name(node)) + " " + Text(key);
    }
  }
  return {};
}

}  // namespace generation::mod_check
