// Components that live from their first waking to the end of the run.
#pragma once

#include "platform/node.h"

namespace tavix {

/// For OnWake. The first copy becomes `instance` and is kept across scenes; a later one loses its node and gets false.
template <class T>
bool LiveForWholeRun(T& component, Ref<T>& instance) {
  if (instance) {
    component.SetEnabled(false);
    component.node.Destroy();
    return false;
  }
  instance = component;
  component.node.KeepAcrossScenes();
  return true;
}

}  // namespace tavix
