// Lets a list travel as one JSON object: {"List": [...]}.
#pragma once

#include <vector>

#include "platform/fields.h"

namespace tavix {

template <class T>
struct SerializableList {
  std::vector<T> List;

  RECORD_FIELDS(SerializableList, List)
};

}  // namespace tavix
