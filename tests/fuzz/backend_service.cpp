// Whole requests served by the backend, as one signed-in player would send them: node paths, JSON inside nodes,
// the access rules, files and events. The text $TOKEN stands for that player's session.
#include "services/backend/service/backend_service.h"

#include "fuzz/fuzz.h"
#include "fuzz/fuzz_folder.h"
#include "platform/log.h"
#include "services/backend/protocol.h"

using namespace tavix;
using namespace tavix::services;

namespace {

// One backend and one signed-in account, made on the first input and kept for all later ones, so
// what one input stores is still there for the next. Each input has its $TOKEN marks replaced by
// the live session, is screened for operations that would end that session, and is then served as
// plain text. The checks read the decoded reply alone, its watches included.
struct Service {
  Service() {
    Log::ShowFrom(Log::Level::Error);
    const std::string created = backend.Serve(
        Encode(BackendRequest{
            .operation = BackendOperation::CreateAccount, .email = "fuzz@example.org", .password = "open sesame"}),
        origin);
    token = DecodeBackendReply(created).value().token;
  }

  // Declared before the backend, so it exists when the backend opens its files and is removed only
  // after the backend is destroyed.
  fuzz::FuzzFolder folder;
  BackendService backend{folder.Path()};
  BackendService::Origin origin{"fuzz", [] { return std::string("https://127.0.0.1:1/reset"); }};
  std::string token;
};

bool IsSlowOrEndsTheSession(BackendOperation operation) {
  using enum BackendOperation;
  return operation == CreateAccount || operation == SignIn || operation == SignOut;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Service service;
  std::string text(fuzz::TextOf(data, size));
  // The search goes on behind the inserted token, so replaced text is never scanned again.
  for (std::size_t at = 0; (at = text.find("$TOKEN", at)) != std::string::npos; at += service.token.size()) {
    text.replace(at, 6, service.token);
  }
  // Text that does not decode is still served: the backend has to answer that with a decodable
  // reply too.
  if (const auto request = DecodeBackendRequest(text); request && IsSlowOrEndsTheSession(request->operation)) return 0;

  const std::optional<BackendReply> reply = DecodeBackendReply(service.backend.Serve(text, service.origin));
  fuzz::Expect(reply.has_value(), "every reply decodes");
  fuzz::Expect(reply->status != BackendStatus::Faulted, "no request makes the service fail");
  const bool refused = reply->status != BackendStatus::Ok;
  fuzz::Expect(!refused || (reply->value.empty() && reply->token.empty()), "a refusal gives nothing away");
  for (const WatchState& watch : reply->watches) {
    fuzz::Expect(watch.status != BackendStatus::Faulted, "no watch makes the service fail");
    fuzz::Expect(watch.status == BackendStatus::Ok || watch.value.empty(), "a refused watch gives nothing away");
  }
  return 0;
}
