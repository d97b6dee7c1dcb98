/*
 * Checks a mod folder of XML files without running the game and gathers the findings into one
 * report. Checker::Run walks the mod's tree and lists its XML files. ReadGame then indexes the
 * game's XML files under each Assets folder and collects the Type and Tag keys of their records
 * into the shared Definitions. A first pass parses every mod file and adds its keys as well, so
 * that a second pass can run the schema, duplicate, reference and art checks against the keys of
 * all files at once. Schemas are looked up per document and parsed once per path, and the findings
 * are finally sorted by file and line.
 */
#include "generation/mod_check/mod_check.h"

#include <libxml/tree.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "generation/mod_check/xdr_schema.h"
#include "generation/mod_check/xml_tree.h"
#include "platform/file_io.h"
#include "platform/text.h"

namespace generation::mod_check {
namespace {

// What a record names by the prefix of the value: the element holding such a value (other than
// the record's own <Type> or <Tag>) refers to a record of that kind.
struct ReferenceKind {
  // The start a value must have to be taken as this kind. No two kinds below share such a start,
  // so at most one kind matches any value.
  std::string_view prefix;
  std::string_view what;
  // Also chooses the key set looked in: a warning kind is checked against Tag keys, an error kind
  // against Type keys (see CheckReferences).
  Severity severity;
};
constexpr ReferenceKind kReferenceKinds[] = {
    {"UNITCLASS_", "unit class", Severity::kError},
    {"UNIT_", "unit", Severity::kError},
    {"TECH_", "technology", Severity::kError},
    {"BUILDINGCLASS_", "building class", Severity::kError},
    {"BUILDING_", "building", Severity::kError},
    {"ART_DEF_UNIT_", "unit art define", Severity::kError},
    {"TXT_KEY_", "text key", Severity::kWarning},
};

// Elements whose values are names of their own, not references: the record's key, a define's
// name, the art style of a civilization's units (UNIT_ARTSTYLE_..., no unit).
bool IsNoReference(std::string_view element) {
  return element == "Type" || element == "Tag" || element == "DefineName" ||
         element == "UnitArtStyleType";
}

bool IsIdentifier(std::string_view text) {
  // Only upper-case ASCII letters, digits and underscores: "UNIT_TANK" passes, while "Unit_Tank",
  // "UNIT TANK" and the empty string do not, so such values are never taken for references.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  // Only `text` is lowered, so `end` must be given in lower case: "Tank.NIF" ends with ".nif", but
  // nothing ends with ".NIF".
  return text.size() >= end.size() &&
         platform::AsciiLower(text.substr(text.size() - end.size())) == end;
}

std::string Lower(std::string_view text) { return platform::AsciiLower(text); }

// The files and folders below a root, by their path relative to it without ASCII case. Links
// are not followed, and only regular files count.
struct Tree {
  std::unordered_map<std::string, fs::path> files;  // lower-case relative path -> path
  std::unordered_set<std::string> folders;          // lower-case relative paths
  std::vector<std::string> xml_files;               // relative paths as spelt, in walk order
  std::vector<std::string> links;                   // relative paths of links passed over
  std::optional<std::string> unreadable;            // a folder that could not be listed
};

// With xml_only set, only XML files enter `files`, while folders are always recorded. An error on
// one entry's status drops that entry; an error while advancing ends the walk and keeps what was
// gathered.
Tree Walk(const fs::path& root, bool xml_only) {
  Tree tree;
  std::error_code ec;
  // skip_permission_denied passes over folders that may not be opened instead of failing the whole
  // walk.
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
  if (ec) {
    tree.unreadable = root.string() + ": " + ec.message();
    return tree;
  }
  for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) {
      tree.unreadable = it->path().string() + ": " + ec.message();
      break;
    }
    // symlink_status reports a link as a link rather than as its target, which keeps links out of
    // `files` and `folders`.
    const fs::file_status status = it->symlink_status(ec);
    if (ec) continue;
    // generic_string gives '/' separators on every platform, e.g. "Assets/XML/Units/A.xml", the
    // form the rest of the checker compares against.
    std::string relative = it->path().lexically_relative(root).generic_string();
    if (fs::is_directory(status)) {
      tree.folders.insert(Lower(relative));
      continue;
    }
    const bool xml = EndsWithNoCase(relative, ".xml");
    // Only links whose names end in .xml are kept, to be reported as unchecked files; other links
    // are dropped without a word.
    if (fs::is_symlink(status)) {
      if (xml) tree.links.push_back(std::move(relative));
      continue;
    }
    if (!fs::is_regular_file(status)) continue;  // a FIFO or a device is never opened
    if (xml_only && !xml) continue;
    if (xml) tree.xml_files.push_back(relative);
    // Keyed in lower case so that lookups ignore case; when two paths differ only in case, emplace
    // keeps the one walked first.
    tree.files.emplace(Lower(relative), it->path());
  }
  return tree;
}

