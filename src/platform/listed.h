// A base for components that a system visits all together, without walking the scene tree.
#pragma once

#include <vector>

#include "platform/node.h"

namespace tavix {

/// A class that overrides OnEnable or OnDisable calls these too.
template <class T>
class Listed : public Component {
 public:
  /// Every T that is enabled on an active node, in no particular order.
  static const std::vector<T*>& Running() { return list_; }

 protected:
  void OnEnable() override {
    place_ = list_.size();
    list_.push_back(static_cast<T*>(this));
  }
  void OnDisable() override {
    list_[place_] = list_.back();
    static_cast<Listed*>(list_[place_])->place_ = place_;
    list_.pop_back();
  }

 private:
  static inline std::vector<T*> list_;
  std::size_t place_ = 0;
};

}  // namespace tavix
