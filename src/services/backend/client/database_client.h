// The database as a client sees it. Watches are polled together: each second, and at once after a write of our own.
#pragma once

#include "platform/database.h"
#include "services/backend/client/backend_session.h"

namespace tavix::services {

class DatabaseClient final : public Database {
 public:
  explicit DatabaseClient(BackendSession& session) : session_(session) {}

  void Read(std::string path, Handler<const Snapshot&> done) override;
  void ReadWhenOnline(std::string path, Handler<const Snapshot&> done) override;
  void Write(std::string path, std::string json, Done done) override;
  void CompareAndSet(std::string path, std::optional<std::string> expected, std::string json, Done done) override;
  void Watch(std::string path, Handler<const Snapshot&> changed) override;
  void WatchChildren(std::string path, Order order, Handler<const ChildrenSnapshot&> changed) override;

  /// Once a frame.
  void PollIfDue();

 private:
  struct Watcher {
    WatchQuery query;
    Handler<const Snapshot&> changed;  ///< Emptied when the watch ends.
    bool once = false;
    std::optional<std::string> told;
  };
  using Watchers = std::vector<std::shared_ptr<Watcher>>;

  void Add(Watcher watcher);
  void SendWrite(BackendRequest request, Done done);
  void PollAll();
  void Poll(Watchers batch);
  static void Tell(Watcher& watcher, const WatchState& state);

  BackendSession& session_;
  Watchers watchers_;
  int pollsUnderWay_ = 0;
  std::chrono::steady_clock::time_point nextPoll_;
};

}  // namespace tavix::services
