// Both transports: what was sent before a close still arrives, in order, and a peer's end reaches its endpoint.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "services/transport/transport.h"

namespace tavix::services::transport {
namespace {

/// Counts what comes, and echoes each message back.
class Echo final : public Endpoint {
 public:
  void OnConnect(Peers&, PeerId) override { ++connected; }
  bool OnMessage(Peers& peers, PeerId peer, Lane lane, const Message& message) override {
    const std::lock_guard lock(mutex);
    if (message.type != received.size() % 256) inOrder = false;
    received.push_back(message.type);
    peers.Send(peer, lane, message);
    return message.type != 255;
  }
  void OnDisconnect(Peers&, PeerId) override { ++disconnected; }

  std::mutex mutex;
  std::vector<std::uint8_t> received;
  bool inOrder = true;
  std::atomic<int> connected = 0, disconnected = 0;
};

class LinkTest : public testing::TestWithParam<bool> {
 protected:
  LinkTest() {
    if (GetParam()) {
      server.emplace("127.0.0.1", 0);
      server->Serve(Service::Rooms, echo);
      server->Start();
    } else {
      loopback = Loopback::Make(echo);
    }
  }
  std::unique_ptr<Link> Open() { return server ? Dial("127.0.0.1", server->Port(), Service::Rooms) : loopback->Open(); }

  /// Takes arrivals until one of `kind` comes; false after five seconds.
  bool AwaitKind(Link& link, Arrival::Kind kind, std::vector<Arrival>* seen = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      while (std::optional<Arrival> arrival = link.Receive()) {
        const bool found = arrival->kind == kind;
        if (seen) seen->push_back(std::move(*arrival));
        if (found) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  Echo echo;
  std::optional<Server> server;
  std::shared_ptr<Loopback> loopback;
};

INSTANTIATE_TEST_SUITE_P(Both, LinkTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Enet" : "Loopback"; });

TEST_P(LinkTest, WhatWasSentBeforeACloseArrivesInOrder) {
  const std::unique_ptr<Link> link = Open();
  ASSERT_TRUE(AwaitKind(*link, Arrival::Kind::Opened));
  for (int i = 0; i < 200; ++i)
    link->Send(Lane::Reliable, {static_cast<std::uint8_t>(i), std::vector<std::uint8_t>(i)});
  link->Close();
  std::vector<Arrival> seen;
  ASSERT_TRUE(AwaitKind(*link, Arrival::Kind::Closed, &seen));
  EXPECT_EQ(seen.back().ending, Ending::Asked);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (echo.disconnected == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const std::lock_guard lock(echo.mutex);
  EXPECT_EQ(echo.received.size(), 200u);
  EXPECT_TRUE(echo.inOrder);
  EXPECT_EQ(echo.connected, 1);
  EXPECT_EQ(echo.disconnected, 1);
}

TEST_P(LinkTest, AMessageThatItsEndpointRefusesEndsOnlyItsOwnConnection) {
  const std::unique_ptr<Link> good = Open(), bad = Open();
  ASSERT_TRUE(AwaitKind(*good, Arrival::Kind::Opened));
  ASSERT_TRUE(AwaitKind(*bad, Arrival::Kind::Opened));
  bad->Send(Lane::Reliable, {0});
  bad->Send(Lane::Reliable, {255});
  std::vector<Arrival> seen;
  ASSERT_TRUE(AwaitKind(*bad, Arrival::Kind::Closed, &seen));
  EXPECT_EQ(seen.back().ending, Ending::Lost);
  good->Send(Lane::Reliable, {2});
  seen.clear();
  ASSERT_TRUE(AwaitKind(*good, Arrival::Kind::Received, &seen));
  EXPECT_EQ(seen.back().message.type, 2);
}

TEST(ServerTest, AConnectionThatNeverSpeaksToItsServiceIsDroppedInTime) {
  Echo echo;
  Server server("127.0.0.1", 0, Limits{.joiningSeconds = 0.3});
  server.Serve(Service::Rooms, echo);
  server.Start();
  const std::unique_ptr<Link> silent = Dial("127.0.0.1", server.Port(), Service::Rooms);
  const std::unique_ptr<Link> speaking = Dial("127.0.0.1", server.Port(), Service::Rooms);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  bool spoke = false, silentClosed = false, speakingClosed = false;
  while (std::chrono::steady_clock::now() < until && !silentClosed) {
    while (const auto arrival = speaking->Receive()) {
      if (arrival->kind == Arrival::Kind::Opened) {
        speaking->Send(Lane::Reliable, {0});
        spoke = true;
      }
      speakingClosed |= arrival->kind == Arrival::Kind::Closed;
    }
    while (const auto arrival = silent->Receive()) silentClosed |= arrival->kind == Arrival::Kind::Closed;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(spoke);
  EXPECT_TRUE(silentClosed);
  EXPECT_FALSE(speakingClosed);
  speaking->Send(Lane::Reliable, {1});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  bool echoed = false;
  while (const auto arrival = speaking->Receive()) {
    echoed |= arrival->kind == Arrival::Kind::Received && arrival->message.type == 1;
    speakingClosed |= arrival->kind == Arrival::Kind::Closed;
  }
  EXPECT_TRUE(echoed);
  EXPECT_FALSE(speakingClosed);
}

}  // namespace
}  // namespace tavix::services::transport
