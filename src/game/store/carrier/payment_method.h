// Where carrier billing is offered, the store first asks how to pay: through the store, or on the phone bill.
#pragma once

#include <string>
#include <vector>

#include "platform/node.h"

namespace tavix {

class Button;
class UiRect;

class PaymentMethod : public Component {
 public:
  enum class Payment { creditcard, tpay };

  static inline Ref<PaymentMethod> Instance;

  Ref<Button> CreditCard, TPAY;
  Ref<Node> options;  ///< The product tiles.
  Ref<Node> TPayDialogs;
  Ref<Node> AreYouSure;
  std::vector<Ref<Node>> notSupportedByTPay;
  Payment payment = Payment::creditcard;
  bool isValidCountry = true;
  std::string ProductID;

  void CreditCardSelect();
  void TPaySelect();
  void ShowTpayDialog(std::string productID);
  void ValidateCountry();
  /// Shows the choice again, its buttons sliding in.
  void ShowChoice();

 private:
  void OnWake() override;
  void OnEnable() override;
  void ReturnToChoice();
  /// Tells why the phone bill cannot pay, and leaves its dialogs for the choice.
  void Decline(std::string message, std::string message2);
};

}  // namespace tavix
