/*
 * Wraps JSON as a fixed opening, a length, the text and an end byte, takes such a wrapping apart
 * again, and writes record files. Wrapping and unwrapping share the constants below, so a change
 * to one of them makes existing files unreadable.
 */
#include "game/shell/records/record_file.h"

#include <fstream>

#include "platform/application.h"
#include "platform/log.h"

namespace tavix {
namespace {

using namespace std::string_view_literals;

/// The header (root object 1, no headers, version 1.0), then the start of string object 1.
constexpr std::string_view Opening = "\0\1\0\0\0\xFF\xFF\xFF\xFF\1\0\0\0\0\0\0\0\6\1\0\0\0"sv;
constexpr char MessageEnd = 11;

// The length is written seven bits a byte, lowest first.
constexpr int LengthBits = 7, LongestLength = 5;
constexpr unsigned MoreFollows = 1 << LengthBits;

// Consumes the length from the caller's view, which then starts at the text. Gives nothing if the
// bytes run out or the fifth one still announces another.
std::optional<std::uint64_t> TakeLength(std::string_view& bytes) {
  std::uint64_t length = 0;
  for (int i = 0; i < LongestLength && !bytes.empty(); ++i) {
    const std::uint64_t byte = static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
    // For the bytes 172 and 2: 172 % 128 = 44, then 2 << 7 = 256, together 300. The 64-bit type
    // leaves room for the fifth byte, which is shifted by 28.
    length |= byte % MoreFollows << i * LengthBits;
    if (byte < MoreFollows) return length;
  }
  return std::nullopt;
}

}  // namespace

std::string WrapRecord(std::string_view json) {
  std::string bytes(Opening);
  std::size_t length = json.size();
  // The cast keeps the low eight bits, with the top one set to announce another byte: 300 gives
  // 172, and the 2 that remains is written after the loop.
  for (; length >= MoreFollows; length >>= LengthBits) bytes += static_cast<char>(length | MoreFollows);
  bytes += static_cast<char>(length);
  return bytes.append(json) + MessageEnd;
}

std::optional<std::string> UnwrapRecord(std::string_view bytes) {
  if (!bytes.starts_with(Opening)) return std::nullopt;
  bytes.remove_prefix(Opening.size());
  const auto length = TakeLength(bytes);
  // The length must be below the bytes left, not equal to them, so that the end byte can be read
  // at that index.
  if (!length || *length >= bytes.size() || bytes[*length] != MessageEnd) return std::nullopt;
  return std::string(bytes.substr(0, *length));
}

bool SaveRecordFile(std::string_view name, std::string_view bytes) {
  if (name.empty()) return false;
  // The suffix on the literal keeps its zero byte in the search set; a plain C string would end
  // there.
  const bool staysInFolder = name.find_first_of("/\\\0"sv) == name.npos && name.find("..") == name.npos;
  if (staysInFolder) {
    std::ofstream file(fmt::format("{}/{}.bytes", Application::DataFolder(), name), std::ios::binary);
    // Flushing inside the test makes a failed write show here and not go unnoticed when the file
    // closes.
    if (file << bytes << std::flush) return true;
  }
  Log::Warning("Cannot write a record file named \"{}\"", name);
  return false;
}

}  // namespace tavix
