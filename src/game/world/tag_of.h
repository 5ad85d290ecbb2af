// Whose a collider is, by tag: the tag of its own node, else that of its body's.
#pragma once

#include <string>

namespace tavix {

class Collider;

const std::string& TagOf(const Collider& collider);

}  // namespace tavix
