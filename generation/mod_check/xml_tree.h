// The few things the mod check needs of a libxml2 tree: a parsed document that frees itself, the
// first error of a parse that failed, and the text, line and record of an element.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct _xmlDoc;
struct _xmlNode;

namespace generation::mod_check {

using XmlNode = _xmlNode;

struct XmlDocFree {
  void operator()(_xmlDoc* document) const;
};
using XmlDoc = std::unique_ptr<_xmlDoc, XmlDocFree>;

struct ParsedXml {
  XmlDoc document;     // null when the bytes are not well-formed
  int error_line = 0;  // where the parser stopped, when it did
  std::string error;   // its message, without the trailing newline
};

// Parses bytes as the game would read them: the declared encoding decides, nothing is fetched
// from the network, no entity is expanded, and line numbers past 65535 are kept.
ParsedXml ParseXml(std::string_view bytes);

XmlNode* RootElement(const ParsedXml& parsed);
// The element's local name.
std::string_view Name(const XmlNode* element);
int Line(const XmlNode* element);
// The text directly inside the element (its text and CDATA children), trimmed of white space.
std::string Text(const XmlNode* element);
bool HasElementChildren(const XmlNode* element);
// The first child element of that name, or null.
XmlNode* Child(const XmlNode* element, std::string_view name);
XmlNode* FirstElement(const XmlNode* node);  // the node itself or the next element after it
XmlNode* NextElement(const XmlNode* element);
XmlNode* FirstChildElement(const XmlNode* element);

// The record an element lies in: the nearest element (itself included) with a child <Type> or
// <Tag>, with its name and key ("UnitInfo UNIT_TANK"), or "" when there is none.
std::string RecordLabel(const XmlNode* element);

}  // namespace generation::mod_check
