// Objects that exist for every player of a room. A NetworkView names its node on all of them; the Networked components
// beside it take its remote calls and stream its state:
//
//   void Kart::OnRemoteCall(RemoteCall& call) {
//     call.Bind("Honk", From::Owner, this, &Kart::Honk);     // void Honk(int tune)
//     call.Bind("Wave", From::Anyone, this, &Kart::Wave);    // void Wave(const Sender& sender, const std::string&
//     text)
//   }
//   void Kart::WriteState(StateWriter& state) { state.Write(node.Position(), gear_); }
//   void Kart::ReadState(StateReader& state) { if (state.Read(target_, gear_)) receivedAt_ = Time::Now(); }
//
//   View()->Call("Honk", To::AllViaServer, 2);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/net_value.h"
#include "platform/node.h"
#include "platform/rooms.h"

namespace tavix {

namespace services {
class NetworkScene;
}

/// The same for every player. Positive for a created object, negative for a scene's view, 0 for neither.
using ViewId = std::int64_t;

/// Who gets a call. "All" runs on the sender inside the call; "via server" runs there on the echo, so that everybody
/// sees one order. A buffered call also reaches those who join later.
enum class To { All, Others, AllViaServer, AllBuffered, OthersBuffered, AllBufferedViaServer };
/// Whom a call is taken from.
enum class From { Anyone, Owner, Master };

/// Who made a call, as the service saw it at the time. The player may have left since.
struct Sender {
  int number = 0;
  std::string userId;
  bool wasMaster = false;
  bool wasOwner = false;  ///< Of the view. The master owns the scene's views and the room's objects.
  RECORD_FIELDS(Sender, number, userId, wasMaster, wasOwner)
};

class StateWriter {
 public:
  explicit StateWriter(NetValues& values) : values_(values) {}

  template <class... Values>
  void Write(const Values&... values) {
    (values_.items.emplace_back(values), ...);
  }

 private:
  NetValues& values_;
};

class StateReader {
 public:
  explicit StateReader(const NetValues& values) : values_(values) {}

  /// Fills all of `fields` from the next values, or none of them: false when one is missing, mistyped or not finite.
  template <class... Fields>
  [[nodiscard]] bool Read(Fields&... fields) {
    std::size_t ahead = next_;
    if (!(values_[ahead++].template As<Fields>() && ...)) return false;
    ((fields = std::get<Fields>(values_[next_++].Raw())), ...);
    return true;
  }
  bool AtEnd() const { return next_ == values_.Size(); }

 private:
  const NetValues& values_;
  std::size_t next_ = 0;
};

/// An arriving call, offered to each Networked component on the view's node.
class RemoteCall {
 public:
  RemoteCall(std::string_view name, const NetValues& arguments, const Sender& sender)
      : name_(name), arguments_(arguments), sender_(sender) {}

  /// Runs `method` if this is the call `name`, from an allowed sender, with exactly the method's arguments.
  /// The method may take `const Sender&` before them.
  template <class T, class Class, class Result, class... Parameters>
  void Bind(std::string_view name, From from, T* object, Result (Class::*method)(Parameters...)) {
    if (name != name_ || !IsFrom(from)) return;
    std::tuple<std::decay_t<Parameters>...> values;
    StateReader reader(arguments_);
    if (!std::apply([&](auto&... value) { return (Fill(reader, value) && ...); }, values) || !reader.AtEnd()) return;
    taken_ = true;
    std::apply([&](auto&... value) { (object->*method)(std::move(value)...); }, values);
  }

  bool WasTaken() const { return taken_; }

 private:
  bool IsFrom(From from) const {
    return from == From::Anyone || (from == From::Owner ? sender_.wasOwner : sender_.wasMaster);
  }
  bool Fill(StateReader&, Sender& sender) const { return sender = sender_, true; }
  template <class T>
  bool Fill(StateReader& reader, T& value) const {
    return reader.Read(value);
  }

  std::string_view name_;
  const NetValues& arguments_;
  const Sender& sender_;
  bool taken_ = false;
};

class Networked;

class NetworkView final : public Component {
 public:
  static constexpr float SamplesPerSecond = 10;

  /// For the top node of a template. Only a template that has one can be created in a room.
  NetworkView() = default;
  /// A view that is part of a scene. Views of the same name are one view for all players.
  explicit NetworkView(std::string_view sceneViewName);

  /// Creates the template at `path` in Resources here, inside the call, and then for every other and later member.
  /// Each copy knows its owner and `data` before it wakes. Absent outside a room.
  ///
  /// The copies go when the owner destroys its node or leaves. Whoever leaves keeps their own, as plain nodes.
  static Ref<Node> Create(std::string path, Vec3 position, Quat rotation, NetValues data = {});
  /// For the master only. The object belongs to whoever is master.
  static Ref<Node> CreateForRoom(std::string path, Vec3 position, Quat rotation, NetValues data = {});

  ViewId Number() const { return number_; }
  /// Whether this player drives the object. True outside a room, also for a scene's view.
  bool IsMine() const;
  bool BelongsToRoom() const { return belongsToRoom_; }
  /// Once that player has left, as they were when the object was created.
  const RoomPlayer& OwningPlayer() const;
  const NetValues& CreationData() const { return data_; }

  /// Adds the component to the state stream. Every copy must observe its components in the same order.
  void Observe(Networked& component);

  /// Does nothing outside a room.
  template <class... Arguments>
  void Call(std::string name, To to, const Arguments&... arguments) {
    Send(std::move(name), to, 0, {NetValue(arguments)...});
  }
  template <class... Arguments>
  void Call(std::string name, const RoomPlayer& player, const Arguments&... arguments) {
    if (player.number != 0) Send(std::move(name), To::AllViaServer, player.number, {NetValue(arguments)...});
  }
  /// For the owner only: later joiners will not get the calls of that name made on this view so far.
  void DropBufferedCalls(std::string name);

 private:
  friend class services::NetworkScene;

  void OnDestroy() override;
  void Send(std::string name, To to, int onlyPlayer, NetValues arguments);

  ViewId number_ = 0;
  bool belongsToRoom_ = false;
  RoomPlayer creator_;
  NetValues data_;
  std::vector<Ref<Networked>> observed_;
};

/// A component that talks through the NetworkView on its node.
class Networked : public Component {
 public:
  Ref<NetworkView> View() const { return Find<NetworkView>(); }

 protected:
  /// Also reaches a disabled component, and one on an inactive node. Calls for a new object wait until it has started.
  virtual void OnRemoteCall(RemoteCall&) {}
  // For an observed component: the owner writes, the others read. Samples may be lost, but never come out of order.
  virtual void WriteState(StateWriter&) {}
  virtual void ReadState(StateReader&) {}

 private:
  friend class services::NetworkScene;
};

}  // namespace tavix
