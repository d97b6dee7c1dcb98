// The engine's state and the record operations.
#include "xmlengine/engine.h"

#include <stdexcept>
#include <vector>

#include "errors/error_processor.h"
#include "errors/guard.h"
#include "platform/paths.h"
#include "platform/system_error.h"
#include "platform/text.h"
#include "xmlengine/codes.h"
#include "xmlengine/document_file.h"
#include "xmlengine/text_search.h"

namespace xmlengine {
namespace {

// A search text that is exactly this string blanks the whole span of each selected record instead
// of replacing a pattern.
constexpr std::string_view kDeleteFully = "[DELETE_FULLY]";
// When the first line of a search text with several lines is exactly this, that line is dropped
// and the remaining lines are replaced together as one block.
constexpr std::string_view kMultiMode = "[MULTIMODE]";

// Case is ignored, so a line starting with "<?XML" also counts as the declaration.
bool IsXmlDeclaration(std::string_view line) { return platform::StartsWithNoCase(line, "<?xml"); }

void PutEditHeader(Document& document) {
  const size_t at = !document.empty() && IsXmlDeclaration(document.line(0)) ? 1 : 0;
  // The three header lines are joined by two CR LF and end with none, so Insert cuts them into
  // exactly three lines.
  document.Insert(at, std::string(kEditHeader[0]) + "\r\n" + std::string(kEditHeader[1]) + "\r\n" +
                          std::string(kEditHeader[2]));
}

}  // namespace

// Three tabs is the default, and it also sets the line break prefix that FortsBlock uses.
Engine::Engine() { SetIndentation("\t\t\t"); }

// Only addresses are kept, so the document and index must outlive every later call that uses them.
void Engine::SetWorking(Document& document, KeyIndex& index) {
  working_document_ = &document;
  working_index_ = &index;
}

void Engine::SetReference(Document& document, KeyIndex& index) {
  reference_document_ = &document;
  reference_index_ = &index;
}

void Engine::SetIndentation(std::string_view indentation) {
  indentation_ = std::string(indentation);
  // CR LF followed by the indentation, the prefix of every line that FortsBlock builds.
  line_break_indentation_ = "\r\n" + indentation_;
}

Document& Engine::Working() const {
  // SetWorking must have been called first; a missing document throws instead of being
  // dereferenced.
  if (!working_document_) throw std::logic_error("the engine has no working document");
  return *working_document_;
}

KeyIndex& Engine::WorkingIndex() const {
  if (!working_index_) throw std::logic_error("the engine has no working key index");
  return *working_index_;
}

// The document is tagged first: the index's own scan and every record operation after it search
// the lines' tag codes before their text.
void Engine::BuildKeyIndex(KeyKind kind, Which which) {
  errors::Guarded(codes::kBuildKeyIndex, [&] {
    if (which == Which::kWorking) {
      Working().TagLines();
      WorkingIndex().Build(Working(), kind);
      return;
    }
    // Any other value of `which` uses the reference lists, which need both a document and an
    // index.
    if (!reference_document_ || !reference_index_) {
      throw std::logic_error("the engine has no reference lists");
    }
    reference_document_->TagLines();
    reference_index_->Build(*reference_document_, kind);
  });
}

void Engine::SetRecordKey(std::string_view name, bool wrap) {
  errors::Guarded(codes::kSetRecordKey, [&] {
    // With wrap, the name "Foo" becomes "<Class>Foo</Class>", the needle that key lines are
    // matched against in ReplaceInRecordsUnguarded.
    record_key_ = wrap ? "<Class>" + std::string(name) + "</Class>" : std::string(name);
  });
}

size_t Engine::ReplaceInRecords(bool first_only, std::string_view search,
                                std::string_view replacement, std::string_view condition,
                                int64_t offset) {
  // Only the line of the last match is returned; the counts are dropped.
  return ReplaceInRecordsCounted(first_only, search, replacement, condition, offset).line;
}

ReplaceOutcome Engine::ReplaceInRecordsCounted(bool first_only, std::string_view search,
                                               std::string_view replacement,
                                               std::string_view condition, int64_t offset) {
  return errors::Guarded(codes::kReplaceInRecords, [&] {
    return ReplaceInRecordsUnguarded(first_only, search, replacement, condition, offset);
  });
}

ReplaceOutcome Engine::ReplaceInRecordsUnguarded(bool first_only, std::string_view search,
                                                 std::string_view replacement,
                                                 std::string_view condition, int64_t offset) {
  Document& document = Working();
  KeyIndex& index = WorkingIndex();
  ReplaceOutcome outcome;

  // 1. The mode, from the search text's lines.
  const bool delete_fully = search == kDeleteFully;
  std::vector<Needle> pattern;
  PatternMode mode = PatternMode::kSingle;
  if (!delete_fully) {
    bool first_is_multimode = false;
    // first_is_multimode is set only while the pattern is still empty, that is, from the first
    // line alone.
    ForEachLoadedLine(search, [&](std::string_view line) {
      if (pattern.empty()) first_is_multimode = line == kMultiMode;
      pattern.emplace_back(line);
    });
    // One line gives kSingle. For example, "[MULTIMODE]\r\na\r\nb" gives kBlock with pattern {a,
    // b}, while "a\r\nb\r\nc" gives kContext with three needles.
    if (pattern.size() > 1) {
      mode = first_is_multimode ? PatternMode::kBlock : PatternMode::kContext;
      if (first_is_multimode) pattern.erase(pattern.begin());
    }
  }
  const Needle also(condition);
  // The condition applies only to a one-line pattern, as FindPattern requires.
  const Needle* const also_needle = mode == PatternMode::kSingle && !also.empty() ? &also : nullptr;

  // 2. The walk, over the entries that existed when it began.
  const Needle key(record_key_);
  // The count is taken before the walk, so entries added by replacements are not visited; the
  // second bound stops the walk if the index shrinks.
  const size_t entries = index.size();
  for (size_t p = index.NextKeyLineContaining(document, key, 0); p < entries && p < index.size();
       p = index.NextKeyLineContaining(document, key, p + 1)) {
    ++outcome.records_selected;
    if (delete_fully) {
      const LineSpan span = index.WholeSpan(document, p);
      // A record with an empty span counts as selected but not as a replacement.
      if (!span.empty()) {
        index.BlankLines(document, span.begin, span.size());
        ++outcome.replacements;
      }
    } else if (!pattern.empty()) {
      const LineSpan range = index.SearchRange(document, p);
      const size_t j = document.FindPattern(pattern, also_needle, range.begin, range.end);
      if (j != Document::npos) {
        size_t first = j;
        size_t count = 1;
        // In kBlock mode a match at j replaces lines j and j+1 for the pattern {a, b}. In kContext
        // mode with three needles only line j+2, the last matched line, is replaced.
        if (mode == PatternMode::kBlock) {
          count = pattern.size();
        } else if (mode == PatternMode::kContext) {
          first = j + pattern.size() - 1;
        }
        // The lines are replaced and, when their count changed, the entries after p - offset
        // move: with offset 0 those of later records, with 1 the current record's own too.
        index.ReplaceAndShift(document, first, count, replacement,
                              static_cast<int64_t>(p) - offset);
        // This is the match start j, even in kContext mode, where the replaced line lies further
        // down.
        outcome.line = j;
        ++outcome.replacements;
      }
    }
    // first_only stops after the first selected record, whether or not anything was replaced in
    // it.
    if (first_only) break;
  }
  return outcome;
}

void Engine::ShiftKeyIndex(int64_t delta, int64_t position) {
  errors::Guarded(codes::kShiftKeyIndex, [&] { WorkingIndex().Shift(delta, position); });
}

void Engine::InsertKeyIndex(int64_t line) {
  errors::Guarded(codes::kInsertKeyIndex, [&] { WorkingIndex().Insert(line); });
}

bool Engine::RecordExists(std::string_view text, bool type_flag) const {
  return errors::Guarded(codes::kRecordExists, [&] {
    if (!type_flag) return KeyLineContains(text);
    // With type_flag, class tags in the text are rewritten as type tags before the key lines are
    // searched.
    std::string typed = ReplaceAll(text, "<class>", "<type>", true).text;
    typed = ReplaceAll(typed, "</class>", "</type>", true).text;
    return KeyLineContains(typed);
  });
}

bool Engine::KeyLineContains(std::string_view text) const {
  return WorkingIndex().AnyKeyLineContains(Working(), Needle(text));
}

void Engine::RemoveBlankLines(Document& document) {
  errors::Guarded(codes::kRemoveBlankLines, [&] { document.RemoveBlankLines(); });
}

void Engine::InsertEditHeader() {
  errors::Guarded(codes::kInsertEditHeader, [&] { PutEditHeader(Working()); });
}

bool Engine::SaveDocument(const fs::path& folder, std::string_view file_name, Document& document,
                          bool header) {
  // The file name is resolved inside the folder in the writing step, where a refusal belongs.
  return SaveSteps(folder, fs::path(), file_name, document, header);
}

bool Engine::SaveSteps(const fs::path& folder, const fs::path& file, std::string_view name,
                       Document& document, bool header) {
  // Each step is a guarded block of its own; a failure adds the place to the error dump first.
  const auto step = [&](std::string_view code, auto&& body) {
    return errors::Guarded(code, [&] {
      try {
        body();
        return true;
      } catch (...) {
        errors::Processor().AppendExtraInformation("\r\n" + platform::PathToAnsi(folder) + "\r\n" +
                                                   std::string(name));
        throw;
      }
    });
  };
  // The header is put into the document itself, so it is part of the text that is written.
  if (header && !step(codes::kSaveHeader, [&] { PutEditHeader(document); })) return false;
  if (!step(codes::kSaveCreateFolder, [&] {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) throw platform::SystemError("cannot create " + folder.string(), ec.value());
      })) {
    return false;
  }
  if (!step(codes::kSaveWrite, [&] {
        // A given file path is written as it stands; otherwise the name is resolved inside the
        // folder, and a name that leaves the folder is refused.
        if (!file.empty()) {
          WriteDocumentFile(file, document);
          return;
        }
        const auto target = platform::ResolveInside(folder, name);
        if (!target) throw PathRefused("a file name that leaves its folder: " + folder.string());
        WriteDocumentFile(*target, document);
      })) {
    return false;
  }
  // The document is cleared only after a successful write, which also leaves it untagged.
  return step(codes::kSaveClear, [&] { document.Clear(); });
}

std::string Engine::FortsBlock() const {
  const std::string& nl = line_break_indentation_;
  // Without forts_ this is an empty Builds element. Each piece starts with the line break prefix,
  // so the block begins on a new line after whatever precedes it.
  if (!forts_) return nl + "\t<Builds/>";
  return nl + "\t<Builds>" + nl + "\t\t<Build>" + nl + "\t\t<BuildType>BUILD_FORT</BuildType>" +
         nl + "\t\t\t<bBuild>1</bBuild>" + nl + "\t\t</Build>" + nl + "\t</Builds>";
}

}  // namespace xmlengine
