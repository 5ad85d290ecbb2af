// Who the client is. Every request goes out through here, as the user of the moment.
#pragma once

#include "platform/accounts.h"
#include "services/backend/client/backend_courier.h"

namespace tavix::services {

class BackendSession final : public Accounts {
 public:
  /// Restores the session that `file` holds.
  BackendSession(BackendCourier& courier, std::filesystem::path file);

  void Send(BackendRequest request, BackendCourier::Replied replied);
  /// For a request whose only answer is how it ended.
  void Send(BackendRequest request, Done done);

  std::optional<Account> CurrentUser() const override;
  /// Empty while signed out.
  const std::string& Token() const { return login_.token; }
  void Create(std::string email, std::string password, Done done) override;
  void SignIn(std::string email, std::string password, Done done) override;
  void SignOut() override;
  void SetDisplayName(std::string name, Done done) override;
  void Reload(Done done) override;
  void SendPasswordReset(std::string email, Done done) override;

  /// Raises the event of a sign-out, which must not come inside that call.
  void Deliver();

 private:
  struct Login {
    std::string token;  ///< Empty while signed out.
    Account account;
    RECORD_FIELDS(Login, token, account)
  };

  void Open(BackendRequest request, Done done);
  void Update(BackendRequest request, Done done);
  void Keep(Login login);

  BackendCourier& courier_;
  const std::filesystem::path file_;
  Login login_;
  bool signOutUntold_ = false;
};

}  // namespace tavix::services