// The child of `folder` named `name` without ASCII case, or nullopt.
std::optional<fs::path> ChildNoCase(const fs::path& folder, std::string_view name) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  std::optional<fs::path> found;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string entry = it->path().filename().string();
    // An exact spelling wins at once; otherwise the first entry equal without case, in listing
    // order, is kept. A listing error ends the search with whatever was found so far.
    if (entry == name) return it->path();
    if (!found && Lower(entry) == Lower(name)) found = it->path();
  }
  return found;
}

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  // The first test is true for a real folder and the second follows links, so a link to a folder
  // counts too; an error makes a test false.
  return fs::is_directory(fs::symlink_status(path, ec)) || fs::is_directory(path, ec);
}

// Calls `visit` on each record of the document: the outermost elements with a child <Type> or
// <Tag>, whatever the depth of their container.
template <typename Visit>
void ForEachRecord(const XmlNode* element, const Visit& visit) {
  for (const XmlNode* child = FirstChildElement(element); child != nullptr;
       child = NextElement(child)) {
    // <Type> is tried before <Tag>, and only a leaf key counts: a <Type> holding elements is no
    // key, so the element may still be a record by its <Tag>.
    if (const XmlNode* type = Child(child, "Type"); type != nullptr && !HasElementChildren(type)) {
      visit(child, type, false);
    } else if (const XmlNode* tag = Child(child, "Tag");
               tag != nullptr && !HasElementChildren(tag)) {
      visit(child, tag, true);
    } else {
      // Descent stops at a record, so records nested inside a record are never visited, and the
      // element passed in is never itself a record.
      ForEachRecord(child, visit);
    }
  }
}

