/*
 * Keeps keys holding named text or 32-bit number values in a text file, and reads that file under
 * a lock. RegistryData::Parse turns the text into a flat, ordered list of keys, each holding its
 * values, and Serialize writes the list back in the bracketed, quoted form that Parse reads. A
 * subkey is simply a key whose path extends another's after a backslash, and every lookup matches
 * key paths and value names without ASCII case. RegistryStore finds the file and takes a shared or
 * exclusive flock on a sibling ".lock" file through its Lock object; Read wraps ReadUnlocked in a
 * shared lock, while WriteUnlocked takes no lock of its own.
 */
#include "platform/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/file_io.h"
#include "platform/file_lock.h"
#include "platform/ini_file.h"
#include "platform/system_error.h"
#include "platform/text.h"

namespace platform {
namespace {

constexpr std::string_view kHeader =
    "; Ostrel registry store. Edited by the programs; keep the format.";

std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Reads a quoted text starting at `pos` (which points at the opening quote); advances `pos` past
// the closing quote. nullopt when the text is not closed.
std::optional<std::string> Unquote(std::string_view line, size_t& pos) {
  if (pos >= line.size() || line[pos] != '"') return std::nullopt;
  std::string out;
  for (++pos; pos < line.size(); ++pos) {
    const char c = line[pos];
    if (c == '"') {
      ++pos;
      return out;
    }
    // After a backslash, r and n map back to CR and LF and any other character stands for itself,
    // which undoes \" and \\. A backslash that is the last character is kept as it is.
    if (c == '\\' && pos + 1 < line.size()) {
      const char next = line[++pos];
      out += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    } else {
      out += c;
    }
  }
  return std::nullopt;
}

// "A\B\C" gives "A\B"; a key without a backslash has no parent and gives an empty string.
std::string ParentKey(std::string_view key) {
  const size_t cut = key.rfind('\\');
  return cut == std::string_view::npos ? std::string() : std::string(key.substr(0, cut));
}

// Dropping the outer backslashes makes "\A\B\" and "A\B" name the same key; a path made only of
// backslashes becomes empty.
std::string_view TrimSeparators(std::string_view key) {
  while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
  while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
  return key;
}

}  // namespace

// Joins the two parts with exactly one backslash: root "HKCU\" and path "\Software\X" give
// "HKCU\Software\X". An empty path returns the root alone.
std::string RegistryKey(std::string_view root, std::string_view path) {
  std::string key(TrimSeparators(root));
  const std::string_view rest = TrimSeparators(path);
  if (!rest.empty()) {
    key += '\\';
    key += rest;
  }
  return key;
}

// Lines are trimmed, and blank lines and ';' comments are skipped. A "[path]" line creates the key
// and its parents, or reuses an earlier key with the same path in any case, and makes that key
// current. Value lines before the first key, and any malformed line, are dropped silently; the
// parse itself never fails.
RegistryData RegistryData::Parse(std::string_view bytes) {
  RegistryData data;
  Key* current = nullptr;
  for (const auto& raw : SplitLines(bytes)) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      const std::string path(TrimSeparators(line.substr(1, line.size() - 2)));
      data.CreateKey(path);
      current = data.FindKey(path);
      continue;
    }
    if (!current) continue;
    size_t pos = 0;
    std::string name;
    // "@" stands for the default value, whose name is empty; Serialize writes an empty name back
    // as "@".
    if (line.front() == '@') {
      pos = 1;
    } else {
      auto quoted = Unquote(line, pos);
      if (!quoted) continue;
      name = std::move(*quoted);
    }
    if (pos >= line.size() || line[pos] != '=') continue;
    ++pos;
    const std::string_view rest = line.substr(pos);
    Value value;
    value.name = name;
    // The digits get a "0x" prefix before ParseIniInteger reads them. No result, or a result below
    // zero or above 0xFFFFFFFF, drops the line.
    if (StartsWithNoCase(rest, "dword:")) {
      const auto number = ParseIniInteger("0x" + std::string(rest.substr(6)));
      if (!number || *number < 0 || *number > 0xFFFFFFFFll) continue;
      value.kind = Kind::kDword;
      value.number = static_cast<uint32_t>(*number);
    } else {
      // Unquote is given the whole line and `pos`, because `pos` indexes the line rather than
      // `rest`. A text that does not open with a quote fails here, and the line is dropped.
      auto text = Unquote(line, pos);
      if (!text) continue;
      value.text = std::move(*text);
    }
    // The first spelling of a value wins, as it does for a key.
    bool seen = false;
    for (const auto& known : current->values) seen = seen || EqualsNoCase(known.name, value.name);
    if (!seen) current->values.push_back(std::move(value));
  }
  return data;
}

