// The Cyrillic letters of the game's texts as numeric character references. The game's Russian
// fonts place the letters at the code points 192 to 257: А to я at their cp1251 byte values, Ё and
// ё after them at 256 and 257 (not at their byte values 168 and 184, which ISO-8859-1, the
// encoding the text files declare, reads as other signs).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace xmlengine {

struct CyrillicReference {
  unsigned char letter;  // the cp1251 byte
  int code_point;        // written as "&#" + code point + ";"
};

// The 66 letters in the order they are replaced: А to я (0xC0 to 0xFF), then Ё, then ё.
std::span<const CyrillicReference> CyrillicReferences();

// The text with every letter of the table replaced by its reference; other bytes stay.
std::string CyrillicToReferences(std::string_view text);

// `CyrillicToReferences` on every line of a list, under its location code "08.037-01".
void CyrillicToReferences(std::vector<std::string>& lines);

}  // namespace xmlengine
