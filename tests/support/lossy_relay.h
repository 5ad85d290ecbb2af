// A UDP relay on loopback that loses a share of the datagrams each way, and may hold each back a while, to stand
// between clients and a server.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace tavix {

class LossyRelay {
 public:
  struct Faults {
    double loss = 0;                     ///< The chance that a datagram is dropped.
    std::chrono::milliseconds delay{};   ///< How long each kept datagram is held back, at least ...
    std::chrono::milliseconds jitter{};  ///< ... and at most this much longer, so that some overtake others.
    /// Also pass TCP connections on the same port number, untouched, as a game that is given the relay's address
    /// reaches the backend there.
    bool tcpToo = false;
  };

  /// Relays to 127.0.0.1:`serverPort`.
  LossyRelay(int serverPort, Faults faults, unsigned seed = 7);
  LossyRelay(int serverPort, double loss, unsigned seed = 7) : LossyRelay(serverPort, Faults{.loss = loss}, seed) {}
  LossyRelay(const LossyRelay&) = delete;
  ~LossyRelay();

  int Port() const { return port_; }
  int Dropped() const { return dropped_; }
  int Relayed() const { return relayed_; }

 private:
  void Run(int serverPort, Faults faults, unsigned seed);

  int socket_ = -1, listener_ = -1;
  int port_ = 0;
  std::atomic<bool> running_ = true;
  std::atomic<int> dropped_ = 0, relayed_ = 0;
  std::thread thread_;
};

}  // namespace tavix
