// Two players of one room: they talk in the waiting room and on the road, in Arabic and English, one challenges the
// other twice to a race and they meet on the strip; and one's microphone is heard by the other, who can mute it.
#include <fmt/format.h>

#include <cmath>
#include <fstream>

#include "game/multiplayer/challenge/challenge_ui_manager.h"
#include "game/multiplayer/social/in_game_chat.h"
#include "game/multiplayer/social/open_world_player_ui.h"
#include "game/multiplayer/voice/in_game_voice.h"
#include "game/playscene/game_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/encryption.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/networked/networked_car.h"
#include "platform/audio.h"
#include "platform/audio_stream.h"
#include "platform/math.h"
#include "platform/rigidbody.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/ui/controls.h"
#include "platform/voice.h"
#include "platform/widgets.h"
#include "support/journey.h"
#include "support/test_server.h"

namespace tavix {
namespace {

/// Online play asks for the microphone on the way.
const std::string ToOnline = "wait 1\ntap PlayButton\nwait 0.3\ntap online\nwait 6";

class SocialJourney : public Journey {
 protected:
  /// This game reads Arabic and has its first car.
  void StartInArabic(const TestServer& server) {
    options.server = server.Address();
    Start();
    Play("until text English\ntap العربية\nuntil scene MainMenu");
    PastTheGreetings();
  }
  void Shot(const std::string& name) {
    if (const char* folder = std::getenv("TAVIX_SHOTS")) Play("screenshot " + std::string(folder) + "/" + name);
  }
  static std::string ShotOf(const std::string& name) {
    const char* folder = std::getenv("TAVIX_SHOTS");
    return folder ? "\nscreenshot " + std::string(folder) + "/" + name : std::string();
  }
  /// The other game makes the room "Majlis" in the open world; this one joins it. Both come by `toChoice` to the
  /// choice of game.
  void MeetInTheCity(OtherGame& host, const std::string& toChoice) {
    host.Play(toChoice +
              "\ntap OpenWorldButton\nwait 2\ntap createPrivateRoomButton\nwait 0.5\ntap roomName\ntype Majlis\ntap "
              "roomPass\ntype abc\ntap createRoomButton\nuntil scene OpenWorld\nwait 3");
    // The first in the room is told of the second.
    host.Begin("until text \"has joined\"\nwait 0.5" + ShotOf("host_join.png"));
    Play(toChoice +
         "\ntap OpenWorldButton\nwait 2\nuntil text Majlis\ntap Majlis\nwait 0.3\ntap passwordField\ntype abc\ntap "
         "joinRoomButton");
    game->Until("the city", [] { return Scene::Name() == "OpenWorld" && GameManager::Instance; }, 60);
    host.Print("scene");
    for (int turn = 0; turn < 60 && !Theirs(); ++turn) {
      host.Play("wait 0.3");
      Play("wait 0.3");
    }
    ASSERT_TRUE(Theirs()) << "the host's car";
  }
  static Ref<NetworkedCar> Theirs() {
    for (const Ref<NetworkedCar>& car : Scene::FindAll<NetworkedCar>()) {
      if (!car->isMine && !car->isAI) return car;
    }
    return nullptr;
  }
  static Ref<OpenWorld_PlayerUI> TheirTag() {
    const Ref<NetworkedCar> car = Theirs();
    for (const Ref<OpenWorld_PlayerUI>& tag : Scene::FindAll<OpenWorld_PlayerUI>()) {
      if (car && tag->target == car) return tag;
    }
    return nullptr;
  }
  /// Parks the own car beside theirs, facing the same way: each camera then has the other car in view.
  void ParkBeside(const NetworkedCar& theirs) {
    Node& car = *GameManager::Instance->LocalPlayer;
    car.SetPose(theirs.node.PointToWorld({3.5f, 0.6f, 0}), theirs.node.Rotation());
    if (const Ref<Rigidbody> body = car.FindInChildren<Rigidbody>()) body->velocity = body->angularVelocity = {};
    Play("wait 1");
  }
  /// Lets `other` play while this game waits for `holds`.
  void UntilWith(OtherGame& other, const std::string& what, const std::function<bool()>& holds, int turns = 80) {
    for (int turn = 0; turn < turns && !holds(); ++turn) {
      other.Begin("wait 0.25");
      Play("wait 0.25");
    }
    ASSERT_TRUE(holds()) << "waited too long for " << what;
  }
  /// A tap in the middle of a widget, for one whose name is not unique on screen.
  void TapOn(const Node& widget) {
    const Rect box = widget.Get<UiRect>().WindowRect();
    const Vec2 middle = (box.min + box.max) * 0.5f;
    Play(fmt::format("tap {},{}", static_cast<int>(middle.x), options.height - static_cast<int>(middle.y)));
  }
  static std::string Texts(const Node& under) {
    std::string all;
    for (const Ref<Text>& text : Scene::FindAll<Text>()) {
      if (text->node.IsWithin(under) && text->node.IsActive()) all += text->text + "\n";
    }
    return all;
  }
};

TEST_F(SocialJourney, SlowTheyTalkInBothLanguagesAndAChallengeDeclinedOnceIsAcceptedAndMetOnTheStrip) {
  TestServer server;
  OtherGame host(dataFolder.Path() / "host", {"--scene", "MainMenu", "--server", server.Address()});
  StartInArabic(server);

  // The waiting room of a drag race: English and Arabic lines arrive readable, listed words masked.
  host.Play(ToOnline + PastTheMicrophone + "\ntap DuvaZudoButton\nuntil text START\ntap roomChatButton\nwait 1");
  Play(ToOnline + PastTheMicrophone + "\ntap DuvaZudoButton");
  game->Until("the host's room", [] { return Rooms::InRoom() && Rooms::Players().size() == 2; }, 30);
  Play("wait 1\ntap roomChatButton\nwait 1");
  host.Play("tap inputText\ntype \"good luck, bitch\"\ntap sendChat\nwait 1");
  Play("until text \"good luck\"\ntap inputText\ntype \"بالتوفيق يا قحبة\"\ntap sendChat\nwait 1");
  const std::string lines = Texts(*Scene::FindNode("WaitingRoomChat"));
  EXPECT_EQ(lines.find("bitch"), std::string::npos) << lines;
  host.Play("until text بالتوفيق\nwait 0.5" + ShotOf("host_waiting_chat.png"));
  Shot("waiting_chat_ar.png");
  // Back among the games, both go to the city.
  host.Play("key Escape\nwait 1\nuntil text \"CHOOSE A GAME\"");
  Play("key Escape\nwait 1");
  game->Until("the games", [] { return Shows("OpenWorldButton"); }, 10);

  // In the city each sees the other's name tag.
  MeetInTheCity(host, "wait 1");
  const Ref<NetworkedCar> theirs = Theirs();
  const RoomPlayer* them = Rooms::FindPlayer(theirs->View()->OwningPlayer().userId);
  ASSERT_TRUE(them);
  ParkBeside(*theirs);
  const Ref<OpenWorld_PlayerUI> tag = TheirTag();
  ASSERT_TRUE(tag && tag->PlayerNameText);
  EXPECT_EQ(tag->PlayerNameText->text, them->nickname);
  UntilWith(host, "the tag on screen", [&] { return tag->Content && tag->Content->IsActiveSelf(); });
  const std::string myName = Rooms::LocalPlayer().nickname;
  // Its copy of this car glides to where the car now stands, and the tag with it.
  host.Play("until text " + myName);

  // Chat on the road, with emoji, while each one's panel is closed: the other's line floats over the HUD.
  host.Play(
      "tap ChatButton\nwait 1\ntap MessageInput\ntype \"race me, asshole\"\ntap SendButton\nwait 0.6\ntap "
      "Emojis_5\nwait 0.5\ntap CloseButton\nwait 1");
  InGameChat& chat = *Scene::Find<InGameChat>();
  UntilWith(host, "their line and emoji", [&] { return chat.MessagesParent->ChildCount() == 2; });
  Play("wait 0.2");
  EXPECT_TRUE(chat.gameplayTextBubble->node.IsActiveSelf());
  EXPECT_TRUE(chat.gameplayEmojiBubble->node.IsActiveSelf());
  EXPECT_NE(chat.gameplayTextBubble->message->text.find("race me"), std::string::npos);
  EXPECT_EQ(chat.gameplayTextBubble->message->text.find("asshole"), std::string::npos);
  const Rect text = chat.gameplayTextBubble->node.Get<UiRect>().WindowRect();
  const Rect emoji = chat.gameplayEmojiBubble->node.Get<UiRect>().WindowRect();
  EXPECT_TRUE(emoji.max.y <= text.min.y || emoji.min.y >= text.max.y) << "the two bubbles one above the other, apart";
  Shot("road_bubbles_ar.png");
  Play(
      "wait 4\ntap ChatButton\nwait 1\ntap MessageInput\ntype \"كيف حالك يا قحبة\"\ntap SendButton\nwait 0.6\ntap "
      "Emojis_2\nwait 1");
  Shot("road_chat_ar.png");
  EXPECT_NE(chat.gameplayTextBubble->message->text.find("race me"), std::string::npos)
      << "an own line leaves the other's bubble as it was";
  Play("tap CloseButton\nwait 1");
  EXPECT_EQ(chat.MessagesParent->ChildCount(), 4);
  host.Play("until text \"كيف حالك\"" + ShotOf("host_road_bubbles.png") + "\ntap ChatButton\nwait 1" +
            ShotOf("host_road_chat.png") + "\ntap CloseButton\nwait 1");

  // A challenge, declined from the toast.
  ChallengeUIManager& challenges = *ChallengeUIManager::Instance;
  UntilWith(host, "the Challenge button", [&] { return tag->ChallegeButton->node.IsActiveSelf(); });
  Shot("tag_near_ar.png");
  Play("tap ChallegeButton\nwait 0.5");
  Shot("invite_ar.png");
  Play("tap ChallengeButton\nwait 0.5\ntap ChallegeButton\nwait 0.3\ntap ChallengeButton\nwait 0.3");
  EXPECT_EQ(challenges.PendingRequests.size(), 1u) << "one invitation however often it is pressed";
  host.Play("until text \"DRAG RACE CHALLENGE\"\nwait 1.5" + ShotOf("host_toast.png") + "\ntap DismissButton\nwait 2");
  UntilWith(host, "the decline", [&] { return challenges.PendingRequests.empty(); });

  // Asked again, the host opens the toast and accepts: both bank their play and meet on the strip.
  CarDashboard::Instance->totals.coins = Encryption::EncryptInt(700);
  CarDashboard::Instance->totals.flips = 2;
  const int coins = Encryption::DecryptInt(GameInstance::playerStats->coins);
  const int flips = GameInstance::playerStats->flips;
  Play("tap ChallegeButton\nwait 0.3\ntap ChallengeButton\nwait 0.3");
  ASSERT_EQ(challenges.PendingRequests.size(), 1u);
  host.Play("until text \"DRAG RACE CHALLENGE\"\nwait 1.5\ntap \"DRAG RACE CHALLENGE\"\nwait 0.5" +
            ShotOf("host_answer.png") + "\ntap Accept");
  host.Begin("until scene DR_City\nwait 2");
  game->UntilScene("DR_City");
  EXPECT_EQ(Encryption::DecryptInt(GameInstance::playerStats->coins), coins + 700) << "banked once";
  EXPECT_EQ(GameInstance::playerStats->flips, flips + 2);
  ASSERT_TRUE(Rooms::InRoom());
  EXPECT_EQ(Rooms::Room().name.size(), 14u);
  EXPECT_FALSE(Rooms::Room().visible) << "never listed";
  game->Until("both on the strip", [] { return Rooms::Players().size() == 2; }, 30);
  EXPECT_NE(host.Print("scene").find("DR_City"), std::string::npos);
  Play("wait 3");
  Shot("strip_ar.png");
  host.Finish();
}

TEST_F(SocialJourney, SlowOnesMicrophoneIsHeardAsSpeechAndEitherSideMutesIt) {
  // The host's microphone hears a steady tone, made here.
  std::vector<std::int16_t> tone(static_cast<std::size_t>(SpeechRate) * 90);
  for (std::size_t i = 0; i < tone.size(); ++i) {
    tone[i] = static_cast<std::int16_t>(9000 * std::sin(2.0 * Pi * 440 * static_cast<double>(i) / SpeechRate));
  }
  const auto file = dataFolder.Path() / "tone.raw";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(tone.data()), static_cast<std::streamsize>(tone.size() * 2));
  TestServer server;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILEIN", file.c_str(), 1);
  OtherGame host(dataFolder.Path() / "host", {"--scene", "MainMenu", "--server", server.Address()});
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILEIN");
  StartInArabic(server);
  MeetInTheCity(host, ToOnline + AllowTheMicrophone);

