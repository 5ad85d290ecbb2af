// Small files that only this user may read: sessions, keys, mail.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavix::services {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
/// Atomic and durable; makes the folder. False, with a warning logged, when the disk refuses.
bool WritePrivateFile(const std::filesystem::path& file, std::string_view content);

}  // namespace tavix::services
