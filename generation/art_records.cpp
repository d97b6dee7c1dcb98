#include "generation/art_records.h"

#include <exception>
#include <optional>
#include <vector>

#include "catalogue/library_paths.h"
#include "catalogue/model_library.h"
#include "catalogue/unit_catalogue.h"
#include "config/option_keys.h"
#include "errors/guard.h"
#include "generation/new_unit_records.h"
#include "generation/new_units.h"
#include "generation/rule_edit_tables.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "xmlengine/anchors.h"
#include "xmlengine/data_path.h"
#include "xmlengine/document_file.h"
#include "xmlengine/record_edit.h"
#include "xmlengine/text_search.h"

namespace generation {
namespace {

namespace keys = config::option_keys;

constexpr char kInd[] = "\t\t\t";
constexpr char kArtFile[] = "Assets\\XML\\Art\\CIV4ArtDefines_Unit.xml";

// A file of the data folder given by its path inside it, resolved with confinement (links that
// lead out of the data folder are refused). Throws when it is refused or missing.
std::string ReadDataFile(const fs::path& data, const fs::path& file) {
  const std::string relative = file.lexically_relative(data).generic_string();
  if (relative.empty() || relative.starts_with("..")) {
    throw xmlengine::PathRefused("outside the data folder: " + file.string());
  }
  return xmlengine::ReadWholeFile(xmlengine::Resolve({data, relative}));
}

// The first line of a file of the data folder; nullopt when it is missing or refused.
std::optional<std::string> DataFirstLine(const fs::path& data, const fs::path& file) {
  if (file.empty()) return std::nullopt;
  try {
    const std::string text = ReadDataFile(data, file);
    return text.substr(0, text.find_first_of("\r\n"));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool Has(const fs::path& folder, std::string_view name) {
  return !folder.empty() && catalogue::HasFile(folder, name);
}

struct ArtLine {
  std::string text;
  bool is_button = false;
};

// The lines a model gives an art record, as the template's art section has them.
std::vector<std::string> TemplateLines(StageContext& c, const catalogue::ModelSource& model,
                                       int kind, int row) {
  std::vector<std::string> lines;
  if (model.files_folder.empty()) return lines;
  const fs::path individual = catalogue::LibraryPath(model.files_folder, "Individual.XML");
  std::string text;
  try {
    text = ReadDataFile(c.mod.data_folder(), individual);
  } catch (const xmlengine::PathRefused& refused) {
    c.log.Problem("the art template " + individual.string() + " is refused: " + refused.what());
    return lines;
  } catch (const std::exception&) {
    return lines;  // a model without its template: the record has its type and button only
  }
  const bool standard_animation = c.options().Checked(keys::kStandardAnimationForNewModels);
  bool copying = false;
  xmlengine::ForEachLoadedLine(text, [&](std::string_view line) {
    if (line == xmlengine::kArtBeginAnchor) {
      copying = true;
    } else if (line == xmlengine::kArtEndAnchor) {
      copying = false;
    } else if (copying && !line.empty()) {
      std::string stored = kInd + std::string("\t");
      for (char ch : line) {
        if (ch != '\t') stored += ch;
      }
      lines.push_back(AnimationLine(std::move(stored), standard_animation, c.mod.data_folder(),
                                    model.files_folder, kind, row));
    }
  });
  return lines;
}

// The fragment's lines as they go into the record: the model's art folder in place of
// PATCH_TO_MODEL, the record's own frame and (unless the model is the game's) its button dropped,
// the shadow and sound elements one tab deeper.
std::vector<std::string> Prepared(const std::vector<std::string>& fragment,
                                  std::string_view art_folder, bool standard) {
  std::vector<std::string> lines;
  for (const std::string& line : fragment) {
    const std::string folded = platform::AsciiLower(line);
    if (folded.find("<unitartinfo>") != std::string::npos ||
        folded.find("</unitartinfo>") != std::string::npos ||
        folded.find("<type>") != std::string::npos ||
        (!standard && folded.find("<button>") != std::string::npos)) {
      continue;
    }
    std::string text = ReplaceFolded(line, "PATCH_TO_MODEL", art_folder);
    for (const char* deeper :
         {"<shadownif>", "<shadowattachnode>", "<fshadowscale>", "<audiorunt", "<texture>",
          "<fwidth>", "<flength>", "<ftaper>", "<ffadestarttime>", "<ffadefalloff>"}) {
      if (folded.find(deeper) != std::string::npos) {
        text = "\t" + text;
        break;
      }
    }
    if (WithoutBlanks(text).empty()) continue;
    lines.push_back(std::move(text));
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

// The content of the record of the working document whose key line contains the first line of
// StandartModel.txt, re-indented.
std::vector<std::string> StandardLines(StageContext& c, OpenGameFile& file,
                                       const catalogue::ModelSource& model) {
  const std::string key =
      DataFirstLine(c.mod.data_folder(),
                    catalogue::LibraryPath(model.folder, catalogue::kStandardModelFile))
          .value_or("");
  std::vector<std::string> lines;
  if (WithoutBlanks(key).empty()) return lines;
  for (const std::string& line : CopyKeyedRecords(
           file.document(), file.Index(xmlengine::KeyKind::kType), WithoutBlanks(key), {})) {
    std::string stored = kInd + std::string("\t");
    for (char ch : line) {
      if (ch != '\t') stored += ch;
    }
    lines.push_back(std::move(stored));
  }
  return lines;
}

// A new unit's art record is always written, since the unit's record names it: when the model's
// folder is missing, or its lines would break the file, the record holds the type and the button.
void NewUnitArt(StageContext& c, OpenGameFile& file, const NewUnit& unit, std::string_view value) {
  auto model = catalogue::ResolveModel(c.mod.data_folder(), unit.kind, unit.row, value);
  const fs::path shown = c.mod.ModRelative(kArtFile);
  if (!model) {
    c.log.Problem("the new unit " + unit.identifier + " has only its type and button in " +
                  shown.string() + ": no model " + std::string(value));
    model.emplace();
    model->art_folder =
        "Art/Units/" + catalogue::NormalizeArtName(unit.identifier + "_" + std::string(value));
  }
  const bool standard = model->form == catalogue::ModelForm::kStandard;
  std::vector<std::string> lines = {
      kInd + std::string("<UnitArtInfo>"),
      kInd + std::string("\t<Type>") + catalogue::NewUnitArtTag(unit.kind, unit.row) + "</Type>"};
  if (!standard)
    lines.push_back(kInd + std::string("\t<Button>") + model->art_folder + "/Button.dds</Button>");
  const size_t head = lines.size();
  const std::vector<std::string> fragment =
      standard ? StandardLines(c, file, *model) : TemplateLines(c, *model, unit.kind, unit.row);
  for (std::string& line : Prepared(fragment, model->art_folder, standard)) {
    lines.push_back(std::move(line));
  }
  lines.push_back(kInd + std::string("</UnitArtInfo>"));
  std::string text = Joined(lines);
  if (!IsBalancedMarkup(text)) {
    c.log.Problem("the art of the new unit " + unit.identifier + " (" + std::string(value) +
                  ") is not balanced markup: its record has only its type and button");
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(head), lines.end() - 1);
    text = Joined(lines);
  }
  xmlengine::Document& document = file.document();
  const size_t closing =
      xmlengine::FindEditLine(document, "</UnitArtInfos>", 0, document.size(), /*last=*/true);
  if (closing == xmlengine::Document::npos) {
    c.log.Missed(shown, "no line </UnitArtInfos>");
    return;
  }
  document.Insert(closing, text);
  file.DropIndex();
}

// The elements a replaced standard unit's model supplies, written over the same single-line
// elements of the game's art record; elements it does not supply stay.
void ChangedModelArt(StageContext& c, OpenGameFile& file, int row, std::string_view value) {
  const auto model =
      catalogue::ResolveModel(c.mod.data_folder(), catalogue::kStandardUnits, row, value);
  const fs::path shown = c.mod.ModRelative(kArtFile);
  if (!model) {
    c.log.Problem("the model " + std::string(value) + " of " +
                  catalogue::UnitIdentifier(catalogue::kStandardUnits, row) + " is missing");
    return;
  }
  const bool standard = model->form == catalogue::ModelForm::kStandard;
  std::vector<std::string> lines;
  const std::string standard_button = catalogue::StandardButton(row);
  if (!standard) {
    lines.push_back(
        c.options().Checked(keys::kStandardIconsForReplacedModels) && standard_button != "none"
            ? kInd + std::string("\t") + standard_button
            : kInd + std::string("\t<Button>") + model->art_folder + "/Button.dds</Button>");
  }
  const std::vector<std::string> fragment =
      standard ? StandardLines(c, file, *model)
               : TemplateLines(c, *model, catalogue::kStandardUnits, row);
  for (std::string& line : Prepared(fragment, model->art_folder, standard)) {
    lines.push_back(std::move(line));
  }
  const std::string key = platform::AsciiLower(
      "<Type>" + catalogue::StandardClassName(catalogue::kArtDefine, row) + "</Type>");
  xmlengine::KeyIndex& index = file.Index(xmlengine::KeyKind::kType);
  for (const std::string& line : lines) {
    const size_t open = line.find('<');
    const size_t close = line.find('>', open);
    if (open == std::string::npos || close == std::string::npos) continue;
    const std::string tag = line.substr(open, close - open + 1);
    // Only a line that is one whole element replaces a line that is one whole element.
    if (tag.find('/') != std::string::npos ||
        xmlengine::FindEditLine(xmlengine::Document(line), tag, 0, 1) ==
            xmlengine::Document::npos) {
      continue;
    }
    const auto result = xmlengine::ApplyLineEdit(file.document(), index, {key, true, tag, line});
    if (result.records == 0) {
      c.log.Missed(shown, "no record " + key);
      return;
    }
  }
}

}  // namespace

std::string AnimationLine(std::string line, bool standard_animation, const fs::path& data_folder,
                          const fs::path& template_folder, int kind, int row) {
  if (!standard_animation || platform::AsciiLower(WithoutBlanks(line)) != "<kfm></kfm>") {
    return line;
  }
  if (Has(template_folder, "Not_KFM.ini")) return line;
  const std::string indentation = line.substr(0, line.find('<'));
  // Read through the data folder's confinement: a link that leads out of it counts as no file.
  if (const auto alternative =
          Has(template_folder, "Alt_KFM.ini")
              ? DataFirstLine(data_folder, catalogue::LibraryPath(template_folder, "Alt_KFM.ini"))
              : std::nullopt) {
    const size_t first = alternative->find_first_not_of(" \t");
    if (first == std::string::npos || !IsBalancedMarkup(*alternative)) return line;
    // Only the blanks around the line go: a path may hold a space.
    return indentation +
           alternative->substr(first, alternative->find_last_not_of(" \t") - first + 1);
  }
  return indentation + catalogue::StandardAnimation(kind, row);
}

void BuildArtDefinesFile(StageContext& c) {
  errors::Guarded("08.051-01", [&] {
    const auto& o = c.options();
    const std::string base = o.DllComponentOn() && o.RevolutionDcm()
                                 ? "XML\\RevolutionDCM\\CIV4ArtDefines_Unit.xml"
                                 : "XML\\CIV4ArtDefines_Unit.xml";
    OpenGameFile& file = c.mod.Create(kArtFile, base);
    // The units the unit-file step kept: a readable template that names a game record (when the
    // unit file's base cannot be read, that step has reported it; the templates decide alone).
    std::vector<NewUnit> units = ReadNewUnits(c, /*report=*/false);
    const fs::path units_base = c.mod.DataPath(UnitFileBase(o));
    if (const auto bytes =
            units_base.empty() ? std::nullopt : platform::ReadFileBytes(units_base)) {
      units = WithBaseRecords(c, xmlengine::Document(*bytes), std::move(units), /*report=*/false);
    }
    // One step per grid (08.050-01), one record each (08.049-01).
    for (int kind = catalogue::kAirUnits; kind <= catalogue::kLandUnits; ++kind) {
      errors::Guarded("08.050-01", [&] {
        for (const NewUnit& unit : units) {
          if (unit.kind != kind) continue;
          const auto value =
              o.GridValue(catalogue::EditorName(unit.kind), unit.identifier).value_or("");
          errors::Guarded("08.049-01", [&] {
            NewUnitArt(c, file, unit, value);
            return true;
          });
        }
        return true;
      });
    }
    errors::Guarded("08.050-01", [&] {
      const std::string_view grid = catalogue::EditorName(catalogue::kStandardUnits);
      for (int row = 1; row <= catalogue::RowCount(catalogue::kStandardUnits); ++row) {
        const auto value =
            o.GridValue(grid, catalogue::UnitIdentifier(catalogue::kStandardUnits, row));
        if (!value || *value == catalogue::kStandart || value->empty()) continue;
        errors::Guarded("08.049-01", [&] {
          ChangedModelArt(c, file, row, *value);
          return true;
        });
      }
      return true;
    });
    return true;
  });
}

}  // namespace generation
