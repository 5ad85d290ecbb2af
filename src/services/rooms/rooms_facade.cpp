// The game's one player, through the current RoomClient. Without one the player stays disconnected.
#include <chrono>

#include "platform/rooms.h"
#include "platform/scene.h"
#include "services/rooms/room_client.h"

namespace tavix {
namespace {

using services::rooms::RoomClient;

// Looked up afresh on each use, so no client pointer is kept here between calls. Null means that
// there is no client, and the methods below test for it before they forward anything.
RoomClient* Client() { return RoomClient::Current(); }

// Room, Players and LocalPlayer return references, so without a client they need objects that
// outlive the call. These three live as long as the program and stay empty, being const.
const RoomInfo noRoom;
const std::vector<RoomPlayer> nobody;
const RoomPlayer noPlayer;

}  // namespace

RoomEvents& Rooms::Events() { return services::rooms::GlobalRoomEvents(); }

bool Rooms::Connect(std::string version) { return Client() && Client()->Connect(std::move(version)); }

void Rooms::Disconnect() {
  if (Client()) Client()->Disconnect();
}

RoomsState Rooms::State() { return Client() ? Client()->State() : RoomsState::Disconnected; }

void Rooms::SetPaused(bool paused) {
  if (Client()) Client()->SetPaused(paused);
}

bool Rooms::IsPaused() { return Client() && Client()->IsPaused(); }

// Without a client, time counts from the first such call, because the static start is set then:
// that call gives about 0, and one 1.5 seconds later gives about 1.5. This count is local to the
// process and is not aligned here with the client's.
double Rooms::SharedTime() {
  if (Client()) return Client()->SharedTime();
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool Rooms::JoinLobby() { return Client() && Client()->JoinLobby(); }

bool Rooms::Create(std::string name, RoomOptions options) {
  return Client() && Client()->Create(std::move(name), std::move(options));
}

bool Rooms::Join(std::string name, std::string password) {
  return Client() && Client()->Join(std::move(name), std::move(password));
}

bool Rooms::JoinRandom(NetProperties wanted) { return Client() && Client()->JoinRandom(std::move(wanted)); }

bool Rooms::Leave(bool becomeInactive) { return Client() && Client()->Leave(becomeInactive); }

const RoomInfo& Rooms::Room() { return Client() ? Client()->Room() : noRoom; }

const std::vector<RoomPlayer>& Rooms::Players() { return Client() ? Client()->Players() : nobody; }

// Null both without a client and when the client itself answers null, so a caller cannot tell the
// two apart.
const RoomPlayer* Rooms::FindPlayer(std::string_view userId) {
  return Client() ? Client()->FindPlayer(userId) : nullptr;
}

const RoomPlayer& Rooms::LocalPlayer() { return Client() ? Client()->LocalPlayer() : noPlayer; }

bool Rooms::IsMaster() { return Client() && Client()->IsMaster(); }

void Rooms::SetNickname(std::string nickname) {
  if (Client()) Client()->SetNickname(std::move(nickname));
}

void Rooms::SetOwnProperties(NetProperties changes) {
  if (Client()) Client()->SetOwnProperties(std::move(changes));
}

void Rooms::SetRoomProperties(NetProperties changes) {
  if (Client()) Client()->SetRoomProperties(std::move(changes));
}

void Rooms::SetPlayerProperties(const RoomPlayer& player, NetProperties changes) {
  if (Client()) Client()->SetPlayerProperties(player, std::move(changes));
}

void Rooms::SetOpen(bool open) {
  if (Client()) Client()->SetOpen(open);
}

void Rooms::SetVisible(bool visible) {
  if (Client()) Client()->SetVisible(visible);
}

std::shared_ptr<SceneLoad> Rooms::LoadSceneTogether(std::string name) {
  // Checked before the room is touched: an unknown name returns null with the client not paused
  // and nothing sent.
  if (!Scene::Exists(name)) return nullptr;
  RoomClient* client = Client();
  if (client && client->State() == RoomsState::InRoom) {
    // Paused before the message goes out and the load begins. This function does not lift the
    // pause again.
    client->SetPaused(true);
    // The master alone tells the room; another player in a room pauses and loads for itself. The
    // name is not moved here, because the load below still needs it.
    if (client->IsMaster()) client->SendToRoom(services::rooms::LoadScene{name});
  }
  return Scene::Load(name);
}

}  // namespace tavix
