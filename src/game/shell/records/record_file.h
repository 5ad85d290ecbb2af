// The wrapping of a stock record: its JSON as one string in the MS-NRBF serialization format.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavix {

std::string WrapRecord(std::string_view json);
/// Nothing unless the bytes begin with a whole message whose root is a string. What follows the message is ignored.
std::optional<std::string> UnwrapRecord(std::string_view bytes);

/// Writes "<name>.bytes" in the data folder. False for a name that is empty or could lead out of that folder.
bool SaveRecordFile(std::string_view name, std::string_view bytes);

}  // namespace tavix
