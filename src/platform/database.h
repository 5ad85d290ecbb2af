// The backend's database: one JSON tree. A path is keys joined by "/", and reaches inside stored JSON.
// A read sees this client's earlier writes, and a write succeeds only once it is durable.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/event.h"

namespace tavix {

/// A node's JSON text. An absent node is a success with no value.
using Snapshot = BackendAnswer<std::optional<std::string>>;
/// The JSON text of each of a node's children.
using ChildrenSnapshot = BackendAnswer<std::vector<std::string>>;

class Database {
 public:
  using Done = Handler<BackendStatus>;

  /// Children by a rising number that each holds; equal ones go by key.
  struct Order {
    std::string byChild;
    int last = 0;  ///< Keeps only so many of the highest; 0 keeps all.
  };

  virtual void Read(std::string path, Handler<const Snapshot&> done) = 0;
  /// Waits silently while offline.
  virtual void ReadWhenOnline(std::string path, Handler<const Snapshot&> done) = 0;

  /// Replaces the node; "null" removes it.
  virtual void Write(std::string path, std::string json, Done done) = 0;
  /// Ends in a conflict unless the node is still what a read gave as `expected`.
  virtual void CompareAndSet(std::string path, std::optional<std::string> expected, std::string json, Done done) = 0;
  /// Ends in a conflict when the node exists.
  void Create(std::string path, std::string json, Done done) {
    CompareAndSet(std::move(path), std::nullopt, std::move(json), std::move(done));
  }

  /// Fires once with the present value, then when it changes; others' changes within a second may come as one.
  /// A watch waits silently while offline, and ends with its handler's owner or after reporting a failure.
  virtual void Watch(std::string path, Handler<const Snapshot&> changed) = 0;
  virtual void WatchChildren(std::string path, Order order, Handler<const ChildrenSnapshot&> changed) = 0;

 protected:
  ~Database() = default;
};

}  // namespace tavix
