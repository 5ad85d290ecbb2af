// The objects of a room in this process's scene: the views by id, the copies made for other players, and their calls
// and state samples.
#pragma once

#include <map>
#include <vector>

#include "platform/network_view.h"
#include "services/rooms/room_client.h"

namespace tavix::services {

class NetworkScene final : public rooms::RoomTraffic {
 public:
  /// Serves `client`'s room traffic for as long as it lives.
  explicit NetworkScene(rooms::RoomClient& client);
  ~NetworkScene() override;
  /// That of the current client; null without one.
  static NetworkScene* Current();

  /// Same for every player. Negative, and never 0.
  static ViewId SceneViewId(std::string_view name);
  static void Register(NetworkView& view);

  Ref<Node> Create(std::string path, Vec3 position, Quat rotation, NetValues data, bool forRoom);
  void Send(NetworkView& view, std::string name, To to, int onlyPlayer, NetValues arguments);
  void DropBufferedCalls(const NetworkView& view, std::string name);
  void Destroyed(NetworkView& view);
  bool IsMine(const NetworkView& view) const;
  const RoomPlayer& OwningPlayer(const NetworkView& view) const;

  // RoomTraffic
  bool Ready(ViewId view) const override;
  void OnCreated(const rooms::Created& created) override;
  void OnDestroyed(ViewId view) override;
  void OnCall(const rooms::CallMade& call, const Sender& sender) override;
  void OnSample(const rooms::Sample& sample) override;
  void OnSceneLoad(const std::string& name) override;
  void OnPlayerLeft(const RoomPlayer& leaver) override;
  void OnRoomLeft() override;
  void Tick() override;

 private:
  /// The owner's number as this player sees it now.
  int OwnerOf(const NetworkView& view) const;
  Ref<Node> Make(const std::string& path, Vec3 position, Quat rotation, ViewId number, bool forRoom,
                 const RoomPlayer& creator, const NetValues& data);
  void Offer(NetworkView& view, std::string_view name, const NetValues& arguments, const Sender& sender);

  rooms::RoomClient& client_;
  std::map<ViewId, std::int64_t> madeInFrame_;
  std::map<ViewId, std::pair<int, std::uint32_t>> lastSample_;
  std::uint32_t serial_ = 0;
  double nextSamples_ = 0;
};

}  // namespace tavix::services
