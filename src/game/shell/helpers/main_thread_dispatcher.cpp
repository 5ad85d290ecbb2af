/*
 * Holds callbacks in a locked queue that a component kept across scenes empties on update. Each is
 * taken out under the lock and run after its release, so it may enqueue more.
 */
#include "game/shell/helpers/main_thread_dispatcher.h"

#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace tavix {
namespace {

// Read during static initialisation, so the thread that initialises the globals counts as the main
// one.
const std::thread::id MainThread = std::this_thread::get_id();

std::mutex queueLock;
std::deque<Callback> queue;

std::optional<Callback> TakeNext() {
  const std::lock_guard lock(queueLock);
  if (queue.empty()) return std::nullopt;
  Callback next = std::move(queue.front());
  queue.pop_front();
  return next;
}

}  // namespace

void MainThreadDispatcher::Init() {
  static Ref<MainThreadDispatcher> instance;
  if (instance) return;
  instance = Node::Create("[MainThreadDispatcher]").Add<MainThreadDispatcher>();
  instance->node.KeepAcrossScenes();
}

void MainThreadDispatcher::Enqueue(Callback action) {
  if (std::this_thread::get_id() == MainThread) Init();
  const std::lock_guard lock(queueLock);
  queue.push_back(std::move(action));
}

void MainThreadDispatcher::OnUpdate() {
  while (const auto action = TakeNext()) (*action)();
}

}  // namespace tavix
