/*
 * Takes the player through paying for a store product by phone bill, one panel at a time. Next
 * copies the chosen country's operators and calling code, SendNumber checks the number and looks
 * up the price, Sure builds payment_ from these and sends it, and ConfirmPin sends the PIN and
 * grants the product on success. Each step reads members that an earlier step filled, so their
 * order matters. The product being bought and the confirmation box belong to PaymentMethod, and
 * closing a panel with Back relies on the entries registered with BackManager.
 */
#include "game/store/carrier/tpay_handler.h"

#include <fmt/core.h>

#include "game/online/online_manager.h"
#include "game/online/remote_config.h"
#include "game/shell/back_manager.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/note_message.h"
#include "game/store/carrier/payment_method.h"
#include "game/store/carrier/tpay_payment.h"
#include "game/store/purchaser.h"
#include "platform/log.h"
#include "platform/ui/controls.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace tavix {
namespace {

using TPAY::ResponseCode;

struct StatusTexts {
  ResponseCode code;
  const char *english, *arabic;
};

// Codes without an entry, such as NotSupportedPricePoint, get the text of UnspecifiedError.
// ErrorTexts finds that entry by its position, so new rows belong after it, or the index there has
// to change too.
constexpr StatusTexts ResponseMessage[] = {
    {ResponseCode::PaymentCompletedSuccessfully, "Payment completed successfully", "اكتملت عملية الدفع بنجاح"},
    {ResponseCode::FailedToSendVerificationPin, "Failed to send verification PIN", "فشل في ارسال كود التحقق"},
    {ResponseCode::TransactionCancelledByUser, "Transaction cancelled by user", "المعاملة ملغاة من قبل المستخدم"},
    {ResponseCode::FailedToContactMobileNetworkOperator, "Failed to contact mobile network operator",
     "فشل الاتصال بمشغل الشبكة"},
    {ResponseCode::NotEnoughCredit, "Not enough credit", "لا يوجد رصيد كافي"},
    {ResponseCode::LimitExceeded, "Limit exceeded", "تم تجاوز الحد الأعلى"},
    {ResponseCode::OperationRejectedByMobileNetworkOperator, "Operation rejected by mobile network operator",
     "تم رفض العملية بواسطة مشغل الشبكة"},
    {ResponseCode::OperationRejectedByTpay, "Operation rejected by TPAY", "تم رفض العملية"},
    {ResponseCode::InactiveLine, "InActive line", "الخط مفصول"},
    {ResponseCode::UnspecifiedError, "Unspecified error", "خطأ غير محدد"},
    {ResponseCode::VerificationCodeSent, "Verification code sent", "تم ارسال رمز التأكيد"},
    {ResponseCode::InvalidPIN, "Invalid PIN", "رمز تأكيد غير صحيح"},
    {ResponseCode::SubscriberDoesNotExist, "Phonenumber does not exist", "رقم الهاتف غير موجود"},
    {ResponseCode::MobileNetworkOperatorChargingError, "Mobile network operator charging error", "خطأ في مشغل الشبكة"},
    {ResponseCode::ExpiredPinCode, "Expired PIN code", "رمز التأكيد منتهي الصلاحية"},
    {ResponseCode::TimeOut, "Timeout", "العملية تجاوزت الوقت المحدد"},
};

std::string Shaped(std::string_view typed) { return StringExtension::FixRtlLetters(typed); }

// "00712" becomes "712". For "000" the search finds no other character, so the whole length is
// erased and the result is empty.
std::string StripZeros(std::string text) {
  text.erase(0, text.find_first_not_of('0') == std::string::npos ? text.size() : text.find_first_not_of('0'));
  return text;
}

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

/// After a frame, open and close it, so that it lays out its rows and shows the chosen one.
void Refresh(Component& owner, const Ref<Dropdown>& dropdown) {
  // The reference is captured by copy and tested when the delayed call runs, since the dropdown
  // may be gone by then.
  owner.Delay(0, [dropdown] {
    if (!dropdown) return;
    dropdown->Open();
    dropdown->Close();
  });
}

}  // namespace

