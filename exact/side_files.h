// The optional side files of a component that refine its rows: Hints.ini, Depend_groups.ini,
// Combobox_list.ini, Alignment.ini, and an option's ID_<id>/Increment.ini. Each side file is a
// list of lines in which the line "ID=" + the ID (compared without ASCII case) is followed by the
// option's values.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact/component.h"
#include "exact/component_folder.h"

namespace exact {

class SideFiles {
 public:
  enum File { kHints, kDependGroups, kComboboxList, kAlignment, kFileCount };

  explicit SideFiles(const ComponentFolder& folder);

  struct HintTexts {
    std::string russian;
    std::string english;
  };
  // Empty when the file or the entry is missing; throws std::runtime_error when the entry lacks
  // one of its two lines.
  HintTexts Hints(std::string_view id) const;
  // The line after the option's entry is "1".
  bool Marked(File file, std::string_view id) const;
  Alignment LabelAlignment(std::string_view id) const;
  // The first line of ID_<id>/Increment.ini as a step of 1 or more; 1 when missing or not one.
  int Increment(std::string_view id) const;

 private:
  // The lines after the option's entry, nullopt when it has none.
  std::optional<std::vector<std::string>::const_iterator> Entry(File file,
                                                                std::string_view id) const;

  const ComponentFolder& folder_;
  std::vector<std::string> lines_[kFileCount];
};

}  // namespace exact
