/*
 * Classifies and resolves the models of the library. A model folder is standard when it holds the
 * game's model file, a reference when it holds Model.txt, and otherwise an own model with its own
 * files. A reference is read from the first two lines of Model.txt, the source path and the model
 * name. The folder, the model name and the art folder stem are all derived from those two lines,
 * and a reference counts as confined only when the source is confined and the model is a single
 * name. ResolveModel ties this together and turns a unit kind, a row and a model name into the
 * folders the generator copies from.
 */
#include "catalogue/model_library.h"

#include <vector>

#include "catalogue/library_paths.h"
#include "catalogue/unit_catalogue.h"
#include "errors/guard.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace catalogue {
namespace {

// The first two lines of Model.txt; either one is empty when the file is shorter.
struct ReferenceLines {
  std::string source;  // L1
  std::string model;   // L2
};

// An unreadable file gives both lines empty, and a one-line file gives an empty model.
ReferenceLines ReadReferenceLines(const fs::path& model_txt) {
  ReferenceLines lines;
  const auto bytes = platform::ReadFileBytes(model_txt);
  if (!bytes) return lines;
  const std::vector<std::string> all = platform::SplitLines(*bytes);
  if (all.size() > 0) lines.source = all[0];
  if (all.size() > 1) lines.model = all[1];
  return lines;
}

// Both separators count; "Units\AV_Biplane" gives "AV_Biplane", and a string with neither is
// returned whole.
std::string_view LastPathPart(std::string_view path) {
  const size_t separator = path.find_last_of("\\/");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

bool HasDescription(const fs::path& folder) {
  return HasFile(folder, "InfoRus.txt") || HasFile(folder, "InfoEng.txt");
}

}  // namespace

// A description is required first. When Model.txt exists it alone decides, otherwise the standard
// file suffices, otherwise all four own-model files must be present.
bool IsValidModelFolder(const fs::path& folder, const fs::path& data_folder) {
  return errors::Guarded("02.013-01", [&] {
    if (!HasDescription(folder)) return false;
    // The generator copies a referenced model's files whatever else the folder holds, so a
    // reference that leads out of the data folder disqualifies the folder.
    if (const fs::path model_txt = LibraryPath(folder, kModelReferenceFile);
        !model_txt.empty() && platform::IsFile(model_txt)) {
      // An empty data folder makes any reference folder invalid.
      return !data_folder.empty() && IsConfinedModelReference(model_txt);
    }
    if (HasFile(folder, kStandardModelFile)) return true;
    return HasFile(folder, "Individual.XML") && HasFile(folder, "Model\\ModelVersion.ini") &&
           HasFile(folder, "Model\\Model.ini") && HasFile(folder, "Model\\Button.dds");
  });
}

bool IsValidFlagFolder(const fs::path& folder) {
  return errors::Guarded("02.013-02", [&] {
    return HasFile(folder, "Model\\ModelVersion.ini") && HasFile(folder, "Model\\flag.dds");
  });
}

// The order sets precedence: a folder with both the standard file and Model.txt counts as
// standard.
ModelForm FormOf(const fs::path& folder) {
  if (HasFile(folder, kStandardModelFile)) return ModelForm::kStandard;
  if (HasFile(folder, kModelReferenceFile)) return ModelForm::kReference;
  return ModelForm::kOwn;
}

// With source "Units\AV_Biplane" and model "M1", kSourceFolder gives "Units\AV_Biplane\M1",
// kModelName gives "M1" and kArtStem gives "AV_Biplane_M1". Any other reading, or a missing file,
// gives an empty string.
std::string ReadModelReference(int reading, const fs::path& model_txt) {
  return errors::Guarded("08.046-01", [&] {
    if (!platform::IsFile(model_txt)) return std::string();
    const ReferenceLines lines = ReadReferenceLines(model_txt);
    switch (reading) {
      case kSourceFolder:
        return lines.source + "\\" + lines.model;
      case kModelName:
        return lines.model;
      case kArtStem:
        return std::string(LastPathPart(lines.source)) + "_" + lines.model;
      default:
        return std::string();
    }
  });
}

namespace {

// An empty source or an empty model is allowed; only text that is present must be confined or a
// single name.
bool IsConfined(const ReferenceLines& lines) {
  if (!lines.source.empty() && !platform::ConfineRelative(lines.source)) return false;
  return lines.model.empty() || IsSingleName(lines.model);
}

}  // namespace

bool IsConfinedModelReference(const fs::path& model_txt) {
  return IsConfined(ReadReferenceLines(model_txt));
}

// Reads the file once and derives all three names and the confined flag from the same lines. An
// unreadable file returns a default-constructed reference.
ModelReference ReadModelReferenceFile(const fs::path& model_txt) {
  ModelReference reference;
  const auto bytes = platform::ReadFileBytes(model_txt);
  if (!bytes) return reference;
  const ReferenceLines lines = errors::Guarded("08.046-01", [&] {
    ReferenceLines read;
    const std::vector<std::string> all = platform::SplitLines(*bytes);
    if (all.size() > 0) read.source = all[0];
    if (all.size() > 1) read.model = all[1];
    return read;
  });
  reference.source_folder = lines.source + "\\" + lines.model;
  reference.model_name = lines.model;
  reference.art_stem = std::string(LastPathPart(lines.source)) + "_" + lines.model;
  reference.confined = IsConfined(lines);
  return reference;
}

// Spaces are dropped and hyphens become underscores: "Big Gun-2" gives "BigGun_2".
std::string NormalizeArtName(std::string_view text) {
  return errors::Guarded("08.047-01", [&] {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
      if (c == ' ') continue;
      out += c == '-' ? '_' : c;
    }
    return out;
  });
}

