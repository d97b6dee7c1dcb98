// The description of a new version that the checking program leaves: plain text lines
//   1. version text, 2. date of the update, 3. download page address,
//   4. size in kilobytes (a decimal integer), 5 and further: the list of changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace updates {

// Downloaded texts are bounded: a description or a list beyond these is refused whole.
inline constexpr size_t kMaxDescriptionBytes = 64 * 1024;
inline constexpr size_t kMaxDescriptionLines = 500;

struct VersionDescription {
  std::string version;
  std::string date;
  std::string download_page;  // empty unless an http or https address
  int64_t size_kb = 0;
  std::vector<std::string> changes;
};

// nullopt when the text is too large, has fewer than four lines or its line 4 is not a
// non-negative integer.
std::optional<VersionDescription> ParseDescription(std::string_view bytes);

// "K div 1024" + "." + "(K mod 1024) × 100 div 1024" with at least two digits: 2048 → "2.00",
// 1536 → "1.50", 100 → "0.09".
std::string MegabytesText(int64_t kilobytes);

}  // namespace updates
