// One carrier-billing transaction: the payment request, then its confirmation with the PIN, or a new PIN.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/store/carrier/tpay_client.h"

namespace tavix::TPAY {

/// Whether the call failed, and the status it ended with.
using OnComplete = Handler<bool, ResponseCode>;

class TPayPayment : public std::enable_shared_from_this<TPayPayment> {
 public:
  std::int64_t TransactionID = 0;
  NewPaymentRequest paymentRequest;
  float AmountCharged = 0;
  std::string CurrencyCode, ErrorMessage;

  explicit TPayPayment(NewPaymentRequest request) : paymentRequest(std::move(request)) {}

  /// Each answers `done` once. A new payment succeeds with VerificationCodeSent, the others with success.
  void Send(OnComplete done);
  void ConfrimTransaction(std::string pin, OnComplete done);
  void ResendVerificationMessage(OnComplete done);
};

}  // namespace tavix::TPAY
