// A place in the backend's JSON tree.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavix::services {

class NodePath {
 public:
  /// Refuses a path that is absurdly long, is not UTF-8, or has an empty key or a control character.
  explicit NodePath(std::string_view text);

  std::size_t Depth() const { return keys_.size(); }
  const std::string& operator[](std::size_t level) const { return keys_[level]; }
  std::span<const std::string> KeysBelow(std::size_t depth) const { return std::span(keys_).subspan(depth); }
  /// The first `depth` keys, or as many as there are, joined by "/".
  std::string Prefix(std::size_t depth) const;
  std::string Text() const { return Prefix(Depth()); }

 private:
  std::vector<std::string> keys_;
};

}  // namespace tavix::services