// Writes the header, then each key in list order as a bracketed line followed by its values, with
// CRLF line ends throughout. A dword is written as eight lowercase hex digits, so 42 becomes
// "dword:0000002a". Key paths are written without escaping.
std::string RegistryData::Serialize() const {
  std::string out(kHeader);
  out += "\r\n";
  for (const auto& key : keys_) {
    out += "\r\n[" + key.path + "]\r\n";
    for (const auto& value : key.values) {
      out += value.name.empty() ? "@" : "\"" + Escape(value.name) + "\"";
      if (value.kind == Kind::kDword) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08x", value.number);
        out += std::string("=dword:") + hex + "\r\n";
      } else {
        out += "=\"" + Escape(value.text) + "\"\r\n";
      }
    }
  }
  return out;
}

RegistryData::Key* RegistryData::FindKey(std::string_view key) {
  key = TrimSeparators(key);
  for (auto& k : keys_) {
    if (EqualsNoCase(k.path, key)) return &k;
  }
  return nullptr;
}

// The const overload reuses the non-const search, which only reads.
const RegistryData::Key* RegistryData::FindKey(std::string_view key) const {
  return const_cast<RegistryData*>(this)->FindKey(key);
}

const RegistryData::Value* RegistryData::FindValue(std::string_view key,
                                                   std::string_view name) const {
  const Key* k = FindKey(key);
  if (!k) return nullptr;
  for (const auto& value : k->values) {
    if (EqualsNoCase(value.name, name)) return &value;
  }
  return nullptr;
}

bool RegistryData::KeyExists(std::string_view key) const { return FindKey(key) != nullptr; }

std::optional<std::string> RegistryData::ReadString(std::string_view key,
                                                    std::string_view name) const {
  const Value* value = FindValue(key, name);
  if (!value) return std::nullopt;
  // A dword value can also be read as text, in decimal: 42 gives "42". ReadDword does not convert
  // the other way and returns nullopt for a text value.
  return value->kind == Kind::kString ? value->text : std::to_string(value->number);
}

std::optional<uint32_t> RegistryData::ReadDword(std::string_view key, std::string_view name) const {
  const Value* value = FindValue(key, name);
  if (!value || value->kind != Kind::kDword) return std::nullopt;
  return value->number;
}

bool RegistryData::ValueExists(std::string_view key, std::string_view name) const {
  return FindValue(key, name) != nullptr;
}

// Returns direct children only. For key "A", the path "A\B" yields "B", "A\B\C" yields nothing,
// and "AB" fails the backslash check. The size check keeps path[key.size()] in range and the child
// name non-empty. Stored paths never start with a backslash, so an empty key yields no names.
std::vector<std::string> RegistryData::SubKeyNames(std::string_view key) const {
  key = TrimSeparators(key);
  std::vector<std::string> names;
  for (const auto& k : keys_) {
    const std::string_view path = k.path;
    if (path.size() <= key.size() + 1 || path[key.size()] != '\\') continue;
    if (!EqualsNoCase(path.substr(0, key.size()), key)) continue;
    const std::string_view rest = path.substr(key.size() + 1);
    if (rest.find('\\') == std::string_view::npos) names.emplace_back(rest);
  }
  return names;
}

// Parents are created before the key itself, so a parent always precedes its children in keys_ and
// in the written file. A key that already exists in any case keeps its first spelling.
void RegistryData::CreateKey(std::string_view key) {
  key = TrimSeparators(key);
  if (key.empty() || FindKey(key)) return;
  const std::string parent = ParentKey(key);
  if (!parent.empty()) CreateKey(parent);
  keys_.push_back(Key{std::string(key), {}});
}

