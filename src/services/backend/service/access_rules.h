// Who may read and write which node. What no rule allows is denied; the operator does not come through here.
// `caller` is an account's id, or empty for somebody who is not signed in.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

#include "services/backend/service/node_path.h"

namespace tavix::services {

bool MayRead(const NodePath& path, const std::string& caller);
bool MayWrite(const NodePath& path, const std::string& caller, const nlohmann::ordered_json& before,
              const nlohmann::ordered_json& after);

/// The record that a write at `path` is part of, and how large players may let it grow.
struct RecordLimit {
  NodePath record;
  std::size_t maxBytes;
};
RecordLimit LimitAt(const NodePath& path);

}  // namespace tavix::services
