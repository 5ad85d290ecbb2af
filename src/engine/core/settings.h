// Lays an installation's own settings over the defaults. Call these before any other thread reads a setting.
#pragma once

#include <string>
#include <string_view>

namespace tavix::engine {

/// Both throw StartupError for text that is not TOML, or a value of the wrong type.
void ApplySettingsFile(const std::string& path);
void ApplySettings(std::string_view toml);

}  // namespace tavix::engine
