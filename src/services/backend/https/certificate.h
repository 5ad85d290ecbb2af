// The certificate and key that a server speaks HTTPS with.
#pragma once

#include <filesystem>

namespace tavix::services {

/// PEM files; both may be the same one.
struct CertificateFiles {
  std::filesystem::path certificate, key;
};

/// A self-signed certificate in `folder`, made on first use. Players pin its key, so it is never replaced.
CertificateFiles OwnCertificate(const std::filesystem::path& folder);

}  // namespace tavix::services
