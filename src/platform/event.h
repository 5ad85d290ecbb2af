// Callbacks that cannot outlive the object they belong to.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/object.h"

namespace tavix {

/// A function with an owner: `{this, [this] { Close(); }}` or `{this, &Menu::Close}`.
/// Calling one that is empty, or whose owner is gone, does nothing.
template <class... Args>
class Handler {
 public:
  Handler() = default;
  Handler(std::nullptr_t) {}

  template <std::invocable<Args...> Function>
    requires(!std::is_member_pointer_v<Function>)
  Handler(Owner owner, Function function) : owner_(owner), function_(std::move(function)) {}

  /// `object` is a pointer, a reference or a Ref to the method's class.
  template <class Holder, class Method, class T>
  Handler(Holder&& object, Method T::* method) {
    const Ref<T> target(object);
    owner_ = target;
    function_ = [target, method](Args... args) { ((*target).*method)(std::forward<Args>(args)...); };
  }

  void operator()(Args... args) const {
    if (*this) function_(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return function_ && owner_.IsAlive(); }
  Owner GetOwner() const { return owner_; }

 private:
  Owner owner_;
  std::function<void(Args...)> function_;
};

/// Names one subscription, for an owner that drops some of its handlers and keeps others.
enum class Subscription : unsigned { None };

/// A list of handlers. Raising it calls a snapshot of them in subscription order, so a handler may subscribe,
/// unsubscribe, raise the event again or destroy it.
template <class... Args>
class Event {
 public:
  Subscription Subscribe(Handler<Args...> handler) {
    RemoveIf([](const Entry& entry) { return !entry.handler; });
    const Subscription id{++lastId_};
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler)}));
    return id;
  }
  template <class Holder, class Function>
  Subscription Subscribe(Holder&& owner, Function function) {
    return Subscribe(Handler<Args...>(owner, std::move(function)));
  }

  void Unsubscribe(Subscription id) {
    RemoveIf([id](const Entry& entry) { return entry.id == id; });
  }
  void Unsubscribe(Owner owner) {
    RemoveIf([owner](const Entry& entry) { return entry.handler.GetOwner() == owner; });
  }
  void Clear() { entries_.clear(); }
  /// Whether raising it would reach a handler: one whose owner is still alive.
  bool IsHeard() const {
    return std::ranges::any_of(entries_, [](const auto& entry) { return static_cast<bool>(entry->handler); });
  }

  void Raise(Args... args) const {
    for (const auto snapshot = entries_; const auto& entry : snapshot) Guarded([&] { entry->handler(args...); });
  }

 private:
  struct Entry {
    Subscription id;
    Handler<Args...> handler;
  };

  template <class Predicate>
  void RemoveIf(Predicate predicate) {
    std::erase_if(entries_, [&](const auto& entry) { return predicate(*entry); });
  }

  std::vector<std::shared_ptr<const Entry>> entries_;
  unsigned lastId_ = 0;
};

}  // namespace tavix