// Zeros go first so that a leading 00 does not hide the calling code, and once more for a trunk
// zero that stood behind it. With calling code "20", "00200712" becomes "200712", then "0712",
// then "712".
std::string NationalNumber(std::string typed, const std::string& callingCode) {
  typed = StripZeros(std::move(typed));
  if (!callingCode.empty() && typed.starts_with(callingCode)) typed.erase(0, callingCode.size());
  return StripZeros(std::move(typed));
}

// The first entry with the product's id wins. No entry gives nullopt, which SendNumber treats as a
// refusal, unlike an entry whose price text is empty.
std::optional<std::string> OperatorPriceOf(const CountryList::Operator& op, const std::string& productId) {
  for (const CountryList::OperatorPrice& price : op.operatorPrices) {
    if (price.packageName == productId) return price.price;
  }
  return std::nullopt;
}

// Consumables are told apart by their enum value: those below FirstOffer are sold here, so the
// order of that enum decides what the carrier may bill. An id that is neither ad removal nor a
// known consumable gives false.
bool SoldByCarrier(const std::string& productId) {
  if (productId == Purchaser::RemoveAdsId) return true;
  const auto product = Purchaser::FindConsumable(productId);
  return product && static_cast<int>(*product) < Purchaser::FirstOffer;
}

std::pair<std::string, std::string> TPayHandler::ErrorTexts(ResponseCode code, bool arabic) {
  // Index 9 is UnspecifiedError, which stays chosen when no entry matches. The title still shows
  // the number of the code that was passed in, so an unlisted status can be told from a real
  // unspecified error.
  const StatusTexts* texts = &ResponseMessage[9];
  for (const StatusTexts& entry : ResponseMessage) {
    if (entry.code == code) texts = &entry;
  }
  const int number = static_cast<int>(code);
  if (arabic) return {Shaped(fmt::format("خطأ رقم {}", number)), Shaped(texts->arabic)};
  return {fmt::format("Error #{}", number), texts->english};
}

void TPayHandler::ShowError(ResponseCode responseCode) {
  const auto [title, message] = ErrorTexts(responseCode, IsArabic());
  NoteMessage::ShowMessage(title, message);
}

void TPayHandler::OnStart() {
  started_ = true;
  TPAY::TPay::DebugMode = true;
  // The buttons are subscribed here and not in Reset, which runs again on later enables and would
  // add a second subscription each time.
  CountryNext->onClick.Subscribe(this, &TPayHandler::Next);
  Send->onClick.Subscribe(this, &TPayHandler::SendNumber);
  sureButton->onClick.Subscribe(this, &TPayHandler::Sure);
  editButton->onClick.Subscribe(this, [] { BackManager::Back(); });
  Confirm->onClick.Subscribe(this, &TPayHandler::ConfirmPin);
  Resend->onClick.Subscribe(this, &TPayHandler::ResendPin);
  PhonePrefix->text = "+" + countryCode_;
  Reset();
}

// An enable that comes before OnStart is skipped, because OnStart calls Reset itself once the
// buttons are wired.
void TPayHandler::OnEnable() {
  if (started_) Reset();
}

// Returns to the country panel from whatever step was open. The remembered country index is kept,
// so FillCountries selects the same country again.
void TPayHandler::Reset() {
  Show(SelectCountryPanel, true);
  Show(MakePaymentPanel, false);
  Show(VerifyPaymentPanel, false);
  Show(LoadingScreen, false);
  if (PaymentMethod::Instance) Show(PaymentMethod::Instance->AreYouSure, false);
  // The list is copied on the first Reset and reused by later ones, so the indexes into it keep
  // their meaning.
  if (!countryList_) countryList_ = RemoteConfig::remoteConfig.TPayCountries;
  // A server that names no countries leaves the game's own list in force.
  if (countryList_->oprtList.empty()) countryList_ = RemoteConfig::DefaultConfig().TPayCountries;
  FillCountries();
}

