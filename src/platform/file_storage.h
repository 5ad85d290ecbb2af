// The backend's files, at addresses such as "storage://tavix/news/city.jpg".
#pragma once

#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/event.h"

namespace tavix {

class FileStorage {
 public:
  /// A file of more than `maxBytes` fails.
  virtual void Download(std::string address, std::int64_t maxBytes,
                        Handler<const BackendAnswer<std::string>&> done) = 0;
  /// Only into the screenshot folder.
  virtual void Upload(std::string address, std::string bytes, Handler<BackendStatus> done) = 0;

 protected:
  ~FileStorage() = default;
};

}  // namespace tavix
