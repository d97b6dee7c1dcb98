// The long description of a new unit (InfoBigEng.txt / InfoBigRus.txt of its unit folder), which
// the unit information window shows: line 1 strength, line 2 movement, line 3 cargo, line 4 cost,
// every further line description text. Plain ANSI text.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace catalogue {

// A description file is a few lines; anything past this is not read.
inline constexpr std::size_t kUnitInfoLimit = 64 * 1024;

struct UnitInfo {
  // How many of the four statistics the file holds (0 when it is missing); the rest are empty.
  int statistics_read = 0;
  std::array<std::string, 4> statistics;  // strength, movement, cargo, cost
  std::vector<std::string> description;   // the lines after the fourth
  bool complete() const { return statistics_read == 4; }
};

// Missing or unreadable file: nothing read. At most kUnitInfoLimit bytes are read; a line cut by
// the limit is left out.
UnitInfo ReadUnitInfo(const std::filesystem::path& file);

}  // namespace catalogue
