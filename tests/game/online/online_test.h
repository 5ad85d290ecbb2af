// The gateway in an empty scene, on a backend in this process that the test can cut off.
#pragma once

#include "game/online/online_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "platform/records.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"
#include "support/backend_line.h"
#include "support/backend_player.h"
#include "support/scene_test.h"

namespace tavix {

class OnlineTest : public SceneTest {
 protected:
  using Operation = services::BackendOperation;

  OnlineTest() {
    Resources::RegisterTemplate("NoteMessage", [](Node& root) {
      const auto child = [&root](const char* name) -> Node& {
        Node& node = Node::Create(name);
        node.SetParent(root);
        return node;
      };
      NoteMessage& box = root.Add<NoteMessage>();
      box.button = child("ok").Add<Button>();
      box.titleText = title = child("title").Add<Text>();
      box.messageText = child("message").Add<Text>();
      box.message2Text = child("message2").Add<Text>();
    });
    Scene::Register("SplashScreen", [](Node&) {});
  }

  /// Another device, straight on the service.
  std::unique_ptr<BackendPlayer> Device(const std::string& name) {
    return std::make_unique<BackendPlayer>(service, dataFolder.Path() / name);
  }
  /// Leaves a session for the game to find when it starts, and gives the account's id.
  std::string SignedInBeforeStart(const std::string& email) {
    auto device = Device("game");
    EXPECT_EQ(device->Register(email), BackendStatus::Ok);
    return device->UserId();
  }

  void StartGame() {
    loop.Add<LineBackendSystem>(line, dataFolder.Path() / "game");
    online = Node::Create("Online").Add<OnlineManager>();
    online->onPlayerProfileLoaded.Subscribe(owner, [this] { ++loads; });
    online->onPlayerProfileUpdated.Subscribe(owner, [this] { ++updates; });
    RunFrames(3);
  }

  /// The titles of the message boxes shown so far, which are closed.
  std::vector<std::string> Messages() {
    std::vector<std::string> titles;
    for (; NoteMessage::IsShowing(); NoteMessage::HideMessage()) titles.push_back(title->text);
    return titles;
  }

  /// For a backend system without lockstep, whose answers take real time.
  [[nodiscard]] bool RunInRealTimeUntil(const std::function<bool()>& condition, int frames = 3000) {
    for (; frames > 0 && !condition(); --frames) {
      RunFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
  }

  static int Coins() { return Wallet::Balance(Currency::Coins); }

  std::shared_ptr<services::BackendTransport> service = services::EmbedBackend(dataFolder.Path() / "service");
  std::shared_ptr<BackendLine> line = std::make_shared<BackendLine>(service);
  Ref<OnlineManager> online;
  static inline Ref<Text> title;
  int loads = 0, updates = 0;
};

}  // namespace tavix
