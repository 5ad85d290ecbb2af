/*
 * Gives the courier its two transports: one calls the service within the process, the other posts
 * to a server over HTTPS and holds it to a remembered key. The remote one learns that key with an
 * echo before its first real request, then passes it along with each call. Failures of the network
 * and HTTP statuses are both turned into a BackendStatus.
 */
#include "services/backend/client/backend_transport.h"

#include <mutex>
#include <optional>

#include "platform/log.h"
#include "services/backend/https/https_front.h"
#include "services/backend/private_file.h"
#include "services/backend/protocol.h"
#include "services/backend/service/backend_service.h"
#include "services/http/http_call.h"

namespace tavix::services {
namespace {

using std::chrono::milliseconds;

class Embedded final : public BackendTransport {
 public:
  explicit Embedded(const std::filesystem::path& folder) : folder_(folder), service_(folder) {}

  BackendAnswer<std::string> Exchange(const std::string& request, milliseconds, std::stop_token) override {
    return {.value = service_.Serve(request, {"local", [this] { return ResetFormUrl(); }})};
  }

 private:
  /// A mailed link needs something to answer it, so the first one opens a port on loopback for the rest of the run.
  std::string ResetFormUrl() {
    // Clients that share this transport call from threads of their own, and two of them may need
    // the form at once.
    const std::scoped_lock lock(frontMutex_);
    if (!front_) front_.emplace(service_, HttpsFront::Options{.identity = OwnCertificate(folder_)});
    return front_->ResetFormUrl();
  }

  const std::filesystem::path folder_;
  BackendService service_;
  std::mutex frontMutex_;
  // Declared after the service it refers to, and so destroyed before it.
  std::optional<HttpsFront> front_;
};

class PinnedHttps final : public BackendTransport {
 public:
  PinnedHttps(const std::string& authority, std::filesystem::path pinFile)
      : url_("https://" + authority + "/api"),
        pinFile_(std::move(pinFile)),
        pin_(ReadWholeFile(pinFile_).value_or("")) {}

  BackendAnswer<std::string> Exchange(const std::string& request, milliseconds timeout, std::stop_token stop) override {
    if (pin_.empty()) {
      // Learning the key and the request itself share the time: of 10000 ms each gets 5001. The
      // added millisecond keeps a budget of 1 ms from becoming 0.
      timeout = timeout / 2 + milliseconds(1);
      if (!LearnKey(timeout, stop)) return {BackendStatus::Offline};
    }
    HttpCallResult result = Post(request, timeout, stop);
    // The exchange lets the warning through once for each transport, however many requests meet
    // the changed key.
    if (result.keyChanged && !std::exchange(warned_, true)) {
      Log::Warning("The key of {} has changed. If its operator confirms that, delete {}", url_, pinFile_.string());
    }
    return {StatusOf(result), std::move(result.body)};
  }

 private:
  static BackendStatus StatusOf(const HttpResponse& response) {
    // Asked first, because without an answer there is no HTTP status to judge.
    if (response.IsNetworkError()) return BackendStatus::Offline;
    switch (response.status) {
      case 200:
        return BackendStatus::Ok;
      case 413:
        return BackendStatus::TooLarge;
      case 429:
        return BackendStatus::Throttled;
      default:
        return BackendStatus::Faulted;
    }
  }

  /// With an echo, so that nothing private goes out unpinned, and only a backend's key is kept.
  bool LearnKey(milliseconds timeout, std::stop_token stop) {
    const HttpCallResult echo = Post(Encode(BackendRequest{}), timeout, stop);
    // A key is kept only if the answer is a 200, decodes as a backend reply and came with a key.
    // Otherwise the pin stays empty and the next request tries again.
    if (StatusOf(echo) != BackendStatus::Ok || !DecodeBackendReply(echo.body) || echo.serverKey.empty()) return false;
    pin_ = echo.serverKey;
    WritePrivateFile(pinFile_, pin_);
    return true;
  }

  HttpCallResult Post(const std::string& body, milliseconds timeout, std::stop_token stop) const {
    // While the key is being learned the pin is still empty, so this same call then goes out
    // without one.
    return Perform({url_, "application/json", body, timeout, pin_}, stop);
  }

  const std::string url_;
  const std::filesystem::path pinFile_;
  // Needs no lock, as one client calls from one thread at a time.
  std::string pin_;
  bool warned_ = false;
};

}  // namespace

std::shared_ptr<BackendTransport> EmbedBackend(const std::filesystem::path& folder) {
  return std::make_shared<Embedded>(folder);
}

std::shared_ptr<BackendTransport> DialBackend(const std::string& authority, std::filesystem::path pinFile) {
  return std::make_shared<PinnedHttps>(authority, std::move(pinFile));
}

}  // namespace tavix::services