  InGameVoiceManager& voice = *InGameVoiceManager::Instance;
  ASSERT_TRUE(voice.roster);
  UntilWith(host, "the host's row", [&] { return voice.roster->RosterItems.size() == 1; });
  const Ref<RosterItem> row = voice.roster->RosterItems.front();
  const RoomPlayer* them = Rooms::FindPlayer(Theirs()->View()->OwningPlayer().userId);
  ASSERT_TRUE(them && row->NickName && row->PlayerLetter);
  EXPECT_EQ(row->NickName->text, them->nickname);
  EXPECT_EQ(row->PlayerLetter->text, them->nickname.substr(0, 1));
  EXPECT_TRUE(voice.MuteLocalButon->node.IsActiveSelf());
  // The own microphone's button: white and the play ducked the more while it is open; red, muted.
  const auto microphone = [&](bool muted) {
    EXPECT_EQ(Voice::IsMicrophoneMuted(), muted);
    EXPECT_EQ(voice.MuteLocalButon->image->color, muted ? CarDashboard::MutedMicrophoneColor : Colors::White);
    EXPECT_NEAR(AudioMixer::Main().Get("Master"), 35 * std::log(muted ? 0.85f : 0.425f), 1e-3f) << muted;
  };
  ASSERT_EQ(CarDashboard::Instance->MuteLocalButon, voice.MuteLocalButon);
  microphone(false);
  Play("key V\nwait 0.1");
  EXPECT_GT(AudioMixer::Main().Get("Master"), 35 * std::log(0.425f)) << "on its way over a quarter of a second";
  EXPECT_LT(AudioMixer::Main().Get("Master"), 35 * std::log(0.85f));
  Play("wait 0.3");
  microphone(true);
  EXPECT_TRUE(voice.mutedMark->IsActiveSelf());
  Shot("microphone_muted_ar.png");
  Play("key V\nwait 0.4");
  microphone(false);
  EXPECT_FALSE(voice.mutedMark->IsActiveSelf());
  // The volume slider goes on from the level the switch set, and the switch keeps what the slider chose.
  const Ref<Slider> volume = CarDashboard::Instance->inGameOptions->MasterSlider;
  volume->SetValue(0.84f);
  EXPECT_NEAR(AudioMixer::Main().Get("Master"), 35 * std::log(0.42f), 1e-3f) << "no jump from 35 x ln 0.425";
  volume->SetValue(0.6f);
  Play("key V\nwait 0.4");
  EXPECT_NEAR(AudioMixer::Main().Get("Master"), 35 * std::log(0.6f), 1e-3f);
  Play("key V\nwait 0.4");
  EXPECT_NEAR(AudioMixer::Main().Get("Master"), 35 * std::log(0.3f), 1e-3f);
  volume->SetValue(0.85f);
  microphone(false);
  UntilWith(host, "the host's speech", [&] { return row->Speaking(); });
  EXPECT_TRUE(voice.OtherSpeaking->IsActiveSelf());
  EXPECT_FALSE(voice.LocalSpeaking->IsActiveSelf()) << "this game has no microphone";
  host.Play("wait 1" + ShotOf("host_voice.png"));
  Shot("voice_ar.png");