std::string ReadFirstLine(const fs::path& path) {
  return errors::Guarded("08.048-01", [&] {
    const auto bytes = platform::ReadFileBytes(path);
    if (!bytes) return std::string();
    // With no line break, npos makes substr return the whole content.
    const size_t end = bytes->find_first_of("\r\n");
    return bytes->substr(0, end);
  });
}

fs::path DescriptionFile(bool long_description, const fs::path& folder, int info_lang) {
  return errors::Guarded("02.009-01", [&] {
    const std::string_view russian = long_description ? "InfoBigRus.txt" : "InfoRus.txt";
    const std::string_view english = long_description ? "InfoBigEng.txt" : "InfoEng.txt";
    // Unless info_lang is 1, the English file is used when it exists. Otherwise the Russian path
    // is returned, even if that file does not exist.
    if (info_lang != 1) {
      const fs::path path = LibraryPath(folder, english);
      if (!path.empty() && platform::IsFile(path)) return path;
    }
    return LibraryPath(folder, russian);
  });
}

std::optional<ModelSource> ResolveModel(const fs::path& data_folder, int kind, int row,
                                        std::string_view model) {
  // A kind outside kAirUnits..kStandardUnits, or a model name that is not a single name, resolves
  // to nothing.
  if (kind < kAirUnits || kind > kStandardUnits || !IsSingleName(model)) return std::nullopt;
  const std::string identifier = UnitIdentifier(kind, row);
  if (identifier.empty()) return std::nullopt;
  const fs::path folder = LibraryPath(data_folder, std::string(LibraryFolder(kind)) + "\\" +
                                                       identifier + "\\" + std::string(model));
  if (folder.empty() || !platform::IsDirectory(folder)) return std::nullopt;

  ModelSource source;
  source.folder = folder;
  source.form = FormOf(folder);
  // A standard model leaves files_folder and art_folder empty. An own model takes both from its
  // own folder, for example "Art/Units/AV_Biplane_M1".
  switch (source.form) {
    case ModelForm::kStandard:
      break;
    case ModelForm::kOwn:
      source.files_folder = folder;
      source.art_folder = "Art/Units/" + NormalizeArtName(identifier + "_" + std::string(model));
      break;
    case ModelForm::kReference: {
      const fs::path model_txt = LibraryPath(folder, kModelReferenceFile);
      source.art_folder = "Art/Units/" + NormalizeArtName(ReadModelReference(kArtStem, model_txt));
      // An unconfined reference keeps its art folder but gets no files folder, so nothing is
      // copied from outside the data folder.
      if (IsConfinedModelReference(model_txt)) {
        source.files_folder =
            LibraryPath(data_folder, ReadModelReference(kSourceFolder, model_txt));
      }
      break;
    }
  }
  return source;
}

}  // namespace catalogue
