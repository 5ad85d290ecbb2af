/*
 * Keeps the networked objects of a scene in step with the room. The local player's creations,
 * calls, destructions and regular state samples go out through the client, and the On... methods
 * apply what comes back from it. Both sides find objects by view number in one registry: positive
 * numbers are objects created in a room, negative ones belong to the scene, and 0 means not
 * networked. Ownership decides who may send state or destroy an object and whose samples are
 * accepted.
 */
#include "services/rooms/network_scene.h"

#include <algorithm>

#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace tavix::services {
namespace {

NetworkScene* current = nullptr;

/// Every view that has a number, the copies of one scene view side by side while a scene loads.
std::map<ViewId, std::vector<Ref<NetworkView>>>& Views() {
  // Made on first use, so a view can register however early it is created.
  static std::map<ViewId, std::vector<Ref<NetworkView>>> views;
  return views;
}

/// The first that still lives: the running scene's, while another loads.
NetworkView* Find(ViewId number) {
  const auto found = Views().find(number);
  if (found == Views().end()) return nullptr;
  // References to destroyed views are dropped here, on lookup, and an entry left empty goes too.
  // Find can therefore change the registry and must not be called while iterating over it.
  std::erase_if(found->second, [](const Ref<NetworkView>& view) { return !view; });
  if (found->second.empty()) {
    Views().erase(found);
    return nullptr;
  }
  return found->second.front().Get();
}

// A snapshot of the living views, so that callers may destroy views or erase registry entries
// while they loop.
std::vector<Ref<NetworkView>> AllViews() {
  std::vector<Ref<NetworkView>> all;
  for (auto& [number, views] : Views()) {
    for (const Ref<NetworkView>& view : views) {
      if (view) all.push_back(view);
    }
  }
  return all;
}

}  // namespace

NetworkScene::NetworkScene(rooms::RoomClient& client) : client_(client) {
  client_.SetTraffic(this);
  current = this;
}

NetworkScene::~NetworkScene() {
  // The client holds a plain pointer to this object, so it must be cleared before the object goes.
  client_.SetTraffic(nullptr);
  // A newer scene may have taken the place already, and then it stays.
  if (current == this) current = nullptr;
}

NetworkScene* NetworkScene::Current() {
  // Gives null when another client has become the current one, so that views do not talk to the
  // wrong room.
  return current && rooms::RoomClient::Current() == &current->client_ ? current : nullptr;
}

ViewId NetworkScene::SceneViewId(std::string_view name) {
  // FNV-1a, so that every build and machine agrees.
  std::uint64_t hash = 14695981039346656037ull;
  // The cast makes the hash independent of whether plain char is signed on a machine.
  for (const char letter : name) hash = (hash ^ static_cast<unsigned char>(letter)) * 1099511628211ull;
  // Keeps the number below 0, apart from created objects and from 0 itself: a hash of 3 shifts to
  // 0 and gives -1, a hash of 7 shifts to 1 and gives -2.
  return -static_cast<ViewId>(hash >> 2) - 1;
}

void NetworkScene::Register(NetworkView& view) {
  if (view.number_ != 0) Views()[view.number_].emplace_back(view);
}

// The local player's side

Ref<Node> NetworkScene::Create(std::string path, Vec3 position, Quat rotation, NetValues data, bool forRoom) {
  // Only the master may create objects for the room; outside a room nothing is created at all.
  if (client_.State() != RoomsState::InRoom || (forRoom && !client_.IsMaster())) return nullptr;
  const ViewId number = client_.NextViewId();
  const RoomPlayer creator = client_.LocalPlayer();
  // Made here before anything is sent, so a template that cannot be used never reaches the room.
  // `path` and `data` are moved into the message only afterwards.
  Ref<Node> made = Make(path, position, rotation, number, forRoom, creator, data);
  if (made) client_.SendToRoom(rooms::Create{number, std::move(path), position, rotation, std::move(data), forRoom});
  return made;
}

