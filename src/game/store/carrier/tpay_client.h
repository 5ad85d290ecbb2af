// The carrier-billing provider's web API: start a payment for a phone number (the provider texts a PIN to it), confirm
// it with that PIN, or have the PIN sent again. Requests are signed with the merchant's keys, which are settings.
// Neither the phone number nor the PIN is ever logged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/shell/callbacks.h"
#include "platform/fields.h"
#include "platform/node.h"

namespace tavix::TPAY {

enum class ResponseCode {
  Undefined = -1,
  PaymentCompletedSuccessfully = 0,
  FailedToSendVerificationPin = 1,
  TransactionCancelledByUser = 2,
  FailedToContactMobileNetworkOperator = 3,
  NotEnoughCredit = 4,
  LimitExceeded = 5,
  OperationRejectedByMobileNetworkOperator = 6,
  OperationRejectedByTpay = 7,
  InactiveLine = 8,
  UnspecifiedError = 9,
  VerificationCodeSent = 10,
  InvalidPIN = 11,
  Created = 12,
  SubscriberDoesNotExist = 13,
  CorporateNotEligible = 14,
  MobileNetworkOperatorChargingError = 15,
  ExpiredPinCode = 16,
  Reverted = 17,
  NotSupportedPricePoint = 18,
  TimeOut = 19,
  PendingTransaction = 21,
  TransactionUnderProcessing = 50,
  Error = 51,
  SucceededAndFailedToContactMerchant = 100,
  SucceededAndRetryAttemptReached = 101,
};

std::string_view NameOf(ResponseCode code);

enum class Language { English = 0, Arabic = 2 };

struct TPaySettings {
  /// Whether the settings name a provider to pay through at all.
  static bool HasProvider();
  static std::string PublicKey();
  static std::string PrivateKey();
  static std::string InitializePaymentURL();
  static std::string ConfirmPaymentURL();
  static std::string ResendVerificationPinURL();
};

/// The public key, ":", and the HMAC-SHA256 of `message` under the private key in lower-case hex.
std::string GenerateSignature(std::string_view message);
std::string GenerateSignature(std::string_view message, std::string_view publicKey, std::string_view privateKey);

struct NewPaymentRequest {
  std::string signature, productCatalogName, productId, msisdn, operatorCode, orderInfo;
  Language language = Language::Arabic;

  NewPaymentRequest() = default;
  NewPaymentRequest(std::string productCatalogName, std::string productId, std::string msisdn, std::string operatorCode,
                    std::string orderInfo, Language language);
  /// The signed message.
  std::string ToString() const;

  RECORD_FIELDS(NewPaymentRequest, signature, productCatalogName, productId, msisdn, operatorCode, orderInfo, language)
};

struct ConfirmTransactionRequest {
  std::string signature;
  std::int64_t transactionId = 0;
  std::string pinCode;

  ConfirmTransactionRequest() = default;
  ConfirmTransactionRequest(std::int64_t transactionId, std::string pinCode);
  RECORD_FIELDS(ConfirmTransactionRequest, signature, transactionId, pinCode)
};

struct ResendVerificationPinRequest {
  std::string signature;
  std::int64_t transactionId = 0;

  ResendVerificationPinRequest() = default;
  explicit ResendVerificationPinRequest(std::int64_t transactionId);
  RECORD_FIELDS(ResendVerificationPinRequest, signature, transactionId)
};

/// What an answer's `operationStatusCode` reads as when it has none.
inline constexpr int NoStatus = -1000;

struct NewPaymentResponse {
  int operationStatusCode = NoStatus;
  std::string transactionId;
  RECORD_FIELDS(NewPaymentResponse, operationStatusCode, transactionId)
};

struct ConfirmTransactionResponse {
  int operationStatusCode = NoStatus;
  float amountCharged = 0;
  std::string currencyCode;
  RECORD_FIELDS(ConfirmTransactionResponse, operationStatusCode, amountCharged, currencyCode)
};

struct ResendVerificationPinResponse {
  int operationStatusCode = NoStatus;
  std::string errorMessage;
  RECORD_FIELDS(ResendVerificationPinResponse, operationStatusCode, errorMessage)
};

/// An answer's status: `Error` for a transport failure, a body that does not parse, or one without a status.
template <class Response>
ResponseCode StatusOf(const std::string& body, const std::string& error, Response& parsed);

/// The body and the transport error, which is empty when an answer came.
using RequestResult = Handler<const std::string&, const std::string&>;

/// Runs the requests. It lives for the whole run, so that a payment finishes whatever the screen does.
class TPay : public Component {
 public:
  static inline bool DebugMode = false;
  /// Seconds before a request counts as failed.
  static constexpr float TimeoutSeconds = 30;

  static TPay& Instance();

  template <class Request>
  static void MakeRequest(const Request& request, std::string URL, RequestResult result, std::string phoneNumber = {});

  static void Post(std::string json, std::string URL, RequestResult result, std::string phoneNumber);

 private:
  Routine ProcessRequest(std::string json, std::string URL, RequestResult result, std::string phoneNumber);

  static inline Ref<TPay> instance_;
};

std::string ToJsonText(const NewPaymentRequest& request);
std::string ToJsonText(const ConfirmTransactionRequest& request);
std::string ToJsonText(const ResendVerificationPinRequest& request);

template <class Request>
void TPay::MakeRequest(const Request& request, std::string URL, RequestResult result, std::string phoneNumber) {
  Post(ToJsonText(request), std::move(URL), std::move(result), std::move(phoneNumber));
}

}  // namespace tavix::TPAY
