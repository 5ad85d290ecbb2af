// How the realtime services talk: framed, typed messages over a connection, on ENet between machines and through a
// loopback inside one process. A service is written once, as an Endpoint, and runs either way.
//
// Each connection is bounded in message size and rate. A peer that passes a bound, or whose message its endpoint finds
// malformed or out of turn, is dropped, and nobody else notices.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavix::services::transport {

/// The services that share one server's port.
enum class Service : std::uint32_t { Rooms = 1, Voice = 2 };

/// Reliable messages arrive once each and in order. Unreliable ones may be lost, and a lost or late one never arrives
/// after a newer one of its connection.
enum class Lane : std::uint8_t { Reliable, Unreliable };

/// Bounds on what one connection may send. A rate has a burst of `burstSeconds` of it; an infinite rate has no bound.
/// Between machines, a connection that has sent its endpoint nothing it took within `joiningSeconds` is dropped, and
/// one address holds at most `connectionsPerAddress` at a time, enough for a household of players behind it; past that,
/// a connection from there is not answered.
struct Limits {
  std::size_t largestMessage = 32 * 1024;
  double messagesPerSecond = 400;
  double bytesPerSecond = 512 * 1024;
  double burstSeconds = 2;
  double joiningSeconds = 10;
  std::size_t connectionsPerAddress = 32;
};

/// On the wire the type is the first byte, and the body follows.
struct Message {
  std::uint8_t type = 0;
  std::vector<std::uint8_t> body;
};

/// One connection to a server, for as long as it lasts. Never reused.
using PeerId = std::uint32_t;

/// What an endpoint answers through. Only inside the endpoint's own callbacks.
class Peers {
 public:
  virtual ~Peers() = default;
  virtual void Send(PeerId peer, Lane lane, const Message& message) = 0;
  /// Ends the connection now. OnDisconnect follows, inside this call.
  virtual void Drop(PeerId peer) = 0;
  /// Seconds since the server started.
  virtual double Now() const = 0;
};

/// A service's server side. Its callbacks come on one thread at a time.
class Endpoint {
 public:
  virtual ~Endpoint() = default;
  virtual void OnConnect(Peers& peers, PeerId peer) = 0;
  /// False for a message that is malformed or out of turn: its sender is dropped.
  virtual bool OnMessage(Peers& peers, PeerId peer, Lane lane, const Message& message) = 0;
  virtual void OnDisconnect(Peers& peers, PeerId peer) = 0;
};

/// Why a connection ended.
enum class Ending { Asked, Unreachable, Lost };

struct Arrival {
  enum class Kind { Opened, Received, Closed };
  Kind kind = Kind::Received;
  Lane lane = Lane::Reliable;
  Message message;
  Ending ending = Ending::Asked;  ///< For Closed.
};

/// A client's side of one connection. Opened comes first (unless it could not be made), Closed last.
class Link {
 public:
  virtual ~Link() = default;
  /// Dropped silently before Opened and after Close.
  virtual void Send(Lane lane, Message message) = 0;
  /// Never waits.
  virtual std::optional<Arrival> Receive() = 0;
  /// What was sent before still goes. Closed(Asked) follows.
  virtual void Close() = 0;
};

/// Serves endpoints over ENet (UDP) on one port, from a thread of its own.
class Server {
 public:
  /// Throws a line for the operator when the port cannot be had.
  Server(const std::string& listen, int port, Limits limits = {});
  Server(const Server&) = delete;
  ~Server();

  /// Before Start. The endpoint must outlive the server.
  void Serve(Service service, Endpoint& endpoint);
  void Start();
  int Port() const;

 private:
  struct Implementation;
  std::unique_ptr<Implementation> implementation_;
};

/// Connects to a Server's service. A connection that is not made within `patienceSeconds` closes as Unreachable.
std::unique_ptr<Link> Dial(const std::string& host, int port, Service service, double patienceSeconds = 5);

/// An endpoint inside this process. A message is handled inside the Send that carries it, so the answers wait in the
/// receiving links by the time Send returns: nothing runs in the background.
class Loopback {
 public:
  static std::shared_ptr<Loopback> Make(Endpoint& endpoint, Limits limits = {});
  virtual ~Loopback() = default;
  virtual std::unique_ptr<Link> Open() = 0;
};

}  // namespace tavix::services::transport