// Every element of the document, in document order.
template <typename Visit>
void ForEachElement(const XmlNode* root, const Visit& visit) {
  // An explicit stack instead of recursion, so the depth of a document does not grow the call
  // stack.
  std::vector<const XmlNode*> stack{root};
  while (!stack.empty()) {
    const XmlNode* element = stack.back();
    stack.pop_back();
    visit(element);
    std::vector<const XmlNode*> children;
    for (const XmlNode* child = FirstChildElement(element); child != nullptr;
         child = NextElement(child)) {
      children.push_back(child);
    }
    // Children are pushed in reverse so that the first child is popped next, which yields a
    // pre-order walk in document order.
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
}

// The keys defined by all files read so far, the game's and the mod's together. Type keys and Tag
// keys are kept apart because text keys are checked only against tags.
struct Definitions {
  std::unordered_set<std::string> types;
  std::unordered_set<std::string> tags;

  void Add(const ParsedXml& parsed) {
    const XmlNode* root = RootElement(parsed);
    // A document without a root element adds nothing.
    if (root == nullptr) return;
    ForEachRecord(root, [&](const XmlNode*, const XmlNode* key, bool tag) {
      (tag ? tags : types).insert(Text(key));
    });
  }
};

// The schema a document names: "CIV4UnitSchema.xml" of xmlns="x-schema:CIV4UnitSchema.xml".
std::optional<std::string> SchemaName(const XmlNode* root) {
  // Only the namespace of the root element itself is read.
  const xmlNs* ns = root->ns;
  if (ns == nullptr || ns->href == nullptr) return std::nullopt;
  const std::string_view href = reinterpret_cast<const char*>(ns->href);
  constexpr std::string_view kPrefix = "x-schema:";
  // The prefix is matched without case and must be followed by at least one character. The rest is
  // returned as spelt: "X-Schema:Foo.xml" gives "Foo.xml", while "x-schema:" alone gives nullopt.
  if (href.size() <= kPrefix.size() || Lower(href.substr(0, kPrefix.size())) != kPrefix) {
    return std::nullopt;
  }
  return std::string(href.substr(kPrefix.size()));
}

std::string FolderOf(std::string_view relative) {
  // The folder part keeps its trailing '/': "Assets/XML/Units/A.xml" gives "Assets/XML/Units/",
  // and a bare file name gives "", so a name appended to the result is a valid path in both cases.
  const size_t slash = relative.rfind('/');
  return slash == std::string_view::npos ? std::string()
                                         : std::string(relative.substr(0, slash + 1));
}

// Holds the state of one check. Run moves the report out, so each Checker serves a single run,
// which is how CheckMod uses it.
class Checker {
 public:
  Checker(fs::path mod_folder, const fs::path& game_folder)
      : mod_folder_(std::move(mod_folder)), game_assets_(GameAssetFolders(game_folder)) {}

  ModCheckReport Run();

 private:
  struct ModFile {
    std::string relative;   // relative to the mod folder, as spelt
    // Has the same form as the keys of game_files_, e.g. "xml/units/civ4unitinfos.xml", which is
    // how a mod file finds the matching folder of the game.
    std::string in_assets;  // lower case, relative to the mod's Assets folder; "" outside it
    ParsedXml parsed;
  };
  struct LoadedSchema {
    std::optional<XdrSchema> schema;
    std::string problem;
    std::string shown;  // the schema's path as the report names it
  };

  void Add(Severity severity, const std::string& file, int line, std::string message) {
    report_.findings.push_back({severity, file, line, std::move(message)});
  }
  void ReadGame();
  void CheckDuplicates(const ModFile& file);
  void CheckSchema(const ModFile& file);
  void CheckReferences(const ModFile& file);
  void CheckArt(const ModFile& file);
  const LoadedSchema* FindSchema(const ModFile& file, const std::string& name);

  fs::path mod_folder_;
  // The game's Assets folders in the order GameAssetFolders returns them; ReadGame lets the
  // earlier ones win.
  std::vector<fs::path> game_assets_;
  Tree mod_;
  std::string assets_prefix_;  // the mod's Assets folder as spelt, with '/', or ""
  // The game's XML files by their lower-case path relative to Assets, the first tree's first.
  std::unordered_map<std::string, std::pair<fs::path, std::string>> game_files_;
  // Filled from the game first, then from every well-formed mod file, before any reference is
  // checked.
  Definitions definitions_;
  // Keyed by the resolved path, so documents that share a schema parse it once. std::map keeps its
  // elements' addresses stable, so pointers returned by FindSchema stay valid as more schemas are
  // added.
  std::map<fs::path, LoadedSchema> schemas_;
  ModCheckReport report_;
};

void Checker::ReadGame() {
  for (const fs::path& assets : game_assets_) {
    const auto xml = ChildNoCase(assets, "XML");
    if (!xml || !IsFolder(*xml)) continue;
    const Tree tree = Walk(*xml, /*xml_only=*/true);
    // The XML folder's own name, lowered, starts each key, so keys look like
    // "xml/units/civ4unitinfos.xml", the same form as a mod file's in_assets.
    const std::string prefix = Lower(xml->filename().string()) + "/";
    for (const std::string& relative : tree.xml_files) {
      const std::string key = prefix + Lower(relative);
      // The name shown in findings: the name of the folder holding Assets, then the XML folder and
      // the path as spelt, e.g. "<game folder>/XML/Units/A.xml".
      const std::string shown =
          (assets.parent_path().filename() / xml->filename()).string() + "/" + relative;
      // try_emplace keeps the first Assets tree's file when a later tree has the same path.
      game_files_.try_emplace(key, *xml / relative, shown);
    }
  }
  // A reference resolves in the mod or in any of the game's files: the game's copy of a file the
  // mod replaces counts too (the mod's copies start from the game's own).
  for (const auto& [key, file] : game_files_) {
    // A file that cannot be read is passed over without a finding and is not counted in
    // game_files_read.
    const auto bytes = platform::ReadFileBytes(file.first);
    if (!bytes) continue;
    definitions_.Add(ParseXml(*bytes));
    ++report_.game_files_read;
  }
}

void Checker::CheckDuplicates(const ModFile& file) {
  // The line of each Type key's first record in this file; duplicates are counted within one file
  // only, not across files.
  std::unordered_map<std::string, int> first_line;
  ForEachRecord(RootElement(file.parsed), [&](const XmlNode* record, const XmlNode* key, bool tag) {
    if (tag) return;  // a text key given twice is not fatal: one of them shows
    const std::string type = Text(key);
    const auto [it, added] = first_line.try_emplace(type, Line(record));
    if (!added) {
      Add(Severity::kError, file.relative, Line(record),
          std::string(Name(record)) + " " + type + ": the record type appears twice in the file " +
              "(first at line " + std::to_string(it->second) + ")");
    }
  });
}

const Checker::LoadedSchema* Checker::FindSchema(const ModFile& file, const std::string& name) {
  std::optional<fs::path> path;
  std::string shown;
  // Looked for first beside the document in the mod, without case: a document
  // "Assets/XML/Units/A.xml" naming "S.xml" tries "Assets/XML/Units/S.xml".
  const std::string beside = FolderOf(file.relative) + name;
  if (const auto it = mod_.files.find(Lower(beside)); it != mod_.files.end()) {
    path = it->second;
    shown = beside;
  } else if (!file.in_assets.empty()) {
    // Otherwise, for a document under the mod's Assets, the game's file at the same place is
    // tried, e.g. the key "xml/units/" + "s.xml"; a document outside Assets has no game
    // counterpart.
    const auto game = game_files_.find(FolderOf(file.in_assets) + Lower(name));
    if (game != game_files_.end()) {
      path = game->second.first;
      shown = "the game's " + game->second.second;
    }
  }
  if (!path) return nullptr;
  // Each path is read and parsed only on its first request; later requests, from any document,
  // reuse the stored schema or the stored problem.
  auto [it, added] = schemas_.try_emplace(*path);
  if (added) {
    it->second.shown = shown;
    const auto bytes = platform::ReadFileBytes(*path);
    if (!bytes) {
      it->second.problem = "it cannot be read";
    } else {
      it->second.schema = XdrSchema::Parse(*bytes, it->second.problem);
    }
  }
  // Never null at this point; a failed load shows as an empty `schema` with `problem` set.
  return &it->second;
}

void Checker::CheckSchema(const ModFile& file) {
  const XmlNode* root = RootElement(file.parsed);
  const auto name = SchemaName(root);
  if (!name) return;
  // A schema is a file beside the document: a name with a folder in it is not looked for.
  if (name->empty() || name->find_first_of("/\\:") != std::string::npos || *name == "." ||
      *name == "..") {
    Add(Severity::kWarning, file.relative, Line(root),
        "the file names the schema \"" + *name +
            "\", which is no file name; the file was not checked against a schema");
    return;
  }
  const LoadedSchema* schema = FindSchema(file, *name);
  if (schema == nullptr) {
    Add(Severity::kWarning, file.relative, Line(root),
        "the schema " + *name +
            " is neither beside the file nor in the same folder of the game; the file was not "
            "checked against a schema");
    return;
  }
  if (!schema->schema) {
    Add(Severity::kWarning, file.relative, Line(root),
        "the schema " + schema->shown + " cannot be read: " + schema->problem +
            "; the file was not checked against it");
    return;
  }
  // Each violation becomes an error, labelled with its record where the schema gave one and
  // followed by the schema's name.
  for (const Violation& violation : schema->schema->Validate(root)) {
    Add(Severity::kError, file.relative, violation.line,
        (violation.record.empty() ? "" : violation.record + ": ") + violation.message + " (" +
            *name + ")");
  }
}

void Checker::CheckReferences(const ModFile& file) {
  ForEachElement(RootElement(file.parsed), [&](const XmlNode* element) {
    const std::string_view name = Name(element);
    // Only leaf elements are checked, and record keys and other names of their own are skipped.
    if (IsNoReference(name) || HasElementChildren(element)) return;
    const std::string value = Text(element);
    if (!IsIdentifier(value)) return;
    // The first kind whose prefix the value has decides. A value found in the matching set ends
    // the search, a missing one gives a single finding, and a value with no known prefix gives
    // none.
    for (const ReferenceKind& kind : kReferenceKinds) {
      if (!value.starts_with(kind.prefix)) continue;
      // Text keys are looked for among the Tag keys, the rest among the Type keys.
      const bool text_key = kind.severity == Severity::kWarning;
      if ((text_key ? definitions_.tags : definitions_.types).contains(value)) return;
      const std::string record = RecordLabel(element);
      Add(kind.severity, file.relative, Line(element),
          (record.empty() ? "" : record + ": ") + "<" + std::string(name) + "> names the " +
              std::string(kind.what) + " " + value +
              (text_key ? ", which no text file of the mod or the game defines (the game shows "
                          "the key itself)"
                        : ", which neither the mod nor the game defines"));
      return;
    }
  });
}

void Checker::CheckArt(const ModFile& file) {
  // The unit art defines: a unit's model lies in a folder of its own, which the mod carries when
  // the model is the mod's. Other art (flags, buttons) shares folders with the game's archives.
  const XmlNode* root = RootElement(file.parsed);
  // Only a file named civ4artdefines_unit.xml inside some folder under the mod's Assets is
  // checked, and only when the mod has an Assets folder, since art paths are taken relative to it.
  if (!file.in_assets.ends_with("/civ4artdefines_unit.xml") || assets_prefix_.empty()) return;
  ForEachElement(root, [&](const XmlNode* element) {
    if (HasElementChildren(element)) return;
    std::string value = Text(element);
    if (!EndsWithNoCase(value, ".nif") && !EndsWithNoCase(value, ".kfm") &&
        !EndsWithNoCase(value, ".dds")) {
      return;
    }
    // Paths are normalized before lookup: "\Art\Units\Tank\Tank.nif" becomes
    // "Art/Units/Tank/Tank.nif", whose folder is "Art/Units/Tank/".
    std::replace(value.begin(), value.end(), '\\', '/');
    while (!value.empty() && value.front() == '/') value.erase(0, 1);
    const std::string folder = FolderOf(value);
    // Only a folder the mod carries is the mod's: the rest is in the game's packed archives.
    if (folder.empty() ||
        !mod_.folders.contains(Lower(assets_prefix_ + folder.substr(0, folder.size() - 1)))) {
      return;
    }
    // The folder belongs to the mod, so a file missing from it is reported; the lookup ignores
    // case, like the walk's keys.
    if (mod_.files.contains(Lower(assets_prefix_ + value))) return;
    const std::string record = RecordLabel(element);
    Add(Severity::kWarning, file.relative, Line(element),
        (record.empty() ? "" : record + ": ") + "<" + std::string(Name(element)) + "> names " +
            value + ", which the mod's folder " + assets_prefix_ +
            folder.substr(0, folder.size() - 1) + " lacks");
  });
}

ModCheckReport Checker::Run() {
  // A missing mod folder gives a single error and no other work.
  if (!IsFolder(mod_folder_)) {
    Add(Severity::kError, "", 0, "the mod folder " + mod_folder_.string() + " does not exist");
    return std::move(report_);
  }
  mod_ = Walk(mod_folder_, /*xml_only=*/false);
  // A walk cut short is reported, but the files found before the break are still checked.
  if (mod_.unreadable) Add(Severity::kError, "", 0, "cannot read " + *mod_.unreadable);
  for (const std::string& link : mod_.links) {
    Add(Severity::kWarning, link, 0, "a link, not followed: the file was not checked");
  }
  // The Assets folder is found without case. Without one, no mod file gets in_assets, so the
  // game-side schema lookup and the art check are skipped.
  if (const auto assets = ChildNoCase(mod_folder_, "Assets"); assets && IsFolder(*assets)) {
    assets_prefix_ = assets->filename().string() + "/";
  }
  std::vector<ModFile> files;
  for (const std::string& relative : mod_.xml_files) {
    ModFile file;
    file.relative = relative;
    if (!assets_prefix_.empty() && relative.starts_with(assets_prefix_)) {
      file.in_assets = Lower(relative.substr(assets_prefix_.size()));
    }
    files.push_back(std::move(file));
  }
  // Game keys and mod keys go into the same sets, and both must be complete before the checking
  // loop below.
  ReadGame();
  for (ModFile& file : files) {
    // at() finds an entry, since every listed XML file was also put into `files`.
    const auto bytes = platform::ReadFileBytes(mod_.files.at(Lower(file.relative)));
    // Counted before reading, so unreadable and malformed files count as checked too.
    ++report_.files_checked;
    if (!bytes) {
      Add(Severity::kError, file.relative, 0, "the file cannot be read");
      continue;
    }
    file.parsed = ParseXml(*bytes);
    if (!file.parsed.document) {
      Add(Severity::kError, file.relative, file.parsed.error_line,
          "not well-formed: " + file.parsed.error);
      continue;
    }
    // The keys of every mod file are gathered in this first pass, so a reference to a record in a
    // file later in the walk still resolves.
    definitions_.Add(file.parsed);
  }
  for (const ModFile& file : files) {
    // Files that could not be read or parsed already have their finding and are skipped.
    if (!file.parsed.document) continue;
    CheckSchema(file);
    CheckDuplicates(file);
    CheckReferences(file);
    CheckArt(file);
  }
  // stable_sort keeps findings with the same file and line in the order the checks ran; findings
  // with no file sort first.
  std::stable_sort(report_.findings.begin(), report_.findings.end(),
                   [](const Finding& a, const Finding& b) {
                     return std::tie(a.file, a.line) < std::tie(b.file, b.line);
                   });
  return std::move(report_);
}

}  // namespace

