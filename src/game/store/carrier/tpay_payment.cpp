/*
 * Carries one carrier payment through its requests to the provider, turning each answer into a
 * status and a fault flag for the caller. Send stores the TransactionID that ConfrimTransaction
 * and ResendVerificationMessage put into their own requests, so its answer has to arrive before
 * either is called. Each request runs under the owner of the caller's handler, while its callback
 * keeps the transaction itself alive.
 */
#include "game/store/carrier/tpay_payment.h"

#include <fmt/core.h>

#include <charconv>

#include "platform/log.h"

namespace tavix::TPAY {
namespace {

// The whole text has to be a number that fits: "123" gives 123, while "12a", an empty text or an
// overflowing value gives 0.
std::int64_t ParseId(const std::string& text) {
  std::int64_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  return error == std::errc() && end == text.data() + text.size() ? id : 0;
}

void Debug(std::string_view line) {
  // The line is passed as an argument and not as the format, so braces in a server's error text
  // are printed as they are.
  if (TPay::DebugMode) Log::Info("{}", line);
}

}  // namespace

// The answers hold the transaction alive and call back through the caller's own handler, which dies with its owner.
void TPayPayment::Send(OnComplete done) {
  Debug("[TPAY] Sending a payment request");
  // This throws bad_weak_ptr unless a shared_ptr already owns the transaction, so one must not be
  // created on the stack.
  const std::shared_ptr<TPayPayment> self = shared_from_this();
  TPay::MakeRequest(paymentRequest, TPaySettings::InitializePaymentURL(),
                    {done.GetOwner(),
                     [self, done](const std::string& body, const std::string& error) {
                       NewPaymentResponse response;
                       const ResponseCode status = StatusOf(body, error, response);
                       // Stored before done runs, so the caller may go on to confirm or resend
                       // from inside its handler.
                       self->TransactionID = ParseId(response.transactionId);
                       // This choice affects the log alone; the caller gets the same status from
                       // StatusOf in both cases.
                       if (!error.empty()) {
                         Debug("[TPAY] Failed to make payment; error=> " + error);
                       } else {
                         Debug(status == ResponseCode::VerificationCodeSent
                                   ? std::string("[TPAY] Verification code was sent.")
                                   : "[TPAY] Failed to make payment; status code => " + std::string(NameOf(status)));
                       }
                       // The first argument means failure, so the comparison is for inequality.
                       done(status != ResponseCode::VerificationCodeSent, status);
                     }},
                    paymentRequest.msisdn);
}

// TransactionID is read when the request is built, not when it is answered. A wrong PIN leaves it
// unchanged, so the same transaction can be tried again.
void TPayPayment::ConfrimTransaction(std::string pin, OnComplete done) {
  Debug("[TPAY] Verifing pin code...");
  const std::shared_ptr<TPayPayment> self = shared_from_this();
  TPay::MakeRequest(ConfirmTransactionRequest(TransactionID, std::move(pin)), TPaySettings::ConfirmPaymentURL(),
                    {done.GetOwner(),
                     [self, done](const std::string& body, const std::string& error) {
                       ConfirmTransactionResponse response;
                       const ResponseCode status = StatusOf(body, error, response);
                       // Both fields are overwritten on failure as well, so they describe a charge
                       // only when done reports no fault.
                       self->AmountCharged = response.amountCharged;
                       self->CurrencyCode = response.currencyCode;
                       Debug(status == ResponseCode::PaymentCompletedSuccessfully
                                 ? fmt::format("[TPAY] Payment Completed, Ammount = {} {}", response.amountCharged,
                                               response.currencyCode)
                                 : "[TPAY] Payment failed, status code => " + std::string(NameOf(status)));
                       done(status != ResponseCode::PaymentCompletedSuccessfully, status);
                     }},
                    paymentRequest.msisdn);
}

void TPayPayment::ResendVerificationMessage(OnComplete done) {
  Debug("[TPAY] Resending verification pin...");
  const std::shared_ptr<TPayPayment> self = shared_from_this();
  TPay::MakeRequest(ResendVerificationPinRequest(TransactionID), TPaySettings::ResendVerificationPinURL(),
                    {done.GetOwner(),
                     [self, done](const std::string& body, const std::string& error) {
                       ResendVerificationPinResponse response;
                       const ResponseCode status = StatusOf(body, error, response);
                       self->ErrorMessage = response.errorMessage;
                       // A resent PIN is acknowledged with the general success code, not with the
                       // VerificationCodeSent that Send expects.
                       done(status != ResponseCode::PaymentCompletedSuccessfully, status);
                     }},
                    paymentRequest.msisdn);
}

}  // namespace tavix::TPAY
