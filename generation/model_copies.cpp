#include "generation/model_copies.h"

#include <set>
#include <string>

#include "catalogue/library_paths.h"
#include "catalogue/model_library.h"
#include "catalogue/unit_catalogue.h"
#include "errors/guard.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace generation {
namespace {

constexpr char kUnitsArt[] = "Assets\\Art\\Units\\";

// The lists in the order their models are copied.
constexpr int kListOrder[] = {catalogue::kStandardUnits, catalogue::kAirUnits, catalogue::kSeaUnits,
                              catalogue::kLandUnits};

class ModelCopier {
 public:
  explicit ModelCopier(StageContext& c) : c_(c) {}

  // The model `model` chosen for row `row` of the kind's list.
  void Copy(int kind, int row, const std::string& model) {
    const std::string unit = catalogue::UnitIdentifier(kind, row);
    if (!catalogue::IsSingleName(model)) {
      c_.log.Problem("the model " + model + " of " + unit + " is not a folder name");
      return;
    }
    // Every path is a text relative to the data folder, resolved by the mod's writer: without
    // ASCII case, and refused when it leads out of the data folder, also through a link.
    const std::string folder =
        std::string(catalogue::LibraryFolder(kind)) + "\\" + unit + "\\" + model;
    if (c_.mod.DataFolder(folder).empty()) {
      const fs::path found = c_.mod.DataPath(folder);
      c_.log.MissingSource(found.empty() ? fs::path(folder) : found);
      return;
    }
    const FormFiles form = LookAtModelFolder(folder);
    if (!form.standard.empty()) {
      // One of the game's own models: its record is the game's, it has no files of its own.
      c_.mod.MakeFolder(kUnitsArt + catalogue::NormalizeArtName(unit + "_" + model));
      return;
    }
    const fs::path& model_txt = form.reference;
    if (model_txt.empty()) {
      CopyOnce(catalogue::NormalizeArtName(unit + "_" + model), folder + "\\Model");
      return;
    }
    // One read of the file gives all its readings.
    const catalogue::ModelReference reference = catalogue::ReadModelReferenceFile(model_txt);
    if (reference.model_name.empty() || reference.source_folder.starts_with("\\") ||
        !reference.confined) {
      c_.log.Problem("the model reference " + platform::PathToAnsi(model_txt) +
                     " names no model inside the data folder");
      return;
    }
    CopyOnce(catalogue::NormalizeArtName(reference.art_stem), reference.source_folder + "\\Model");
  }

 private:
  // The files of a model folder that decide its form; a path is empty when the file is not there.
  struct FormFiles {
    fs::path standard;   // StandartModel.txt
    fs::path reference;  // Model.txt
  };
  // The two files in a model folder found inside the data folder (`relative` is its text),
  // without ASCII case, the exact spelling first. A link there is followed only while it stays
  // inside the data folder.
  FormFiles LookAtModelFolder(const std::string& relative) const {
    return {c_.mod.DataFile(relative + "\\" + std::string(catalogue::kStandardModelFile)),
            c_.mod.DataFile(relative + "\\" + std::string(catalogue::kModelReferenceFile))};
  }

  // A model folder shared by several units is copied for the first of them.
  void CopyOnce(const std::string& art_folder, const std::string& source) {
    if (!copied_.insert(platform::AsciiLower(art_folder)).second) return;
    c_.mod.CopyFolderFromData(source, kUnitsArt + art_folder);
  }

  StageContext& c_;
  std::set<std::string> copied_;  // art folders by their ASCII-lower-case name
};

}  // namespace

void CopyModels(StageContext& c) {
  ModelCopier copier(c);
  for (const int kind : kListOrder) {
    errors::Guarded("03.012-01", [&] {
      const std::string_view grid = catalogue::EditorName(kind);
      for (int row = 1; row <= catalogue::RowCount(kind); ++row) {
        const auto value =
            c.options().GridValue(grid, catalogue::UnitIdentifier(kind, row)).value_or("");
        if (!value.empty() && value != catalogue::DefaultValue(kind)) {
          errors::Guarded("03.011-01", [&] { copier.Copy(kind, row, value); });
        }
        c.log.Step(0);
      }
    });
  }
}

}  // namespace generation
