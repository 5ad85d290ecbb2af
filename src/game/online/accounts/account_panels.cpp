/*
 * Turns presses on the sign-in, registration and password-reset screens into requests to
 * OnlineManager, whose success or failure callback then closes panels or shows a message. Opening
 * a screen from the sign-in panel hides that panel and registers a back action that swaps them
 * again. A successful sign-in or registration first goes back over its own actions and only then
 * opens the profile panel, so the order of the back stack decides what is popped. Reads of text
 * fields and the menu tolerate a missing object.
 */
#include "game/online/accounts/account_panels.h"

#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/helpers/main_thread_dispatcher.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/note_message.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace tavix {
namespace {

void Click() {
  if (MainMenu::Instance && MainMenu::Instance->mainMenuAudioManager)
    MainMenu::Instance->mainMenuAudioManager->ClickSFX();
}

void Tell(std::string_view key) { NoteMessage::ShowMessage("", Translation::Get(key)); }

std::string ValueOf(const Ref<TextField>& field) { return field ? field->Value() : std::string(); }

/// Pops the newest back action when it is still the one marked `mark`, then goes on once that has run.
void BackOverOwn(std::uint64_t mark, Callback then) {
  // With no mark, or with another action registered on top, nothing is popped and `then` runs
  // inside this very call.
  if (mark == 0 || BackManager::NewestMark() != mark) return then();
  BackManager::Back();
  // The back action runs in its turn on the main thread, so `then` is queued behind it; calling it
  // directly would let the back action undo what `then` shows.
  MainThreadDispatcher::Enqueue(std::move(then));
}

// The target lies above the end on purpose: each update closes a tenth of the remaining gap, so
// the alpha nears 0.95 without reaching it but does cross 0.9. From 0 it goes 0.095, 0.1805 and so
// on, passing 0.9 after about 28 updates.
constexpr float FadeTarget = 0.95f, FadeEnd = 0.9f, FadeStep = 0.1f;

}  // namespace

int Utf16Length(const std::string& text) {
  int units = 0;
  for (const char byte : text) {
    // Plain char may be signed, and then a lead byte such as 0xF0 would be negative and fail the
    // comparison below.
    const auto lead = static_cast<unsigned char>(byte);
    // Continuation bytes (10xxxxxx) add nothing, so each code point counts once, at its lead byte:
    // C3 A9 gives 1 unit, F0 9F 98 80 gives 2. This relies on the text being valid UTF-8.
    if ((lead & 0xC0) == 0x80) continue;
    units += lead >= 0xF0 ? 2 : 1;  // Outside the basic plane a code point takes a surrogate pair.
  }
  return units;
}

void LoginPanel::OnStart() {
  if (LoginButton) LoginButton->onClick.Subscribe(this, [this] { LogIn(); });
  if (NewAccountButton) NewAccountButton->onClick.Subscribe(this, [this] { OpenRegistration(); });
  if (ForgotPssswordButton) ForgotPssswordButton->onClick.Subscribe(this, [this] { OpenPasswordReset(); });
}

void LoginPanel::OnEnable() {
  if (const Ref<Image> background = node.Find<Image>()) background->color = background->color.WithAlpha(0);
}

void LoginPanel::OnUpdate() {
  // The fade restarts from nothing each time the panel is shown, and ends once nearly opaque.
  const Ref<Image> background = node.Find<Image>();
  if (!background || background->color.a >= FadeEnd) return;
  const float alpha = background->color.a + (FadeTarget - background->color.a) * FadeStep;
  background->color = background->color.WithAlpha(alpha);
}

void LoginPanel::OpenLinked(Node& panel) {
  Click();
  panel.SetActive(true);
  node.SetActive(false);
  // The action may run much later, so it keeps a Ref and tests it instead of holding the bare
  // reference.
  const Ref<Node> linked(panel);
  BackManager::RegisterBack({this, [this, linked] {
                               if (linked) linked->SetActive(false);
                               node.SetActive(true);
                             }});
}

void LoginPanel::OpenRegistration() {
  MainMenu* const menu = MainMenu::Instance.Get();
  if (!menu || !menu->RegisterationPanel) return;
  OpenLinked(menu->RegisterationPanel->node);
  // Must follow OpenLinked directly: the newest mark is that of the action just registered only
  // until something else registers one. The reset panel keeps no mark, since its answer never goes
  // back.
  menu->RegisterationPanel->backMark = BackManager::NewestMark();
}

