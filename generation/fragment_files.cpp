#include "generation/fragment_files.h"

#include <string>
#include <vector>

#include "errors/guard.h"
#include "generation/xml_nesting.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/system_error.h"
#include "platform/text.h"
#include "xmlengine/codes.h"
#include "xmlengine/engine.h"
#include "xmlengine/text_search.h"

namespace generation {
namespace {

std::string_view Trimmed(std::string_view line) {
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const size_t end = line.find_last_not_of(" \t");
  return line.substr(start, end - start + 1);
}

// The type lines of the records a fragment brings ("<Type>...</Type>"; sound scripts are typed by
// their script id).
std::vector<std::string> BroughtTypes(std::string_view text, xmlengine::KeyKind kind) {
  const std::string_view tag =
      kind == xmlengine::KeyKind::kScriptId ? "<scriptid>" : std::string_view("<type>");
  std::vector<std::string> types;
  xmlengine::ForEachLoadedLine(text, [&](std::string_view line) {
    const std::string_view trimmed = Trimmed(line);
    if (platform::AsciiLower(trimmed).starts_with(tag)) types.emplace_back(trimmed);
  });
  return types;
}

// Whether a line of the document is, but for its indentation, the given line (ASCII case
// ignored).
bool Holds(const xmlengine::Document& document, std::string_view wanted) {
  const std::string lower = platform::AsciiLower(wanted);
  for (size_t n = 0; n < document.size(); ++n) {
    const std::string_view trimmed = Trimmed(document.line(n));
    if (trimmed.size() == lower.size() && platform::AsciiLower(trimmed) == lower) return true;
  }
  return false;
}

}  // namespace

bool InsertDataFragment(StageContext& c, const DataFragment& f) {
  return errors::Guarded(xmlengine::codes::kInsertFragmentFile, [&] {
    const fs::path source = c.mod.DataPath(f.fragment);
    if (source.empty() || !platform::IsFile(source)) {
      c.log.MissingSource(source.empty() ? fs::path(std::string(f.fragment)) : source);
      return false;
    }
    const auto text = platform::ReadFileBytes(source);
    if (!text) throw platform::SystemError("cannot read " + source.string());
    std::string replacement;
    xmlengine::ForEachLoadedLine(*text, [&](std::string_view line) {
      replacement += "\r\n";
      replacement.append(line);
    });
    const bool from_base = !c.mod.ModFileExists(f.target);
    OpenGameFile& file = c.mod.Edit(f.target, f.base);
    const xmlengine::Document before = file.document();
    const fs::path shown = c.mod.ModRelative(f.target);
    for (const std::string& type : BroughtTypes(*text, f.key_kind)) {
      if (Holds(file.document(), type)) {
        c.log.Warning("the fragment " + std::string(f.fragment) + " brings " + type + ", which " +
                      platform::PathToAnsi(shown) + " already holds");
      }
    }
    xmlengine::Engine engine;
    engine.SetWorking(file.document(), file.Index(f.key_kind));
    engine.SetRecordKey(f.record_key, false);
    const xmlengine::ReplaceOutcome done =
        engine.ReplaceInRecordsUnguarded(false, f.after_line, replacement, {}, 0);
    if (done.records_selected == 0) {
      c.log.Missed(shown, std::string(f.fragment) + ": no record " + std::string(f.record_key));
    } else if (done.replacements == 0) {
      c.log.Missed(shown, std::string(f.fragment) + ": no line " + std::string(f.after_line) +
                              " in " + std::string(f.record_key));
    }
    // The lines the fragment brought are past what the index knows: it is built again on next use.
    file.document().RemoveBlankLines();
    file.DropIndex();
    if (!KeepNesting(c, file, before, f.fragment, f.target)) return false;
    // A file the fragment is the first to bring into the mod is marked as the generator's.
    if (from_base) file.header = true;
    return true;
  });
}

}  // namespace generation