// Returns the existing value matched without case, keeping its stored name spelling, or appends a
// default Value that the caller then fills in.
RegistryData::Value& RegistryData::ValueForWrite(std::string_view key, std::string_view name) {
  CreateKey(key);
  Key* k = FindKey(key);
  // A path of nothing but separators names no key, so none was created.
  if (!k) throw std::invalid_argument("a registry key without a name");
  for (auto& value : k->values) {
    if (EqualsNoCase(value.name, name)) return value;
  }
  Value value;
  value.name = std::string(name);
  k->values.push_back(std::move(value));
  return k->values.back();
}

void RegistryData::WriteString(std::string_view key, std::string_view name,
                               std::string_view value) {
  Value& v = ValueForWrite(key, name);
  v.kind = Kind::kString;
  v.text = std::string(value);
  // Each writer clears the field its kind does not use, so a value that changes kind carries no
  // stale text or number.
  v.number = 0;
}

void RegistryData::WriteDword(std::string_view key, std::string_view name, uint32_t value) {
  Value& v = ValueForWrite(key, name);
  v.kind = Kind::kDword;
  v.text.clear();
  v.number = value;
}

// Only the first match is removed. Parse and ValueForWrite never store two names that differ only
// in case, so no second match exists.
bool RegistryData::DeleteValue(std::string_view key, std::string_view name) {
  Key* k = FindKey(key);
  if (!k) return false;
  for (auto it = k->values.begin(); it != k->values.end(); ++it) {
    if (EqualsNoCase(it->name, name)) {
      k->values.erase(it);
      return true;
    }
  }
  return false;
}

// Removes the key together with every descendant, using the same prefix-plus-backslash rule as
// SubKeyNames, and returns whether anything was removed.
bool RegistryData::DeleteKey(std::string_view key) {
  key = TrimSeparators(key);
  if (key.empty()) return false;
  const size_t before = keys_.size();
  std::erase_if(keys_, [&](const Key& k) {
    const std::string_view path = k.path;
    if (EqualsNoCase(path, key)) return true;
    return path.size() > key.size() && path[key.size()] == '\\' &&
           EqualsNoCase(path.substr(0, key.size()), key);
  });
  return keys_.size() != before;
}

RegistryStore::RegistryStore(std::filesystem::path file) : file_(std::move(file)) {}

// An environment override wins. Otherwise the file lives under XDG_CONFIG_HOME, then under
// HOME/.config, then under /tmp; a variable that is set but empty counts as unset.
std::filesystem::path RegistryStore::DefaultLocation() {
  if (const char* override_path = std::getenv("OSTREL_REGISTRY"); override_path && *override_path) {
    return override_path;
  }
  std::filesystem::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    config = std::filesystem::path(home) / ".config";
  } else {
    config = "/tmp";
  }
  return config / "Ostrel" / "Registry.txt";
}

// The folder is created first so that the lock file can be opened on first use, and errors from
// that step are ignored. The open descriptor holds the flock until the destructor closes it.
RegistryStore::Lock::Lock(const RegistryStore& store, bool exclusive) {
  std::error_code ec;
  std::filesystem::create_directories(store.file_.parent_path(), ec);
  const std::string lock_path = store.file_.string() + ".lock";
  fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // Without a lock file (a read-only folder) reads still work; writes fail on their own.
  if (fd_ < 0) return;
  FlockRetry(fd_, exclusive ? LOCK_EX : LOCK_SH);
}

RegistryStore::Lock::~Lock() {
  if (fd_ >= 0) close(fd_);
}

// A shared flock lets several readers in at once while keeping out a holder of LOCK_EX.
RegistryData RegistryStore::Read() const {
  Lock lock(*this, /*exclusive=*/false);
  return ReadUnlocked();
}

// When ReadFileBytes yields nothing, the result is empty data rather than an error.
RegistryData RegistryStore::ReadUnlocked() const {
  const auto bytes = ReadFileBytes(file_);
  return bytes ? RegistryData::Parse(*bytes) : RegistryData();
}

void RegistryStore::WriteUnlocked(const RegistryData& data) const {
  WriteFileAtomic(file_, data.Serialize());
}

}  // namespace platform
