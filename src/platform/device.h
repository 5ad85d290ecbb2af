// The device that the game runs on: its identity, its permissions, and its other programs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/event.h"

namespace tavix {

class Device {
 public:
  /// Random, and the same for as long as the data folder lives. It may be shown to others: it is made from a key that
  /// stays on this device, with which the device proves the id its own.
  static std::string Id();

  /// False, with a warning logged, for anything but an http or https address.
  static bool OpenLink(std::string_view url);
  /// Offers a file to the device's other programs. False, with a warning logged, unless it is in the data folder.
  static bool Share(std::string_view text, std::string_view filePath);

  /// Whether an ad, a purchase or a permission prompt covers the game. The back key then belongs to it.
  static bool IsGameCovered();
};

enum class Permission { Microphone, AppTransparency };
enum class PermissionState { Denied, Granted, ShouldAsk };

class Permissions {
 public:
  /// The player's stored answer.
  static PermissionState Check(Permission permission);
  /// Asks the player, unless it is granted already. The answer comes with a later frame's service events.
  static void Request(Permission permission, Handler<PermissionState> answered = {});
};

/// The player's side of a request, for the screen that shows it.
class PermissionPrompt {
 public:
  static std::optional<Permission> Asking();
  static void Answer(bool granted);
};

}  // namespace tavix