  // Muted here, the host is no longer heard here; its speech still shows when it comes again.
  TapOn(row->node);
  Play("wait 0.5");
  EXPECT_TRUE(row->Muted());
  const auto heard = [](const std::string& account) {
    for (const VoiceParticipant& participant : Voice::Participants()) {
      if (participant.account == account) return !participant.mutedLocally;
    }
    return false;
  };
  EXPECT_FALSE(heard(row->Username()));
  Shot("voice_muted_ar.png");
  TapOn(row->node);
  Play("wait 0.5");
  EXPECT_FALSE(row->Muted());
  EXPECT_TRUE(heard(row->Username()));

  // The host mutes its own microphone: its speech ends here; unmuted, it comes back.
  host.Play("key V\nwait 1.5");
  UntilWith(host, "the host's silence", [&] { return !row->Speaking(); });
  EXPECT_FALSE(voice.OtherSpeaking->IsActiveSelf());
  host.Play("key V\nwait 1");
  UntilWith(host, "the host's speech again", [&] { return row->Speaking(); });

  // This player walks to the host's car and rides in it.
  CarDashboard& hud = *CarDashboard::Instance;
  const std::string hostId = them->userId;
  Play("key E\nwait 1.5");
  ASSERT_FALSE(hud.InCar);
  const Ref<Node> walker = hud.Characters[Rooms::LocalPlayer().userId];
  ASSERT_TRUE(walker && walker->IsActive());
  // Beside the host's door, facing it.
  const Node& car = Theirs()->node;
  const Vec3 door = car.PointToWorld({-2.2f, 0.1f, 0});
  walker->SetPose(door, LookRotation(Normalized((car.Position() - door) * Vec3(1, 0, 1))));
  Play("wait 0.5\nkey E");
  UntilWith(host, "a seat in the host's car", [&] { return hud.InCarWith == hostId; });
  Play("wait 1");
  EXPECT_FALSE(walker->IsActive());

  // The host leaves: the rider is on foot again, its row goes, and nobody is shown speaking.
  host.Play("key Escape\nwait 0.3\ntap leave\nwait 3");
  host.Finish();
  Play("until text \"خرج من اللعبة\"");
  game->Until("the row gone", [&] { return voice.roster->RosterItems.empty(); }, 30);
  EXPECT_FALSE(voice.OtherSpeaking->IsActiveSelf());
  game->Until("the rider on foot", [&] { return walker && walker->IsActive(); }, 10);
  EXPECT_TRUE(hud.InCarWith.empty());
  EXPECT_FALSE(hud.InCar);
  EXPECT_FALSE(hud.Characters.contains(hostId)) << "the leaver's driver goes with them";
  Play("wait 1");
  Shot("rider_on_foot_ar.png");
}

}  // namespace
}  // namespace tavix
