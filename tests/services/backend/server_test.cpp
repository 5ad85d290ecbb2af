// What only a server in a process of its own can do: die, hang, change its key and fail to start.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <gmock/gmock.h>
#include <openssl/ssl.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "platform/reachability.h"
#include "services/backend/private_file.h"
#include "services/backend/protocol.h"
#include "support/backend_player.h"
#include "support/test_server.h"

namespace tavix::services {
namespace {

using enum BackendStatus;
using testing::ElementsAre, testing::HasSubstr;

class ServerTest : public testing::Test {
 protected:
  bool Echo() {
    return player.Await<bool>([&](Handler<bool> answered) { player.api.reachability.Echo(answered); });
  }
  void ExpectRefusal(const std::vector<std::string>& command, const std::string& reason) {
    Program second(command);
    EXPECT_NE(second.Finish(), 0);
    EXPECT_THAT(second.Errors(), HasSubstr(reason));
    EXPECT_EQ(std::ranges::count(second.Errors(), '\n'), 1) << second.Errors();
  }

  TestServer server;
  TempFolder device;
  BackendPlayer player{DialBackend(server.Address(), device.Path() / "pin"), device.Path()};
};

TEST_F(ServerTest, AKillOrAStopInTheMiddleOfWritesLosesNoneThatWasAcknowledged) {
  ASSERT_EQ(player.Register("sara@example.org"), Ok);
  for (const int signal : {SIGKILL, SIGTERM}) {
    const std::string home = fmt::format("usersEnc/{}/{}/", player.UserId(), signal);
    std::vector<std::string> acknowledged;
    int failed = 0;
    for (int i = 0; i < 400; ++i) {
      const std::string key = std::to_string(i);
      const auto note = [&, key](BackendStatus status) { status == Ok ? acknowledged.push_back(key) : void(++failed); };
      player.api.database.Write(home + key, key, {player, note});
    }
    while (acknowledged.size() < 10 && failed == 0) player.client.Deliver();
    const int exitCode = server.Stop(signal);
    player.Settle();
    EXPECT_GT(failed, 0);
    EXPECT_EQ(exitCode, signal == SIGTERM ? 0 : 128 + SIGKILL);

    server.Start();
    EXPECT_FALSE(acknowledged.empty());
    for (const std::string& key : acknowledged) EXPECT_EQ(player.Read(home + key).value, key) << signal;
  }
}

TEST_F(ServerTest, WhileItIsAwayRequestsFailAndWatchesWait) {
  ASSERT_EQ(player.Register("sara@example.org"), Ok);
  EXPECT_EQ(server.Stop(), 0);
  std::vector<std::string> heard;
  const Handler<const Snapshot&> hear{player, [&](const Snapshot& node) { heard.push_back(node.value.value_or("-")); }};
  player.api.database.Watch("RemoteConfig/Discount", hear);
  player.api.database.ReadWhenOnline("RemoteConfig/ForceUpdate", hear);
  EXPECT_FALSE(Echo());
  EXPECT_EQ(player.Read("RemoteConfig").status, Offline);
  EXPECT_THAT(heard, ElementsAre());
  EXPECT_TRUE(player.api.accounts.CurrentUser());

  server.Start();
  ASSERT_TRUE(player.SettleUntil([&] { return heard.size() >= 2; }));
  server.Set("RemoteConfig", R"({"Discount":0.5,"ForceUpdate":true})");
  ASSERT_TRUE(player.SettleUntil([&] { return heard.size() >= 3; }));
  EXPECT_THAT(heard, ElementsAre("1", "false", "0.5"));
}

TEST_F(ServerTest, SlowRequestsToASilentServerAllEnd) {
  ASSERT_TRUE(Echo());
  server.Process().Signal(SIGSTOP);
  for (int i = 0; i < 50; ++i) player.api.database.Read("RemoteConfig", {});
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_FALSE(Echo());
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(60)) << "they share one time-out";
}

TEST_F(ServerTest, AChangedKeyIsRefused) {
  ASSERT_TRUE(Echo());
  server.Stop();
  std::filesystem::remove(server.Folder() / "certificate.pem");
  server.Start();
  EXPECT_FALSE(Echo());
  BackendPlayer restarted(DialBackend(server.Address(), device.Path() / "pin"), device.Path());
  EXPECT_EQ(restarted.Register("sara@example.org"), Offline);
  BackendPlayer newcomer(DialBackend(server.Address(), device.Path() / "new pin"), device.Path());
  EXPECT_EQ(newcomer.Register("sara@example.org"), Ok);
}

TEST_F(ServerTest, IdleAndGarbledConnectionsHoldNobodyUp) {
  const sockaddr_in address{AF_INET, htons(server.Port()), {htonl(INADDR_LOOPBACK)}};
  const sockaddr_in vandal{AF_INET, 0, {inet_addr("127.0.0.2")}};
  std::vector<int> sockets(600);
  for (int& handle : sockets) {
    handle = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(bind(handle, reinterpret_cast<const sockaddr*>(&vandal), sizeof vandal), 0);
    ASSERT_EQ(connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    if (handle % 10 == 0) send(handle, "GET / no TLS here\r\n\r\n", 21, MSG_NOSIGNAL);
  }
  EXPECT_TRUE(Echo());
  for (const int handle : sockets) close(handle);
  EXPECT_EQ(server.Stop(), 0);
}

/// Holds a connection from `address` that finishes its handshake and then sends a byte each second, never a whole
/// request, and opens another as soon as it is cut.
void Trickle(int port, const std::string& address, const std::atomic<bool>& stop) {
  const std::shared_ptr<SSL_CTX> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
  const sockaddr_in server{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
  const sockaddr_in from{AF_INET, 0, {inet_addr(address.c_str())}};
  while (!stop) {
    const int handle = socket(AF_INET, SOCK_STREAM, 0);
    const timeval patience{.tv_sec = 1, .tv_usec = 0};
    setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const std::shared_ptr<SSL> tls(SSL_new(context.get()), SSL_free);
    SSL_set_fd(tls.get(), handle);
    if (bind(handle, reinterpret_cast<const sockaddr*>(&from), sizeof from) == 0 &&
        connect(handle, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0 &&
        SSL_connect(tls.get()) == 1) {
      while (!stop && SSL_write(tls.get(), "P", 1) == 1) {
        for (int tick = 0; tick < 10 && !stop; ++tick) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    close(handle);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

TEST_F(ServerTest, AFewAddressesOfSlowClientsHoldUpNobodyElse) {
  ASSERT_TRUE(Echo());
  // Writing to a connection that the server has cut would otherwise end the test.
  const auto unsignalled = std::signal(SIGPIPE, SIG_IGN);
  std::atomic<bool> stop = false;
  std::vector<std::jthread> slow;
  for (int address = 2; address <= 6; ++address) {
    for (int i = 0; i < 48; ++i)
      slow.emplace_back(Trickle, server.Port(), fmt::format("127.0.0.{}", address), std::cref(stop));
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));
  for (int i = 0; i < 3; ++i) {
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_TRUE(Echo());
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(3)) << "far inside the game's limit";
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  stop = true;
  slow.clear();
  std::signal(SIGPIPE, unsignalled);
  EXPECT_EQ(server.Stop(), 0);
}

std::size_t Collect(char* data, std::size_t, std::size_t size, void* reply) {
  static_cast<std::string*>(reply)->append(data, size);
  return size;
}

/// A sign-in by a client of the test's own, from `address`.
BackendStatus SignInFrom(int port, const std::string& address, const std::string& email, const std::string& password) {
  const std::shared_ptr<CURL> easy(curl_easy_init(), curl_easy_cleanup);
  const std::string url = fmt::format("https://127.0.0.1:{}/api", port);
  const std::string body =
      Encode(BackendRequest{.operation = BackendOperation::SignIn, .email = email, .password = password});
  std::string reply;
  curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_INTERFACE, address.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_SSL_VERIFYPEER, 0L);
  curl_easy_setopt(easy.get(), CURLOPT_SSL_VERIFYHOST, 0L);
  curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT, 10L);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &reply);
  if (curl_easy_perform(easy.get()) != CURLE_OK) return Offline;
  const std::optional<BackendReply> answer = DecodeBackendReply(reply);
  return answer ? answer->status : Invalid;
}

TEST_F(ServerTest, GuessesAtAnAccountFromManyAddressesAreFewAndItsOwnerStillGetsIn) {
  ASSERT_EQ(player.Register("sara@example.org"), Ok);
  std::map<BackendStatus, int> answers;
  for (int i = 0; i < 40; ++i) {
    ++answers[SignInFrom(server.Port(), fmt::format("127.0.1.{}", 10 + i), "sara@example.org",
                         "guess " + std::to_string(i))];
  }
  EXPECT_LE(answers[Denied], 12);
  EXPECT_EQ(answers[Denied] + answers[Throttled], 40);
  // Her own device is not held back, and a new one of hers waits seconds, not minutes.
  EXPECT_EQ(player.SignIn("sara@example.org"), Ok);
  std::this_thread::sleep_for(std::chrono::milliseconds(3100));
  EXPECT_EQ(SignInFrom(server.Port(), "127.0.2.1", "sara@example.org", player.Password), Ok);
}

TEST_F(ServerTest, WhatKeepsItFromStartingIsOneLineAndChangesNothing) {
  ExpectRefusal(server.Command({"--port", std::to_string(server.Port())}), "in use");
  ExpectRefusal(server.Command({"get", "Nowhere"}), "not found");
  ExpectRefusal(server.Command({"set", "RemoteConfig", "/dev/null"}), "malformed");
  const TempFolder elsewhere;
  const std::string mistyped = (elsewhere.Path() / "typo").string();
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"get", "RemoteConfig"}, {"set", "RemoteConfig", "-"}}) {
    std::vector<std::string> full{BuiltProgram("tavix-server"), "--data-dir", mistyped};
    full.insert(full.end(), command.begin(), command.end());
    ExpectRefusal(full, "no database");
  }
  EXPECT_FALSE(std::filesystem::exists(mistyped + "/backend.db"));
  const std::string settings = (elsewhere.Path() / "settings.toml").string();
  std::ofstream(settings) << "[rooms]\nkept_seat_seconds = -1\n";
  ExpectRefusal(server.Command({"--port", "0", "--settings", settings}), "rooms.kept_seat_seconds");
  // As its help says, a FILE of null removes a node; a file of storage cannot be removed so.
  server.Set("RemoteNews", R"([{"ID":"cup"}])");
  Program remove(server.Command({"set", "RemoteNews", "null"}));
  EXPECT_EQ(remove.Finish(), 0) << remove.Errors();
  ExpectRefusal(server.Command({"get", "RemoteNews"}), "not found");
  ExpectRefusal(server.Command({"set", "storage://tavix/news/city.jpg", "null"}), "null removes a node");
  Program get(server.Command({"get", "RemoteConfig/Events/0/IsActive"}));
  EXPECT_EQ(get.ReadLine(), "true");
  get.Finish();
  server.Stop();

  const auto file = server.Folder() / "backend.db";
  const std::string sound = *ReadWholeFile(file);
  for (const std::string& damaged : {std::string(5000, 'x'), sound.substr(0, sound.size() / 2),
                                     std::string(sound).replace(4096, 8192, 8192, '\xff')}) {
    std::ofstream(file, std::ios::binary) << damaged;
    ExpectRefusal(server.Command({"--port", "0"}), "backend.db");
    EXPECT_TRUE(ReadWholeFile(file) == damaged);
  }
}

}  // namespace
}  // namespace tavix::services
