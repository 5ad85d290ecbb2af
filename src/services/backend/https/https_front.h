// Serves a BackendService over HTTPS, on threads of its own: requests at POST /api, the password-reset form at /reset.
#pragma once

#include <memory>
#include <string>

#include "services/backend/https/certificate.h"

namespace tavix::services {

class BackendService;

class HttpsFront {
 public:
  struct Options {
    std::string listen = "127.0.0.1";
    int port = 0;                          ///< 0 takes a free one.
    std::string publicHost = "127.0.0.1";  ///< What players call this machine; it goes into mailed links.
    CertificateFiles identity;
  };

  /// Throws a line for the operator when the port or the certificate cannot be used.
  HttpsFront(BackendService& service, const Options& options);
  /// Finishes the requests under way.
  ~HttpsFront();

  int Port() const;
  std::string ResetFormUrl() const;

 private:
  class Implementation;
  std::unique_ptr<Implementation> implementation_;
};

}  // namespace tavix::services
