// Sharing a picture of the game: the screen without its interface, with the game's own overlay on it instead, kept as
// a PNG file named after the local time and offered to the device's other programs with the caller's text. On a
// desktop the public pictures folder is not granted, so the file goes to the data folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/node.h"

namespace tavix {

class Camera;
class Canvas;
class CanvasGroup;
struct Picture;

class ShareScreenshot : public Component {
 public:
  static inline Ref<ShareScreenshot> Instance;

  /// The lower left corner of the part of the screen that is kept, in shares of its width and height.
  float startX = 0, startY = 0;
  /// Whose pixel size the picture takes.
  Ref<Camera> captureCamera;
  /// The interface, hidden from the picture. Empty: every other screen canvas that is showing.
  std::vector<Ref<Canvas>> UI;
  /// This one's own overlay, drawn only in the picture: the rest of the time it stays laid out, but unseen.
  Ref<Canvas> canvas;
  Ref<CanvasGroup> overlay;

  /// Multisampling of the picture while it is taken.
  static constexpr int CaptureSamples = 2;

  /// Ignored while a capture is under way.
  void shareScreenshot(std::string text);
  bool IsProcessing() const { return isProcessing_; }

  /// "2026-12-29-035512.png" in the data folder, for that local time.
  static std::filesystem::path FileFor(std::int64_t ms);
  /// The text that the open world shares: the game's link, then an invitation.
  static std::string InvitationText();
  /// The part of `screen` whose lower left corner lies at those shares of its size, at most `width` by `height`.
  static Picture Cropped(const Picture& screen, float startX, float startY, int width, int height);

 private:
  void OnStart() override;
  Routine Capture(std::string text);
  /// The screen as the picture shows it: the interface hidden and the overlay shown, only while it is drawn.
  Picture Photograph();

  bool isProcessing_ = false;
  std::vector<bool> alreadyEnabled_;
};

}  // namespace tavix
