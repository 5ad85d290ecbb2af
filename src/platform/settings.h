// The installation's settings: assets/settings.toml, under the file given with --settings.
// Keys are dotted, as in "cipher.salt". Every key has its default in that file; asking for another throws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavix {

class Settings {
 public:
  static std::string Text(std::string_view key);
  static double Number(std::string_view key);
  static bool Flag(std::string_view key);
  static std::vector<std::string> Texts(std::string_view key);
};

}  // namespace tavix
