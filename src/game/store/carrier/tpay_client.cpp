/*
 * Builds signed requests, posts them as JSON and reduces each answer to one status code. A request
 * object signs itself when constructed with its values, Post hands its JSON to a routine on a node
 * that survives scene changes, and the routine passes body and error text to the caller's handler.
 * The caller then gives both to StatusOf, which folds transport, parsing and missing-status
 * failures into a single Error. Host and keys are read from the settings whenever they are needed.
 */
#include "game/store/carrier/tpay_client.h"

#include <fmt/core.h>

#include "platform/crypto.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/records.h"
#include "platform/settings.h"

namespace tavix::TPAY {
namespace {

// An empty host means that there is no provider. HasProvider tests for that, while the URL
// functions below simply put their path after whatever is set.
std::string Host() { return Settings::Text("store.carrier_host"); }

/// Takes every occurrence of `phone` out of a body that is about to be logged.
std::string WithoutPhone(std::string body, const std::string& phone) {
  // An empty search text is found at every position and erasing it removes nothing, so the loop
  // below would never end.
  if (phone.empty()) return body;
  for (std::size_t at = body.find(phone); at != std::string::npos; at = body.find(phone, at))
    body.erase(at, phone.size());
  return body;
}

// The caller's `parsed` is written only once a status has been read, so after a failure it still
// holds what it held before. A body with status 10 gives VerificationCodeSent. A number the enum
// does not list is passed on as it is and does not become Error.
template <class Response>
ResponseCode Status(const std::string& body, const std::string& error, Response& parsed) {
  if (!error.empty()) return ResponseCode::Error;
  const std::optional<Response> read = FromJson<Response>(body);
  if (!read || read->operationStatusCode == NoStatus) return ResponseCode::Error;
  parsed = *read;
  return static_cast<ResponseCode>(parsed.operationStatusCode);
}

}  // namespace

// The shared template is visible only in this source file, so each response type gets a
// specialization here. A new response type needs one as well, or its callers will not link.
template <>
ResponseCode StatusOf(const std::string& body, const std::string& error, NewPaymentResponse& parsed) {
  return Status(body, error, parsed);
}
template <>
ResponseCode StatusOf(const std::string& body, const std::string& error, ConfirmTransactionResponse& parsed) {
  return Status(body, error, parsed);
}
template <>
ResponseCode StatusOf(const std::string& body, const std::string& error, ResendVerificationPinResponse& parsed) {
  return Status(body, error, parsed);
}

// The switch has no default, which lets a compiler warn when an enumerator is left out. Numbers
// outside the enum, such as 20, fall through to "Unknown".
std::string_view NameOf(ResponseCode code) {
  switch (code) {
    case ResponseCode::Undefined:
      return "Undefined";
    case ResponseCode::PaymentCompletedSuccessfully:
      return "PaymentCompletedSuccessfully";
    case ResponseCode::FailedToSendVerificationPin:
      return "FailedToSendVerificationPin";
    case ResponseCode::TransactionCancelledByUser:
      return "TransactionCancelledByUser";
    case ResponseCode::FailedToContactMobileNetworkOperator:
      return "FailedToContactMobileNetworkOperator";
    case ResponseCode::NotEnoughCredit:
      return "NotEnoughCredit";
    case ResponseCode::LimitExceeded:
      return "LimitExceeded";
    case ResponseCode::OperationRejectedByMobileNetworkOperator:
      return "OperationRejectedByMobileNetworkOperator";
    case ResponseCode::OperationRejectedByTpay:
      return "OperationRejectedByTpay";
    case ResponseCode::InactiveLine:
      return "InactiveLine";
    case ResponseCode::UnspecifiedError:
      return "UnspecifiedError";
    case ResponseCode::VerificationCodeSent:
      return "VerificationCodeSent";
    case ResponseCode::InvalidPIN:
      return "InvalidPIN";
    case ResponseCode::Created:
      return "Created";
    case ResponseCode::SubscriberDoesNotExist:
      return "SubscriberDoesNotExist";
    case ResponseCode::CorporateNotEligible:
      return "CorporateNotEligible";
    case ResponseCode::MobileNetworkOperatorChargingError:
      return "MobileNetworkOperatorChargingError";
    case ResponseCode::ExpiredPinCode:
      return "ExpiredPinCode";
    case ResponseCode::Reverted:
      return "Reverted";
    case ResponseCode::NotSupportedPricePoint:
      return "NotSupportedPricePoint";
    case ResponseCode::TimeOut:
      return "TimeOut";
    case ResponseCode::PendingTransaction:
      return "PendingTransaction";
    case ResponseCode::TransactionUnderProcessing:
      return "TransactionUnderProcessing";
    case ResponseCode::Error:
      return "Error";
    case ResponseCode::SucceededAndFailedToContactMerchant:
      return "SucceededAndFailedToContactMerchant";
    case ResponseCode::SucceededAndRetryAttemptReached:
      return "SucceededAndRetryAttemptReached";
  }
  return "Unknown";
}

std::string TPaySettings::PublicKey() { return Settings::Text("store.carrier_public_key"); }
std::string TPaySettings::PrivateKey() { return Settings::Text("store.carrier_private_key"); }
bool TPaySettings::HasProvider() { return !Host().empty(); }

std::string TPaySettings::InitializePaymentURL() {
  return Host() + "/api/TPay.svc/json/InitializeDirectPaymentTransaction";
}
std::string TPaySettings::ConfirmPaymentURL() { return Host() + "/api/TPay.svc/Json/ConfirmDirectPaymentTransaction"; }
std::string TPaySettings::ResendVerificationPinURL() { return Host() + "/api/TPay.svc/Json/ResendVerificationPin"; }

// The digest is 32 bytes, so 64 hex digits follow the colon. The private key goes only into the
// HMAC and does not appear in the result.
std::string GenerateSignature(std::string_view message, std::string_view publicKey, std::string_view privateKey) {
  return fmt::format("{}:{}", publicKey, crypto::ToHex(crypto::HmacSha256(privateKey, message)));
}

std::string GenerateSignature(std::string_view message) {
  return GenerateSignature(message, TPaySettings::PublicKey(), TPaySettings::PrivateKey());
}

NewPaymentRequest::NewPaymentRequest(std::string productCatalogName, std::string productId, std::string msisdn,
                                     std::string operatorCode, std::string orderInfo, Language language)
    : productCatalogName(std::move(productCatalogName)),
      productId(std::move(productId)),
      msisdn(std::move(msisdn)),
      operatorCode(std::move(operatorCode)),
      orderInfo(std::move(orderInfo)),
      language(language) {
  // Signed in the body, when all members are set. The parameters have been moved from by then, so
  // the message is built from the members. Changing a field afterwards leaves the signature out of
  // date.
  signature = GenerateSignature(ToString());
}

// The fields are joined without separators, in a fixed order, and the language goes in as its
// number. "Cat", "P1", "555", "60", "A" and Arabic give "CatP155560A2". Another order would give
// another signature.
std::string NewPaymentRequest::ToString() const {
  return productCatalogName + productId + msisdn + operatorCode + orderInfo +
         std::to_string(static_cast<int>(language));
}

ConfirmTransactionRequest::ConfirmTransactionRequest(std::int64_t transactionId, std::string pinCode)
    : transactionId(transactionId), pinCode(std::move(pinCode)) {
  // The plain name would mean the parameter, which has already been moved from, hence this->.
  // Transaction 42 with PIN "0815" signs "420815"; being text, the PIN keeps its leading zero.
  signature = GenerateSignature(std::to_string(transactionId) + this->pinCode);
}

ResendVerificationPinRequest::ResendVerificationPinRequest(std::int64_t transactionId) : transactionId(transactionId) {
  signature = GenerateSignature(std::to_string(transactionId));
}

// These overloads let the MakeRequest template in the header work without the JSON writer. Each
// new request type needs its own.
std::string ToJsonText(const NewPaymentRequest& request) { return ToJson(request); }
std::string ToJsonText(const ConfirmTransactionRequest& request) { return ToJson(request); }
std::string ToJsonText(const ResendVerificationPinRequest& request) { return ToJson(request); }

// The node is created on the first request and kept across scenes, because a routine running on a
// scene's own node would be lost with that scene.
TPay& TPay::Instance() {
  if (!instance_) {
    Node& node = Node::Create("[TPAY]");
    instance_ = node.Add<TPay>();
    node.KeepAcrossScenes();
  }
  return *instance_;
}

void TPay::Post(std::string json, std::string URL, RequestResult result, std::string phoneNumber) {
  TPay& runner = Instance();
  runner.StartRoutine(
      runner.ProcessRequest(std::move(json), std::move(URL), std::move(result), std::move(phoneNumber)));
}

// The parameters are taken by value because the routine outlives the call that started it;
// references to the caller's strings could dangle after the first wait.
Routine TPay::ProcessRequest(std::string json, std::string URL, RequestResult result, std::string phoneNumber) {
  const HttpRequest request = HttpRequest::Post(URL, "application/json", json, TimeoutSeconds);
  // The lambda may hold a reference, since `request` lives in the routine's frame and stays there
  // across the wait.
  co_await Until([&request] { return request.IsDone(); });
  const HttpResponse& response = request.Response();
  std::string error = response.error;
  // An answer outside 200 to 299 counts as a failure too, so a 404 becomes "HTTP status 404" and
  // StatusOf returns Error without reading the body. A transport error that is already set keeps
  // its own text.
  if (error.empty() && (response.status < 200 || response.status >= 300)) {
    error = fmt::format("HTTP status {}", response.status);
  }
  if (DebugMode) {
    if (!error.empty()) {
      Log::Info("Error = {}", error);
    } else {
      // The body may repeat the number the payment was started for, so it is taken out before
      // logging.
      Log::Info("Response = {}", WithoutPhone(response.body, phoneNumber));
    }
  }
  // Success and failure both end here, so the handler has to look at the error text before it
  // relies on the body.
  result(response.body, error);
}

}  // namespace tavix::TPAY
