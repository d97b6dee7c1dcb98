/*
 * Splits a long unit description into its four statistics lines and the description lines after
 * them. At most kUnitInfoLimit bytes are read.
 */
#include "catalogue/unit_info.h"

#include <fstream>

#include "platform/text.h"

namespace catalogue {

UnitInfo ReadUnitInfo(const std::filesystem::path& file) {
  UnitInfo info;
  std::ifstream in(file, std::ios::binary);
  if (!in) return info;
  // One byte over the limit is requested, so that a longer file shows up as gcount() greater than
  // the limit.
  std::string bytes(kUnitInfoLimit + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kUnitInfoLimit) {
    // Past the limit: keep the whole lines before it.
    bytes.resize(kUnitInfoLimit);
    const std::size_t last_break = bytes.find_last_of('\n');
    // A cut file keeps text only up to its last line break; with no break in the limit, nothing is
    // kept.
    bytes.resize(last_break == std::string::npos ? 0 : last_break + 1);
  }
  std::vector<std::string> lines = platform::SplitLines(bytes);
  std::size_t index = 0;
  for (; index < lines.size() && index < info.statistics.size(); ++index) {
    info.statistics[index] = lines[index];
  }
  // A file of two lines gives statistics_read 2 and no description lines.
  info.statistics_read = static_cast<int>(index);
  for (; index < lines.size(); ++index) info.description.push_back(std::move(lines[index]));
  return info;
}

}  // namespace catalogue
