// What both ends of an ENet connection agree on.
#pragma once

#include <enet/enet.h>

#include <mutex>
#include <stdexcept>

#include "services/transport/transport.h"

namespace tavix::services::transport {

/// Channel 0 carries the reliable lane, channel 1 the unreliable one.
inline constexpr std::size_t ChannelCount = 2;
/// A peer that stays silent this long is gone.
inline constexpr enet_uint32 PeerTimeoutMs = 10000;

inline void InitialiseEnet() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() != 0) throw std::runtime_error("The network layer cannot start");
  });
}

inline enet_uint32 PacketFlags(Lane lane) {
  return lane == Lane::Reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
}

}  // namespace tavix::services::transport
