// Speech in Opus: frames of 20 ms, mono, 16 bits, at SpeechRate.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_stream.h"

struct OpusEncoder;
struct OpusDecoder;

namespace tavix::services {

inline constexpr int SpeechFrameSamples = SpeechRate / 50;
/// Opus's own limit for one frame; ours are near 60 bytes.
inline constexpr std::size_t MaxSpeechPacketBytes = 1275;

class SpeechEncoder {
 public:
  SpeechEncoder();
  SpeechEncoder(const SpeechEncoder&) = delete;
  ~SpeechEncoder();

  /// `frame` holds SpeechFrameSamples samples.
  std::string Encode(std::span<const std::int16_t> frame);

 private:
  OpusEncoder* encoder_;
};

/// One speaker's stream. A packet that fails to decode is heard as a lost one.
class SpeechDecoder {
 public:
  SpeechDecoder();
  SpeechDecoder(const SpeechDecoder&) = delete;
  ~SpeechDecoder();

  std::vector<std::int16_t> Decode(std::string_view packet);
  /// A likely stand-in for a frame that never came.
  std::vector<std::int16_t> Conceal();

 private:
  std::vector<std::int16_t> Run(const unsigned char* packet, int bytes);

  OpusDecoder* decoder_;
};

}  // namespace tavix::services
