// What the fuzz targets share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace tavix::fuzz {

inline std::string_view TextOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// A property that must hold for every input. Failing it is a finding, as a crash is, in every build.
inline void Expect(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "Broken: %s\n", property);
  std::abort();
}

/// Decodes `text`, and checks that what it decoded encodes to a text that decodes to the same again.
template <class Decode, class Encode>
auto RoundTrip(std::string_view text, Decode decode, Encode encode) {
  const auto message = decode(text);
  if (message) {
    const std::string encoded = encode(*message);
    const auto again = decode(encoded);
    Expect(again.has_value(), "what was decoded encodes to a text that decodes");
    Expect(encode(*again) == encoded, "what was decoded survives encoding unchanged");
  }
  return message;
}

}  // namespace tavix::fuzz
