#include "game/online/share_screenshot.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>

#include "platform/application.h"
#include "platform/camera.h"
#include "platform/capture.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/quality.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"

namespace tavix {

std::filesystem::path ShareScreenshot::FileFor(std::int64_t ms) {
  const CalendarTime local = Clock::Local(ms);
  return std::filesystem::path(Application::DataFolder()) / fmt::format("{:04}-{:02}-{:02}-{:02}{:02}{:02}.png",
                                                                        local.year, local.month, local.day, local.hour,
                                                                        local.minute, local.second);
}

std::string ShareScreenshot::InvitationText() {
  return Settings::Text("share.invite_link") + "\n" + Settings::Text("share.invite_text");
}

Picture ShareScreenshot::Cropped(const Picture& screen, float startX, float startY, int width, int height) {
  const int left = std::clamp(static_cast<int>(startX * static_cast<float>(screen.width)), 0, screen.width);
  const int bottom = std::clamp(static_cast<int>(startY * static_cast<float>(screen.height)), 0, screen.height);
  Picture part(std::clamp(width, 0, screen.width - left), std::clamp(height, 0, screen.height - bottom));
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) part.At(x, y) = screen.At(left + x, bottom + y);
  }
  return part;
}

void ShareScreenshot::OnStart() {
  Instance = *this;
  if (!captureCamera) captureCamera = Camera::OnScreen();
  if (!captureCamera) captureCamera = Camera::Main();
  if (overlay) overlay->alpha = 0;
}

void ShareScreenshot::shareScreenshot(std::string text) {
  Log::Info("set size to screen");
  if (isProcessing_) return;
  isProcessing_ = true;
  StartRoutine(Capture(std::move(text)));
}

Picture ShareScreenshot::Photograph() {
  std::vector<Ref<Canvas>> hidden = UI;
  if (hidden.empty()) {
    for (const Ref<Canvas>& found : Scene::FindAll<Canvas>()) {
      if (found != canvas && found->space == Canvas::Space::Screen && found->IsEnabled()) hidden.push_back(found);
    }
  }
  alreadyEnabled_.clear();
  for (const Ref<Canvas>& listed : hidden) {
    alreadyEnabled_.push_back(listed && listed->IsEnabled());
    if (listed) listed->SetEnabled(false);
  }
  if (overlay) overlay->alpha = 1;
  // Whatever happens while it is drawn, the interface comes back as it was and the overlay goes.
  struct Restore {
    ShareScreenshot& share;
    const std::vector<Ref<Canvas>>& hidden;
    ~Restore() {
      for (std::size_t i = 0; i < hidden.size(); ++i) {
        if (hidden[i]) hidden[i]->SetEnabled(share.alreadyEnabled_[i]);
      }
      if (share.overlay) share.overlay->alpha = 0;
    }
  } restore{*this, hidden};
  return CaptureScreen();
}

Routine ShareScreenshot::Capture(std::string text) {
  Log::Info("waiting to capture");
  // The shared picture has smooth edges whatever the detail level; after it, the level's own smoothing again, even
  // if the routine is cut short.
  Quality::SetAntiAliasing(CaptureSamples);
  struct Smoothing {
    ~Smoothing() { Quality::SetAntiAliasing(0); }
  } smoothing;
  co_await EndOfFrame();
  Log::Info("capturing screen");
  // The camera that shows the car now: the player may have switched since the scene began.
  if (const Ref<Camera> onScreen = Camera::OnScreen()) captureCamera = onScreen;
  if (!captureCamera) {
    isProcessing_ = false;
    co_return;
  }
  const Vec2 size = captureCamera->PixelSize();
  const Picture picture = Cropped(Photograph(), startX, startY, static_cast<int>(size.x), static_cast<int>(size.y));
  Log::Info("captured");
  const std::filesystem::path file = FileFor(Clock::NowMs());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const std::string bytes = picture.EncodePng();
  if (out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && (out.close(), true)) {
    Log::Info("saved to {}", file.string());
    Device::Share(text, file.string());
  } else {
    Log::Warning("Cannot write the picture {}", file.string());
  }
  isProcessing_ = false;
}

}  // namespace tavix
