#include "xmlengine/cyrillic_references.h"

#include <array>

#include "errors/guard.h"

namespace xmlengine {
namespace {

constexpr std::string_view kCode = "08.037-01";

constexpr std::array<CyrillicReference, 66> MakeTable() {
  std::array<CyrillicReference, 66> table{};
  for (int i = 0; i < 64; ++i) {
    table[i] = {static_cast<unsigned char>(0xC0 + i), 192 + i};
  }
  table[64] = {0xA8, 192 + 64};  // Ё
  table[65] = {0xB8, 192 + 65};  // ё
  return table;
}
constexpr std::array<CyrillicReference, 66> kTable = MakeTable();

// The reference of each byte, 0 for a byte that stays.
constexpr std::array<int, 256> MakeLookup() {
  std::array<int, 256> lookup{};
  for (const CyrillicReference& entry : kTable) lookup[entry.letter] = entry.code_point;
  return lookup;
}
constexpr std::array<int, 256> kLookup = MakeLookup();

}  // namespace

std::span<const CyrillicReference> CyrillicReferences() { return kTable; }

// One pass does what replacing the letters one after the other does: no reference holds a letter.
std::string CyrillicToReferences(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const int code_point = kLookup[static_cast<unsigned char>(c)];
    if (code_point == 0) {
      out += c;
    } else {
      out += "&#";
      out += std::to_string(code_point);
      out += ';';
    }
  }
  return out;
}

void CyrillicToReferences(std::vector<std::string>& lines) {
  errors::Guarded(kCode, [&] {
    for (std::string& line : lines) line = CyrillicToReferences(line);
  });
}

}  // namespace xmlengine
