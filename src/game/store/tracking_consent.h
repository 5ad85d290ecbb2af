// Before the device asks whether the game may track the player for its ads, the game explains why, in the operator's
// words, and only when the operator switches this on. On a desktop the device's question is the stand-in's own sheet,
// and there is no settings screen to send a player who said no.
#pragma once

#include "platform/device.h"
#include "platform/node.h"

namespace tavix {

class Button;
class Text;

/// The device's permission questions and its settings screen.
class IOSNative {
 public:
  using iOSPermission = Permission;

  static PermissionState CheckPermission(iOSPermission permission) { return Permissions::Check(permission); }
  /// Asks the player; the answer comes with a later frame.
  static void RequestPermission(iOSPermission permission, Handler<PermissionState> answered) {
    Permissions::Request(permission, std::move(answered));
  }
  static bool CanOpenSettings() { return false; }
  static void OpenSettings(std::string_view title, std::string_view message, std::string_view open,
                           std::string_view cancel);
};

/// The explanation shown before the device's tracking question.
class ATTransperancyPopUp : public Component {
 public:
  Ref<Node> panel;
  Ref<Text> Title, Message, AllowButtonText, LaterButtonText;
  Ref<Button> AllowButton, LaterButton;

  /// Shows the explanation when the player has not been asked yet and the operator wants it shown.
  void ShowPopUp();
  /// Shows it once the menu is bare: no panel, tutorial or news over it.
  void OfferOnceTheMenuIsFree();

  bool IsShown() const;

 private:
  void OnWake() override;
  void Allow();
  void Later();
  Routine WaitForTheMenu();

  RoutineHandle waiting_;
};

}  // namespace tavix
