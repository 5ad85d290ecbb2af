/*
 * Gives each Object a slot and a generation, so that an id can tell its object has gone even after
 * the slot is reused. The constructor takes a free slot or adds one, and Expire raises the slot's
 * generation past the old ids.
 */
#include "platform/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavix {
namespace {

struct Slots {
  std::vector<std::uint32_t> generations;
  std::vector<std::uint32_t> free;
};

/// Never destroyed: static objects may outlive any other static.
Slots& TheSlots() {
  static auto& slots = *new Slots;
  return slots;
}

}  // namespace

const std::uint32_t* ObjectId::generations = nullptr;

Object::Object() {
  Slots& slots = TheSlots();
  if (slots.free.empty()) {
    slots.free.push_back(slots.generations.size());
    slots.generations.push_back(1);
    // Growing the vector may have moved its array.
    ObjectId::generations = slots.generations.data();
  }
  id_.slot = slots.free.back();
  id_.generation = slots.generations[id_.slot];
  slots.free.pop_back();
}

Object::~Object() { Expire(); }

void Object::Expire() {
  // The destructor may follow an earlier Expire, and the slot must not be freed twice.
  if (!id_.IsAlive()) return;
  Slots& slots = TheSlots();
  // A generation that wraps round to 0 retires its slot, so ancient ids cannot match again.
  if (++slots.generations[id_.slot] != 0) slots.free.push_back(id_.slot);
}

void ThrowAbsent(const std::type_info& pointerType) {
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(pointerType.name(), nullptr, nullptr, nullptr), &std::free);
  throw std::logic_error(std::string("Followed an absent ") + (name ? name.get() : pointerType.name()));
}

}  // namespace tavix
