#include "game/online/share_screenshot.h"

#include <fmt/core.h>

#include <fstream>

#include "platform/application.h"
#include "platform/camera.h"
#include "platform/capture.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/time.h"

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

void ShareScreenshot::OnStart() {
  Instance = *this;
  if (!captureCamera) captureCamera = Camera::OnScreen();
  if (!captureCamera) captureCamera = Camera::Main();
}

void ShareScreenshot::shareScreenshot(std::string text) {
  Log::Info("set size to screen");
  if (isProcessing_) return;
  isProcessing_ = true;
  StartRoutine(Capture(std::move(text)));
}

Routine ShareScreenshot::Capture(std::string text) {
  Log::Info("waiting to capture");
  co_await EndOfFrame();
  Log::Info("capturing screen");
  // The camera that shows the car now: the player may have switched since the scene began.
  if (const Ref<Camera> onScreen = Camera::OnScreen()) captureCamera = onScreen;
  if (!captureCamera) {
    isProcessing_ = false;
    co_return;
  }
  const Vec2 size = captureCamera->PixelSize();
  const Picture picture = CaptureCamera(*captureCamera, static_cast<int>(size.x), static_cast<int>(size.y));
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