void TPayHandler::FillCountries() {
  const std::vector<CountryList::Country>& countries = countryList_->oprtList;
  CountryNext->interactable = !countries.empty();
  if (!countries.empty()) {
    std::vector<std::string> names;
    for (const CountryList::Country& country : countries) {
      names.push_back(IsArabic() ? StringExtension::FixLetters(Shaped(country.arName)) : country.name);
    }
    CountryDropDown->SetOptions(std::move(names));
    // Clamping needs a list with at least one country, since an upper bound of -1 would lie below
    // the lower bound of 0. With three countries, an index of 5 becomes 2.
    currentCountryIndex_ = std::clamp(currentCountryIndex_, 0, static_cast<int>(countries.size()) - 1);
    CountryDropDown->SetIndex(currentCountryIndex_);
  }
  Refresh(*this, CountryDropDown);
}

void TPayHandler::Next() {
  const std::vector<CountryList::Country>& countries = countryList_->oprtList;
  if (countries.empty()) return;
  currentCountryIndex_ = std::clamp(CountryDropDown->Index(), 0, static_cast<int>(countries.size()) - 1);
  const CountryList::Country& country = countries[currentCountryIndex_];
  // SelectedOperator indexes this copy, so it has to be replaced together with the dropdown's
  // options below.
  operators_ = country.operators;
  countryCode_ = country.code;
  PhonePrefix->text = "+" + countryCode_;
  std::vector<std::string> names;
  for (const CountryList::Operator& op : operators_) names.push_back(op.name);
  OperatorDropDown->SetOptions(std::move(names));
  OperatorDropDown->SetIndex(0);
  Refresh(*this, OperatorDropDown);
  if (PaymentMethod::Instance) PaymentMethod::Instance->isValidCountry = true;
  // A number typed for a previously chosen country is cleared, as it would now be joined to
  // another calling code.
  PhoneNumber->SetValue("");
  Show(SelectCountryPanel, false);
  Show(MakePaymentPanel, true);
  BackManager::RegisterBack({this, [this] {
                               Show(MakePaymentPanel, false);
                               Show(SelectCountryPanel, true);
                             }});
}

// The pointer leads into operators_ and holds until Next replaces that vector. It is null when the
// dropdown's index matches no operator, for example when the country has none.
const CountryList::Operator* TPayHandler::SelectedOperator() const {
  const int index = OperatorDropDown->Index();
  return index >= 0 && index < static_cast<int>(operators_.size()) ? &operators_[index] : nullptr;
}

// Checks everything that the confirmation box shows before opening it: a number that is not empty
// once stripped, a product the carrier sells, and a price from the chosen operator. Nothing is
// sent to the provider until Sure.
void TPayHandler::SendNumber() {
  const std::string national = NationalNumber(PhoneNumber->Value(), countryCode_);
  if (national.empty()) {
    return NoteMessage::ShowMessage("",
                                    IsArabic() ? Shaped("عذراً تأكد من الرقم المدخل") : "Please enter a valid number");
  }
  const CountryList::Operator* op = SelectedOperator();
  const std::string productId = PaymentMethod::Instance ? PaymentMethod::Instance->ProductID : "";
  // Nothing is charged for what the grant could not give, nor at a price that the operator does not name.
  const std::optional<std::string> price = op ? OperatorPriceOf(*op, productId) : std::nullopt;
  if (!SoldByCarrier(productId) || !price) return ShowError(ResponseCode::NotSupportedPricePoint);
  countryCurrencyPrice->text = *price;
  // The calling code in grey before the number. What the player typed is shown as it stands, never read as markup.
  const bool typedHasTags = national.find('<') != std::string::npos;
  // The grey colour is itself a tag, so once markup is turned off for a number containing "<", the
  // plain form without the tag has to be used.
  areYouSurePhoneNumber->style.markup = !typedHasTags;
  areYouSurePhoneNumber->text = typedHasTags ? fmt::format("+{} {}", countryCode_, national)
                                             : fmt::format("<color=#A2A2A2FF>+{}</color> {}", countryCode_, national);
  // Kept for Sure without a plus sign: calling code "20" and national number "712" give "20712".
  phoneNumber_ = countryCode_ + national;
  Show(PaymentMethod::Instance->AreYouSure, true);
  // Sure and editButton both call BackManager::Back, which relies on this entry to close the
  // confirmation box.
  BackManager::RegisterBack({this, [] {
                               if (PaymentMethod::Instance) Show(PaymentMethod::Instance->AreYouSure, false);
                             }});
}

