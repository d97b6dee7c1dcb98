/*
 * Reads the string values out of a Wine registry text file. Parse checks the version header on the
 * first line and then walks the remaining lines. A bracketed line opens a key; a quoted or '@'
 * name followed by '=' and a quoted string adds a value to the current key; number and binary
 * values are skipped along with their backslash-continued lines. Strings are unescaped into UTF-8,
 * and problems become line-numbered notes when a vector is given, never a failure. ReadString
 * looks values up without ASCII case.
 */
#include "platform/wine_registry.h"

#include "platform/text.h"

namespace platform {
namespace {

// One to three bytes are enough, because a \x escape yields at most 0xFFFF. For example, 0x44F
// gives 0xD1 0x8F: 0xC0|(0x44F>>6) and 0x80|(0x44F&0x3F).
void AppendUtf8(uint32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a string that starts at text[pos] (just after its opening quote) up to the closing quote,
// undoing the escapes Wine writes (\\, \", \n, \r, \t, \0 and \xHHHH for a UTF-16 unit).
// nullopt when the closing quote is missing.
std::optional<std::string> Unescape(std::string_view text, size_t& pos, char closing) {
  std::string out;
  while (pos < text.size()) {
    const char c = text[pos++];
    if (c == closing) return out;
    // A backslash that is the last character is kept as it is.
    if (c != '\\' || pos >= text.size()) {
      out += c;
      continue;
    }
    const char e = text[pos++];
    switch (e) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '0':
        out += '\0';
        break;
      case 'x': {
        uint32_t code = 0;
        int digits = 0;
        // Up to four hex digits are read, so "\x44f" gives 0x44F; an \x with no hex digit after it
        // fails the whole string.
        while (digits < 4 && pos < text.size() && HexDigit(text[pos]) >= 0) {
          code = code * 16 + HexDigit(text[pos++]);
          ++digits;
        }
        if (digits == 0) return std::nullopt;
        // A lone surrogate half stands for no character a path can hold.
        AppendUtf8(code >= 0xD800 && code <= 0xDFFF ? 0xFFFD : code, out);
        break;
      }
      default:
        out += e;
    }
  }
  return std::nullopt;
}

}  // namespace

WineRegistry WineRegistry::Parse(std::string_view text, std::vector<std::string>* notes) {
  WineRegistry registry;
  const auto note = [&](size_t line, const std::string& what) {
    if (notes) notes->push_back("line " + std::to_string(line) + ": " + what);
  };
  const std::vector<std::string> lines = SplitLines(text);
  if (lines.empty() || !lines.front().starts_with("WINE REGISTRY Version")) {
    if (notes) notes->push_back("not a Wine registry file");
    return registry;
  }
  Key* current = nullptr;
  bool continued = false;  // the previous line of binary data ended in a backslash
  // Reading starts at the second line, after the header; `number` is the 1-based line number used
  // in notes.
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const size_t number = i + 1;
    // Continuation lines of skipped data are consumed whole until one no longer ends in '\'.
    if (continued) {
      continued = line.ends_with('\\');
      continue;
    }
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      size_t pos = 1;
      auto path = Unescape(line, pos, ']');
      if (!path) {
        note(number, "a key without its closing bracket");
        current = nullptr;
        continue;
      }
      // A repeated key path is appended again rather than merged; ReadString searches every copy.
      registry.keys_.push_back({std::move(*path), {}});
      current = &registry.keys_.back();
      continue;
    }
    Value value;
    size_t pos = 0;
    if (line.front() == '@') {
      pos = 1;
    } else if (line.front() == '"') {
      pos = 1;
      auto name = Unescape(line, pos, '"');
      if (!name) {
        note(number, "a value name without its closing quote");
        continue;
      }
      value.name = std::move(*name);
    } else {
      note(number, "neither a key nor a value");
      continue;
    }
    if (pos >= line.size() || line[pos] != '=') {
      note(number, "a value without '='");
      continue;
    }
    ++pos;
    std::string_view rest = line.substr(pos);
    // Both typed prefixes are seven characters long, so skipping them leaves the opening quote
    // next.
    if (rest.starts_with("str(2):") || rest.starts_with("str(1):")) {
      pos += 7;
      rest = line.substr(pos);
    }
    if (!rest.starts_with('"')) {
      // Numbers and binary data: not needed; a long one runs on over lines ending in '\'.
      continued = line.ends_with('\\');
      continue;
    }
    ++pos;
    auto string = Unescape(line, pos, '"');
    if (!string) {
      note(number, "a text value without its closing quote");
      continue;
    }
    // The text is parsed before the key check, so a line with a bad quote is noted as such even
    // with no current key. A key line that failed to parse resets `current`, so the values under
    // it are dropped here.
    if (!current) {
      note(number, "a value before any key");
      continue;
    }
    value.text = std::move(*string);
    current->values.push_back(std::move(value));
  }
  return registry;
}

// Scans keys in file order and returns the first matching value of the first matching key.
std::optional<std::string> WineRegistry::ReadString(std::string_view key,
                                                    std::string_view name) const {
  for (const auto& k : keys_) {
    if (!EqualsNoCase(k.path, key)) continue;
    for (const auto& v : k.values) {
      if (EqualsNoCase(v.name, name)) return v.text;
    }
  }
  return std::nullopt;
}

}  // namespace platform
