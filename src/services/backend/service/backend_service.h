// The backend itself, whichever way requests reach it. Safe on any thread.
//
// Its folder holds backend.db, and outbox/ with the mail that the operator is to pass on.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"

namespace tavix::services {

class BackendService {
 public:
  /// Where a request came in.
  struct Origin {
    std::string peer;  ///< The sender's network address.
    /// The address of the password-reset form. Asked for only when a mail needs it.
    std::function<std::string()> resetFormUrl;
  };

  /// Throws a line for the operator when the database cannot be used.
  explicit BackendService(const std::filesystem::path& folder);
  ~BackendService();

  /// An encoded reply to any text at all.
  std::string Serve(std::string_view request, const Origin& origin);

  /// The account whose session has this fingerprint (see SessionFingerprint), for another service that the player
  /// proves an account to.
  std::optional<std::string> AccountOfSession(const std::string& fingerprint);

  // The password-reset form.
  bool IsResetOpen(const std::string& token);
  BackendStatus ResetPassword(const std::string& token, const std::string& password);

  // The operator, who has every right. A path names a node, whose content is JSON, or is the address of a file.
  BackendAnswer<std::string> Get(const std::string& path);
  BackendStatus Set(const std::string& path, std::string_view content);

 private:
  class Implementation;
  std::unique_ptr<Implementation> implementation_;
};

}  // namespace tavix::services