void TPayHandler::Sure() {
  BackManager::Back();
  LoadingText->text = IsArabic() ? Shaped("جاري معاينة الطلب") : "PROCESSING";
  Show(LoadingScreen, true);
  PinCode->SetValue("");
  const CountryList::Operator* op = SelectedOperator();
  if (!op) return;
  const std::string productId = PaymentMethod::Instance->ProductID;
  // Product, country index, operator, phone number and counter are joined by underscores, for
  // example "pack_1_Op_20712_7". The counter tells apart repeated orders whose other parts are
  // equal.
  const std::string orderInfo = fmt::format("{}_{}_{}_{}_{}", productId, currentCountryIndex_, op->name, phoneNumber_,
                                            OnlineManager::GetTPayIncrementValue());
  const TPAY::Language language = IsArabic() ? TPAY::Language::Arabic : TPAY::Language::English;
  // The payment must be held by a shared_ptr, because its methods call shared_from_this. Replacing
  // an earlier payment here does not cut off a request still waiting for its answer, whose
  // callback holds its own reference.
  payment_ = std::make_shared<TPAY::TPayPayment>(
      TPAY::NewPaymentRequest(op->catalogName, productId, phoneNumber_, op->code, orderInfo, language));
  payment_->Send({this, &TPayHandler::AfterPaymentRequest});
}

// Send reports a fault for each status except VerificationCodeSent, so the PIN panel opens only
// after a code was sent. Otherwise the player is back at the number, and the loading screen closes
// either way.
void TPayHandler::AfterPaymentRequest(bool faulted, ResponseCode status) {
  if (faulted || status == ResponseCode::Error) {
    ShowError(status);
    Show(VerifyPaymentPanel, false);
    Show(MakePaymentPanel, true);
  } else {
    Show(MakePaymentPanel, false);
    Show(VerifyPaymentPanel, true);
  }
  Show(LoadingScreen, false);
}

void TPayHandler::ConfirmPin() {
  if (!payment_) return;
  LoadingText->text = IsArabic() ? Shaped("جاري التحقق") : "VERIFYING";
  Show(LoadingScreen, true);
  // The grant is owned by the whole run: money that was charged is paid out whatever the screen does meanwhile.
  const std::string productId = payment_->paymentRequest.productId;
  const Ref<TPayHandler> dialogs = *this;
  payment_->ConfrimTransaction(PinCode->Value(),
                               {TPAY::TPay::Instance(), [productId, dialogs](bool faulted, ResponseCode status) {
                                  // The grant comes before the check of dialogs, so it does not
                                  // depend on the screen still existing.
                                  if (!faulted) Purchaser::GrantProduct(productId);
                                  if (!dialogs) return;
                                  TPayHandler& handler = *dialogs;
                                  Show(handler.LoadingScreen, false);
                                  // The PIN panel is left open after a failure, so the player can
                                  // correct the PIN or ask for another.
                                  if (faulted) {
                                    handler.ShowError(status);
                                    Log::Info("Payment Confirmation Failed!!");
                                    return;
                                  }
                                  Show(handler.MakePaymentPanel, true);
                                  if (PaymentMethod::Instance) Show(PaymentMethod::Instance->AreYouSure, false);
                                  Show(handler.VerifyPaymentPanel, false);
                                  // When the dialogs are no longer active, a Back call would act
                                  // on whatever screen the player has moved to.
                                  if (handler.node.IsActive()) BackManager::Back();
                                  Log::Info("Payment Completed Successfully.");
                                }});
}

// Asks for another PIN for the same payment_, so it does nothing until Sure has created one. A
// failure shows its message and leaves the panels as they are.
void TPayHandler::ResendPin() {
  if (!payment_) return;
  payment_->ResendVerificationMessage({this, [this](bool faulted, ResponseCode status) {
                                         if (faulted) return ShowError(status);
                                         Show(MakePaymentPanel, false);
                                         if (PaymentMethod::Instance) Show(PaymentMethod::Instance->AreYouSure, false);
                                         Show(LoadingScreen, false);
                                         Show(VerifyPaymentPanel, true);
                                       }});
}

}  // namespace tavix
