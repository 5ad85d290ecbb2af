/*
 * Turns database calls into session requests and keeps watches alive by polling. Each watcher
 * holds its query, the last revision and the last value told; a poll sends the queries in batches,
 * and its reply is matched to the batch by position. Tell then calls only the handlers with news.
 * PollIfDue starts the regular rounds, while a new watch or a write that touches one polls at
 * once.
 */
#include "services/backend/client/database_client.h"

#include "platform/records.h"

namespace tavix::services {
namespace {

constexpr std::chrono::seconds PollInterval{1};

Snapshot SnapshotOf(BackendStatus status, const std::string& json) {
  // Empty text stands for a node without a value.
  return {status, json.empty() ? std::nullopt : std::optional(json)};
}

ChildrenSnapshot ChildrenOf(const Snapshot& snapshot) {
  ChildrenSnapshot children{snapshot.status};
  if (const Json list = ParseJson(snapshot.value.value_or("")); list.is_array()) {
    for (const Json& child : list) children.value.push_back(PrintJson(child));
  }
  return children;
}

}  // namespace

void DatabaseClient::Read(std::string path, Handler<const Snapshot&> done) {
  session_.Send({.operation = BackendOperation::Read, .path = std::move(path)},
                [done = std::move(done)](const BackendReply& reply) { done(SnapshotOf(reply.status, reply.value)); });
}

void DatabaseClient::ReadWhenOnline(std::string path, Handler<const Snapshot&> done) {
  // A poll that fails as a whole tells nobody, so this read is asked again with each round until
  // an answer for it comes.
  Add({.query = {std::move(path)}, .changed = std::move(done), .once = true});
}

void DatabaseClient::Write(std::string path, std::string json, Done done) {
  SendWrite({.operation = BackendOperation::Write, .path = std::move(path), .value = std::move(json)}, std::move(done));
}

void DatabaseClient::CompareAndSet(std::string path, std::optional<std::string> expected, std::string json, Done done) {
  // No expected value is sent as empty text, the same form in which an absent node is read.
  SendWrite({.operation = BackendOperation::CompareAndSet,
             .path = std::move(path),
             .value = std::move(json),
             .expected = expected.value_or("")},
            std::move(done));
}

void DatabaseClient::Watch(std::string path, Handler<const Snapshot&> changed) {
  Add({.query = {std::move(path)}, .changed = std::move(changed)});
}

void DatabaseClient::WatchChildren(std::string path, Order order, Handler<const ChildrenSnapshot&> changed) {
  // The wrapper takes over the owner of the caller's handler. A negative count becomes 0.
  Add({.query = {std::move(path), std::move(order.byChild), std::max(order.last, 0)},
       .changed = {changed.GetOwner(), [changed](const Snapshot& snapshot) { changed(ChildrenOf(snapshot)); }}});
}

void DatabaseClient::PollIfDue() {
  // No round starts while a poll is unanswered, so polls do not pile up behind a slow backend. The
  // second is counted from the last reply.
  if (pollsUnderWay_ == 0 && std::chrono::steady_clock::now() >= nextPoll_) PollAll();
}

void DatabaseClient::Add(Watcher watcher) {
  Poll({watchers_.emplace_back(std::make_shared<Watcher>(std::move(watcher)))});
}

void DatabaseClient::SendWrite(BackendRequest request, Done done) {
  // Copied first, because the request is moved away in the next step.
  const std::string path = request.path;
  session_.Send(std::move(request), std::move(done));
  const auto mayChange = [&](const auto& watcher) {
    // Either path may contain the other: a write to a/b concerns watches on a and on a/b/c. The
    // comparison is of plain text, so a/bc matches too, which costs just an extra poll.
    return path.starts_with(watcher->query.path) || watcher->query.path.starts_with(path);
  };
  // The write is already queued, and the courier keeps the order, so this poll runs after it.
  if (std::ranges::any_of(watchers_, mayChange)) PollAll();
}

void DatabaseClient::PollAll() {
  std::erase_if(watchers_, [](const auto& watcher) { return !watcher->changed; });
  for (auto first = watchers_.begin(); first != watchers_.end();) {
    // The step stops at the end of the list: with a limit of n, 2n + 1 watches go out as three
    // requests.
    const auto last = std::ranges::next(first, MaxWatchesPerRequest, watchers_.end());
    Poll({std::exchange(first, last), last});
  }
}

void DatabaseClient::Poll(Watchers batch) {
  BackendRequest request{.operation = BackendOperation::Poll};
  for (const auto& watcher : batch) request.watches.push_back(watcher->query);
  ++pollsUnderWay_;
  // The batch shares ownership of its watchers, so they outlive their removal from the list while
  // the reply is on its way.
  session_.Send(std::move(request), [this, batch = std::move(batch)](const BackendReply& reply) {
    --pollsUnderWay_;
    nextPoll_ = std::chrono::steady_clock::now() + PollInterval;
    if (reply.status != BackendStatus::Ok || reply.watches.size() != batch.size()) return;
    for (std::size_t i = 0; i < batch.size(); ++i) Guarded([&] { Tell(*batch[i], reply.watches[i]); });
  });
}

void DatabaseClient::Tell(Watcher& watcher, const WatchState& state) {
  const bool failed = state.status != BackendStatus::Ok;
  if (!failed) {
    // A revision also rises for writes beside the node, and for writes that change nothing.
    if (std::exchange(watcher.query.revision, state.revision) == state.revision) return;
    // Nothing has been told at first, so even an empty first value differs and counts as news.
    if (std::exchange(watcher.told, state.value) == state.value) return;
  }
  // A failure or a single read ends the watch. Its handler is emptied before the call, and the
  // next PollAll drops the watcher.
  const auto changed = failed || watcher.once ? std::exchange(watcher.changed, nullptr) : watcher.changed;
  changed(SnapshotOf(state.status, state.value));
}

}  // namespace tavix::services
