// What the gateway's sections share.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/database.h"

namespace tavix::gateway {

/// The backend's database; in a program without a backend, one on which every request fails.
Database& Nodes();

/// The keys joined by "/". A key that is empty or holds a "/" would name some other node, so it gives the empty path,
/// on which every request fails.
std::string PathOf(std::initializer_list<std::string_view> keys);

/// The message box with an error code for its title.
void ShowFailure(std::string code);

}  // namespace tavix::gateway
