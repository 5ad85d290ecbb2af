// The player's key-value store. Every write is atomic, and durable when it returns.
#pragma once

#include <string>
#include <string_view>

namespace tavix {

class Preferences {
 public:
  static bool Has(std::string_view key);
  /// The fallback also stands for a value of another type.
  static std::string GetText(std::string_view key, std::string_view fallback = {});
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);

  /// False, with a warning logged and the old value kept, when the disk refuses the write.
  static bool SetText(std::string_view key, std::string_view value);
  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool Remove(std::string_view key);
};

}  // namespace tavix