void NetworkScene::Send(NetworkView& view, std::string name, To to, int onlyPlayer, NetValues arguments) {
  if (view.number_ == 0 || client_.State() != RoomsState::InRoom) return;
  // A call to everyone runs here at once, without waiting for the room. It must come before the
  // send below, which moves the name and arguments away. A call to a single player does not run
  // here.
  if (onlyPlayer == 0 && (to == To::All || to == To::AllBuffered)) {
    const RoomPlayer& self = client_.LocalPlayer();
    Offer(view, name, arguments, {self.number, self.userId, client_.IsMaster(), IsMine(view)});
  }
  client_.SendToRoom(
      rooms::Call{view.number_, std::move(name), static_cast<std::uint8_t>(to), onlyPlayer, std::move(arguments)});
}

void NetworkScene::DropBufferedCalls(const NetworkView& view, std::string name) {
  if (view.number_ != 0 && IsMine(view)) client_.SendToRoom(rooms::DropBuffered{view.number_, std::move(name)});
}

void NetworkScene::Destroyed(NetworkView& view) {
  // Only the owner announces it, so removing another player's object on this machine sends nothing
  // back to the room.
  if (view.number_ > 0 && IsMine(view)) client_.SendToRoom(rooms::Destroy{view.number_});
  madeInFrame_.erase(view.number_);
}

int NetworkScene::OwnerOf(const NetworkView& view) const {
  // Objects of the scene and the room belong to the first player in the list, so they change hands
  // when that player leaves. With no players the owner is 0.
  if (view.number_ < 0 || view.belongsToRoom_) {
    return client_.Players().empty() ? 0 : client_.Players().front().number;
  }
  return view.creator_.number;
}

bool NetworkScene::IsMine(const NetworkView& view) const {
  // Outside a room the scene's views are the player's alone.
  if (client_.LocalNumber() == 0) return view.number_ <= 0;
  return view.number_ == 0 || OwnerOf(view) == client_.LocalNumber();
}

const RoomPlayer& NetworkScene::OwningPlayer(const NetworkView& view) const {
  const RoomPlayer* owner = client_.FindPlayer(OwnerOf(view));
  // The creator's details are kept in the view and serve when the owner is no longer in the list.
  return owner ? *owner : view.creator_;
}

// What comes from the room

bool NetworkScene::Ready(ViewId view) const {
  const auto made = madeInFrame_.find(view);
  // An object made in this frame is not ready until the next: made in frame 10, it is ready from
  // frame 11. A view without an entry counts as ready.
  return made == madeInFrame_.end() || made->second < Time::Frame();
}

Ref<Node> NetworkScene::Make(const std::string& path, Vec3 position, Quat rotation, ViewId number, bool forRoom,
                             const RoomPlayer& creator, const NetValues& data) {
  const Template recipe = Resources::LoadTemplate(path);
  if (!recipe) {
    Log::Warning("There is no template {} to create for the room", path);
    return nullptr;
  }
  bool networked = false;
  Ref<Node> made = recipe.Create(nullptr, [&](Node& node) {
    node.SetPose(position, rotation);
    const Ref<NetworkView> view = node.Find<NetworkView>();
    if (!view) return;
    networked = true;
    // The number has to be set before Register, which ignores a view numbered 0.
    view->number_ = number;
    view->belongsToRoom_ = forRoom;
    view->creator_ = creator;
    view->data_ = data;
    Register(*view);
  });
  if (made && !networked) {
    Log::Warning("The template {} has no NetworkView at its top, so it cannot be created in a room", path);
    // Without a view the object has no number by which the room could reach it, so it is removed
    // again.
    made->DestroyNow();
    return nullptr;
  }
  if (made) madeInFrame_[number] = Time::Frame();
  return made;
}

void NetworkScene::OnCreated(const rooms::Created& created) {
  const rooms::Create& object = created.object;
  // An object that is already here is not made a second time.
  if (Find(object.view)) return;
  Make(object.path, object.position, object.rotation, object.view, object.forRoom, created.creator, object.data);
}

void NetworkScene::OnDestroyed(ViewId number) {
  if (NetworkView* view = Find(number)) view->node.Destroy();
}

