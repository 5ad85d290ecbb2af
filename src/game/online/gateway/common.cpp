/*
 * Gives the online sections one way to reach the database, build a node path and report an error.
 * Without a backend, requests go to a substitute database that answers them with Offline through
 * the same handlers, so callers need no separate branch for that case.
 */
#include "game/online/gateway/common.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/shell/helpers/main_thread_dispatcher.h"
#include "game/shell/language/translation.h"
#include "game/shell/note_message.h"

namespace tavix::gateway {
namespace {

class UnboundDatabase final : public Database {
  void Read(std::string, Handler<const Snapshot&> done) override { Fail(done); }
  void ReadWhenOnline(std::string, Handler<const Snapshot&> done) override { Fail(done); }
  void Write(std::string, std::string, Done done) override { Fail(done); }
  void CompareAndSet(std::string, std::optional<std::string>, std::string, Done done) override { Fail(done); }
  void Watch(std::string, Handler<const Snapshot&> changed) override { Fail(changed); }
  void WatchChildren(std::string, Order, Handler<const ChildrenSnapshot&> changed) override { Fail(changed); }

  template <class Answer>
  static void Fail(Handler<Answer> handler) {
    // The failure goes through the dispatcher's queue, under the handler's own owner, and is not
    // delivered from inside the request.
    MainThreadDispatcher::Enqueue(
        {handler.GetOwner(), [handler] { handler(std::remove_cvref_t<Answer>{BackendStatus::Offline}); }});
  }
};

}  // namespace

Database& Nodes() {
  static UnboundDatabase unbound;
  Backend* backend = Backend::Current();
  return backend ? backend->database : unbound;
}

std::string PathOf(std::initializer_list<std::string_view> keys) {
  // {"Scores", "ab"} gives "Scores/ab"; {"Scores", "a/b"} gives "", since the second key would add
  // a level of its own.
  const auto isKey = [](std::string_view key) { return !key.empty() && key.find('/') == std::string_view::npos; };
  return std::ranges::all_of(keys, isKey) ? fmt::to_string(fmt::join(keys, "/")) : "";
}

void ShowFailure(std::string code) { NoteMessage::ShowMessage(std::move(code), Translation::Get("error occured")); }

}  // namespace tavix::gateway
