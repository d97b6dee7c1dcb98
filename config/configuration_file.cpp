/*
 * Turns the controls' state into initialisation-file text and reads such a file back through the
 * option rules. ConfigurationText writes the Main keys, the grid rows, the line items and the
 * options in WriteOrder(), then the external components' sections. ReadConfiguration holds the
 * shared loading flag while a Reader applies the grids, lines and options in that order. It then
 * reads the external settings and applies the consistency rules. The flag is released before the
 * ConfigurationRead event. The reading runs under errors::Guarded, so an out-of-range counter
 * throws, ends the reading and makes it return false.
 */
#include "config/configuration_file.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "config/option_catalogue.h"
#include "config/option_keys.h"
#include "errors/guard.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace config {
namespace {

std::string LineKeyOf(const LineItemInfo& item) { return std::string(item.key); }

std::string FileValue(const OptionControls& controls, const OptionInfo& option) {
  switch (option.kind) {
    case OptionKind::kCheckBox:
      return controls.IsChecked(option.control) ? "1" : "0";
    case OptionKind::kCounter:
      return std::to_string(controls.Position(option.control));
    case OptionKind::kList:
      return std::to_string(controls.ItemIndex(option.control));
  }
  // A kind outside the three cases writes an empty value.
  return {};
}

}  // namespace

std::string ConfigurationText(const OptionControls& controls) {
  platform::IniFile file;
  file.Set(kMainSection, "File", kFileMarker);
  file.Set(kMainSection, "Version", kFileVersion);
  file.Set(kMainSection, "ProgramVersion", kProgramVersion);
  for (const GridInfo& grid : Grids()) {
    const int rows = controls.RowCount(grid.grid);
    // Rows are numbered from 1 up to RowCount.
    for (int row = 1; row <= rows; ++row) {
      file.Set(grid.section, controls.RowKey(grid.grid, row), controls.RowValue(grid.grid, row));
    }
  }
  for (const LineItemInfo& item : LineItems()) {
    // Headings have no check state of their own and get no key.
    if (!item.heading()) {
      file.SetBool(kLinesSection, LineKeyOf(item), controls.IsItemChecked(kLinesList, item.item));
    }
  }
  for (int key : WriteOrder()) {
    file.Set(kOptionsSection, std::to_string(key), FileValue(controls, *FindOption(key)));
  }
  // The external components' section is written even when empty, so that the file has every
  // section of its layout. A listed check box and its list share one key, the list's index
  // written last; the box's own state goes into a section of its own, which earlier versions
  // pass over.
  const ExternalSettings* external = controls.external_settings();
  std::vector<ExternalSetting> settings;
  if (external) settings = external->Settings();
  // With no external object, or one with no settings, only a bare section header is appended to
  // the serialized text, and the listed-boxes section is left out.
  if (settings.empty()) return file.Serialize() + "[" + std::string(kExactSection) + "]\r\n";
  for (const ExternalSetting& setting : settings) {
    file.Set(kExactSection, setting.key, std::to_string(setting.value));
  }
  // Reached only when settings is non-empty, which means external was non-null.
  for (const ExternalSetting& setting : external->ListedCheckBoxes()) {
    file.Set(kExactListedSection, setting.key, std::to_string(setting.value));
  }
  return file.Serialize();
}

namespace {

// Rejects empty text, "." and "..", and any slash or backslash, so each value adds exactly one
// level to a path.
bool IsSingleName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("\\/") == std::string_view::npos;
}

// Sets the loading flag for its life, or until released.
class LoadingScope {
 public:
  // Release may run early; the destructor then clears the flag a second time, which changes
  // nothing.
  LoadingScope() { CurrentConfiguration().loading = true; }
  ~LoadingScope() { Release(); }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;
  void Release() { CurrentConfiguration().loading = false; }
};

class Reader {
 public:
  Reader(OptionRules& rules, const platform::IniFile& file, const ReadContext& context)
      : rules_(rules), controls_(rules.controls()), file_(file), context_(context) {}

  void ReadGrids() {
    const auto grids = Grids();
    ReadGrid(grids[0]);  // change model
    // Index 0 and index 4 are read first; indices 1 to 3 are the new-unit grids handled by the two
    // passes below.
    ReadGrid(grids[4]);  // flags
    // The new-unit grids: collapsed groups first, then the open ones with their descriptions.
    for (bool open_pass : {false, true}) {
      for (const GridInfo& grid : grids.subspan(1, 3)) {
        // Without a group_open callback every grid counts as collapsed: it is read in the first
        // pass and its description is not refreshed.
        const bool open = context_.group_open && context_.group_open(grid.grid);
        if (open != open_pass) continue;
        ReadGrid(grid);
        if (open) rules_.events().RefreshGridDescription(grid.grid);
      }
    }
  }

  void ReadLines() {
    for (const LineItemInfo& item : LineItems()) {
      if (item.heading()) continue;
      const bool current = controls_.IsItemChecked(kLinesList, item.item);
      // A missing key keeps the current state. Only items that change are set, and LinesClicked
      // then applies their dependents once.
      const bool value = file_.GetBool(kLinesSection, LineKeyOf(item), current);
      if (value != current) controls_.SetItemChecked(kLinesList, item.item, value);
    }
    rules_.LinesClicked();
  }