int ModCheckReport::errors() const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
    return f.severity == Severity::kError;
  }));
}

// With only two severities, every finding that is not an error is a warning.
int ModCheckReport::warnings() const { return static_cast<int>(findings.size()) - errors(); }

std::vector<fs::path> GameAssetFolders(const fs::path& game_folder) {
  std::vector<fs::path> folders;
  if (game_folder.empty()) return folders;
  // A path ending in a separator has no file name, so its parent is the folder itself: "C:/Game/"
  // is taken as "C:/Game".
  const fs::path game = game_folder.has_filename() ? game_folder : game_folder.parent_path();
  const fs::path parent = game.parent_path();
  // The slot order is the lookup order: the game's own Assets, then Warlords/Assets beside it,
  // then the parent's Assets. The middle slot stays empty without a Warlords folder.
  std::optional<fs::path> candidates[] = {
      ChildNoCase(game, "Assets"),
      std::nullopt,
      ChildNoCase(parent, "Assets"),
  };
  if (const auto warlords = ChildNoCase(parent, "Warlords")) {
    candidates[1] = ChildNoCase(*warlords, "Assets");
  }
  for (auto& candidate : candidates) {
    if (!candidate || !IsFolder(*candidate)) continue;
    std::error_code ec;
    // A candidate that is the same folder as one already kept, e.g. one reached through a link, is
    // dropped; an error from equivalent counts as different.
    const bool seen = std::any_of(folders.begin(), folders.end(), [&](const fs::path& folder) {
      return fs::equivalent(folder, *candidate, ec);
    });
    if (!seen) folders.push_back(std::move(*candidate));
  }
  return folders;
}

