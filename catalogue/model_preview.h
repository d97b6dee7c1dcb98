// Which file the 3D preview of a chosen model opens: the NIF file named by the first line of
// Model/Model.ini, in the model's own Model folder or, for a model that reuses another one
// (Model.txt), in the Model folder of the model it names.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace catalogue {

namespace fs = std::filesystem;

enum class PreviewTargetStatus {
  kFound,
  kNoModelIni,   // no Model/Model.ini: nothing to preview, and nothing to say about it
  kUnsafeName,   // Model.txt or Model.ini names something outside the data folder
  kMissingFile,  // Model.ini names a NIF file that is not there
};

struct PreviewTarget {
  PreviewTargetStatus status = PreviewTargetStatus::kNoModelIni;
  fs::path file;  // the NIF file when found (or the missing one it names)
};

// `model_folder`: the chosen model's folder in the library (the description panel's); the result
// always lies inside `data_folder`, links included.
PreviewTarget FindPreviewTarget(const fs::path& model_folder, const fs::path& data_folder);

// The viewer's command: its single argument is the NIF file, and it runs in the file's folder.
struct PreviewCommand {
  fs::path program;
  std::vector<std::string> arguments;
  fs::path working_folder;
};
PreviewCommand MakePreviewCommand(const fs::path& viewer, const fs::path& target);

}  // namespace catalogue
