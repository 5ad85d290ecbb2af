/*
 * Runs a child process with its input and output on one socket pair and its errors in a memory
 * file. ReadLine and Finish both draw output through ReadMore, which gathers it in one buffer that
 * keeps what was already read.
 */
#include "support/program.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace tavix {

std::string BuiltProgram(const std::string& name) {
  const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  return exists(folder / name) ? folder / name : folder.parent_path() / name;
}

Program::Program(const std::vector<std::string>& command) : errors_(memfd_create("errors", MFD_CLOEXEC)) {
  std::vector<char*> arguments;
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);

  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0 || (id_ = fork()) < 0) {
    throw std::runtime_error("Cannot start " + command.front());
  }
  if (id_ == 0) {
    // Survives the exec, so the child can't outlive the thread that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(ends[1], STDIN_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    dup2(errors_, STDERR_FILENO);
    execvp(arguments[0], arguments.data());
    // Reached only if the exec failed. Plain exit would run the parent's exit handlers in the
    // forked copy.
    _exit(127);
  }
  // While this copy stayed open, reading would never meet the end of the output.
  close(ends[1]);
  channel_ = ends[0];
}

Program::~Program() {
  Signal(SIGKILL);
  if (id_ > 0) waitpid(id_, nullptr, 0);
  close(channel_);
  close(errors_);
}

void Program::Send(const std::string& text) { send(channel_, text.data(), text.size(), MSG_NOSIGNAL); }

void Program::Signal(int signal) {
  if (id_ > 0) kill(id_, signal);
}

bool Program::ReadMore() {
  pollfd channel{channel_, POLLIN};
  if (poll(&channel, 1, std::chrono::milliseconds(Patience).count()) <= 0) {
    // Silence for the whole of Patience ends the child, so the wait in Finish can't hang on it.
    Signal(SIGKILL);
    return false;
  }
  char bytes[4096];
  const ssize_t count = read(channel_, bytes, sizeof bytes);
  if (count > 0) output_.append(bytes, count);
  return count > 0;
}

std::optional<std::string> Program::ReadLine(const std::string& start) {
  for (;;) {
    const std::size_t end = output_.find('\n', linesReadTo_);
    if (end == std::string::npos) {
      if (!ReadMore()) return std::nullopt;
      continue;
    }
    // Moves past the line even if it doesn't match, so later calls won't return skipped lines.
    const std::size_t first = std::exchange(linesReadTo_, end + 1);
    if (std::string line = output_.substr(first, end - first); line.starts_with(start)) return line;
  }
}

int Program::Finish() {
  // Closes only the sending half: the child sees the end of its input, while its remaining output
  // can still be read.
  shutdown(channel_, SHUT_WR);
  while (ReadMore()) continue;
  int status = 0;
  // Clearing the id keeps the destructor from signalling a process already reaped, and makes a
  // second call throw.
  if (id_ <= 0 || waitpid(std::exchange(id_, 0), &status, 0) < 0) throw std::logic_error("The program has finished");
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Program::Errors() const {
  std::string text;
  char bytes[4096];
  // Reads at its own offset, because moving the one shared with the child would misplace the
  // child's next write.
  for (ssize_t count; (count = pread(errors_, bytes, sizeof bytes, text.size())) > 0;) text.append(bytes, count);
  return text;
}

}  // namespace tavix
