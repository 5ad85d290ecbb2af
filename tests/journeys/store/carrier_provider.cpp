/*
 * Plays the carrier's side of a phone-bill payment as a small HTTP server on a thread of its own.
 * Serve takes one connection at a time, ReadRequest splits it into path and body, Answer picks the
 * JSON and Reply wraps it. A payment needs its calls in order: the first sets the transaction and
 * the PIN that the confirmation is compared with. The test's thread reads the results while the
 * server runs, so they share a mutex, while the mood and the stop flag are atomic.
 */
#include "carrier_provider.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/hmac.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "platform/records.h"

namespace tavix {
namespace {

// Two lowercase digits a byte, 0x0a giving "0a". Signatures are compared as text, so the case and
// the leading zero matter.
std::string Hex(const unsigned char* bytes, unsigned length) {
  std::string hex;
  // Two digits and the terminating zero that snprintf writes.
  char pair[3];
  for (unsigned i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    hex += pair;
  }
  return hex;
}

std::string Reply(int status, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
         "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

/// Reads one request: its path and body.
bool ReadRequest(int connection, std::string& path, std::string& body) {
  // A request may arrive in pieces, so they are gathered here until header and body are complete.
  std::string data;
  char buffer[4096];
  std::size_t headerEnd = std::string::npos, length = 0;
  while (true) {
    pollfd ready{connection, POLLIN, 0};
    // The five seconds apply to each wait for data, not to the whole request.
    if (poll(&ready, 1, 5000) <= 0) return false;
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    data.append(buffer, static_cast<std::size_t>(got));
    if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
      // Without this header the length stays 0 and the body is empty. The 15 skips the name and
      // its colon; stoul skips the space after them.
      const std::size_t at = data.find("Content-Length:");
      if (at != std::string::npos && at < headerEnd) length = std::stoul(data.substr(at + 15));
      // The path lies between the first two spaces: in "POST /a HTTP/1.1" they are at 4 and 7,
      // which leaves the two characters "/a".
      const std::size_t space = data.find(' ');
      path = data.substr(space + 1, data.find(' ', space + 1) - space - 1);
    }
    // With the header's end at 100 and a length of 20, this waits for 124 bytes, 4 of them the
    // blank line.
    if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length) {
      body = data.substr(headerEnd + 4, length);
      return true;
    }
  }
}

}  // namespace

CarrierProvider::CarrierProvider(std::string publicKey, std::string privateKey)
    : publicKey_(std::move(publicKey)), privateKey_(std::move(privateKey)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays zero, so the system picks a free one and getsockname reads it back below.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 8) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("The provider cannot listen on loopback");
  }
  port_ = ntohs(address.sin_port);
  // Started last, once the socket it polls is listening.
  thread_ = std::thread([this] { Serve(); });
}

CarrierProvider::~CarrierProvider() {
  // The order matters: the thread sees the flag, is joined, and only then loses its socket.
  // Closing first would leave it polling a closed descriptor.
  stopping_ = true;
  thread_.join();
  close(listener_);
}

std::string CarrierProvider::Host() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string CarrierProvider::Pin() const {
  std::lock_guard lock(mutex_);
  return pin_;
}
int CarrierProvider::Charges() const {
  std::lock_guard lock(mutex_);
  return charges_;
}
int CarrierProvider::Forgeries() const {
  std::lock_guard lock(mutex_);
  return forgeries_;
}
std::vector<std::string> CarrierProvider::Bodies() const {
  std::lock_guard lock(mutex_);
  return bodies_;
}

void CarrierProvider::Serve() {
  while (!stopping_) {
    pollfd ready{listener_, POLLIN, 0};
    // The 50 ms limit is what lets the loop notice stopping_ when nobody connects.
    if (poll(&ready, 1, 50) <= 0) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::string path, body;
    // A silent provider still reads the request, then closes without a byte. Neither it nor the
    // empty mood reaches Answer, so such requests are not recorded or charged.
    if (ReadRequest(connection, path, body) && mood_ != Mood::Silent) {
      const std::string reply = Reply(200, mood_ == Mood::EmptyAnswers ? "{}" : Answer(path, body));
      // Without MSG_NOSIGNAL a client that has already hung up would raise SIGPIPE and end the
      // whole test program.
      send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
    close(connection);
  }
}

// Expects the public key, a colon and the HMAC-SHA256 of the message in 64 hex digits.
bool CarrierProvider::Signed(const std::string& signature, const std::string& message) const {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  HMAC(EVP_sha256(), privateKey_.data(), static_cast<int>(privateKey_.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
  return signature == publicKey_ + ":" + Hex(digest, length);
}

std::string CarrierProvider::Answer(const std::string& path, const std::string& body) {
  const Json request = ParseJson(body);
  std::lock_guard lock(mutex_);
  // Recorded before any check, so refused requests are listed too, and the count used below
  // includes this one.
  bodies_.push_back(body);
  const auto text = [&request](const char* member) {
    return request.contains(member) && request[member].is_string() ? request[member].get<std::string>() : "";
  };
  // Only a JSON integer counts as an id. The fallback -1 matches no transaction, as those are 0 or
  // above nine billion.
  const long long id = request.contains("transactionId") && request["transactionId"].is_number_integer()
                           ? request["transactionId"].get<long long>()
                           : -1;
  const auto status = [](int code) { return R"({"operationStatusCode":)" + std::to_string(code) + "}"; };
  if (path == "/api/TPay.svc/json/InitializeDirectPaymentTransaction") {
    // The fields are joined without separators, so the client must sign them in exactly this
    // order.
    const std::string message = text("productCatalogName") + text("productId") + text("msisdn") + text("operatorCode") +
                                text("orderInfo") + std::to_string(request.value("language", -1));
    if (!Signed(text("signature"), message)) return ++forgeries_, status(7);
    // The first request gives "04001". The leading zero is lost if a client treats the PIN as a
    // number, and the confirmation then fails.
    pin_ = "0" + std::to_string(4000 + static_cast<int>(bodies_.size()));
    transaction_ = 9000000000LL + static_cast<long long>(bodies_.size());
    return R"({"operationStatusCode":10,"transactionId":")" + std::to_string(transaction_) + R"("})";
  }
  if (path == "/api/TPay.svc/Json/ConfirmDirectPaymentTransaction") {
    if (!Signed(text("signature"), std::to_string(id) + text("pinCode"))) return ++forgeries_, status(7);
    if (id != transaction_) return status(9);
    // A wrong PIN leaves the transaction open for another try. The right one clears it, so
    // confirming again gets 9 and no second charge.
    if (text("pinCode") != pin_) return status(11);
    ++charges_;
    transaction_ = 0;
    return R"({"operationStatusCode":0,"amountCharged":1.5,"currencyCode":"JOD"})";
  }
  if (path == "/api/TPay.svc/Json/ResendVerificationPin") {
    // Just the id is signed here, and the PIN stays the same.
    if (!Signed(text("signature"), std::to_string(id))) return ++forgeries_, status(7);
    return status(id == transaction_ ? 0 : 9);
  }
  return status(9);
}

}  // namespace tavix
