// A reader of the registry files of a Wine prefix (system.reg, user.reg): the text values of
// their keys, for finding what a program installed with Wine recorded about itself. Other value
// kinds (numbers, binary data) are read past; nothing is ever written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class WineRegistry {
 public:
  // Lines that cannot be read are skipped, each with a note ("line N: ..."); a text that is not a
  // Wine registry file at all gives an empty registry and one note.
  static WineRegistry Parse(std::string_view text, std::vector<std::string>* notes);

  // The text value (UTF-8) of `name` ("" is the default value) under the key, both compared
  // without ASCII case; the key is written with single backslashes, relative to the file's root
  // ("Software\Firaxis Games\...").
  std::optional<std::string> ReadString(std::string_view key, std::string_view name) const;

 private:
  struct Value {
    std::string name;
    std::string text;
  };
  struct Key {
    std::string path;
    std::vector<Value> values;
  };
  std::vector<Key> keys_;
};

}  // namespace platform
