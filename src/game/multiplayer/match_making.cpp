/*
 * Turns menu choices into shared game settings and room properties, and turns a room's properties
 * back into the map, settings and player rows shown to a member. OnEnable picks one of three
 * layouts (offline, creating a room, in a room), and UpdateLevel and UpdatePlayerList then redraw
 * from the current state. Room events subscribed in OnWake drive the rest: joining copies the
 * room's settings into GameInstance::gameSettings, and later changes refresh the map or the rows.
 * The master numbers the people, adds the bots and writes both to the room, and the other members
 * read them from there. StartGame checks the head count, closes the room and loads the scene by a
 * route that depends on the game type.
 */
#include "game/multiplayer/match_making.h"

#include <algorithm>
#include <chrono>

#include "fmt/format.h"
#include "game/multiplayer/lobby.h"
#include "game/multiplayer/profanity_filter.h"
#include "game/online/online_manager.h"
#include "game/playscene/game_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/loading/loading.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/menus/game_menus.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/note_message.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/settings/options_toggle.h"
#include "game/store/ad_service.h"
#include "game/vehicle/controller/vkt_settings.h"
#include "platform/arabic.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/ui/text_field.h"
#include "platform/utf8.h"
#include "platform/widgets.h"

namespace tavix {
namespace {

constexpr float WaitingAlpha = 104;
/// The map of the open world that seats only four.
constexpr int SmallMap = 3;
// An index into TIME_LIMIT, not a length: 1 picks 480 seconds.
constexpr int DefaultTimeLimit = 1;
// Bounds both the numbers a player may hold (1 to 8) and the rows that UpdatePlayerList fills.
constexpr int RowCount = 8;

// With no game instance the type counts as a drag race, so callers need no null check of their
// own.
GameType CurrentGameType() { return GameInstance::Instance ? GameInstance::Instance->gameType : GameType::DRAG_RACE; }
bool IsDrag() { return CurrentGameType() == GameType::DRAG_RACE; }
bool IsKing() { return CurrentGameType() == GameType::MODS; }

void ShowTitle(const char* key) {
  if (TitleBar::Instance) TitleBar::Instance->ShowTitleBar(key, false, false);
}

void SetShown(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetShown(const std::vector<Ref<Node>>& nodes, bool shown) {
  for (const Ref<Node>& node : nodes) SetShown(node, shown);
}

// Takes a pointer to a GameMenus member so that one null check serves every panel. The result may
// be null, which SetShown accepts.
Ref<Node> MenuPanel(Ref<Node> GameMenus::* panel) {
  return GameMenus::Instance ? GameMenus::Instance.Get()->*panel : nullptr;
}

/// Selects the toggles of `chosen` among `options`, and deselects the others. A value outside them changes none.
void Choose(int chosen, std::initializer_list<const MatchMaking::Toggles*> options) {
  // The position of a group in `options` is its value. With the three player groups and chosen =
  // 2, the third group is selected and the first two are deselected. A group may hold several
  // toggles, since a setting can appear in more than one place, and null toggles are skipped.
  if (chosen < 0 || chosen >= static_cast<int>(options.size())) return;
  int value = 0;
  for (const MatchMaking::Toggles* toggles : options) {
    for (const Ref<OptionsToggle>& toggle : *toggles) {
      if (!toggle) continue;
      if (value == chosen) {
        toggle->Select();
      } else {
        toggle->Deselect();
      }
    }
    ++value;
  }
}

/// A room's number that must name one of `count` things; anything else is the first.
template <class T>
T IndexOf(const NetProperties& properties, std::string_view key, std::size_t count, T fallback) {
  // Room properties come from another member, so the number is checked against `count` before it
  // becomes an enum or an index. With 3 maps, 2 is kept, while 3 or a missing key gives the
  // fallback.
  return properties[key].AsIndex<T>(count).value_or(fallback);
}

/// A King match lasts one of the known lengths; any other falls back to the middle one.
float TimeLimitOf(const NetValue& value) {
  const std::optional<float> seconds = value.As<float>();
  const auto& limits = MatchMaking::TIME_LIMIT;
  // The comparison is exact: 600 stays 600, while 601 or a value that is not a number becomes 480.
  return seconds && std::ranges::find(limits, *seconds) != limits.end() ? *seconds : limits[DefaultTimeLimit];
}

/// A player's number in the room; nothing for one not given yet, or outside any room.
std::optional<int> NumberOf(const RoomPlayer& player) {
  // The range check also keeps the number usable as a place among the RowCount rows: 8 is
  // accepted, 0 and 9 are treated as not given.
  const std::optional<int> number = player.properties["i"].As<int>();
  return number && *number >= 1 && *number <= RowCount ? number : std::nullopt;
}

std::string VoiceId() {
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  // A random number joined to the seconds since the epoch, so that rooms made in the same second
  // are still unlikely to share an id.
  return fmt::format("{}_{}", Random().Range(0, 1000000), now.count());
}

// The player's own choice counts in a drag race alone. The open world gives 4 seats on map 3 and 8
// on its other maps, and King gives 8.
int MaxPlayersOf(GameType type, int level, int dragPlayers) {
  if (type == GameType::DRAG_RACE) return dragPlayers;
  if (type == GameType::OPEN_WORLD) return level == SmallMap ? 4 : 8;
  return 8;
}

RoomOptions ListedOptions(GameType type, int maxPlayers) {
  RoomOptions options;
  options.maxPlayers = maxPlayers;
  // An open-world room opens when its master's map has loaded.
  options.open = options.visible = type != GameType::OPEN_WORLD;
  // QuickRace searches by "d", the game type, so that key has to be among the listed ones.
  options.listed = {RoomPasswordKey, "d", "l"};
  return options;
}

// `next` runs in either case, at once when there is no ad service. With one it may run after this
// function has returned, so it must hold what it needs by value or belong to `owner`.
void ShowInterstitialThen(Component& owner, std::function<void()> next) {
  if (MediationAdvertismentsBase::Instance) {
    MediationAdvertismentsBase::Instance->ShowInterstitial({owner, std::move(next)});
  } else {
    next();
  }
}

}  // namespace

// A map tile

void RoomMapObject::OnWake() {
  if (!buttonComponent) buttonComponent = node.Find<Button>();
}

void RoomMapObject::Select() {
  for (const Ref<Node>& arrow : selectionArrows) SetShown(arrow, true);
  if (rectangleImage) {
    rectangleImage->color = selectedColor;
    rectangleImage->node.Get<UiRect>().size.x = 180;
  }
  // The chosen tile stops taking presses until Deselect makes its button interactable again.
  if (buttonComponent) buttonComponent->interactable = false;
  if (backgroundImage) {
    Animate(backgroundImage->color).To(Colors::White, 0.25f).With(Ease::InOutCubic);
    Animate(LocalScaleOf(backgroundImage->node)).To(Vec3(1.1f), 1).With(Ease::OutSine);
  }
}

void RoomMapObject::Deselect() {
  for (const Ref<Node>& arrow : selectionArrows) SetShown(arrow, false);
  if (rectangleImage) {
    rectangleImage->color = notSelectedColor;
    rectangleImage->node.Get<UiRect>().size.x = 140;
  }
  if (buttonComponent) buttonComponent->interactable = true;
  if (backgroundImage) {
    Animate(backgroundImage->color).To(Color{0.4f, 0.4f, 0.4f, 1}, 0.25f).With(Ease::InOutCubic);
    Animate(LocalScaleOf(backgroundImage->node)).To(Vec3(1), 0.5f).With(Ease::OutSine);
  }
}

// Goes through SelectLevel instead of selecting the tile directly, so that the old choice is
// deselected and a room learns of the new one.
void RoomMapObject::ButtonFunction() {
  if (matchMakingScript) matchMakingScript->SelectLevel(index);
}

// The panel

const std::vector<std::string>& MatchMaking::Levels() {
  // A selectedLevel has meaning only together with this list, because the same number names a
  // different map in another game type. UpdateLevel, Next and Prev need the list to hold at least
  // one name.
  switch (CurrentGameType()) {
    case GameType::MODS:
      return GameInstance::modsLevels;
    case GameType::OPEN_WORLD:
      return GameInstance::openWorldLevels;
    default:
      return GameInstance::duvaZudoLevels;
  }
}

void MatchMaking::OnWake() {
  Instance = *this;
  // The lambdas drop event arguments that the handlers do not use. Leaving a room and losing the
  // connection both end in OnRoomGone.
  RoomEvents& events = Rooms::Events();
  events.joinedRoom.Subscribe(this, &MatchMaking::OnJoinedRoom);
  events.roomPropertiesChanged.Subscribe(this, &MatchMaking::OnRoomPropertiesChanged);
  events.playerEntered.Subscribe(this, [this](const RoomPlayer&) { OnPlayerEntered(); });
  events.playerLeft.Subscribe(this, [this](const RoomPlayer&) { OnPlayerLeft(); });
  events.playerPropertiesChanged.Subscribe(this,
                                           [this](const RoomPlayer&, const NetProperties&) { UpdatePlayerList(); });
  events.masterSwitched.Subscribe(this, [this](const RoomPlayer&) { OnMasterSwitched(); });
  events.joinFailed.Subscribe(this, &MatchMaking::OnJoinFailed);
  events.createFailed.Subscribe(this, [this](RoomRefusal) { OnCreateFailed(); });
  events.randomJoinFailed.Subscribe(this, [this](RoomRefusal) { OnRandomJoinFailed(); });
  events.leftRoom.Subscribe(this, &MatchMaking::OnRoomGone);
  events.disconnected.Subscribe(this, [this](DisconnectCause) { OnRoomGone(); });
}

void MatchMaking::OnDestroy() {
  // Another panel may have taken over Instance by now, and its reference must not be cleared by
  // this one.
  if (Instance.Get() == this) Instance = nullptr;
}

void MatchMaking::OnRemoteCall(RemoteCall& call) {
  // Only the room's master seeds and starts; a call from anyone else is not taken.
  call.Bind("SetupRandom", From::Master, this, &MatchMaking::SetupRandom);
  call.Bind("ShowLoading", From::Master, this, &MatchMaking::ShowLoading);
}

void MatchMaking::OnEnable() {
  SetShown(innerPanel, true);
  if (Rooms::InRoom()) {
    SetupPanel();
  } else {
    const bool roaming = CurrentGameType() == GameType::OPEN_WORLD;
    if (mapsScrollRect) mapsScrollRect->vertical = roaming;
    if (playersScroll) playersScroll->vertical = IsKing();
    // Having no connection counts as offline even when the player did not choose to play offline.
    const bool offline = (GameInstance::Instance && GameInstance::Instance->Offline) || !Rooms::IsConnected();
    if (offline) {
      OfflineGameSetup();
    } else {
      CreateRoomSetup();
    }
  }
  // UpdateLevel builds tiles only while roomMaps is empty, so the old ones must go before it is
  // called below. That gives a panel reopened for another game type that type's maps, and gives
  // back the click handlers that a room's layout had cleared.
  for (const Ref<RoomMapObject>& map : roomMaps) {
    if (map) map->node.DestroyNow();
  }
  roomMaps.clear();
  if (carImage) {
    std::shared_ptr<CarSaveData> car =
        GameInstance::playerStats ? GameInstance::playerStats->GetSelectedCar() : nullptr;
    // A game started straight in the menu has the car for its drives, but none chosen in the garage.
    if (!car) car = GameInstance::carSaveData;
    // A car without a picture hides the image, so that the previous car's picture does not stay on
    // screen.
    const TexturePtr picture = car ? Resources::Load<Texture>("CarScreenshots/" + car->name) : nullptr;
    carImage->sprite = picture ? MakeSprite(picture, car->name) : nullptr;
    carImage->node.SetActive(static_cast<bool>(picture));
  }
  UpdatePlayerList();
  UpdateLevel();
}

void MatchMaking::SetupPanel() {
  if (Rooms::IsMaster()) {
    MasterClientSetup();
  } else {
    NormalClientSetup();
  }
}

void MatchMaking::OfflineGameSetup() {
  ShowTitle("single player");
  SetShown(createRoomButton, false);
  SetShown(startButton, false);
  SetShown(creatingRoomOptions, false);
  SetShown(mapOptions, true);
  SetShown(readyPlayers, false);
  SetShown(waitingForMaster, false);
  if (youArrow) youArrow->node.SetActive(false);
  if (IsDrag()) {
    Time(Random().Range(0, 2));
    Weather(Random().Range(0, 2));
    Players(4);
  } else {
    Traffic(0);
    Time(0);
    Weather(0);
    Players(2);
  }
  selectedLevel = 0;
  SetShown(duvaZudoOfflineOptions, IsDrag());
}

void MatchMaking::CreateRoomSetup() {
  ShowTitle("creating room");
  // Each opening starts again from known values, because gameSettings and maxPlayers are shared
  // state that may still hold an earlier game's choices. CreateRoom later reads them back from
  // there.
  selectedLevel = 0;
  Time(1);
  Traffic(0);
  Weather(0);
  Players(2);
  TimeLimit(DefaultTimeLimit);
  SetShown(createRoomButton, true);
  SetShown(creatingRoomOptions, true);
  SetShown(startButton, false);
  SetShown(mapOptions, false);
  SetShown(readyPlayers, false);
  SetShown(waitingForMaster, false);
  if (youArrow) youArrow->node.SetActive(false);
  SetShown(duvaZudoOptions, IsDrag());
  SetShown(modsOptions, IsKing());
  // Shown for a private room alone, the case in which CreateRoom insists on a password.
  SetShown(passwordObject, GameMenus::Instance && GameMenus::Instance->privateRoom);
}

void MatchMaking::MasterClientSetup() {
  // The member's layout comes first and the master's differences are laid over it. In the other
  // order the start button would be hidden again.
  NormalClientSetup();
  ShowTitle("room");
  SetShown(startButton, true);
  SetShown(waitingForMaster, false);
}

void MatchMaking::NormalClientSetup() {
  ShowTitle("room");
  SetShown(createRoomButton, false);
  SetShown(creatingRoomOptions, false);
  SetShown(mapOptions, false);
  SetShown(startButton, false);
  SetShown(readyPlayers, true);
  SetShown(waitingForMaster, true);
  if (youArrow) youArrow->node.SetActive(true);
}

void MatchMaking::Time(int t) {
  // The order of the groups fixes the numbers: 0 is night and 1 is day.
  Choose(t, {&timeNight, &timeDay});
  GameInstance::gameSettings.gameTime = static_cast<GameTime>(t);
  // The tiles show their map at the chosen time of day, so a change of time gives them new
  // backgrounds.
  for (const Ref<RoomMapObject>& map : roomMaps) {
    if (map->backgroundImage)
      map->backgroundImage->sprite = lobby::LevelBackground(map->index, static_cast<GameTime>(t));
  }
}

void MatchMaking::Weather(int w) {
  Choose(w, {&weatherClear, &weatherRain});
  GameInstance::gameSettings.gameWeather = static_cast<GameWeather>(w);
}

void MatchMaking::Traffic(int i) {
  Choose(i, {&trafficLow, &trafficMedium, &trafficHigh});
  GameInstance::gameSettings.trafficLevel = static_cast<TrafficLevel>(i);
}

void MatchMaking::Players(int i) {
  // Two players is the first group, so 4 becomes index 2, the third group. maxPlayers keeps the
  // count itself and not the index.
  Choose(i - 2, {&two, &three, &four});
  maxPlayers = i;
}

void MatchMaking::TimeLimit(int i) {
  Choose(i, {&five, &eight, &ten});
  // The toggles and TIME_LIMIT run in the same order: 0 is 300 seconds, 1 is 480 and 2 is 600. An
  // index outside them leaves the limit as it was.
  if (i >= 0 && i < static_cast<int>(TIME_LIMIT.size())) GameInstance::gameSettings.gameTimeLimit = TIME_LIMIT[i];
}

void MatchMaking::SelectLevel(int index) {
  if (index < 0 || index >= static_cast<int>(Levels().size())) return;
  // Tells the room and also updates this panel at once, unlike Next and Prev, which wait for the
  // room's answer.
  if (Rooms::InRoom()) Rooms::SetRoomProperties({{"l", index}});
  selectedLevel = index;
  UpdateLevel();
}

void MatchMaking::Next() {
  const int count = static_cast<int>(Levels().size());
  // Wraps past the end: with 3 maps, 2 is followed by (2 + 1) % 3 = 0.
  const int next = (selectedLevel + 1) % count;
  if (Rooms::InRoom()) {
    // In a room the selection is not touched here. The property change comes back through
    // OnRoomPropertiesChanged, which sets selectedLevel and redraws, on this member as on the
    // others.
    Rooms::SetRoomProperties({{"l", next}});
    return;
  }
  selectedLevel = next;
  UpdateLevel();
}

void MatchMaking::Prev() {
  const int count = static_cast<int>(Levels().size());
  // Wraps the other way: with 3 maps, going back from 0 gives 2.
  const int previous = selectedLevel - 1 < 0 ? count - 1 : selectedLevel - 1;
  if (Rooms::InRoom()) {
    Rooms::SetRoomProperties({{"l", previous}});
    return;
  }
  selectedLevel = previous;
  UpdateLevel();
}

void MatchMaking::UpdateLevel() {
  const std::vector<std::string>& levels = Levels();
  // Keeps the indexing below within the list when the selection was made for a game type with more
  // maps.
  selectedLevel = std::clamp(selectedLevel, 0, static_cast<int>(levels.size()) - 1);
  // Tiles are built once per opening and reused by later calls, which only change their look.
  if (roomMaps.empty() && mapTemplate && levelsScrollviewContent) {
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
      const Ref<Node> made = mapTemplate.Create(levelsScrollviewContent->node);
      const Ref<RoomMapObject> tile = made ? made->Find<RoomMapObject>() : nullptr;
      if (!tile) continue;
      tile->matchMakingScript = *this;
      if (tile->backgroundImage) tile->backgroundImage->sprite = lobby::LevelBackground(level);
      if (tile->titleText) {
        // The drag strips have no row of their own in the table, and show their scene's name.
        tile->titleText->text =
            IsDrag() ? levels[level] : Translation::Get(IsKing() ? GameInstance::modsNames[level] : levels[level]);
      }
      // The index is what the tile hands to SelectLevel when pressed, and what Time uses to find
      // its background.
      tile->index = level;
      tile->node.name = levels[level];
      roomMaps.push_back(tile);
    }
  }
  // Clearing every tile first means the previous selection need not be remembered.
  for (const Ref<RoomMapObject>& map : roomMaps) map->Deselect();
  if (selectedLevel < static_cast<int>(roomMaps.size())) roomMaps[selectedLevel]->Select();
  for (const Ref<Button>& button : gameCreationStartButton) {
    if (button) button->interactable = true;
  }
  const bool choosing = levels.size() > 1 && (!Rooms::InRoom() || Rooms::IsMaster());
  SetShown(mapArrows, choosing);
  const std::string& level = levels[selectedLevel];
  // King and drag-race maps offer the time of day whenever they have a name, while in the open
  // world just the four named here do.
  const bool timed = IsKing() || IsDrag()
                         ? !level.empty()
                         : level == "Desert" || level == "Airport" || level == "OpenWorld" || level == "Tafjeer";
  SetShown(TimeSettings, timed);
  SetShown(OnlineTimeSettings, timed);
  // Before a drag room exists the map decides the traffic: index 2, high, on Desert and 1, medium,
  // elsewhere. In a room the value comes from its "t" property instead.
  if (IsDrag() && !Rooms::InRoom()) Traffic(level == "Desert" ? 2 : 1);
  // A room's members drive at the room's time of day, whatever its map.
  Time(Rooms::InRoom() ? static_cast<int>(IndexOf(Rooms::Room().properties, "gt",
                                                  static_cast<std::size_t>(GameTime::COUNT), GameTime::Day))
                       : 1);
  // A room shows just its chosen map. That tile loses its click handler and its frame, since the
  // map is changed there with the master's arrows.
  if (Rooms::InRoom()) {
    for (const Ref<RoomMapObject>& map : roomMaps) {
      const bool chosen = map->index == selectedLevel;
      map->node.SetActive(chosen);
      if (chosen) {
        if (map->buttonComponent) map->buttonComponent->onClick.Clear();
        if (map->rectangleImage) map->rectangleImage->node.SetActive(false);
      }
    }
  }
}

void MatchMaking::CreateRoom() {
  const std::string name = roomName ? roomName->Value() : std::string();
  const bool isPrivate = GameMenus::Instance && GameMenus::Instance->privateRoom;
  const std::string password = isPrivate && roomPass ? roomPass->Value() : std::string();
  // Both checks come before anything is changed, so a refused form leaves the selection and the
  // settings as they were.
  if (name.empty()) {
    NoteMessage::ShowMessage("", Translation::Get("PLZ_Enter_Room_Name"));
    return;
  }
  if (isPrivate && password.empty()) {
    NoteMessage::ShowMessage("", Translation::Get("PLZ_Enter_Room_Password"));
    return;
  }
  const GameType type = CurrentGameType();
  // A King room does not use the map selected in the panel but draws one at random. This must
  // precede the options, which carry selectedLevel in "l".
  if (type == GameType::MODS) selectedLevel = Random().Range(0, static_cast<int>(GameInstance::modsLevels.size()));
  RoomOptions options = ListedOptions(type, MaxPlayersOf(type, selectedLevel, maxPlayers));
  const GameSettings& settings = GameInstance::gameSettings;
  options.properties = {{RoomPasswordKey, password}, {"d", static_cast<int>(type)}, {"w", settings.gameWeather},
                        {"gt", settings.gameTime},   {"VoiceId", VoiceId()},        {"l", selectedLevel}};
  // "t" is written for drag races and "tl" for King alone, matching what OnJoinedRoom reads for
  // those types.
  if (type == GameType::DRAG_RACE) options.properties.Set("t", settings.trafficLevel);
  if (type == GameType::MODS) options.properties.Set("tl", settings.gameTimeLimit);
  // Whoever creates a room is its first player. UpdatePlayerList later replaces this with the
  // number found in the room.
  GameManager::playerIndex = 1;
  // The name is cut to its longest length before the filter sees it. A false result means the
  // request was not even made, so no event can be relied on and the failure is reported here.
  if (!Rooms::Create(ProfanityFilter::ReplaceProfanity(Utf8::First(name, LongestRoomName)), std::move(options))) {
    OnCreateFailed();
    return;
  }
  Loading::ShowLoading(Translation::Get("Creating room..."), {}, WaitingAlpha);
}

void MatchMaking::QuickRace() {
  if (GameInstance::Instance) GameInstance::Instance->gameDifficulty = GameInstance::GameDifficulty::Hard;
  // The service passes over rooms with a password.
  Rooms::JoinRandom({{"d", static_cast<int>(CurrentGameType())}});
  // Must come before the inner panel is hidden, because OnEnable shows it.
  node.SetActive(true);
  // Until a room is found, or made, the panel has nothing to show: the screen the search started from stays.
  SetShown(innerPanel, false);
  ShowTitle(IsDrag() ? "Connecting" : "lobby");
  // Permits OnRandomJoinFailed to make a room of its own when the search finds none.
  joinRandom = true;
  Loading::ShowLoading(Translation::Get("searching for rooms"), {*this, [] { BackManager::Back(); }}, WaitingAlpha);
  // Going back undoes the search by game type. The others leave the room and return to the lobby,
  // while a drag race also drops its bots, returns to the start panel and disconnects.
  BackManager::RegisterBack({*this, [this] {
                               Loading::HideLoading();
                               Rooms::Leave();
                               if (!IsDrag()) {
                                 SetShown(MenuPanel(&GameMenus::lobbyPanel), true);
                               } else {
                                 StopBots();
                                 ShowTitle("play");
                                 SetShown(MenuPanel(&GameMenus::connectingPanel), false);
                                 SetShown(MenuPanel(&GameMenus::startPanel), true);
                                 // Set ahead of the disconnect, so that it already holds when the
                                 // loss of connection is reported.
                                 GameInstance::disconnectedIntentionally = true;
                                 Rooms::Disconnect();
                               }
                               node.SetActive(false);
                             }});
}

void MatchMaking::OnRandomJoinFailed() {
  Log::Info("Join room failed");
  if (!joinRandom) return;
  const GameType type = CurrentGameType();
  // The player made no choices for a quick race, so map, weather, time and the type's own setting
  // are drawn at random. The upper bound of Range is excluded: Range(0, 3) gives 0, 1 or 2.
  selectedLevel = Random().Range(0, static_cast<int>(Levels().size()));
  // A drag room made this way seats 4, whatever maxPlayers holds.
  RoomOptions options = ListedOptions(type, MaxPlayersOf(type, selectedLevel, 4));
  options.properties = {{RoomPasswordKey, std::string()}, {"d", static_cast<int>(type)}, {"w", Random().Range(0, 2)},
                        {"gt", Random().Range(0, 2)},     {"VoiceId", VoiceId()},        {"l", selectedLevel}};
  if (type == GameType::DRAG_RACE) options.properties.Set("t", Random().Range(0, 3));
  if (type == GameType::MODS) options.properties.Set("tl", Random().Pick(TIME_LIMIT));
  GameManager::playerIndex = 1;
  Rooms::Create({}, std::move(options));
}

void MatchMaking::OnCreateFailed() {
  Loading::HideLoading();
  NoteMessage::ShowMessage("", Translation::Get("create room failed"));
}

void MatchMaking::OnJoinFailed(RoomRefusal refusal) {
  BackManager::canBack = true;
  BackManager::Back();
  Loading::HideLoading();
  if (LoadingOverlay::Instance && LoadingOverlay::Instance->IsShowing()) LoadingOverlay::Instance->HideLoading();
  // A wrong password has its own message, and the other refusals share one.
  NoteMessage::ShowMessage("",
                           Translation::Get(refusal == RoomRefusal::WrongPassword ? "wrong pass" : "join room failed"));
}

void MatchMaking::OnJoinedRoom() {
  if (IsDrag()) {
    Loading::HideLoading();
    SetShown(MenuPanel(&GameMenus::connectingPanel), false);
    BackManager::ConsumeLastBack();
  } else if (IsKing()) {
    Loading::HideLoading();
    SetShown(MenuPanel(&GameMenus::lobbyPanel), false);
  }
  // The typed name has served its purpose and must not reappear when the panel is next used to
  // create a room.
  if (roomName) roomName->SetValue({});
  BackManager::canBack = true;
  if (Rooms::IsMaster()) {
    // One seed drawn by the master serves the whole room. The call is buffered so that members who
    // join later receive it too.
    if (const Ref<NetworkView> view = View()) view->Call("SetupRandom", To::AllBuffered, GameInstance::RandomSeed());
    if (IsDrag()) {
      // Clears the bots and the count left from an earlier room before the new routine starts, so
      // that two routines never fill the same list.
      StopBots();
      bots_ = StartRoutine(BotRoutine());
    }
  }
  // The open world has no waiting room: there SetupRandom loads the map directly.
  if (IsDrag() || IsKing()) {
    SetShown(innerPanel, true);
    SetupPanel();
  }
  const NetProperties& room = Rooms::Room().properties;
  GameSettings& settings = GameInstance::gameSettings;
  // From here on the room's values replace the local ones, including those the creator chose, so
  // that all members play by the same settings. This has to precede UpdateLevel, which draws
  // selectedLevel.
  settings.gameWeather = IndexOf(room, "w", static_cast<std::size_t>(GameWeather::COUNT), GameWeather::Clear);
  settings.gameTime = IndexOf(room, "gt", static_cast<std::size_t>(GameTime::COUNT), GameTime::Day);
  if (IsDrag()) {
    settings.trafficLevel = IndexOf(room, "t", static_cast<std::size_t>(TrafficLevel::COUNT), TrafficLevel::Medium);
  }
  if (IsKing()) settings.gameTimeLimit = TimeLimitOf(room["tl"]);
  selectedLevel = IndexOf(room, "l", Levels().size(), 0);
  if (const auto bots = DRBotInfo::FromProperty(room["bots"].As<std::string>().value_or("")); bots && IsDrag()) {
    // The master is the one who writes this list, so it keeps its own instead of reading it back.
    if (!Rooms::IsMaster()) drBotList = *bots;
  }
  UpdatePlayerList();
  UpdateLevel();
}

void MatchMaking::OnRoomGone() {
  if (!IsDrag()) return;
  StopBots();
  node.SetActive(false);
}

void MatchMaking::StopBots() {
  // The routine is stopped before its data is cleared. This changes local state alone and leaves
  // the room's "bots" property untouched.
  bots_.Stop();
  drBotList.clear();
  playersEntered = 0;
}

void MatchMaking::SetupRandom(int seed) {
  GameInstance::SeedRng(seed);
  if (CurrentGameType() != GameType::OPEN_WORLD) return;
  // The map is read from the room and not from selectedLevel, which OnJoinedRoom sets only after
  // it has sent this call.
  const int level = IndexOf(Rooms::Room().properties, "l", GameInstance::openWorldLevels.size(), 0);
  LoadingOverlay::LoadScene(GameInstance::openWorldLevels[level]);
}

void MatchMaking::ShowLoading() {
  if (LoadingOverlay::Instance) LoadingOverlay::Instance->ShowLoading();
}

void MatchMaking::OnRoomPropertiesChanged(const NetProperties& changes) {
  const NetProperties& room = Rooms::Room().properties;
  if (changes.Has("l")) {
    // A number that names no map keeps the current selection, unlike on joining, where the first
    // map is the fallback.
    selectedLevel = IndexOf(room, "l", Levels().size(), selectedLevel);
    UpdateLevel();
  }
  if (IsDrag() && changes.Has("bots")) {
    // A list that cannot be read changes nothing.
    if (auto bots = DRBotInfo::FromProperty(room["bots"].As<std::string>().value_or(""))) {
      drBotList = std::move(*bots);
      UpdatePlayerList();
    }
  }
}

void MatchMaking::OnPlayerEntered() {
  // A newcomer has no number yet, and UpdatePlayerList draws nothing until everyone has one, so
  // the master numbers people first.
  if (Rooms::IsMaster()) UpdatePlayerIndices();
  // Read by BotRoutine, which skips its next bot when a person has come in the meantime.
  ++playersEntered;
  UpdatePlayerList();
}

void MatchMaking::OnPlayerLeft() {
  if (Rooms::IsMaster()) UpdatePlayerIndices();
  UpdatePlayerList();
}

void MatchMaking::OnMasterSwitched() {
  // The new master gets the start button, and the others keep the waiting layout.
  if (IsDrag() || IsKing()) SetupPanel();
}

int MatchMaking::TotalPlayersCount() const { return static_cast<int>(drBotList.size() + Rooms::Players().size()); }

void MatchMaking::UpdatePlayerIndices() {
  if (!Rooms::IsMaster()) return;
  int number = 0;
  // Numbers run from 1 without gaps in the order of the room's list, so when someone leaves, the
  // people after them move up. With players 1, 2 and 3, losing the second makes the third number
  // 2.
  for (const RoomPlayer& player : Rooms::Players()) {
    ++number;
    Rooms::SetPlayerProperties(player, {{"i", number}});
    Log::Info("{}: {}", player.nickname, number);
  }
  // The bots are numbered after the people, so a change in the number of people shifts them as
  // well.
  WriteBots();
}

void MatchMaking::WriteBots() {
  const int people = static_cast<int>(Rooms::Players().size());
  for (int j = 0; j < static_cast<int>(drBotList.size()); ++j) {
    // With 2 people and 2 bots, the bots get 3 and 4.
    drBotList[j].index = people + j + 1;
    Log::Info("{}: {}", drBotList[j].Name, drBotList[j].index);
  }
  Rooms::SetRoomProperties({{"bots", DRBotInfo::ToProperty(drBotList)}});
  // A room that has filled up stays closed, even when someone leaves it again.
  if (TotalPlayersCount() >= Rooms::Room().maxPlayers) Rooms::SetOpen(false);
}

void MatchMaking::AddDRBot() {
  if (!Rooms::IsMaster()) return;
  drBotList.push_back(DRBotInfo::GetRandomBotData());
  WriteBots();
}

Routine MatchMaking::BotRoutine() {
  co_await NextFrame();
  // A wait of 0 to 9 whole seconds leaves time for people to arrive before the first bot.
  co_await Seconds(static_cast<float>(Random().Range(0, 10)));
  if (TotalPlayersCount() < Rooms::Room().maxPlayers) {
    AddDRBot();
    UpdatePlayerIndices();
  }
  // Further bots come at intervals of 5 to 14 seconds until people and bots together fill the
  // room.
  while (Rooms::InRoom() && TotalPlayersCount() < Rooms::Room().maxPlayers) {
    co_await Seconds(static_cast<float>(Random().Range(5, 15)));
    if (playersEntered >= 1) {
      // Someone joined during the wait, so this turn adds no bot. The count is reset so that the
      // next turn looks at new arrivals alone.
      playersEntered = 0;
    } else if (Rooms::InRoom() && TotalPlayersCount() < Rooms::Room().maxPlayers) {
      AddDRBot();
      UpdatePlayerIndices();
    }
  }
}

void MatchMaking::UpdatePlayerList() {
  if (!Rooms::InRoom()) return;
  std::vector<RoomPlayer> sorted = Rooms::Players();
  // While one player lacks a valid number the rows stay as they are. The property change that
  // brings the number calls this again. The check also makes the dereference in the sort below
  // valid.
  if (std::ranges::any_of(sorted, [](const RoomPlayer& player) { return !NumberOf(player); })) return;
  std::ranges::stable_sort(sorted, {}, [](const RoomPlayer& player) { return *NumberOf(player); });
  const std::string& me = Rooms::LocalPlayer().userId;
  const int most = Rooms::Room().maxPlayers;
  const int people = static_cast<int>(sorted.size());
  // With 4 seats, 2 people and 1 bot, rows 0 and 1 get the people's names, rows 2 and 3 are
  // emptied, and rows from 4 on are hidden. The bot's name goes into row 2 afterwards.
  for (int k = 0; k < static_cast<int>(players.size()) && k < RowCount; ++k) {
    const Ref<PlayerUI>& row = players[k];
    if (!row) continue;
    if (k >= most) {
      row->node.SetActive(false);
      continue;
    }
    row->node.SetActive(true);
    if (!row->playerName) continue;
    if (k < people) {
      row->playerName->text = StringExtension::FixLetters(Arabic::ToDisplay(sorted[k].nickname));
      if (sorted[k].userId == me) {
        // This is where a member learns its own number for the race, from what the master
        // assigned.
        GameManager::playerIndex = *NumberOf(sorted[k]);
        if (youArrow) {
          // It rests just inside the row's far end, which is the left in Arabic, and sways from there.
          youArrow->node.SetParent(row->node, Keep::LocalPose);
          UiRect& arrow = youArrow->node.Get<UiRect>();
          const bool rightToLeft = IsArabic();
          arrow.anchorMin = arrow.anchorMax = {rightToLeft ? 0.f : 1.f, 0.5f};
          arrow.position = {rightToLeft ? 40.f : -40.f, 0};
          youArrow->x = arrow.position.x;
        }
      }
    } else {
      // Removes the name of a player who has left. The bots are written after this loop, or their
      // names would be wiped here.
      row->playerName->text.clear();
    }
  }
  for (int j = 0; j < static_cast<int>(drBotList.size()); ++j) {
    const int k = people + j;
    if (k >= RowCount || k >= static_cast<int>(players.size())) break;
    if (players[k] && players[k]->playerName) players[k]->playerName->text = drBotList[j].Name;
  }
}

void MatchMaking::StartGame() {
  const bool inRoom = Rooms::InRoom();
  // The King match is played against others only, so offline its start says so rather than doing nothing.
  if ((inRoom && TotalPlayersCount() < 2) || (!inRoom && CurrentGameType() == GameType::MODS)) {
    NoteMessage::ShowMessage(Translation::Get("2 players title"), Translation::Get("2 players message"));
    return;
  }
  if (VKT_Settings* vehicles = VKT_Settings::Instance()) vehicles->runEngineAtAwake = true;
  if (inRoom && Rooms::IsMaster()) {
    // Done before the scene loads, so that nobody joins or finds a match that has begun.
    Rooms::SetOpen(false);
    Rooms::SetVisible(false);
  }
  const int level = std::clamp(selectedLevel, 0, static_cast<int>(Levels().size()) - 1);
  switch (CurrentGameType()) {
    case GameType::DRAG_RACE: {
      const std::string scene = GameInstance::duvaZudoLevels[level];
      if (inRoom) {
        // Only the master starts an online race, and the members follow through LoadLevel's call
        // and synced load.
        if (!Rooms::IsMaster()) return;
        OnlineManager::LogEvent("DuvaZudo_Online", "SceneName", scene);
        LoadLevel(scene);
      } else {
        // The scene's name is captured by value, because the ad may outlast this function and its
        // local variables.
        ShowInterstitialThen(*this, [scene] {
          OnlineManager::LogEvent("DuvaZudo_Offline", "SceneName", scene);
          LoadingOverlay::LoadScene(scene);
        });
      }
      break;
    }
    case GameType::OPEN_WORLD:
      ShowInterstitialThen(*this, [this] { GoToOpenWorld(); });
      break;
    case GameType::MODS:
      if (inRoom && Rooms::IsMaster()) {
        OnlineManager::LogEvent("Started_MODs_Match", "SceneName", GameInstance::modsNames[level]);
        LoadLevel(GameInstance::modsLevels[level]);
      }
      break;
  }
}

void MatchMaking::LoadLevel(const std::string& sceneName) {
  // Sent before the load begins, so that the members see the loading screen while the master's
  // scene change reaches them. The master gets the call as well.
  if (const Ref<NetworkView> view = View()) view->Call("ShowLoading", To::AllViaServer);
  LoadingOverlay::SyncedLoadLevel(sceneName);
}

void MatchMaking::GoToOpenWorld() {
  // Clamped here again because this can run after an ad, by which time the selection may have
  // changed.
  const int level = std::clamp(selectedLevel, 0, static_cast<int>(GameInstance::openWorldLevels.size()) - 1);
  const std::string& scene = GameInstance::openWorldLevels[level];
  OnlineManager::LogEvent(Rooms::InRoom() ? "OpenWorld_Online" : "OpenWorld_Offline", "SceneName", scene);
  LoadingOverlay::LoadScene(scene);
}

}  // namespace tavix
