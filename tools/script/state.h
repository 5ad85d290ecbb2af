#pragma once

#include <string>

namespace tavix::script {

/// What `print` shows, as one line of JSON: null for a record that is not stored, or a car that is not there.
/// Throws Failure for a subject that is unknown, or a stored record that cannot be read.
std::string StateAsJson(const std::string& subject);

}  // namespace tavix::script
