// The account screens of the main menu: sign-in, registration and the password-reset request. Each answer of the
// gateway arrives on the main thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/node.h"

namespace tavix {

class Button;
class Text;
class TextField;

/// Who is already on the back stack decides what an answer closes: a panel only goes back over its own action,
/// so backing out before the answer, or opening a panel from elsewhere, never pops somebody else's.
class LoginPanel : public Component {
 public:
  Ref<TextField> Email, Password;
  Ref<Button> LoginButton, NewAccountButton, ForgotPssswordButton;
  /// The back stack's mark of the action that closes this panel (BackManager::NewestMark just after it was
  /// registered); 0 when none was.
  std::uint64_t backMark = 0;

  void LogIn();
  void OpenRegistration();
  void OpenPasswordReset();

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OpenLinked(Node& panel);
};

class RegistrationPanel : public Component {
 public:
  Ref<TextField> Username, Email, Password;
  Ref<Button> RegisterButton;
  Ref<Text> UsernameDisplayText;
  bool isCreatingAccount = false;
  std::uint64_t backMark = 0;  ///< As for the sign-in panel.

  void CreateAccount();
  void OnUsernameValueChanged(const std::string& value);
  /// The first refusal of the panel's own checks, as a translation key; empty when the texts pass.
  static std::string Refusal(const std::string& username, const std::string& email, const std::string& password);

 private:
  void OnStart() override;
  void OnCreated();
  void ShowProfile();
};

class ResetPasswordPanel : public Component {
 public:
  Ref<TextField> Email;
  Ref<Button> ResetButton;

  void ResetPassword();

 private:
  void OnStart() override;
};

/// The length of a text in UTF-16 code units, as a text field counts what was typed.
int Utf16Length(const std::string& text);

}  // namespace tavix
