// A backend client whose requests a test can wait for.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "platform/accounts.h"
#include "platform/database.h"
#include "services/backend/backend_client.h"

namespace tavix {

// Turns the client's callback calls into blocking ones: a helper sends its request, waits,
// delivers the answer on the calling thread and returns it.
class BackendPlayer : public Object {
 public:
  static constexpr const char* Password = "open sesame";

  BackendPlayer(std::shared_ptr<services::BackendTransport> transport, const std::filesystem::path& folder)
      : client(std::move(transport), folder), api(client.Api()) {}

  /// Makes the request that `ask` makes with the handler it is given, and returns the answer.
  template <class Answer = BackendStatus, class Ask>
  Answer Await(Ask ask) {
    std::optional<Answer> answer;
    // The handler writes to the local `answer` by reference, so it has to run before Await
    // returns; Settle sees to that.
    ask({this, [&](const Answer& given) { answer = given; }});
    Settle();
    // Throws std::bad_optional_access if the handler was not called during that one Settle.
    return answer.value();
  }
  // Waiting comes first so that Deliver finds the answers in; what a handler asks during Deliver
  // is left for the next Settle.
  void Settle() {
    client.WaitUntilIdle();
    client.Deliver();
  }
  /// For what only a later poll brings.
  [[nodiscard]] bool SettleUntil(const std::function<bool()>& condition) {
    // Tests the condition before sleeping, so one that already holds costs nothing; otherwise 3000
    // tries of 10 ms give it at least 30 seconds.
    for (int tries = 0; tries < 3000 && !condition(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      Settle();
    }
    return condition();
  }

  BackendStatus Register(std::string email, std::string password = Password) {
    return Await([&](Accounts::Done done) { api.accounts.Create(email, password, done); });
  }
  BackendStatus SignIn(std::string email, std::string password = Password) {
    return Await([&](Accounts::Done done) { api.accounts.SignIn(email, password, done); });
  }
  std::string UserId() const { return api.accounts.CurrentUser().value().id; }

  Snapshot Read(std::string path) {
    return Await<Snapshot>([&](Handler<const Snapshot&> done) { api.database.Read(path, done); });
  }
  BackendStatus Write(std::string path, std::string json) {
    return Await([&](Database::Done done) { api.database.Write(path, json, done); });
  }

  // Must stay declared before `api`, which is initialised from it.
  services::BackendClient client;
  Backend& api;
};

}  // namespace tavix
