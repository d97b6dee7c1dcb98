/*
 * Finds the NIF file that the 3D preview of a chosen model opens, and builds the viewer's command
 * for it. FindPreviewTarget picks the Model folder: the one named by a confined Model.txt, or else
 * the model's own. It then takes the first line of that folder's Model.ini as a file name and
 * checks that the joined path stays inside the data folder. The status separates four cases:
 * found, missing, unsafe, and nothing to preview. MakePreviewCommand then passes the found path as
 * the viewer's only argument and runs it in that file's folder.
 */
#include "catalogue/model_preview.h"

#include "catalogue/library_paths.h"
#include "catalogue/model_library.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace catalogue {

PreviewTarget FindPreviewTarget(const fs::path& model_folder, const fs::path& data_folder) {
  PreviewTarget result;
  // Empty inputs return the default result: status kNoModelIni and an empty file.
  if (model_folder.empty() || data_folder.empty()) return result;
  fs::path model;
  if (HasFile(model_folder, kModelReferenceFile)) {
    const ModelReference reference =
        ReadModelReferenceFile(LibraryPath(model_folder, kModelReferenceFile));
    // An unconfined reference, or one that reads as empty text, counts as unsafe rather than as
    // nothing to preview.
    if (!reference.confined || reference.source_folder.empty()) {
      result.status = PreviewTargetStatus::kUnsafeName;
      return result;
    }
    // source_folder is L1 + "\" + L2, so the files are taken from <data>/L1/L2/Model.
    model = LibraryPath(data_folder, reference.source_folder + "\\Model");
  } else {
    model = LibraryPath(model_folder, "Model");
  }
  const fs::path ini = model.empty() ? fs::path() : LibraryPath(model, "Model.ini");
  // A missing Model.ini leaves the default kNoModelIni status.
  if (ini.empty() || !platform::IsFile(ini)) return result;
  const std::string name = ReadFirstLine(ini);
  // The line must name a file directly in the Model folder; anything else is reported unsafe
  // before a path is built from it.
  if (!IsSingleName(name)) {
    result.status = PreviewTargetStatus::kUnsafeName;
    return result;
  }
  result.file = LibraryPath(model, name);
  // Names are kept inside their folders; a link on the way may still lead out of the data.
  if (result.file.empty() || !platform::StaysInside(data_folder, result.file)) {
    result.file.clear();
    result.status = PreviewTargetStatus::kUnsafeName;
    return result;
  }
  // A missing file keeps its path in result.file for the caller to report.
  result.status = platform::IsFile(result.file) ? PreviewTargetStatus::kFound
                                                : PreviewTargetStatus::kMissingFile;
  return result;
}

PreviewCommand MakePreviewCommand(const fs::path& viewer, const fs::path& target) {
  return {viewer, {target.string()}, target.parent_path()};
}

}  // namespace catalogue