  void ReadOptions() {
    for (int key : ReadOrder()) {
      const OptionInfo& option = *FindOption(key);
      const std::string name = std::to_string(key);
      switch (option.kind) {
        case OptionKind::kCheckBox:
          // Set through the rules, not the controls, so the click rules update the dependent
          // controls.
          rules_.SetCheckBox(option.control, file_.GetBool(kOptionsSection, name,
                                                           controls_.IsChecked(option.control)));
          break;
        case OptionKind::kCounter:
          ReadCounter(option, name);
          break;
        case OptionKind::kList:
          ReadList(option, name);
          break;
      }
      // The variant's click rule runs as soon as its list is read, so keys later in ReadOrder()
      // see its effect.
      if (key == option_keys::kDllVariantList) rules_.DllVariantClicked();
    }
  }

 private:
  void ReadGrid(const GridInfo& grid) {
    const int rows = controls_.RowCount(grid.grid);
    for (int row = 1; row <= rows; ++row) {
      const std::string identifier = controls_.RowKey(grid.grid, row);
      const auto value = file_.Get(grid.section, identifier);
      // Without an acceptor, no grid value is taken.
      if (!value || !context_.accept) continue;
      if (context_.accept(grid.grid, identifier, *value)) {
        controls_.SetRowValue(grid.grid, row, *value);
      }
    }
  }

  void ReadCounter(const OptionInfo& option, const std::string& name) {
    const bool present = file_.HasKey(kOptionsSection, name);
    const bool missile_evasion = option.key == option_keys::kCruiseMissileEvasionPercent;
    // An absent key leaves the counter as it is, except for the missile-evasion counter, which
    // gets kKey9Default (100).
    if (!present && !missile_evasion) return;
    const int64_t fallback = missile_evasion ? kKey9Default : controls_.Position(option.control);
    const int64_t value = file_.GetInt(kOptionsSection, name, fallback);
    if (value < kCounterMin || value > kCounterMax) {
      // The exception reaches the Guarded call in ReadConfiguration. A stored 40000 therefore
      // stops the reading here, and the keys already read stay set.
      throw std::out_of_range("counter " + name + " out of range: " + std::to_string(value));
    }
    // Into the clamp range before the counter takes it: its edit keeps only as many characters
    // as it has digits, so "-5" would stand there as "-", which the consistency check cannot read
    // (it would stop, leaving every later counter unclamped), while the position behind it went
    // on into the game files.
    rules_.SetCounter(option, static_cast<int>(std::clamp<int64_t>(value, option.counter.clamp_min,
                                                                   option.counter.clamp_max)));
  }

  void ReadList(const OptionInfo& option, const std::string& name) {
    const int current = controls_.ItemIndex(option.control);
    int64_t value = file_.GetInt(kOptionsSection, name, current);
    // An index the list does not hold selects nothing, as the list itself would.
    if (value < -1 || value >= controls_.ItemCount(option.control)) value = -1;
    if (value != current) controls_.SetItemIndex(option.control, static_cast<int>(value));
  }

  OptionRules& rules_;
  OptionControls& controls_;
  const platform::IniFile& file_;
  const ReadContext& context_;
};

}  // namespace

ConfigurationState& CurrentConfiguration() {
  // A function-local static, so the main window, the reader and the generator all share one state.
  static ConfigurationState state;
  return state;
}

GridValueAcceptor FolderAcceptor(fs::path data_folder) {
  return [data_folder = std::move(data_folder)](std::string_view grid, std::string_view identifier,
                                                std::string_view value) {
    const GridInfo* option = FindGrid(grid);
    if (!option) return false;
    // The grid's no-choice value is accepted without checking any folder.
    if (value == option->no_choice) return true;
    // One folder name each: a value must not reach another row's or another kind's folders.
    if (!IsSingleName(identifier) || !IsSingleName(value)) return false;
    // For a grid folder "New", identifier "Tank" and value "T34", this is <data>\New\Tank\T34,
    // which must resolve inside the data folder and be a directory.
    const auto folder = platform::ResolveInside(
        data_folder,
        std::string(option->folder) + "\\" + std::string(identifier) + "\\" + std::string(value));
    return folder && platform::IsDirectory(*folder);
  };
}

bool WriteConfiguration(const OptionControls& controls, const fs::path& path) {
  return errors::Guarded("07.004-01", [&] {
    // An exception from building or writing the text becomes false through Guarded, and the
    // controls are not touched.
    platform::WriteFileAtomic(path, ConfigurationText(controls));
    return true;
  });
}

bool ReadConfiguration(OptionRules& rules, const fs::path& path, const ReadContext& context) {
  // Created outside the Guarded call, so its destructor clears the flag even when the reading
  // throws.
  LoadingScope loading;
  return errors::Guarded("07.005-01", [&] {
    const platform::IniFile file = platform::IniFile::Load(path);
    Reader reader(rules, file, context);
    reader.ReadGrids();
    reader.ReadLines();
    reader.ReadOptions();
    if (ExternalSettings* external = rules.controls().external_settings()) external->Read(file);
    // These rules run after every key has been read. Pack options that are not available are
    // cleared, the industrial-era flag turns off the medieval-era one, and CheckOtherSet runs
    // last.
    rules.ClearUnavailablePackOptions();
    if (rules.IsChecked(option_keys::kHorizontalFlagFromIndustrialEra)) {
      rules.SetOption(option_keys::kHorizontalFlagFromMedievalEra, false);
    }
    rules.CheckOtherSet();
    // Released before the events, so handlers they trigger run as they do outside loading.
    loading.Release();
    rules.events().ConfigurationRead();
    const int screen =
        rules.controls().ItemIndex(FindOption(option_keys::kLoadingScreenList)->control);
    // An index of -1 means no screen is selected, so no event is raised.
    if (screen >= 0) rules.events().LoadingScreenSelected(screen);
    return true;
  });
}

}  // namespace config
