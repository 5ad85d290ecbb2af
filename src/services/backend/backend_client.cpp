/*
 * Joins the parts of the backend client behind one Backend facade and lets one client at a time be
 * the process-wide current one. File, analytics and echo calls become BackendRequests sent through
 * the session, which is built on the courier that holds the transport; the database client uses
 * the same session, and the remote values use the database. The owner calls Deliver repeatedly to
 * hand over results and to let the database poll when it is due.
 */
#include "services/backend/backend_client.h"

#include "platform/analytics.h"
#include "platform/file_storage.h"
#include "platform/reachability.h"
#include "platform/records.h"
#include "services/backend/client/database_client.h"
#include "services/backend/client/remote_values_client.h"
#include "services/backend/protocol.h"

namespace tavix {
namespace {

// Not owned: it points into the client that last called MakeCurrent, and is null before that.
Backend* current = nullptr;

}  // namespace

Backend* Backend::Current() { return current; }

namespace services {

/// It is itself the three services that keep no state.
struct BackendClient::Implementation final : FileStorage, Analytics, Reachability {
  Implementation(std::shared_ptr<BackendTransport> transport, const std::filesystem::path& folder)
      : courier(std::move(transport)),
        session(courier, folder / "session.json"),
        remoteValues(database, folder / "remote_values.json") {}

  void Download(std::string address, std::int64_t maxBytes, Handler<const BackendAnswer<std::string>&> done) override {
    session.Send({.operation = BackendOperation::Download, .path = std::move(address), .maxBytes = maxBytes},
                 [done = std::move(done), maxBytes](const BackendReply& reply) {
                   std::optional<std::string> bytes = FromBase64(reply.value);
                   // The limit is checked on the decoded bytes, since base64 is about a third
                   // longer: 3 bytes travel as 4 characters.
                   if (!bytes || std::ssize(*bytes) > maxBytes) return done({BackendStatus::Faulted});
                   done({reply.status, std::move(*bytes)});
                 });
  }

  void Upload(std::string address, std::string bytes, Handler<BackendStatus> done) override {
    session.Send({.operation = BackendOperation::Upload, .path = std::move(address), .value = ToBase64(bytes)},
                 std::move(done));
  }

  void Record(std::string event, const std::vector<AnalyticsParameter>& parameters) override {
    // Starts as an object, so an event without parameters still sends {} and not null. Of two
    // parameters with one name, the later wins.
    Json values = Json::object();
    for (const AnalyticsParameter& parameter : parameters) {
      std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    }
    session.Send({.operation = BackendOperation::RecordEvent, .path = std::move(event), .value = PrintJson(values)},
                 Accounts::Done{});
  }

  void Echo(Handler<bool> answered) override {
    session.Send({.operation = BackendOperation::Echo}, [answered = std::move(answered)](const BackendReply& reply) {
      answered(reply.status == BackendStatus::Ok);
    });
  }

  // Members are built in this order and destroyed in reverse. Each holds on to earlier ones, so
  // moving one up would hand out references to objects not yet built.
  BackendCourier courier;
  BackendSession session;
  DatabaseClient database{session};
  RemoteValuesClient remoteValues;
  Backend api{session, database, *this, remoteValues, *this, *this};
};

BackendClient::BackendClient(std::shared_ptr<BackendTransport> transport, const std::filesystem::path& folder)
    : implementation_(std::make_unique<Implementation>(std::move(transport), folder)) {}

BackendClient::~BackendClient() {
  // A client that was made current after this one stays current.
  if (current == &Api()) current = nullptr;
}

Backend& BackendClient::Api() { return implementation_->api; }
void BackendClient::MakeCurrent() { current = &Api(); }

void BackendClient::Deliver() {
  implementation_->session.Deliver();
  implementation_->remoteValues.Deliver();
  implementation_->courier.Deliver();
  implementation_->database.PollIfDue();
}

void BackendClient::WaitUntilIdle() { implementation_->courier.WaitUntilIdle(); }

std::optional<std::pair<std::string, std::string>> BackendClient::Session() const {
  const std::optional<Account> user = implementation_->session.CurrentUser();
  if (!user) return std::nullopt;
  // Gives out a fingerprint in place of the token itself.
  return std::pair{user->id, SessionFingerprint(implementation_->session.Token())};
}

}  // namespace services
}  // namespace tavix
