#pragma once

#include <string>

namespace tavix::script {

/// What `print` shows, as one line of JSON. Throws Failure for a subject that is unknown or not there.
std::string StateAsJson(const std::string& subject);

}  // namespace tavix::script
