// A UDP relay on loopback that loses a share of the datagrams each way, to stand between clients and a server.
#pragma once

#include <atomic>
#include <thread>

namespace tavix {

class LossyRelay {
 public:
  /// Relays to 127.0.0.1:`serverPort`, dropping each datagram with probability `loss`.
  LossyRelay(int serverPort, double loss, unsigned seed = 7);
  LossyRelay(const LossyRelay&) = delete;
  ~LossyRelay();

  int Port() const { return port_; }
  int Dropped() const { return dropped_; }

 private:
  void Run(int serverPort, double loss, unsigned seed);

  int socket_ = -1;
  int port_ = 0;
  std::atomic<bool> running_ = true;
  std::atomic<int> dropped_ = 0;
  std::thread thread_;
};

}  // namespace tavix
