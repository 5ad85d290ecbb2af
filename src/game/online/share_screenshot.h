// Sharing a picture of the game: what the camera sees, without the interface, kept as a PNG file named after the
// local time and offered to the device's other programs with the caller's text. On a desktop the public pictures
// folder is not granted, so the file goes to the data folder.
#pragma once

#include <filesystem>
#include <string>

#include "platform/node.h"

namespace tavix {

class Camera;

class ShareScreenshot : public Component {
 public:
  static inline Ref<ShareScreenshot> Instance;

  Ref<Camera> captureCamera;

  /// Ignored while a capture is under way.
  void shareScreenshot(std::string text);
  bool IsProcessing() const { return isProcessing_; }

  /// "2026-12-29-035512.png" in the data folder, for that local time.
  static std::filesystem::path FileFor(std::int64_t ms);
  /// The text that the open world shares: the game's link, then an invitation.
  static std::string InvitationText();

 private:
  void OnStart() override;
  Routine Capture(std::string text);

  bool isProcessing_ = false;
};

}  // namespace tavix
