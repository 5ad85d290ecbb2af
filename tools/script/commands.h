// The script language: one command a line, arguments with spaces in double quotes, "#" to start a comment.
#pragma once

#include <string>

namespace tavix::script {

class Driver;

/// Throws Failure for a command that is unknown, malformed or does not hold.
void RunCommand(Driver& driver, const std::string& line);

}  // namespace tavix::script
