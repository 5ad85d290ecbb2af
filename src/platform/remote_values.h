// The backend's key-value configuration. What is fetched stays invisible until it is activated, and what is activated
// survives a restart.
#pragma once

#include <map>
#include <string>

#include "platform/backend.h"
#include "platform/event.h"

namespace tavix {

class RemoteValues {
 public:
  using Values = std::map<std::string, std::string>;

  virtual void SetDefaults(Values defaults) = 0;
  /// The activated value, else the default, else nothing but an empty text.
  virtual std::string Text(const std::string& key) const = 0;
  /// Succeeds without asking the service while the last fetch is younger than `cacheSeconds`.
  virtual void Fetch(int cacheSeconds, Handler<BackendStatus> done) = 0;
  virtual void Activate() = 0;

 protected:
  ~RemoteValues() = default;
};

}  // namespace tavix
