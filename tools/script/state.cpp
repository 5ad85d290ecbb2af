#include "script/state.h"

#include "platform/records.h"
#include "platform/scene.h"
#include "script/driver.h"

namespace tavix::script {

std::string StateAsJson(const std::string& subject) {
  if (subject == "scene") return PrintJson(Scene::Name());
  throw Failure("there is no " + subject + " to print");
}

}  // namespace tavix::script
