/*
 * Builds a plain-text configuration report: the data and game versions, the folders, every unit
 * grid row, the lines of development, the numbered options in report order and the external
 * components' settings, one CRLF-prefixed line each. InstallReportBuilder gives the error
 * processor a closure that gathers fresh inputs when called and passes them to
 * BuildConfigurationReport. That function catches any exception from Build and returns whatever
 * text Build had appended by then.
 */
#include "config/configuration_report.h"

#include <string_view>
#include <utility>

#include "config/option_catalogue.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace config {
namespace {

// True gives "-1" and false gives "0", so a checked box reads "1=-1" in the report.
std::string Boolean(bool value) { return value ? "-1" : "0"; }

// Wraps the text in double quotes and leaves the text itself unchanged.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Picks the control reading by the option's kind: a check box gives -1 or 0, a counter gives its
// up-down position, and a list gives its selected index, which is -1 when nothing is selected. A
// kind outside the three enumerators skips every case and yields an empty value.
std::string ReportValue(const OptionControls& controls, const OptionInfo& option) {
  switch (option.kind) {
    case OptionKind::kCheckBox:
      return Boolean(controls.IsChecked(option.control));
    case OptionKind::kCounter:
      return std::to_string(controls.Position(option.control));
    case OptionKind::kList:
      return std::to_string(controls.ItemIndex(option.control));
  }
  return {};
}

// Overwrites out, so the report holds nothing from an earlier build.
void Build(const OptionControls& controls, const ReportInputs& inputs, std::string& out) {
  // Each line is appended whole, so a failure leaves the lines before it.
  auto line = [&out](std::string_view text) {
    out += "\r\n";
    out += text;
  };
  // Every line starts with a CRLF and out already holds one, so the report opens with two empty
  // lines before the XML version.
  out = "\r\n";
  line(inputs.xml_version);
  line(inputs.data_version);
  line("Civ.exe.vers " + inputs.game_version);
  line("");
  line(inputs.auto_config ? "AutoConfig On" : "AutoConfig Off");
  line("InfoLang - " + std::to_string(inputs.info_lang));
  line("PatchToGameDir: " + Quoted(inputs.game_folder));
  line("PatchToSettingsDir: " + Quoted(inputs.settings_folder));
  line("NifSkopePatch: " + Quoted(inputs.nifskope_path));
  line("");
  // Sections follow kGrids order: change model, air, navy, land and flags.
  for (const GridInfo& grid : Grids()) {
    line("[" + std::string(grid.section) + "]");
    const int rows = controls.RowCount(grid.grid);
    // Row 0 is the title row, so rows run from 1 to RowCount inclusive; a grid with no rows prints
    // only its section header.
    for (int row = 1; row <= rows; ++row) {
      line(controls.RowKey(grid.grid, row) + "=" + controls.RowValue(grid.grid, row));
    }
  }
  line("[Settings change lines of development]");
  for (const LineItemInfo& item : LineItems()) {
    // Headings have an empty key and are skipped, so only the 10 option items are written, with
    // keys "1" to "8", "92" and "93".
    if (!item.heading()) {
      line(std::string(item.key) + "=" + Boolean(controls.IsItemChecked(kLinesList, item.item)));
    }
  }
  line("[Settings other options]");
  for (int key : ReportOrder()) {
    line(std::to_string(key) + "=" + ReportValue(controls, *FindOption(key)));
  }
  line("[Settings of EXACT]");
  // With no external settings the section header is still written, with no lines under it.
  if (const ExternalSettings* external = controls.external_settings()) {
    for (const ExternalSetting& setting : external->Settings()) {
      line(setting.key + "=" +
           (setting.boolean ? Boolean(setting.value != 0) : std::to_string(setting.value)));
    }
  }
}

}  // namespace

// Gives "Unknown" when the file can't be read, has no lines, or has an empty first line.
std::string FirstLineOrUnknown(const std::filesystem::path& file) {
  const auto bytes = platform::ReadFileBytes(file);
  if (!bytes) return "Unknown";
  const auto lines = platform::SplitLines(*bytes);
  if (lines.empty() || lines.front().empty()) return "Unknown";
  return lines.front();
}

void ReadDataVersions(const std::filesystem::path& data_folder, ReportInputs& inputs) {
  auto first_line = [&](std::string_view relative) {
    // A relative path that doesn't resolve inside the data folder also yields "Unknown".
    const auto path = platform::ResolveInside(data_folder, relative);
    return path ? FirstLineOrUnknown(*path) : std::string("Unknown");
  };
  inputs.xml_version = first_line("XML\\Civ4_XML_Version.ini");
  inputs.data_version = first_line("DataVersion.ini");
}

// If Build throws, the lines appended before the throw are the report.
std::string BuildConfigurationReport(const OptionControls& controls, const ReportInputs& inputs) {
  std::string report;
  try {
    Build(controls, inputs, report);
  } catch (...) {
    // Reporting an error must not raise another one: what was built is the report.
  }
  return report;
}

void InstallReportBuilder(errors::ErrorProcessor& processor, const OptionControls& controls,
                          std::function<ReportInputs()> inputs) {
  // Controls are captured by reference, so they must outlive every call of the installed builder.
  // The inputs callback is moved into the closure.
  processor.set_report_builder([&controls, inputs = std::move(inputs)] {
    ReportInputs values;
    try {
      // An empty callback, or one that throws, leaves default-constructed inputs, so the report is
      // still built from the controls.
      if (inputs) values = inputs();
    } catch (...) {
    }
    return BuildConfigurationReport(controls, values);
  });
}

}  // namespace config
