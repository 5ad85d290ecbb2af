// OnlineManager: pictures in the backend's file storage.
#include "game/online/connectivity_test.h"
#include "game/online/online_manager.h"
#include "platform/file_storage.h"
#include "platform/settings.h"
#include "platform/ui/image.h"

namespace tavix {
namespace {

// A failed download and bytes that do not decode both leave the picture empty, so they share one
// ending: a null texture with DOWNLOAD_FAILED. The log text tells them apart.
void DecodeDownload(const BackendAnswer<std::string>& file, const GetImageResultCallback& result) {
  std::optional<Picture> picture = file ? Picture::Decode(file.value) : std::nullopt;
  if (!picture) {
    Log::Warning("Uh-oh, an error occurred! =>{}", file ? "it is no picture" : Describe(file.status));
    return result(nullptr, DownloadState::DOWNLOAD_FAILED);
  }
  Log::Info("Finished downloading!");
  result(std::make_shared<Texture>(std::move(*picture)), DownloadState::DOWNLOAD_COMPLETE);
}

void LogUpload(BackendStatus status) {
  if (status == BackendStatus::Ok) return Log::Info("Finished uploading...");
  Log::Warning("Uh-oh, an error occurred! => {}", Describe(status));
}

}  // namespace

void OnlineManager::DownloadImage(std::string ImageURL, GetSpriteResultCallback result) {
  // Adapts the sprite callback to the texture one, so both kinds of request share the same probe,
  // size limit and states. A null texture stays a null sprite.
  const auto wrap = [result](TexturePtr texture, DownloadState state) {
    result(texture ? MakeSprite(std::move(texture)) : nullptr, state);
  };
  DownloadNewsImage(std::move(ImageURL), {result.GetOwner(), wrap});
}

void OnlineManager::DownloadNewsImage(std::string ImageURL, GetImageResultCallback result) {
  if (ImageURL.empty() || !result) {
    Log::Warning("Invalid screenshot URL");
    return result(nullptr, DownloadState::INVALID_URL);
  }
  const auto downloaded = [result](const BackendAnswer<std::string>& file) { DecodeDownload(file, result); };
  // The download starts from the probe's answer, so the address and the handlers are copied into
  // the lambda to last until then.
  const auto probed = [=](bool reachable) {
    if (!reachable) return result(nullptr, DownloadState::NO_INTERNET_ACCESS);
    Backend::Current()->storage.Download(ImageURL, MAX_ALLOWED_SIZE, {result.GetOwner(), downloaded});
  };
  ConnectivityTest::CheckInternetConnection({result.GetOwner(), probed});
}

void OnlineManager::UploadScreenShot(std::string_view name, const Picture& image) {
  if (name.empty()) return Log::Error("Image name can't be null or empty -_-");
  // A missing backend is logged as Offline and a missing account as Denied; neither case sends a
  // request.
  Backend* backend = Backend::Current();
  if (!backend) return LogUpload(BackendStatus::Offline);
  // Each account uploads into a folder of its own, under its user id.
  const std::optional<Account> account = backend->accounts.CurrentUser();
  if (!account) return LogUpload(BackendStatus::Denied);
  // With the folder "shots", the user id "u1" and the name "race" this gives "shots/u1/race.png".
  // A later upload under the same name goes to the same address.
  const std::string address =
      fmt::format("{}/{}/{}.png", Settings::Text("backend.screenshot_folder"), account->id, name);
  backend->storage.Upload(address, image.EncodePng(), {this, LogUpload});
}

}  // namespace tavix
