/*
 * Holds one table of settings, parsed from the settings.toml asset on first use, and lays other
 * TOML text over it in place. A reader that asks for a missing key or a wrong type gets a
 * logic_error, while bad text laid over the defaults becomes a StartupError.
 */
#include "engine/core/settings.h"

#include <toml++/toml.h>

#include <filesystem>

#include "engine/core/startup_error.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace tavix {
namespace {

toml::table& Values() {
  static toml::table values = toml::parse(ReadAsset("settings.toml"));
  return values;
}

template <class T>
T Value(std::string_view key) {
  // An integer also reads as a double when no precision is lost, so Number accepts both 2 and 2.0.
  const auto value = Values().at_path(key).value<T>();
  if (!value) throw std::logic_error(fmt::format("There is no setting {} of that type", key));
  return *value;
}

void Overlay(toml::table& base, const toml::table& changes, const std::string& prefix) {
  for (const auto& [key, change] : changes) {
    const std::string name = prefix + std::string(key.str());
    toml::node* present = base.get(key);
    // An unknown key only warns and is not added, whereas a wrong type throws. Integers and floats
    // may replace each other.
    if (!present) {
      Log::Warning("There is no setting {}", name);
    } else if (present->type() != change.type() && !(present->is_number() && change.is_number())) {
      throw engine::StartupError(fmt::format("The setting {} has the wrong type", name));
    } else if (present->is_table()) {
      // Tables merge key by key, so what the changes leave out keeps its value; a list is replaced
      // whole.
      Overlay(*present->as_table(), *change.as_table(), name + ".");
    } else {
      change.visit([&](const auto& value) { base.insert_or_assign(key, value); });
    }
  }
}

template <class Parse>
void Apply(std::string_view source, Parse parse) {
  try {
    Overlay(Values(), parse(), "");
  } catch (const toml::parse_error& error) {
    throw engine::StartupError(
        fmt::format("Cannot read {} (line {}): {}", source, error.source().begin.line, error.description()));
  }
}

}  // namespace

void engine::ApplySettingsFile(const std::string& path) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) throw StartupError("There is no settings file " + path);
  Apply(path, [&] { return toml::parse_file(path); });
}

void engine::ApplySettings(std::string_view text) {
  Apply("the settings", [&] { return toml::parse(text); });
}

std::string Settings::Text(std::string_view key) { return Value<std::string>(key); }
double Settings::Number(std::string_view key) { return Value<double>(key); }
bool Settings::Flag(std::string_view key) { return Value<bool>(key); }

std::vector<std::string> Settings::Texts(std::string_view key) {
  const toml::array* list = Values().at_path(key).as_array();
  if (!list) throw std::logic_error(fmt::format("There is no list setting {}", key));
  std::vector<std::string> texts;
  // An item that is not a string becomes an empty one, so positions in the list hold.
  for (const toml::node& item : *list) texts.push_back(item.value_or(std::string()));
  return texts;
}

}  // namespace tavix
