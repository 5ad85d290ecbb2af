#include "content/content.h"

namespace tavix::content {

void RegisterAll() {}

}  // namespace tavix::content
