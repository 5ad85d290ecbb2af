/*
 * Answers reachability questions on the main thread by gathering callbacks around one echo. The
 * echo's result or the time limit, whichever comes first, goes to everyone waiting.
 */
#include "game/online/connectivity_test.h"

#include "game/shell/helpers/main_thread_dispatcher.h"
#include "game/shell/helpers/whole_run.h"
#include "platform/backend.h"
#include "platform/reachability.h"

namespace tavix {
namespace {

constexpr float TimeLimitSeconds = 10;

}  // namespace

void ConnectivityTest::CheckInternetConnection(BoolCallback callback) {
  if (!Instance) Node::Create("ConnectivityTest").Add<ConnectivityTest>();
  MainThreadDispatcher::Init();
  MainThreadDispatcher::Enqueue({Instance, [callback = std::move(callback)] { Instance->Serve(callback); }});
}

void ConnectivityTest::OnWake() { LiveForWholeRun(*this, Instance); }

void ConnectivityTest::Serve(BoolCallback callback) {
  callbacks_.Subscribe(std::move(callback));
  // An engaged ping_ means an echo is under way, and its answer will reach the callback just
  // added.
  if (ping_) return;

  Backend* backend = Backend::Current();
  if (!backend) return Answer(false);
  backend->reachability.Echo({ping_.emplace(), [this](bool answered) { Answer(answered); }});
  Delay(TimeLimitSeconds, [this] { Answer(false); });
}

void ConnectivityTest::Answer(bool reachable) {
  ping_.reset();
  StopAllTweens();
  // The list is emptied before it is raised, so a callback that asks again joins a new round.
  std::exchange(callbacks_, {}).Raise(reachable);
}

}  // namespace tavix
