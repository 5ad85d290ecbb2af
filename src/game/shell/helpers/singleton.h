// Components that exist once.
#pragma once

#include <boost/core/type_name.hpp>

#include "platform/scene.h"

namespace tavix {

/// Found, or else created, on first use.
template <class T>
class Singleton : public Component {
 public:
  static T& Instance() {
    static Ref<T> cached;
    if (!cached) cached = Scene::Find<T>();
    if (!cached) cached = Node::Create("[" + ShortTypeName() + "]").template Add<T>();
    return *cached;
  }

 private:
  static std::string ShortTypeName() {
    const std::string name = boost::core::type_name<T>();
    return name.substr(name.rfind(':') + 1);
  }
};

}  // namespace tavix
