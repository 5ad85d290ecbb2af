/*
 * Serves the backend over HTTPS: the API that clients post to, and the page where a mailed link
 * sets a new password. Construction sets the limits and routes, binds the port and then starts a
 * thread that listens, returning once the server runs. Each request first passes Admit; the
 * handlers then leave the real work to the BackendService, which must outlive the front.
 */
#include "services/backend/https/https_front.h"

#include <fmt/core.h>
#include <httplib.h>

#include <thread>

#include "platform/assets.h"
#include "services/backend/https/connection_limits.h"
#include "services/backend/protocol.h"
#include "services/backend/service/backend_service.h"
#include "services/backend/service/refusal.h"
#include "services/backend/service/throttle.h"

namespace tavix::services {
namespace {

using namespace std::chrono_literals;
using httplib::Request, httplib::Response;

/// The page shows the one section whose class is `state`. Nothing that a visitor sent goes into it.
void ShowResetPage(Response& response, std::string_view state) {
  constexpr std::string_view Mark = "$STATE";
  std::string page = ReadAsset("backend/reset_password.html");
  // The asset must contain the mark, since replace throws when find has found nothing. Only its
  // first occurrence is filled in.
  page.replace(page.find(Mark), Mark.size(), state);
  // The state can change between visits, so a stored copy of the page could show an old one.
  response.set_header("Cache-Control", "no-store");
  response.set_content(page, "text/html; charset=utf-8");
}

}  // namespace

class HttpsFront::Implementation {
 public:
  Implementation(BackendService& service, const Options& options)
      : service_(service), server_(options.identity.certificate.c_str(), options.identity.key.c_str()) {
    if (!server_.is_valid())
      throw std::runtime_error("Cannot use the certificate " + options.identity.certificate.string());
    SetLimits();
    AddRoutes();
    Bind(options);
    // Set before the listener starts, because handlers read it from other threads without a lock.
    // It also needs the bound port, which is known only after Bind when the options say 0.
    resetFormUrl = fmt::format("https://{}:{}/reset", options.publicHost, port);

    listener_ = std::jthread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);  // Until then, stop() would do nothing.
  }

  // Stopping makes the listener's call return. Its thread, the last member, is then joined before
  // the server and the throttle are destroyed.
  ~Implementation() { server_.stop(); }

  int port = 0;
  std::string resetFormUrl;

 private:
  void SetLimits() {
    SSL_CTX_set_min_proto_version(server_.ssl_context(), TLS1_2_VERSION);
    LimitConnections(server_);
    server_.set_tcp_nodelay(true).set_payload_max_length(MaxBackendRequestBytes);
    // Runs ahead of the routes, so visits to the reset page count against an address as API calls
    // do.
    server_.set_pre_routing_handler([this](const Request& request, Response& response) {
      using Routing = httplib::Server::HandlerResponse;
      return Admit(request, response) ? Routing::Unhandled : Routing::Handled;
    });
  }

  bool Admit(const Request& request, Response& response) try {
    // Throws a BackendRefusal when the address has no attempts left; the handler below turns that
    // into 429, which a client reads as Throttled.
    requests_.Spend(request.remote_addr);
    if (!request.has_header("Content-Encoding")) return true;
    response.status = 415;  // A packed body could unpack to any size.
    return false;
  } catch (const BackendRefusal&) {
    response.status = 429;
    return false;
  }

  void AddRoutes() {
    server_.Post("/api", [this](const Request& request, Response& response) {
      // The address is what the service knows the caller by. The form's URL is handed over as a
      // function, to be called if it is needed.
      const BackendService::Origin origin{request.remote_addr, [this] { return resetFormUrl; }};
      response.set_content(service_.Serve(request.body, origin), "application/json");
    });
    server_.Get("/reset", [this](const Request& request, Response& response) {
      // Opening the link only asks about the token; the password is set by the post below.
      ShowResetPage(response, service_.IsResetOpen(request.get_param_value("token")) ? "open" : "expired");
    });
    server_.Post("/reset", [this](const Request& request, Response& response) {
      const BackendStatus status =
          service_.ResetPassword(request.get_param_value("token"), request.get_param_value("password"));
      // Denied shows the link as expired, while any other failure, such as Faulted, invites
      // another try.
      ShowResetPage(response, status == BackendStatus::Ok       ? "done"
                              : status == BackendStatus::Denied ? "expired"
                                                                : "retry");
    });
  }

  void Bind(const Options& options) {
    // The library's own options would let two servers share a port, and its backlog is five connections.
    server_.set_socket_options([this](socket_t socket) {
      const int on = 1;
      // Lets a restarted server bind its port while old connections still linger in TIME_WAIT.
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
      socket_ = socket;
    });
    // Port 0 leaves the choice to the system. A fixed port, say 8443, gives 8443 if the bind
    // succeeds and -1 if it does not.
    port = options.port == 0                                    ? server_.bind_to_any_port(options.listen)
           : server_.bind_to_port(options.listen, options.port) ? options.port
                                                                : -1;
    if (port < 0) {
      throw std::runtime_error(
          fmt::format("Cannot listen on {} port {}: the port is in use, or the address is not "
                      "this machine's",
                      options.listen, options.port));
    }
    // Listening again on a socket that already listens just replaces its backlog, so this has to
    // follow the library's bind.
    listen(socket_, SOMAXCONN);
  }

  BackendService& service_;
  AttemptThrottle requests_{4000, 2ms};
  httplib::SSLServer server_;
  socket_t socket_ = -1;
  std::jthread listener_;
};

HttpsFront::HttpsFront(BackendService& service, const Options& options)
    : implementation_(std::make_unique<Implementation>(service, options)) {}

// Defined here, where Implementation is complete, as the unique_ptr needs that to delete it.
HttpsFront::~HttpsFront() = default;

int HttpsFront::Port() const { return implementation_->port; }
std::string HttpsFront::ResetFormUrl() const { return implementation_->resetFormUrl; }

}  // namespace tavix::services
