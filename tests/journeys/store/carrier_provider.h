// A carrier-billing provider on loopback for the tests: it answers the three calls of the web API, checks each
// request's signature with its own HMAC, "texts" a PIN by keeping it, and charges once the PIN matches.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavix {

class CarrierProvider {
 public:
  enum class Mood { Normal, EmptyAnswers, Silent };

  CarrierProvider(std::string publicKey, std::string privateKey);
  ~CarrierProvider();

  /// "http://127.0.0.1:PORT".
  std::string Host() const;
  void SetMood(Mood mood) { mood_ = mood; }

  std::string Pin() const;
  int Charges() const;
  /// Requests whose signature did not match.
  int Forgeries() const;
  /// Every body received, in order.
  std::vector<std::string> Bodies() const;

 private:
  void Serve();
  std::string Answer(const std::string& path, const std::string& body);
  bool Signed(const std::string& signature, const std::string& message) const;

  std::string publicKey_, privateKey_;
  int listener_ = -1, port_ = 0;
  std::atomic<Mood> mood_ = Mood::Normal;
  std::atomic<bool> stopping_ = false;
  mutable std::mutex mutex_;
  std::string pin_;
  long long transaction_ = 0;
  int charges_ = 0, forgeries_ = 0;
  std::vector<std::string> bodies_;
  std::thread thread_;
};

}  // namespace tavix
