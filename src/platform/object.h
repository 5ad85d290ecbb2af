// Lifetimes. An Object is anything that can be destroyed while others still know of it; they hold a Ref to it.
// Objects and Refs belong to the main thread.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace tavix {

/// Names one object for the whole run: a slot is reused, a slot's generation never is.
struct ObjectId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;

  bool IsAlive() const { return generation != 0 && generations[slot] == generation; }
  bool operator==(const ObjectId&) const = default;

 private:
  friend class Object;
  static const std::uint32_t* generations;
};

/// The base of nodes and components. Any other class may derive from it, or hold one, to own subscriptions and answers.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Id() const { return id_; }

 protected:
  /// Makes every Ref to this object absent, ahead of the destructor.
  void Expire();

 private:
  ObjectId id_;
};

[[noreturn]] void ThrowAbsent(const std::type_info& pointerType);

/// A checked pointer: absent once its target is destroyed. Following an absent one throws.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), id_(target ? target->Id() : ObjectId{}) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return id_.IsAlive() ? target_ : nullptr; }
  ObjectId Id() const { return id_; }
  explicit operator bool() const { return id_.IsAlive(); }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!id_.IsAlive()) ThrowAbsent(typeid(T*));
    return *target_;
  }

  /// The same target as a derived type; absent when it is not one.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }

  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* target_ = nullptr;
  ObjectId id_;
};

/// The object that some later work belongs to. The work is dropped once the owner is destroyed.
class Owner {
 public:
  Owner() = default;
  Owner(const Object& object) : id_(object.Id()) {}
  Owner(const Object* object) : id_(object ? object->Id() : ObjectId{}) {}
  template <class T>
  Owner(const Ref<T>& object) : id_(object.Id()) {}

  bool IsAlive() const { return id_.IsAlive(); }
  bool operator==(const Owner&) const = default;

 private:
  ObjectId id_;
};

}  // namespace tavix
