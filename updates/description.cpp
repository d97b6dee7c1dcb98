/*
 * Reads a downloaded version description into its fields, and formats kilobyte sizes as megabytes.
 */
#include "updates/description.h"

#include "platform/text.h"
#include "updates/server_settings.h"

namespace updates {

std::optional<VersionDescription> ParseDescription(std::string_view bytes) {
  if (bytes.size() > kMaxDescriptionBytes) return std::nullopt;
  auto lines = platform::SplitLines(bytes);
  if (lines.size() < 4 || lines.size() > kMaxDescriptionLines) return std::nullopt;
  const auto size = platform::ParseInt64(lines[3]);
  if (!size || *size < 0) return std::nullopt;
  VersionDescription description;
  description.version = lines[0];
  description.date = lines[1];
  const std::string page(platform::Trim(lines[2]));
  // An unusable page address leaves download_page empty instead of refusing the description.
  if (IsWebAddress(page)) description.download_page = page;
  description.size_kb = *size;
  description.changes.assign(std::make_move_iterator(lines.begin() + 4),
                             std::make_move_iterator(lines.end()));
  return description;
}

std::string MegabytesText(int64_t kilobytes) {
  // The fraction is cut, not rounded. 3000 KB is 2 with 952 left over, and 95200 / 1024 = 92, so
  // the result is "2.92".
  const int64_t fraction = (kilobytes % 1024) * 100 / 1024;
  std::string digits = std::to_string(fraction);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return std::to_string(kilobytes / 1024) + "." + digits;
}

}  // namespace updates
