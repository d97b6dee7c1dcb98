// An external component ("EXACT") as the scan found it: what its Info.ini says and the option rows
// its UI script declares. Texts are ANSI, as they stand in the component's files.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace exact {

namespace fs = std::filesystem;

// The program's version number as components state their needs (1.5.0 is 150).
inline constexpr int kProgramVersion = 150;
inline constexpr int kCategoryCount = 7;
// The one forum site whose threads a component may link to (compared over its full length).
inline constexpr std::string_view kForumPrefix = "https://forum.vornak.example/";

// The categories' captions (UTF-8), in selector order; category n is caption n - 1. Russian is the
// designed language; every other interface language gets the English captions.
const std::array<std::string_view, kCategoryCount>& CategoryCaptions(bool russian = true);

enum class RowKind { kCheckBox1, kCheckBox2, kValueEditor1, kValueEditor2, kLabel, kRadioButton };

enum class Alignment { kLeft, kCentre, kRight };

struct ScriptRow {
  RowKind kind = RowKind::kLabel;
  std::string id;       // as written
  std::string english;  // captions, ampersands normalised, without the leading space
  std::string russian;
  std::string hint_english;
  std::string hint_russian;
  // Value editors.
  int minimum = 0;
  int maximum = 0;
  int default_value = 0;
  int step = 1;
  // Sub-option check boxes: the dependency group (the owner's ID when it heads one, else 0).
  int dependency_group = 0;
  // Radio buttons: the exclusive group (the owner's ID); a top-level check box: its own ID.
  int exclusive_group = 0;
  // A top-level check box with a drop-down list; its items (the radio buttons that follow) in
  // both languages.
  bool listed = false;
  std::vector<std::string> items_english;
  std::vector<std::string> items_russian;
  // A radio button that became an item of its owner's list (the row takes no height).
  bool list_item = false;
  Alignment alignment = Alignment::kCentre;

  bool IsSwitch() const {
    return kind == RowKind::kCheckBox1 || kind == RowKind::kCheckBox2 ||
           kind == RowKind::kRadioButton;
  }
  bool IsValueEditor() const {
    return kind == RowKind::kValueEditor1 || kind == RowKind::kValueEditor2;
  }
};

struct ComponentInfo {
  std::string english_name;
  std::string russian_name;
  std::string version;
  int category = 1;  // 1 to 7
  std::string author;
  std::string email;
  std::string forum;
  // Lines 8 to 11: replacement models, models for new units, units for replacement, new units.
  std::array<int, 4> totals{};
};

struct Component {
  std::string folder;  // the folder name below <data>/EXACT: the component's key
  fs::path path;       // the folder on disk
  ComponentInfo info;
  std::vector<ScriptRow> rows;

  // The header bar: name, version and author in the language kind.
  std::string Header(bool russian) const;
  // The forum link is shown: the address starts with the accepted site.
  bool ShowsForum() const;
};

// The key of an option in configurations: folder + "_" + ID.
inline std::string OptionKey(std::string_view folder, std::string_view id) {
  return std::string(folder) + "_" + std::string(id);
}

}  // namespace exact
