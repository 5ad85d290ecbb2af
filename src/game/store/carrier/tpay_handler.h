// The carrier-billing dialogs: the country, then the operator and the phone number, a confirmation of number and
// price, and the PIN that the provider texts to the phone. A confirmed payment grants its product as the store does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/store/carrier/tpay_client.h"
#include "game/store/country_list.h"
#include "platform/node.h"

namespace tavix {

class Button;
class Dropdown;
class Text;
class TextField;

namespace TPAY {
class TPayPayment;
}

/// The national number without trunk zeros or the calling code; empty when nothing is left.
std::string NationalNumber(std::string typed, const std::string& callingCode);

/// The operator's local price of the product, if it prices it.
std::optional<std::string> OperatorPriceOf(const CountryList::Operator& op, const std::string& productId);

/// Whether carrier billing sells it: the coin and blue-coin packs and ad removal, not offers.
bool SoldByCarrier(const std::string& productId);

class TPayHandler : public Component {
 public:
  Ref<Node> SelectCountryPanel, MakePaymentPanel, VerifyPaymentPanel;
  Ref<Dropdown> CountryDropDown, OperatorDropDown;
  Ref<Button> CountryNext, Send, sureButton, editButton, Confirm, Resend;
  Ref<Text> PhonePrefix;
  Ref<TextField> PhoneNumber, PinCode;
  Ref<Text> areYouSurePhoneNumber, countryCurrencyPrice;
  Ref<Node> LoadingScreen;
  Ref<Text> LoadingText;

  /// The title and message of a status, in the player's language.
  static std::pair<std::string, std::string> ErrorTexts(TPAY::ResponseCode code, bool arabic);
  void ShowError(TPAY::ResponseCode responseCode);

 private:
  void OnStart() override;
  void OnEnable() override;

  void Reset();
  void FillCountries();
  void Next();
  void SendNumber();
  void Sure();
  void AfterPaymentRequest(bool faulted, TPAY::ResponseCode status);
  void ConfirmPin();
  void ResendPin();

  const CountryList::Operator* SelectedOperator() const;

  bool started_ = false;
  std::optional<CountryList> countryList_;
  std::vector<CountryList::Operator> operators_;
  int currentCountryIndex_ = 0;
  std::shared_ptr<TPAY::TPayPayment> payment_;
  std::string phoneNumber_, countryCode_;
};

}  // namespace tavix
