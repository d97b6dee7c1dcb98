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
    const fs::path found = c_.mod.DataPath(folder);
    if (found.empty() || !platform::IsDirectory(found)) {
      c_.log.MissingSource(found.empty() ? fs::path(folder) : found);
      return;
    }
    const FormFiles form = LookAtModelFolder(found, folder);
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
    const std::string source = catalogue::ReadModelReference(catalogue::kSourceFolder, model_txt);
    const std::string name = catalogue::ReadModelReference(catalogue::kModelName, model_txt);
    if (name.empty() || source.starts_with("\\") ||
        !catalogue::IsConfinedModelReference(model_txt)) {
      c_.log.Problem("the model reference " + platform::PathToAnsi(model_txt) +
                     " names no model inside the data folder");
      return;
    }
    CopyOnce(
        catalogue::NormalizeArtName(catalogue::ReadModelReference(catalogue::kArtStem, model_txt)),
        source + "\\Model");
  }

 private:
  // The files of a model folder that decide its form; a path is empty when the file is not there.
  struct FormFiles {
    fs::path standard;   // StandartModel.txt
    fs::path reference;  // Model.txt
  };
  // One look at a model folder already found inside the data folder (`relative` is its text)
  // finds both files without ASCII case, the exact spelling first. A link there is followed only
  // while it stays inside the data folder.
  FormFiles LookAtModelFolder(const fs::path& found, const std::string& relative) const {
    FormFiles files;
    std::string standard_name, reference_name;
    const auto better = [](const std::string& name, std::string_view wanted,
                           const std::string& best) {
      if (!platform::EqualsNoCase(name, wanted)) return false;
      if (best.empty() || name == wanted) return true;
      return best != wanted && name < best;
    };
    std::error_code ec;
    for (fs::directory_iterator it(found, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (better(name, catalogue::kStandardModelFile, standard_name)) standard_name = name;
      if (better(name, catalogue::kModelReferenceFile, reference_name)) reference_name = name;
    }
    const auto file = [&](const std::string& name) {
      if (name.empty()) return fs::path();
      fs::path path = found / name;
      std::error_code status_ec;
      if (fs::is_symlink(fs::symlink_status(path, status_ec))) {
        path = c_.mod.DataPath(relative + "\\" + name);
      }
      return !path.empty() && platform::IsFile(path) ? path : fs::path();
    };
    files.standard = file(standard_name);
    files.reference = file(reference_name);
    return files;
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
