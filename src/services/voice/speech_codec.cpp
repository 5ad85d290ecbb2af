/*
 * Wraps an Opus encoder and decoder, each owned by its object from constructor to destructor. Both
 * carry state from frame to frame, so one decoder must be fed one speaker's packets in order.
 * Wrong input to Encode throws, while a bad packet given to Decode ends in concealment.
 */
#include "services/voice/speech_codec.h"

#include <opus/opus.h>

#include <stdexcept>

namespace tavix::services {
namespace {

constexpr opus_int32 BitsPerSecond = 24000;
constexpr int ExpectedLossPercent = 10;

void Check(int result, const char* what) {
  if (result != OPUS_OK) throw std::runtime_error(std::string(what) + ": " + opus_strerror(result));
}

}  // namespace

SpeechEncoder::SpeechEncoder() {
  int result = OPUS_OK;
  encoder_ = opus_encoder_create(SpeechRate, 1, OPUS_APPLICATION_VOIP, &result);
  // Opus hands back no encoder when creation fails, so throwing here leaks nothing, though the
  // destructor will not run.
  Check(result, "Cannot make a speech encoder");
  opus_encoder_ctl(encoder_, OPUS_SET_BITRATE(BitsPerSecond));
  opus_encoder_ctl(encoder_, OPUS_SET_INBAND_FEC(1));
  opus_encoder_ctl(encoder_, OPUS_SET_PACKET_LOSS_PERC(ExpectedLossPercent));
  opus_encoder_ctl(encoder_, OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
}

SpeechEncoder::~SpeechEncoder() { opus_encoder_destroy(encoder_); }

std::string SpeechEncoder::Encode(std::span<const std::int16_t> frame) {
  // opus_encode is told a fixed frame length and would read past the end of a shorter span.
  if (frame.size() != SpeechFrameSamples) throw std::invalid_argument("A speech frame is 20 ms");
  unsigned char packet[MaxSpeechPacketBytes];
  // The result is the packet's length, or a negative error code.
  const opus_int32 bytes = opus_encode(encoder_, frame.data(), SpeechFrameSamples, packet, sizeof packet);
  if (bytes < 0) throw std::runtime_error(std::string("Cannot encode speech: ") + opus_strerror(bytes));
  return {reinterpret_cast<const char*>(packet), static_cast<std::size_t>(bytes)};
}

SpeechDecoder::SpeechDecoder() {
  int result = OPUS_OK;
  decoder_ = opus_decoder_create(SpeechRate, 1, &result);
  Check(result, "Cannot make a speech decoder");
}

SpeechDecoder::~SpeechDecoder() { opus_decoder_destroy(decoder_); }

// Empty and oversized packets never reach Opus as packets; one that Opus rejects comes back from
// Run as no samples. Either way the caller gets a concealed frame.
std::vector<std::int16_t> SpeechDecoder::Decode(std::string_view packet) {
  if (packet.empty() || packet.size() > MaxSpeechPacketBytes) return Conceal();
  std::vector<std::int16_t> samples =
      Run(reinterpret_cast<const unsigned char*>(packet.data()), static_cast<int>(packet.size()));
  return samples.empty() ? Conceal() : samples;
}

std::vector<std::int16_t> SpeechDecoder::Conceal() { return Run(nullptr, 0); }

std::vector<std::int16_t> SpeechDecoder::Run(const unsigned char* packet, int bytes) {
  // A packet may hold up to 120 ms; ours hold 20, but a peer's is not ours to trust. A lost frame is one of ours.
  std::vector<std::int16_t> samples(packet ? SpeechFrameSamples * 6 : SpeechFrameSamples);
  // A null packet tells Opus to invent as many samples as the buffer holds, hence the buffer of
  // exactly one frame.
  const int decoded = opus_decode(decoder_, packet, bytes, samples.data(), static_cast<int>(samples.size()), 0);
  samples.resize(decoded > 0 ? decoded : 0);
  return samples;
}

}  // namespace tavix::services