ModCheckReport CheckMod(const fs::path& mod_folder, const fs::path& game_folder) {
  return Checker(mod_folder, game_folder).Run();
}

std::string FormatFinding(const Finding& finding) {
  // A finding with no file concerns the mod as a whole, and a line of 0 is left out, giving e.g.
  // "mod: error: ...".
  std::string text = finding.file.empty() ? std::string("mod") : finding.file;
  if (finding.line > 0) text += ":" + std::to_string(finding.line);
  text += finding.severity == Severity::kError ? ": error: " : ": warning: ";
  text += finding.message;
  return text;
}

std::string Totals(const ModCheckReport& report) {
  const auto count = [](int n, std::string_view one, std::string_view many) {
    // Plural unless the count is exactly 1, so 0 gives "0 errors".
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
  };
  return count(report.errors(), "error", "errors") + ", " +
         count(report.warnings(), "warning", "warnings") + " in " +
         count(static_cast<int>(report.files_checked), "XML file", "XML files");
}

std::string FormatReport(const ModCheckReport& report, const fs::path& mod_folder) {
  std::string text = "Check of the mod " + mod_folder.string() + "\n";
  for (const Finding& finding : report.findings) text += FormatFinding(finding) + "\n";
  text += Totals(report) + "\n";
  return text;
}

}  // namespace generation::mod_check