void LoginPanel::OpenPasswordReset() {
  MainMenu* const menu = MainMenu::Instance.Get();
  if (menu && menu->ResetPasswordPanel) OpenLinked(menu->ResetPasswordPanel->node);
}

void LoginPanel::LogIn() {
  if (!OnlineManager::Instance) return Tell("backend invalid login");
  const Callback signedIn{this, [this] {
                            // If the player has already left this panel, its mark is no longer the
                            // newest; nothing is popped and the profile still opens.
                            BackOverOwn(backMark, {this, [this] {
                                                     node.SetActive(false);
                                                     if (MainMenu::Instance) MainMenu::Instance->OpenProfilePanel();
                                                   }});
                          }};
  OnlineManager::Instance->SignInWithEmailAndPassword(ValueOf(Email), ValueOf(Password), signedIn,
                                                      {this, [] { Tell("backend invalid login"); }});
}

std::string RegistrationPanel::Refusal(const std::string& username, const std::string& email,
                                       const std::string& password) {
  // The checks run in the order username, password, email, and only the first failure is told.
  // Lengths are in UTF-16 units: a name of 2 is refused and 3 passes, a password of 5 is refused
  // and 6 passes.
  if (Utf16Length(username) <= 2) return "username character min";
  if (Utf16Length(password) <= 5) return "password character min";
  if (email.empty() || email == " ") return "empty email address";
  return {};
}

void RegistrationPanel::OnStart() {
  if (RegisterButton) RegisterButton->onClick.Subscribe(this, [this] { CreateAccount(); });
  if (Username)
    Username->onChanged.Subscribe(this, [this](const std::string& value) { OnUsernameValueChanged(value); });
}

void RegistrationPanel::OnUsernameValueChanged(const std::string& value) {
  if (UsernameDisplayText) UsernameDisplayText->text = StringExtension::FixRtlLetters(value);
}

void RegistrationPanel::CreateAccount() {
  // A second press while a request is under way is ignored. Every way out must clear the flag:
  // both early refusals, the failure callback and, after success, ShowProfile.
  if (isCreatingAccount) return;
  isCreatingAccount = true;
  Click();
  const std::string username = ValueOf(Username), email = ValueOf(Email), password = ValueOf(Password);
  if (const std::string refusal = Refusal(username, email, password); !refusal.empty()) {
    isCreatingAccount = false;
    return Tell(refusal);
  }
  if (!OnlineManager::Instance) {
    isCreatingAccount = false;
    return Tell("backend failed create account");
  }
  OnlineManager::Instance->EmailAndPasswordAuthentication(
      email, password, username, {this, &RegistrationPanel::OnCreated}, {this, [this] {
                                                                           isCreatingAccount = false;
                                                                           Tell("backend failed create account");
                                                                         }});
}

void RegistrationPanel::OnCreated() {
  // Our own return to the sign-in panel, then the menu's action that closes it, each only while still there.
  BackOverOwn(backMark, {this, [this] {
                           MainMenu* const menu = MainMenu::Instance.Get();
                           // Looked up only after the first step back has run, when the sign-in
                           // panel's action can have become the newest. A missing menu or panel
                           // gives 0, which goes straight on to ShowProfile.
                           BackOverOwn(menu && menu->LoginPanel ? menu->LoginPanel->backMark : 0,
                                       {this, &RegistrationPanel::ShowProfile});
                         }});
}

void RegistrationPanel::ShowProfile() {
  MainMenu* const menu = MainMenu::Instance.Get();
  // Going back over the registration action has shown the sign-in panel again, so it is hidden
  // here even when its own back action did not run.
  if (menu && menu->LoginPanel) menu->LoginPanel->node.SetActive(false);
  node.SetActive(false);
  isCreatingAccount = false;
  if (menu) menu->OpenProfilePanel();
}

void ResetPasswordPanel::OnStart() {
  if (ResetButton) ResetButton->onClick.Subscribe(this, [this] { ResetPassword(); });
}

void ResetPasswordPanel::ResetPassword() {
  Click();
  if (!OnlineManager::Instance) return Tell("backend failed password update");
  OnlineManager::Instance->SendPasswordResetEmail(ValueOf(Email),
                                                  {this,
                                                   [this] {
                                                     node.SetActive(true);
                                                     Tell("backend success password update");
                                                   }},
                                                  {this, [] { Tell("backend failed password update"); }});
}

}  // namespace tavix
