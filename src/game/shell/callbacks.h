// The shapes in which an answer comes back later. Each is dropped when its owner is destroyed.
#pragma once

#include <string>

#include "platform/event.h"

namespace tavix {

using Callback = Handler<>;
using BoolCallback = Handler<bool>;
using IntCallback = Handler<int>;
using StringCallback = Handler<const std::string&>;

}  // namespace tavix