void NetworkScene::Offer(NetworkView& view, std::string_view name, const NetValues& arguments, const Sender& sender) {
  bool taken = false;
  for (const Ref<Networked>& component : view.node.FindAll<Networked>()) {
    // A component called earlier in this loop may have destroyed this one.
    if (!component) continue;
    // Each component gets a fresh call, so what one has read does not affect the next. More than
    // one may take it.
    RemoteCall call(name, arguments, sender);
    Guarded([&] { component->OnRemoteCall(call); });
    taken |= call.WasTaken();
  }
  if (!taken) Log::Warning("Nothing on {} takes the call {} with those arguments", view.node.name, name);
}

void NetworkScene::OnCall(const rooms::CallMade& call, const Sender& sender) {
  NetworkView* view = Find(call.view);
  if (!view) {
    Log::Warning("The call {} is for an object that is not here", call.name);
    return;
  }
  Offer(*view, call.name, call.arguments, sender);
}

void NetworkScene::OnSample(const rooms::Sample& sample) {
  NetworkView* view = Find(sample.view);
  // Samples are dropped for unknown views, for the player's own and from anyone but the present
  // owner.
  if (!view || IsMine(*view) || OwnerOf(*view) != sample.owner) return;
  auto& [owner, serial] = lastSample_[sample.view];
  // Old or repeated samples are dropped, but only within one owner: after owner 2 with serial 7,
  // another 7 or a 6 is ignored, while owner 3 may start at 1.
  if (owner == sample.owner && sample.serial <= serial) return;
  owner = sample.owner;
  serial = sample.serial;
  // All observed components read from one reader in turn, so their order and the amount each reads
  // must match what Tick wrote on the owner's side.
  StateReader reader(sample.values);
  for (const Ref<Networked>& component : view->observed_) {
    if (component) Guarded([&] { component->ReadState(reader); });
  }
}

void NetworkScene::OnSceneLoad(const std::string& name) {
  if (Scene::Load(name)) return;
  // No play scene will come to resume.
  Log::Warning("The room's master loads the scene {}, which is not here", name);
  client_.SetPaused(false);
}

void NetworkScene::OnPlayerLeft(const RoomPlayer& leaver) {
  for (const Ref<NetworkView>& view : AllViews()) {
    // Objects of the room and the scene stay, as they pass to another owner.
    if (view->number_ > 0 && !view->belongsToRoom_ && view->creator_.number == leaver.number) view->node.Destroy();
  }
}

void NetworkScene::OnRoomLeft() {
  for (const Ref<NetworkView>& view : AllViews()) {
    if (view->number_ <= 0) continue;
    // The player's own objects stay as local ones, while those of others and of the room are
    // destroyed; scene views are left alone. LocalNumber must still give the number held in the
    // room when this runs.
    if (!view->belongsToRoom_ && view->creator_.number == client_.LocalNumber()) {
      // Erased while the number is still known. With 0 the view then counts as the player's own,
      // and its later destruction is not announced.
      Views().erase(view->number_);
      view->number_ = 0;
    } else {
      view->node.Destroy();
    }
  }
  madeInFrame_.clear();
  lastSample_.clear();
}

void NetworkScene::Tick() {
  const double now = Time::RealNow();
  if (now < nextSamples_) return;
  // Keeps an even pace without catching up after a pause. With an interval of 0.1 s and a round
  // due at 5.0, running at 5.03 sets the next to 5.1, but running at 7.0 sets it to 7.0 and skips
  // the missed rounds.
  nextSamples_ = std::max(nextSamples_ + 1 / NetworkView::SamplesPerSecond, now);
  // One serial serves all views of a round, and it only grows, which OnSample relies on to drop
  // late samples.
  ++serial_;
  for (const Ref<NetworkView>& view : AllViews()) {
    if (view->observed_.empty() || !IsMine(*view)) continue;
    NetValues values;
    StateWriter writer(values);
    for (const Ref<Networked>& component : view->observed_) {
      if (component) component->WriteState(writer);
    }
    client_.SendToRoom(rooms::State{view->number_, serial_, std::move(values)});
  }
}

}  // namespace tavix::services
