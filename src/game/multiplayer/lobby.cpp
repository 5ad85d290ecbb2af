/*
 * Carries a player from the list of rooms into a room. Room events fill two lists: `heardRooms`,
 * which keeps growing while the panel is hidden, and `cachedRoomList`, which is filtered by search
 * and game type and from which the tiles are drawn. `UpdateCachedRoomList` therefore has to run
 * before `UpdateRoomList`. Choosing a tile sets the shared `selectedElement` and either joins at
 * once or opens the password panel, whose confirm button comes back through `CheckPassword` to the
 * same `JoinRoom`. The connecting panel skips the list and starts a quick race as soon as the
 * lobby is joined.
 */
#include "game/multiplayer/lobby.h"

#include <algorithm>
#include <tuple>

#include "game/multiplayer/match_making.h"
#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "game/shell/loading/loading.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/menus/game_menus.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/note_message.h"
#include "platform/arabic.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/ui/text_field.h"
#include "platform/widgets.h"

namespace tavix {
namespace {

constexpr Color SelectedName{0.95f, 0.396f, 0.1334f, 0.847f};
constexpr Color PlainName{0.545f, 0.545f, 0.545f, 0.5f};
constexpr float EnterSeconds = 0.15f, PairDelay = 0.05f;
constexpr float SwayDistance = 20, SwaySeconds = 1;

// Without a `GameInstance` the drag race stands in, so callers need no check of their own.
GameType CurrentGameType() { return GameInstance::Instance ? GameInstance::Instance->gameType : GameType::DRAG_RACE; }

void ShowTitle(const char* key) {
  if (TitleBar::Instance) TitleBar::Instance->ShowTitleBar(key, false, false);
}

void SetShown(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetShown(const Ref<Button>& button, bool shown) {
  if (button) button->node.SetActive(shown);
}

// Takes a pointer to member, so that one null check covers whichever panel is asked for. A null
// result can go straight into `SetShown`, which ignores it.
Ref<Node> Panel(Ref<Node> GameMenus::* panel) {
  return GameMenus::Instance ? GameMenus::Instance.Get()->*panel : nullptr;
}

/// Ends the connection on purpose, when there is one, and makes a new one once it has gone; then resets the panel.
Routine ConnectAgain(std::function<void()> reset) {
  // The flag goes up before the disconnect, so that a handler set off by the disconnect already
  // finds it set.
  if (Rooms::IsConnected()) {
    GameInstance::disconnectedIntentionally = true;
    Rooms::Disconnect();
  }
  // With no connection to begin with, this condition holds from the start and the routine goes on
  // to connect.
  co_await Until([] { return !Rooms::IsConnected(); });
  GameInstance::ConnectToRooms(OnlineManager::OnlineVersion);
  reset();
}

void ShowConnectingText(const Ref<Node>& text) { SetShown(text, !(Rooms::State() == RoomsState::InLobby)); }

/// A game type's map pictures at a time of day; the day's where the night has none.
const std::vector<SpritePtr>& MapPictures(const GameMenus& menus, GameType type, GameTime time) {
  const bool night = time == GameTime::Night;
  // `std::tie` makes a tuple of references, so `day` and `dark` name the vectors inside `menus`.
  // That is why a reference to one of them can be returned after the tuple itself is gone.
  const auto& [day, dark] =
      type == GameType::DRAG_RACE    ? std::tie(menus.duvaZudoLevelBackgrounds, menus.duvaZudoNightBackgrounds)
      : type == GameType::OPEN_WORLD ? std::tie(menus.openWorldLevelBackgrounds, menus.openWorldNightBackgrounds)
                                     : std::tie(menus.modsLevelBackgrounds, menus.modsNightBackgrounds);
  // The night set counts only when it is as long as the day set, since one index has to mean the
  // same map in both. With five day pictures and four night ones, every map gets its day picture.
  return night && dark.size() == day.size() ? dark : day;
}

}  // namespace

namespace lobby {

// With four pictures, -1 gives the last (index 3), 0 to 3 give their own, and 4 or -2 give null.
SpritePtr LevelBackground(int index, GameTime time) {
  if (!GameMenus::Instance) return nullptr;
  const std::vector<SpritePtr>& pictures = MapPictures(*GameMenus::Instance, CurrentGameType(), time);
  if (pictures.empty()) return nullptr;
  if (index == -1) return pictures.back();
  return index >= 0 && index < static_cast<int>(pictures.size()) ? pictures[index] : nullptr;
}

}  // namespace lobby

// The room tile

void RoomButton::SetupButton(const RoomInfo& room) {
  // The listed name is kept apart from the label, whose text is reshaped for display. Joins and
  // cache look-ups compare this one.
  roomNameOriginal = room.name;
  if (roomName) roomName->text = StringExtension::FixLetters(Arabic::ToDisplay(room.name));
  if (playersCount) {
    // Three players of eight read "3/8"; eight of eight, or more, read as full.
    playersCount->text = room.playerCount >= room.maxPlayers
                             ? Translation::Get("full")
                             : std::to_string(room.playerCount) + "/" + std::to_string(room.maxPlayers);
  }
  locked = room.hasPassword;
  SetShown(lockObjects, locked);
  if (levelImage) {
    // -1 is tested first because `LevelBackground` takes it for the last picture. A level that
    // yields no index falls back to picture 0.
    const NetValue& level = room.properties["l"];
    // The lobby lists a room's password, game type and map only: its time of day is for its members, so the tile
    // pictures the map by day.
    levelImage->sprite =
        lobby::LevelBackground(level.As<int>() == -1 ? -1 : level.AsIndex(64).value_or(0), GameTime::Day);
  }
}

void RoomButton::Select() {
  // Choosing the same tile again skips the deselect but runs all the rest, so an open room is
  // asked for once more.
  if (selectedElement && selectedElement.Get() != this) selectedElement->Deselect();
  if (nameBG) nameBG->color = SelectedName;
  SetShown(glow, true);
  selectedElement = *this;
  if (!locked) {
    Lobby::JoinRoom(roomNameOriginal);
    return;
  }
  // Whatever was typed for an earlier room is emptied before the panel opens.
  if (Lobby::Instance && Lobby::Instance->passwordField) Lobby::Instance->passwordField->SetValue({});
  if (!LobbyOptions::Instance) return;
  SetShown(LobbyOptions::Instance->joinRoomOption, true);
  LobbyOptions::Instance->ShowRoomThumbnail();
  // Going back only closes the password panel. `CheckPassword` uses this action up before it
  // joins, so it must stay the latest one while the panel is open.
  BackManager::RegisterBack({*this, [] {
                               if (LobbyOptions::Instance) SetShown(LobbyOptions::Instance->joinRoomOption, false);
                             }});
}

void RoomButton::Deselect() {
  if (nameBG) nameBG->color = PlainName;
  SetShown(glow, false);
}

// The starting look for `Enter`: transparent and at nine tenths of full size. A tile that is reset
// but never entered stays invisible if it has a group.
void RoomButton::ResetValues() {
  if (group) group->alpha = 0;
  node.SetLocalScale(Vec3(0.9f));
}

// Index 0 starts at once; index 3 waits 3 * 0.05 = 0.15 s and is fully in at 0.30 s.
void RoomButton::Enter(int index) {
  Delay(static_cast<float>(index) * PairDelay, [this] {
    if (group) Animate(group->alpha).To(1, EnterSeconds).With(Ease::OutSine);
    Animate(LocalScaleOf(node)).To(Vec3(1), EnterSeconds).With(Ease::OutSine);
  });
}

// Only the chosen tile clears the selection, so removing some other tile leaves the player's
// choice alone. `JoinRoomButton` then turns its button off on its next update.
void RoomButton::OnDestroy() {
  if (selectedElement.Get() == this) selectedElement = nullptr;
}

void LobbyOptions::OnWake() {
  Instance = *this;
  SetShown(joinRoomOption, false);
}

void LobbyOptions::ShowRoomThumbnail() {
  // The old picture goes before any of the checks, so an early return leaves no picture of a room
  // chosen before.
  if (thumbnail) thumbnail->DestroyNow();
  thumbnail = nullptr;
  const Ref<RoomButton> chosen = RoomButton::selectedElement;
  if (!chosen || !joinRoomOption || !Lobby::Instance || !Lobby::Instance->roomButton) return;
  // A picture of the tile, made afresh from what the list shows: it cannot be chosen.
  RoomInfo shown;
  shown.name = chosen->roomNameOriginal;
  const Ref<Node> holder = thumbnailHolder ? thumbnailHolder : joinRoomOption;
  thumbnail = Lobby::Instance->roomButton.Create(holder, [](Node& copy) {
    if (const Ref<Button> button = copy.Find<Button>()) button->interactable = false;
  });
  if (!thumbnail) return;
  // With no holder the picture hangs directly on the panel, so it is anchored to the middle by
  // hand and kept out of the panel's layout, which would otherwise place it.
  if (!thumbnailHolder) {
    UiRect& rect = thumbnail->Get<UiRect>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.position = {0, 195};
    rect.ignoresLayout = true;
    thumbnail->SetLocalScale(Vec3(1.4f));
  }
  // Texts and sprite are copied from the chosen tile as it stands, so no room record is needed
  // here.
  if (const Ref<RoomButton> copy = thumbnail->Find<RoomButton>()) {
    copy->roomNameOriginal = chosen->roomNameOriginal;
    if (copy->roomName && chosen->roomName) copy->roomName->text = chosen->roomName->text;
    if (copy->playersCount && chosen->playersCount) copy->playersCount->text = chosen->playersCount->text;
    if (copy->levelImage && chosen->levelImage) copy->levelImage->sprite = chosen->levelImage->sprite;
    // The lock is always shown, because `Select` comes here for locked rooms only.
    SetShown(copy->lockObjects, true);
    copy->Deselect();
    // The component goes last, since the lines above still work through it. The selection survives
    // its `OnDestroy`, as that points at the chosen tile and not at this copy.
    copy->DestroyNow();
  }
}

void JoinRoomButton::OnUpdate() {
  if (button) button->interactable = static_cast<bool>(RoomButton::selectedElement);
}

// `In` and `Out` start each other in turn. Both aim from the resting `x` and not from the present
// position, so the sway cannot drift: with `x` at 0 it runs between 20 and -20, one second each
// way.
void YouArrow::In() { Move(x + SwayDistance, &YouArrow::Out); }
void YouArrow::Out() { Move(x - SwayDistance, &YouArrow::In); }

void YouArrow::Move(float to, void (YouArrow::*next)()) {
  // A hidden arrow ends the chain here; `OnEnable` starts it again with `In`.
  if (!node.IsActive()) return;
  UiRect& rect = node.Get<UiRect>();
  Animate(rect.position.x).To(to, SwaySeconds).With(Ease::InOutSine).Then([this, next] { (this->*next)(); });
}

// The lobby

void Lobby::OnWake() {
  Instance = *this;
  RoomEvents& events = Rooms::Events();
  events.reachedMaster.Subscribe(this, [] { Rooms::JoinLobby(); });
  // The list comes whole on entering the lobby, and then only its changes: it is heard even while the panel is
  // hidden, so that coming back to the panel shows the rooms that are there.
  events.joinedLobby.Subscribe(&node, [this] { heardRooms.clear(); });
  events.roomListChanged.Subscribe(&node, [this](const std::vector<RoomInfo>& rooms) { Hear(rooms); });
  // These handlers belong to the component, not to the node as the two above do. What they miss
  // while the panel is hidden is made good by `ResetPanel`, which reads `Rooms::InLobby()` and
  // `heardRooms` afresh.
  events.joinedLobby.Subscribe(this, [this] {
    ShowLobbyControls(true);
    SetShown(reconnectButton, false);
  });
  events.leftLobby.Subscribe(this, &Lobby::OnLeftLobby);
  events.roomListChanged.Subscribe(this, [this](const std::vector<RoomInfo>& rooms) {
    UpdateCachedRoomList(rooms);
    UpdateRoomList();
  });
}

void Lobby::OnDestroy() {
  // If another lobby has already taken over `Instance`, it is left in place.
  if (Instance.Get() == this) Instance = nullptr;
}

void Lobby::OnEnable() { ResetPanel(); }

// Runs each time the panel is enabled and after a reconnect, and rebuilds everything from nothing:
// tiles, cache and controls.
void Lobby::ResetPanel() {
  ShowTitle("lobby");
  if (lobbyBackground) {
    if (GameMenus::Instance) {
      const std::vector<SpritePtr>& pictures = MapPictures(*GameMenus::Instance, CurrentGameType(), GameTime::Day);
      if (!pictures.empty()) lobbyBackground->sprite = Random().Pick(pictures);
    }
  }
  SetShown(reconnectButton, false);
  ShowLobbyControls(Rooms::InLobby());
  if (roomListView) {
    if (const Ref<GridLayout> grid = roomListView->node.Find<GridLayout>()) {
      // Fits three cells to a row. A list 1000 wide with spacing 10 and padding 5 on each side
      // gives 333.33 - 20 - 10 - 0.5 = 302.83. The height follows the cell's old proportions, so
      // repeated resets do not distort it.
      const float width =
          roomListView->Size().x / 3 - 2 * grid->spacing.x - grid->padding.left - grid->padding.right - 0.5f;
      if (width > 0 && grid->cellSize.x > 0) grid->cellSize = {width, width * (grid->cellSize.y / grid->cellSize.x)};
    }
    for (const Ref<Node>& tile : roomListView->node.Children()) tile->DestroyNow();
  }
  // The cache has to be emptied for a new search or game type to take effect, because
  // `UpdateCachedRoomList` filters rooms only as they enter it.
  cachedRoomList.clear();
  SetShown(noRooms, true);
  if (Rooms::InLobby() && !heardRooms.empty()) {
    UpdateCachedRoomList(heardRooms);
    UpdateRoomList();
  }
}

// Merges changes by name, the newest record replacing the older one. Removal comes after the
// merge: a record marked as removed first overwrites the known room and is then erased with the
// rest that are closed or hidden.
void Lobby::Hear(const std::vector<RoomInfo>& rooms) {
  for (const RoomInfo& room : rooms) {
    const auto known = std::ranges::find(heardRooms, room.name, &RoomInfo::name);
    if (known != heardRooms.end()) {
      *known = room;
    } else {
      heardRooms.push_back(room);
    }
  }
  std::erase_if(heardRooms, [](const RoomInfo& room) { return room.removed || !room.open || !room.visible; });
}

void Lobby::ShowLobbyControls(bool inLobby) {
  if (searchField) searchField->interactable = inLobby;
  if (searchButton) searchButton->interactable = inLobby;
  SetShown(createPublicRoomButton, inLobby);
  SetShown(createPrivateRoomButton, inLobby);
  SetShown(quickRaceButton, inLobby);
  SetShown(connectingText, !inLobby);
}

void Lobby::OnLeftLobby() {
  ShowLobbyControls(false);
  ShowConnectingText(connectingText);
}

// The pointer leads into the vector, so it is good only until `cachedRoomList` next changes.
const RoomInfo* Lobby::Cached(const std::string& name) const {
  const auto found = std::ranges::find(cachedRoomList, name, &std::pair<std::string, RoomInfo>::first);
  return found == cachedRoomList.end() ? nullptr : &found->second;
}

// A room must pass the filter to enter the cache, but one already in it is updated without a
// second check. An empty search matches every name. Otherwise the match is on part of the listed
// name and minds letter case: "ab" finds "Cab" but not "AB".
void Lobby::UpdateCachedRoomList(const std::vector<RoomInfo>& rooms) {
  const std::string search = searchField ? searchField->Value() : std::string();
  const int gameType = static_cast<int>(CurrentGameType());
  for (const RoomInfo& room : rooms) {
    const auto cached = std::ranges::find(cachedRoomList, room.name, &std::pair<std::string, RoomInfo>::first);
    if (room.open && room.visible && !room.removed) {
      if (cached != cachedRoomList.end()) {
        cached->second = room;
      } else if (room.name.find(search) != std::string::npos && !room.properties.items.empty() &&
                 room.properties["d"].As<int>() == gameType) {
        cachedRoomList.emplace_back(room.name, room);
      }
    } else if (cached != cachedRoomList.end()) {
      cachedRoomList.erase(cached);
    }
  }
}

void Lobby::UpdateRoomList() {
  // The last room's tile is hidden first and comes back below only if that room is still in the
  // cache.
  if (LastRoomButton) {
    if (const Ref<Node> holder = LastRoomButton->node.Parent()) holder->SetActive(false);
  }
  if (!roomListView) return;
  // Tiles whose rooms are still cached are reused, so they keep their place and do not play their
  // entrance again on every change of the list.
  std::vector<Ref<RoomButton>> kept;
  for (const Ref<Node>& tile : roomListView->node.Children()) {
    const Ref<RoomButton> button = tile->Find<RoomButton>();
    if (button && Cached(button->roomNameOriginal)) {
      kept.push_back(button);
    } else {
      tile->DestroyNow();
    }
  }
  for (const auto& [name, room] : cachedRoomList) {
    const auto reused =
        std::ranges::find(kept, name, [](const Ref<RoomButton>& tile) { return tile->roomNameOriginal; });
    Ref<RoomButton> tile = reused != kept.end() ? *reused : nullptr;
    const bool isNew = !tile;
    if (isNew && roomButton) {
      const Ref<Node> made = roomButton.Create(roomListView->node);
      if (made) tile = made->Find<RoomButton>();
    }
    if (!tile) {
      Log::Error("Something wrong check your algorithm!");
      continue;
    }
    tile->SetupButton(room);
    if (tile->button) {
      // A reused tile passes here at each update. Without the clearing, its handlers would pile up
      // and one press would send several joins.
      tile->button->onClick.Clear();
      tile->button->onClick.Subscribe(*tile, [tile] { tile->Select(); });
    }
    tile->node.name = room.name;
    if (room.name == GameInstance::playerSettings.LastJoinedRoomId && LastRoomButton) {
      LastRoomButton->SetupButton(room);
      if (const Ref<Node> holder = LastRoomButton->node.Parent()) holder->SetActive(true);
    }
    if (isNew) {
      tile->ResetValues();
      // Siblings 0 and 1 enter with index 0, siblings 2 and 3 with index 1, and so on.
      tile->Enter(tile->node.SiblingIndex() / 2);
    }
  }
  // The layouts place their children every frame, so the next one shows the new tiles in place.
  SetShown(noRooms, roomListView->node.ChildCount() == 0);
}

void Lobby::CheckPassword() {
  const Ref<RoomButton> chosen = RoomButton::selectedElement;
  const std::string typed = passwordField ? passwordField->Value() : std::string();
  if (passwordField) passwordField->SetValue({});
  if (!chosen) return;
  // An empty password is refused here without asking the service; the panel stays open for another
  // try.
  if (typed.empty()) {
    NoteMessage::ShowMessage("", Translation::Get("wrong pass"));
    return;
  }
  // The service compares the password, ignoring letter case, and refuses a wrong one. The join's own back action
  // also takes the waiting panel away, so the cancel button needs no second one. The password panel's back action
  // runs now, not at the next drain: a refusal that comes back within a frame must find the join's action on top.
  if (LobbyOptions::Instance) SetShown(LobbyOptions::Instance->joinRoomOption, false);
  BackManager::ConsumeLastBack();
  const std::string name = chosen->roomNameOriginal;
  // The loading panel goes up before the request is made, since the failure message of `JoinRoom`
  // is what takes it away again.
  Loading::ShowLoading(Translation::Get("Connecting..."), {*this, [] { BackManager::Back(); }}, 104);
  JoinRoom(name, typed);
}

// True means only that the request went out, not that the room was entered. When it could not be
// sent, the panels and the back actions stay as they were.
bool Lobby::JoinRoom(const std::string& roomName, const std::string& password) {
  if (!Rooms::Join(roomName, password)) {
    NoteMessage::ShowMessage("", "Can't join room", "", {nullptr, [] { Loading::HideLoading(); }});
    return false;
  }
  // Only an open-world room loads its map straight away; the other rooms have a waiting room to show.
  if (CurrentGameType() == GameType::OPEN_WORLD && LoadingOverlay::Instance) LoadingOverlay::Instance->ShowLoading();
  SetShown(Panel(&GameMenus::matchMakingPanel), true);
  SetShown(Panel(&GameMenus::lobbyPanel), false);
  BackManager::canBack = false;
  if (GameMenus::Instance) {
    // Undoes the change of panels at any stage of the join. Leaving is asked for only while in a
    // room or still joining, so going back after a refusal just restores the lobby.
    BackManager::RegisterBack({*GameMenus::Instance, [] {
                                 Loading::HideLoading();
                                 SetShown(Panel(&GameMenus::matchMakingPanel), false);
                                 SetShown(Panel(&GameMenus::lobbyPanel), true);
                                 if (Rooms::InRoom() || Rooms::State() == RoomsState::Joining) Rooms::Leave();
                               }});
  }
  return true;
}

void Lobby::JoinRoomButton() {
  const Ref<RoomButton> chosen = RoomButton::selectedElement;
  if (!chosen) return;
  if (chosen->locked) {
    CheckPassword();
  } else {
    JoinRoom(chosen->roomNameOriginal);
  }
}

void Lobby::ReconnectToLobby() {
  // `ResetPanel` runs right after the new connection is asked for, usually before the lobby is
  // reached. The `joinedLobby` handler then brings the controls back.
  StartRoutine(ConnectAgain([this] { ResetPanel(); }));
}

// The connecting panel of the online drag race

void ConnectingPanel::OnWake() {
  RoomEvents& events = Rooms::Events();
  // The events form a chain: reaching the master asks for the lobby, and joining the lobby starts
  // the quick race through `OnJoinedLobby`.
  events.reachedMaster.Subscribe(this, [] { Rooms::JoinLobby(); });
  events.joinedLobby.Subscribe(this, &ConnectingPanel::OnJoinedLobby);
  events.leftLobby.Subscribe(this, [this] {
    SetShown(reconnectButton, false);
    ShowConnectingText(connectingText);
  });
  events.disconnected.Subscribe(this, [this](DisconnectCause) {
    ResetPanel();
    GameInstance::disconnectedIntentionally = true;
  });
}

void ConnectingPanel::ResetPanel() {
  ShowTitle("Connecting");
  SetShown(reconnectButton, false);
  ShowConnectingText(connectingText);
}

void ConnectingPanel::OnJoinedLobby() {
  SetShown(reconnectButton, false);
  SetShown(connectingText, false);
  if (matchMaking) matchMaking->QuickRace();
}

void ConnectingPanel::ReconnectToLobby() {
  StartRoutine(ConnectAgain([this] { ResetPanel(); }));
}

}  // namespace tavix
