// The pieces of text the edit tables build their lines from: elements, key lines and the line
// break of the game's files.
#pragma once

#include <string>
#include <string_view>

namespace generation::edit_text {

inline constexpr char kBreak[] = "\r\n";

// "<tag>value</tag>"
inline std::string Element(std::string_view tag, std::string_view value) {
  return "<" + std::string(tag) + ">" + std::string(value) + "</" + std::string(tag) + ">";
}
inline std::string Element(std::string_view tag, int value) {
  return Element(tag, std::to_string(value));
}

inline std::string Tabs(int n) { return std::string(static_cast<size_t>(n), '\t'); }

// The key lines of a record of a unit class and of a type.
inline std::string ClassKey(std::string_view unit_class) { return Element("Class", unit_class); }
inline std::string TypeKey(std::string_view type) { return Element("Type", type); }

}  // namespace generation::edit_text
