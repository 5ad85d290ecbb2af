/*
 * Switches the store between a choice of two ways to pay and the product tiles, hiding the tiles
 * that one of them cannot sell. Each step forward registers a way back, so the back action
 * retraces the path from dialogs to tiles to choice. Opening the phone-bill dialogs also schedules
 * a check, and when that fails a message is shown whose dismissal walks back through those same
 * steps.
 */
#include "game/store/carrier/payment_method.h"

#include "game/shell/back_manager.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/note_message.h"
#include "game/store/carrier/tpay_client.h"
#include "platform/tween.h"
#include "platform/ui/controls.h"
#include "platform/ui/rect.h"

namespace tavix {
namespace {

// Serves twice: as the wait before the country check, and as the space between the two steps back
// in Decline.
constexpr float ValidateDelay = 0.05f;
constexpr float SlideFrom = -500, SlideSeconds = 0.3f, SecondDelay = 0.2f;

}  // namespace

void PaymentMethod::OnWake() {
  Instance = *this;
  CreditCard->onClick.Subscribe(this, [this] {
    CreditCardSelect();
    BackManager::RegisterBack({this, &PaymentMethod::ReturnToChoice});
  });
  TPAY->onClick.Subscribe(this, [this] {
    TPaySelect();
    BackManager::RegisterBack({this, &PaymentMethod::ReturnToChoice});
  });
}

/// Each time the choice shows, the phone bill's button rises into place, and the store's just after it.
void PaymentMethod::OnEnable() {
  // The second slide starts at 0.2 seconds, before the first ends at 0.3, so the two overlap and
  // the whole entrance takes 0.5 seconds.
  const std::pair<Ref<Button>, float> buttons[] = {{TPAY, 0.f}, {CreditCard, SecondDelay}};
  for (const auto& [button, delay] : buttons) {
    if (!button) continue;
    Vec2& offset = button->node.Get<UiRect>().position;
    offset = {0, SlideFrom};
    Animate(offset).To({0, 0}, SlideSeconds).With(Ease::OutSine).After(delay);
  }
}

void PaymentMethod::ReturnToChoice() {
  // Activating the node also runs OnEnable, which replays the buttons' entrance.
  ShowChoice();
  if (options) options->SetActive(false);
}

void PaymentMethod::ShowChoice() { node.SetActive(true); }

void PaymentMethod::CreditCardSelect() {
  payment = Payment::creditcard;
  // Brings back the tiles that an earlier TPaySelect may have hidden.
  for (const Ref<Node>& tile : notSupportedByTPay) {
    if (tile) tile->SetActive(true);
  }
  if (options) options->SetActive(true);
  node.SetActive(false);
}

void PaymentMethod::TPaySelect() {
  payment = Payment::tpay;
  for (const Ref<Node>& tile : notSupportedByTPay) {
    if (tile) tile->SetActive(false);
  }
  if (options) options->SetActive(true);
  node.SetActive(false);
}

void PaymentMethod::ShowTpayDialog(std::string productID) {
  // Where they cannot take a payment the dialogs stay shut, and the message that says why is the one box on screen.
  TPayDialogs->SetActive(isValidCountry && TPAY::TPaySettings::HasProvider());
  ProductID = std::move(productID);
  Delay(ValidateDelay, [this] { ValidateCountry(); });
  // Registered even when the dialogs stay shut, because Decline always goes back twice: the first
  // step uses up this entry, the second reaches ReturnToChoice.
  BackManager::RegisterBack({this, [this] { TPayDialogs->SetActive(false); }});
}

void PaymentMethod::ValidateCountry() {
  // A missing provider is reported first, whatever the country; with a provider and a valid
  // country the check ends silently.
  if (!TPAY::TPaySettings::HasProvider()) {
    return Decline(Localized("Paying by phone bill is not available here.", "الدفع برصيد الهاتف غير متاح هنا."),
                   Localized("Please go back and choose another way to pay.", "ارجع واختر طريقة دفع أخرى."));
  }
  if (isValidCountry) return;
  const bool arabic = IsArabic();
  // The Arabic sentence is split over the two message lines, each with its letters fixed
  // separately. The English one fits whole into the first and leaves the second empty.
  Decline(arabic ? StringExtension::FixRtlLetters("عذراً خدمة الدفع برصيد الهاتف غير متوفرة")
                 : "Sorry your country is not yet supported in Mobile Credit payments, please go back and change your "
                   "payment method!",
          arabic ? StringExtension::FixRtlLetters("في بلدك، يمكنك الرجوع وتغيير طريقة الدفع") : "");
}

void PaymentMethod::Decline(std::string message, std::string message2) {
  NoteMessage::ShowMessage("", std::move(message), std::move(message2), {this, [this] {
                                                                           // Two requests in one frame pop once:
                                                                           // closing the dialogs, then the choice,
                                                                           // takes two frames.
                                                                           BackManager::Back();
                                                                           // At 60 frames a second, 0.05 seconds is about three
                                                                           // frames, enough to put the second request in a
                                                                           // later frame than the first.
                                                                           Delay(ValidateDelay,
                                                                                 [] { BackManager::Back(); });
                                                                         }});
}

}  // namespace tavix
